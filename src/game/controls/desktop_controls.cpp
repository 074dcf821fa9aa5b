#include "controls/desktop_controls.h"

#include "controls/arrow_steering.h"
#include "driving/car_camera.h"
#include "driving/gear_box.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/publisher.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"

namespace bay {

namespace {
constexpr float kTriggerPress = 0.5f;  // of a trigger's travel before its pedal counts as held

using Reading = DesktopControls::Reading;

Reading keyReading(const Input& in, std::initializer_list<Key> ks) {
  Reading r;
  for (Key k : ks) r = r | Reading{in.key(k) || in.keyDown(k), in.keyDown(k)};
  return r;
}
}  // namespace

void DesktopControls::onEnabled() {
  if (!panel) panel = object().getComponent<ControlPanel>();
}

void DesktopControls::onStart() { ArrowSteering::keyFeel = SteeringFeel::read(store(), SteerScheme::Keys); }

void DesktopControls::shift(bool up) {
  if (panel->isManuel) {
    GearBox* box = panel->vehicleController ? panel->vehicleController->object().getComponent<GearBox>() : nullptr;
    if (box && box->isActiveAndEnabled()) up ? box->ShiftUp() : box->ShiftDown();
  } else {
    up ? panel->Vites_R() : panel->Vites_D();
  }
}

// What the keys hold, let go through the panel's own releases.
void DesktopControls::letGo() {
  if (gas_.update({})) panel->Gaz_Cek();
  if (brake_.update({})) panel->Fren_Cek();
  if (handbrake_.update({})) panel->El_Fren_Cek();
  if (left_.update({})) panel->Sol_Cek();
  if (right_.update({})) panel->Sag_Cek();
}

void DesktopControls::onFrame() {
  if (!panel) return;
  if (ControlPanel::resultShown) {
    // The result panel has the screen: the keys no longer reach the car or the pause menu.
    letGo();
    return;
  }
  const Input& in = input();
  const bool pad = in.gamepadConnected();
  auto padButton = [&](GamepadButton b) {
    return pad ? Reading{in.gamepadButton(b) || in.gamepadButtonDown(b), in.gamepadButtonDown(b)} : Reading{};
  };
  auto padTrigger = [&](GamepadAxis a) { return Reading{pad && in.gamepadAxis(a) > kTriggerPress}; };
  const float stick = pad ? in.gamepadAxis(GamepadAxis::LeftX) : 0.0f;

  // The service's own video or dialog takes Escape (and the back key) while it is up.
  const Reading escape = publisher().coversGame() ? Reading{} : keyReading(in, {Key::Escape});
  if (int e = pause_.update(escape | padButton(GamepadButton::Start)); e > 0) {
    if (panel->pauseObje && panel->pauseObje->activeSelf())
      panel->Continue();
    else
      panel->Pause();
  }
  if (view_.update(padButton(GamepadButton::Y)) > 0)
    if (auto* camera = scene().findComponent<CarCamera>()) camera->nextCameraMode();  // C is the camera's own key
  if (time().timeScale() == 0.0f) return;  // the pause menu is up: only it listens

  const Reading gas = keyReading(in, {Key::W, Key::Up}) | padTrigger(GamepadAxis::RightTrigger);
  if (int e = gas_.update(gas)) e > 0 ? panel->Gaz() : panel->Gaz_Cek();
  const Reading brake = keyReading(in, {Key::S, Key::Down}) | padTrigger(GamepadAxis::LeftTrigger);
  if (int e = brake_.update(brake)) e > 0 ? panel->Fren() : panel->Fren_Cek();
  if (int e = handbrake_.update(keyReading(in, {Key::Space}) | padButton(GamepadButton::A)))
    e > 0 ? panel->El_Fren() : panel->El_Fren_Cek();

  // The keys' dead zone is how far the stick goes before it holds an arrow.
  const float stickSteer = ArrowSteering::keyFeel.deadZone;
  const Reading left =
      keyReading(in, {Key::A, Key::Left}) | padButton(GamepadButton::DPadLeft) | Reading{stick < -stickSteer};
  const Reading right =
      keyReading(in, {Key::D, Key::Right}) | padButton(GamepadButton::DPadRight) | Reading{stick > stickSteer};
  if (int e = left_.update(left)) e > 0 ? panel->Sol() : panel->Sol_Cek();
  if (int e = right_.update(right)) e > 0 ? panel->Sag() : panel->Sag_Cek();
  // Where the arrow buttons are hidden their steering doesn't run: run it for the keys. With the
  // tilt the device's tilt gives way while the keys steer (tilt.h).
  const bool arrowsShown = panel->ok && panel->ok->activeInHierarchy();
  if (!arrowsShown) {
    const SteeringFeel& feel = ArrowSteering::keyFeel;
    ArrowSteering::steerArrows(time().frameTime(), feel, ArrowSteering::carSpeedKmh(scene(), feel));
  }

  if (gearUp_.update(keyReading(in, {Key::E}) | padButton(GamepadButton::RightShoulder)) > 0) shift(true);
  if (gearDown_.update(keyReading(in, {Key::Q}) | padButton(GamepadButton::LeftShoulder)) > 0) shift(false);
  if (horn_.update(keyReading(in, {Key::H}) | padButton(GamepadButton::X)) > 0) panel->CarHorn();
  if (in.keyDown(Key::Z)) panel->SignalLeft();
  if (in.keyDown(Key::X)) panel->SignalRight();
  if (in.keyDown(Key::V)) panel->SignalAll();
}

}  // namespace bay
