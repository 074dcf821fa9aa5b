#include "menu/mode_unlocks.h"

#include "platform/scene.h"
#include "platform/store.h"
#include "publisher/ad_show.h"
#include "state/persistent_keys.h"

namespace bay {

namespace {

// A flag already true stays true: the store can only add unlocks.
void restore(bool& flag, const keys::StringKey& key, const Store& store) {
  if (key.present(store) && key.read(store) == "1") flag = true;
}

// The video's answer may come after this menu is gone, so the handler holds the store (which
// lives for the whole run) and the mode's flag, never a component, and outlasts the scene.
void requestVideo(bool& flag, const keys::StringKey& key, Store& store) {
  AdShow::AdVideo(
      key.name,
      [&flag, &key, &store](bool watched) {
        if (!watched) return;
        flag = true;
        key.write(store, "1");
        AdShow::AdAlert("场景解锁成功", "Scene unlocked successfully");
      },
      AdReceiver::Lifetime::Game);
}

void hide(Object* lock) {
  if (lock && lock->activeSelf()) lock->setActive(false);
}

}  // namespace

void ModeUnlocks::onStart() {
  restore(izlendimi_stunt, keys::izlendimiStunt, store());
  restore(izlendimi_drift, keys::izlendimiDrift, store());
  restore(izlendimi_free, keys::izlendimiFree, store());
  // Before the first frame is drawn, so an unlocked mode never shows its lock.
  hideUnlocked();
}

void ModeUnlocks::onFrame() { hideUnlocked(); }

void ModeUnlocks::hideUnlocked() {
  if (izlendimi_free) hide(Lock_free);
  if (izlendimi_drift) hide(Lock_drift);
  if (izlendimi_stunt) hide(Lock_stunt);
}

void ModeUnlocks::RewardFree() { requestVideo(izlendimi_free, keys::izlendimiFree, store()); }
void ModeUnlocks::RewardDrift() { requestVideo(izlendimi_drift, keys::izlendimiDrift, store()); }
void ModeUnlocks::RewardStunt() { requestVideo(izlendimi_stunt, keys::izlendimiStunt, store()); }

void ModeUnlocks::DestroyFreeLock() {
  if (Lock_free) scene().destroy(Lock_free);
  Lock_free = nullptr;
}

void ModeUnlocks::ActiveFalse() { hide(Lock_free); }

}  // namespace bay
