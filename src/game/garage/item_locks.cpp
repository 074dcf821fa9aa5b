/*
 * Puts locks over garage items, hides those already unlocked and opens one after its video was
 * watched. onStart first lets placeLocks complete unlockObj, then lets getLock load the stored
 * list into unlockArr, and then matches the two by index. A click goes from UnlockItemButton to
 * unlockBtn, whose video callback records the item through setLock. The stored form is
 * comma-separated indices, written by joined and parsed by getLock.
 */
#include "garage/item_locks.h"

#include <charconv>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "publisher/ad_show.h"
#include "state/persistent_keys.h"

namespace bay {

namespace {

std::string joined(const std::vector<int>& list) {
  std::string out;
  // The comma goes before each entry except the first: 3, 0 and 7 give "3,0,7", and an empty list
  // gives an empty string.
  for (std::size_t k = 0; k < list.size(); ++k) out += (k ? "," : "") + std::to_string(list[k]);
  return out;
}

}  // namespace

void ItemLocks::describe(Describe<ItemLocks>& d) {
  d.field("unlockObj", &ItemLocks::unlockObj)
      .field("unlockArr", &ItemLocks::unlockArr)
      .field("covers", &ItemLocks::covers)
      .field("lockTemplate", &ItemLocks::lockTemplate)
      .op("unlockBtn", &ItemLocks::unlockBtn)
      .op("getLock", &ItemLocks::getLock)
      .op("setLock", &ItemLocks::setLock)
      .op("btnAD", &ItemLocks::btnAD);
}

void ItemLocks::onStart() {
  placeLocks();
  getLock();
  for (int i = 0; i < int(unlockObj.size()); ++i) {
    Object* lock = unlockObj[std::size_t(i)];
    if (!lock) continue;
    if (isLock(i)) {
      lock->setActive(false);
      continue;
    }
    lock->setActive(true);
    auto* tap = lock->getComponent<UnlockItemButton>();
    if (!tap) tap = lock->addComponent<UnlockItemButton>();
    tap->owner = this;
    tap->index = i;
    // The click finds its handler by component and operation name, so "Press" must match the name
    // registered in UnlockItemButton::describe.
    if (auto* button = lock->getComponent<Button>())
      button->onClick.targets.push_back({lock, "UnlockItemButton", "Press"});
    else
      log().error("btnUnclok: the lock " + lock->path() + " of item " + std::to_string(i) + " has no Button");
  }
}

void ItemLocks::placeLocks() {
  if (covers.empty()) return;
  if (lockTemplate.empty()) {
    log().error("btnUnclok: covers is set but lockTemplate is not; no item gets its lock");
    return;
  }
  // Locks already listed in unlockObj keep the first indices: with two of them, covers[0] becomes
  // item 2. Reordering either list would change which items the stored indices mean.
  for (const std::string& name : covers) {
    // A path ("Canvas/Rims/Card/8") names one item among the garage's like-named buttons.
    std::vector<Object*> found;
    if (name.find('/') == std::string::npos)
      found = scene().findAll(name);
    else if (Object* item = scene().findPath(name))
      found.push_back(item);
    // If several objects share the name, the first one found becomes the lock's parent.
    Object* lock = found.empty() ? nullptr : scene().instantiate(lockTemplate, Vec3(0.0f), Quat(1, 0, 0, 0), found[0]);
    // Built at a world position: sit it on its item instead.
    if (lock) lock->transform().setLocalPosition(Vec3(0.0f));
    if (found.empty())
      log().error("btnUnclok: no object named \"" + name + "\" to lock (item " + std::to_string(unlockObj.size()) +
                  ")");
    // A missing lock keeps its place, so the indices after it still mean the same items.
    unlockObj.push_back(lock);
  }
}

bool ItemLocks::isItem(int i, const char* op) const {
  if (i >= 0 && i < int(unlockObj.size())) return true;
  log().warn(std::string("btnUnclok.") + op + ": no item " + std::to_string(i) + " (the items are 0 to " +
             std::to_string(int(unlockObj.size()) - 1) + "); nothing unlocked");
  return false;
}

void ItemLocks::unlockBtn(int i) {
  // An index from outside the item list would be stored in "unlock" for good.
  if (!isItem(i, "unlockBtn")) return;
  AdShow::AdVideo("unlock", [this, i](bool watched) {
    if (!watched) return;
    // An item whose lock could not be built has a null entry; it is still recorded as unlocked,
    // and only the hiding is skipped.
    setLock(i);
    if (unlockObj[std::size_t(i)]) unlockObj[std::size_t(i)]->setActive(false);
    AdShow::AdAlert("道具解锁成功", "Item unlocked successfully");
  });
}

bool ItemLocks::isLock(int i) const {
  for (int unlocked : unlockArr)
    if (unlocked == i) return true;
  return false;
}

void ItemLocks::getLock() {
  // Clearing first means that a missing key leaves nothing unlocked and that a repeated call does
  // not double the list.
  unlockArr.clear();
  if (!keys::unlock.present(store())) return;
  const std::string stored = keys::unlock.read(store());
  // A piece that is not a whole number is skipped, so one bad entry does not relock the rest.
  std::size_t piece = 0;
  for (std::size_t start = 0;; ++piece) {
    std::size_t comma = stored.find(',', start);
    std::string_view text =
        std::string_view(stored).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole piece: "3,7b,,5" keeps 3 and 5, because "7b" stops before its
    // end and the third piece is empty. A number too large for int is skipped through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
      log().warn("btnUnclok: \"unlock\" is \"" + stored + "\": piece " + std::to_string(piece + 1) + " (\"" +
                 std::string(text) + "\") is not a whole number, skipped");
    else
      unlockArr.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

void ItemLocks::setLock(int i) {
  if (!isItem(i, "setLock")) return;
  unlockArr.push_back(i);
  const std::string list = joined(unlockArr);
  log().info("unlock " + list);
  // Replaces the whole stored list, so getLock must have loaded the earlier unlocks before this
  // runs, or they would be lost.
  keys::unlock.write(store(), list);
}

void ItemLocks::btnAD() { AdShow::AdCom(); }

}  // namespace bay
