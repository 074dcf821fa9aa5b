/*
 * Looks up one stored choice on every late frame and moves the mark when it differs from the last
 * one placed; a key outside the fixed table is logged at creation and then ignored.
 */
#include "garage/choice_mark.h"

#include "platform/log.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "state/persistent_keys.h"

namespace bay {

namespace {
constexpr const keys::IntKey* kRows[] = {&keys::renk, &keys::renkCam, &keys::jant, &keys::spoyler, &keys::egzoz};

const keys::IntKey* rowKey(const std::string& name) {
  for (const keys::IntKey* k : kRows)
    if (k->name == name) return k;
  return nullptr;
}
}  // namespace

void ChoiceMark::onCreated() {
  if (!rowKey(key))
    log().error("ChoiceMark on " + object().name() + ": \"" + key +
                "\" is not a garage choice's key (renk, renkCam, jant, spoyler, egzoz)");
}

Object* ChoiceMark::tile(int i) const {
  for (const auto& c : object().children())
    if (c->name() == std::to_string(i)) return c.get();
  return nullptr;
}

void ChoiceMark::onLateFrame() {
  const keys::IntKey* k = rowKey(key);
  if (!mark || !k || !services().store) return;
  int chosen = k->read(store());
  // With tiles 0 to 4, a stored 7 becomes 0. This comes before the comparison with marked_, so the
  // fallback is not placed again each frame.
  if (!tile(chosen)) chosen = 0;
  if (chosen == marked_) return;
  marked_ = chosen;
  Object* t = tile(chosen);
  mark->setActive(t != nullptr);
  if (t) mark->transform().setLocalPosition(t->transform().localPosition());
}

}  // namespace bay
