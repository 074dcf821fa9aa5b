#include "controls/desktop_controls.h"

#include "controls/arrow_steering.h"
#include "driving/car_camera.h"
#include "driving/gear_box.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/publisher.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace bay {

namespace {
constexpr float kStickSteer = 0.5f;    // of the stick's travel before an arrow counts as held
constexpr float kTriggerPress = 0.5f;  // of a trigger's travel before its pedal counts as held
}  // namespace

void DesktopControls::onEnabled() {
  if (!panel) panel = object().getComponent<ControlPanel>();
}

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
  if (gas_.update(false)) panel->Gaz_Cek();
  if (brake_.update(false)) panel->Fren_Cek();
  if (handbrake_.update(false)) panel->El_Fren_Cek();
  if (left_.update(false)) panel->Sol_Cek();
  if (right_.update(false)) panel->Sag_Cek();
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
  auto padButton = [&](GamepadButton b) { return pad && in.gamepadButton(b); };
  const float stick = pad ? in.gamepadAxis(GamepadAxis::LeftX) : 0.0f;

  // The service's own video or dialog takes Escape (and the back key) while it is up.
  const bool escape = in.key(Key::Escape) && !publisher().coversGame();
  if (int e = pause_.update(escape || padButton(GamepadButton::Start)); e > 0) {
    if (panel->pauseObje && panel->pauseObje->activeSelf())
      panel->Continue();
    else
      panel->Pause();
  }
  if (view_.update(padButton(GamepadButton::Y)) > 0)
    if (auto* camera = scene().findComponent<CarCamera>()) camera->nextCameraMode();  // C is the camera's own key
  if (time().timeScale() == 0.0f) return;  // the pause menu is up: only it listens

  const bool gasNow =
      in.key(Key::W) || in.key(Key::Up) || (pad && in.gamepadAxis(GamepadAxis::RightTrigger) > kTriggerPress);
  if (int e = gas_.update(gasNow)) e > 0 ? panel->Gaz() : panel->Gaz_Cek();
  const bool brakeNow =
      in.key(Key::S) || in.key(Key::Down) || (pad && in.gamepadAxis(GamepadAxis::LeftTrigger) > kTriggerPress);
  if (int e = brake_.update(brakeNow)) e > 0 ? panel->Fren() : panel->Fren_Cek();
  if (int e = handbrake_.update(in.key(Key::Space) || padButton(GamepadButton::A)))
    e > 0 ? panel->El_Fren() : panel->El_Fren_Cek();

  const bool leftNow =
      in.key(Key::A) || in.key(Key::Left) || padButton(GamepadButton::DPadLeft) || stick < -kStickSteer;
  const bool rightNow =
      in.key(Key::D) || in.key(Key::Right) || padButton(GamepadButton::DPadRight) || stick > kStickSteer;
  if (int e = left_.update(leftNow)) e > 0 ? panel->Sol() : panel->Sol_Cek();
  if (int e = right_.update(rightNow)) e > 0 ? panel->Sag() : panel->Sag_Cek();
  // Where the arrow buttons are hidden their steering doesn't run: run it for the keys. With the
  // tilt the device's tilt gives way while the keys steer (tilt.h).
  const bool arrowsShown = panel->ok && panel->ok->activeInHierarchy();
  if (!arrowsShown) ArrowSteering::steerArrows(time().frameTime());

  if (gearUp_.update(in.key(Key::E) || padButton(GamepadButton::RightShoulder)) > 0) shift(true);
  if (gearDown_.update(in.key(Key::Q) || padButton(GamepadButton::LeftShoulder)) > 0) shift(false);
  if (horn_.update(in.key(Key::H) || padButton(GamepadButton::X)) > 0) panel->CarHorn();
  if (in.keyDown(Key::Z)) panel->SignalLeft();
  if (in.keyDown(Key::X)) panel->SignalRight();
  if (in.keyDown(Key::V)) panel->SignalAll();
}

}  // namespace bay
