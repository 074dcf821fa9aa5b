#include "menu/settings_panel.h"

#include "platform/audio.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "state/persistent_keys.h"

namespace bay {

void SettingsPanel::showStoredSettings() {
  Store& store = owner().store();
  if (gearTick) gearTick->setActive(keys::manuelGear.read(store) != 0);
  if (autoScaleTick) autoScaleTick->setActive(keys::autoRenderScale.read(store) != 0);
  // The slider reports the restored value to its change handler, which sets the listener volume.
  if (sound) sound->setValue(keys::sound.read(store));
  moveFrameTo(keys::control.read(store));
}

void SettingsPanel::moveFrameTo(int scheme) {
  // A stored scheme outside the four places shows the first one, as the levels read it.
  if (scheme < 0 || scheme > 3) scheme = 0;
  if (!kutu_ || std::size_t(scheme) >= kutu.size() || !kutu[std::size_t(scheme)]) return;
  Vec3 at = kutu[std::size_t(scheme)]->transform().localPosition();
  TweenOptions move;  // the default second and easing
  owner().tweens().moveTo(*kutu_, Vec3(at.x, at.y, 0.0f), move);
}

void SettingsPanel::chooseScheme(int scheme) {
  keys::control.write(owner().store(), scheme);
  moveFrameTo(scheme);
}
void SettingsPanel::SteeringLeft() { chooseScheme(0); }
void SettingsPanel::SteeringRight() { chooseScheme(1); }
void SettingsPanel::Ok() { chooseScheme(2); }
void SettingsPanel::Tilt() { chooseScheme(3); }

void SettingsPanel::Slider_sound() {
  if (!sound) return;
  Store& store = owner().store();
  keys::sound.write(store, sound->value());
  owner().audio().setMasterVolume(keys::sound.read(store));
}

void SettingsPanel::ManuelGear() {
  Store& store = owner().store();
  const bool manual = keys::manuelGear.read(store) != 0;
  keys::manuelGear.write(store, manual ? 0 : 1);
  if (gearTick) gearTick->setActive(!manual);
}

void SettingsPanel::AutoScale() {
  Store& store = owner().store();
  const bool on = keys::autoRenderScale.read(store) != 0;
  keys::autoRenderScale.write(store, on ? 0 : 1);
  if (autoScaleTick) autoScaleTick->setActive(!on);
}

}  // namespace bay
