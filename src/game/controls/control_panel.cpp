#include "controls/control_panel.h"

#include "driving/gear_box.h"
#include "controls/arrow_steering.h"
#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "publisher/ad_show.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"
#include "traffic/traffic_horn.h"

namespace bay {

namespace {
void show(Object* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void ControlPanel::describe(Describe<ControlPanel>& d) {
  d.field("vehicleController", &ControlPanel::vehicleController)
      .field("control", &ControlPanel::control)
      .field("pauseObje", &ControlPanel::pauseObje)
      .field("steer_left", &ControlPanel::steer_left)
      .field("steer_right", &ControlPanel::steer_right)
      .field("ok", &ControlPanel::ok)
      .field("tilt", &ControlPanel::tilt)
      .field("vites_d", &ControlPanel::vites_d)
      .field("vites_r", &ControlPanel::vites_r)
      .field("gearManuel", &ControlPanel::gearManuel)
      .field("stop", &ControlPanel::stop)
      .field("Horn", &ControlPanel::Horn)
      .field("HornClip", &ControlPanel::HornClip)
      .field("signalSource", &ControlPanel::signalSource)
      .field("rightSignal", &ControlPanel::rightSignal)
      .field("leftSignal", &ControlPanel::leftSignal)
      .field("signalRightImg", &ControlPanel::signalRightImg)
      .field("signalLeftImg", &ControlPanel::signalLeftImg)
      .field("signalAllImg", &ControlPanel::signalAllImg)
      .field("signalAllInterior", &ControlPanel::signalAllInterior)
      .field("buttonPressedRight", &ControlPanel::buttonPressedRight)
      .field("buttonPressedLeft", &ControlPanel::buttonPressedLeft)
      .field("buttonPressedAll", &ControlPanel::buttonPressedAll)
      .field("vitesDurumu", &ControlPanel::vitesDurumu)
      .field("pause_degeri", &ControlPanel::pause_degeri)
      .field("isManuel", &ControlPanel::isManuel)
      .staticField("frenDurumu", &ControlPanel::frenDurumu)
      .staticField("resultShown", &ControlPanel::resultShown);
  d.op("Gaz", &ControlPanel::Gaz)
      .op("Gaz_Cek", &ControlPanel::Gaz_Cek)
      .op("Fren", &ControlPanel::Fren)
      .op("Fren_Cek", &ControlPanel::Fren_Cek)
      .op("El_Fren", &ControlPanel::El_Fren)
      .op("El_Fren_Cek", &ControlPanel::El_Fren_Cek)
      .op("Vites_D", &ControlPanel::Vites_D)
      .op("Vites_R", &ControlPanel::Vites_R)
      .op("Sol", &ControlPanel::Sol)
      .op("Sol_Cek", &ControlPanel::Sol_Cek)
      .op("Sag", &ControlPanel::Sag)
      .op("Sag_Cek", &ControlPanel::Sag_Cek)
      .op("CarHorn", &ControlPanel::CarHorn)
      .op("TCSon", &ControlPanel::TCSon)
      .op("TCSoff", &ControlPanel::TCSoff)
      .op("ABSon", &ControlPanel::ABSon)
      .op("ABSoff", &ControlPanel::ABSoff)
      .op("ESPon", &ControlPanel::ESPon)
      .op("ESPoff", &ControlPanel::ESPoff)
      .op("SignalRight", &ControlPanel::SignalRight)
      .op("SignalLeft", &ControlPanel::SignalLeft)
      .op("SignalAll", &ControlPanel::SignalAll)
      .op("StopCoroutines", &ControlPanel::StopCoroutines)
      .op("Pause", &ControlPanel::Pause)
      .op("Continue", &ControlPanel::Continue)
      .op("pause_function", &ControlPanel::pause_function)
      .op("Restart_Pause", &ControlPanel::Restart_Pause)
      .op("Ana_Menu_Pause", &ControlPanel::Ana_Menu_Pause)
      .op("Garaj_Pause", &ControlPanel::Garaj_Pause)
      .op("Restart", &ControlPanel::Restart)
      .op("Ana_Menu", &ControlPanel::Ana_Menu)
      .op("Garaj", &ControlPanel::Garaj)
      .op("TogglePause", &ControlPanel::TogglePause);
}

void ControlPanel::ShowResult() {
  resultShown = true;
  ArrowSteering::sol_deger = ArrowSteering::sag_deger = false;
}

void ControlPanel::releaseHeldInputs() {
  VehicleInput::gaz = VehicleInput::fren = VehicleInput::elFreni = VehicleInput::brake = 0;
  frenDurumu = false;
  ArrowSteering::sol_deger = ArrowSteering::sag_deger = ArrowSteering::sol_deger2 = ArrowSteering::sag_deger2 = false;
  SteeringWheel::wheelAngle = 0.0f;
}

void ControlPanel::onStart() {
  vitesDurumu = false;
  pause_degeri = false;
  resultShown = false;
  releaseHeldInputs();

  const int scheme = keys::control.read(store());
  show(steer_left, scheme != 1 && scheme != 2 && scheme != 3);
  show(steer_right, scheme == 1);
  show(ok, scheme == 2);
  show(tilt, scheme == 3);

  vites_r = scene().findWithTag("vitesr");
  vites_d = scene().findWithTag("vitesd");
  gearManuel = scene().findWithTag("manuelGear");
  show(vites_d, true);
  show(vites_r, false);

  audio().setMasterVolume(keys::sound.read(store()));
  vehicleController = scene().findComponent<VehicleController>();

  GearBox* gearBox = vehicleController ? vehicleController->object().getComponent<GearBox>() : nullptr;
  isManuel = keys::manuelGear.read(store()) != 0;
  if (isManuel) {
    show(vites_d, false);
    show(vites_r, false);
    show(gearManuel, true);
  } else {
    show(gearManuel, false);
  }
  if (gearBox) gearBox->setEnabled(isManuel);
}

void ControlPanel::onFrame() { VehicleInput::brake = frenDurumu ? 1 : 0; }

// --- Pedals and selector ---

void ControlPanel::Gaz() {
  if (resultShown) return;
  // The demand goes where the gear says at the moment the pedal goes down.
  if (isManuel) {
    if (GearBox::manuelGear >= 1)
      VehicleInput::gaz = 1;
    else if (GearBox::manuelGear <= -1)
      VehicleInput::fren = 1;
  } else if (vitesDurumu) {
    VehicleInput::fren = 1;
  } else {
    VehicleInput::gaz = 1;
  }
}

void ControlPanel::Gaz_Cek() {
  VehicleInput::gaz = 0;
  VehicleInput::fren = 0;
}

void ControlPanel::Fren() {
  if (resultShown) return;
  frenDurumu = true;
  show(stop, true);
}

void ControlPanel::Fren_Cek() {
  frenDurumu = false;
  show(stop, false);
}

void ControlPanel::El_Fren() {
  if (!resultShown) VehicleInput::elFreni = 1;
}
void ControlPanel::El_Fren_Cek() { VehicleInput::elFreni = 0; }

void ControlPanel::Vites_D() {
  vitesDurumu = true;
  show(vites_d, false);
  show(vites_r, true);
}

void ControlPanel::Vites_R() {
  vitesDurumu = false;
  show(vites_d, true);
  show(vites_r, false);
}

// --- Arrows, horn and aids ---

void ControlPanel::Sol() {
  if (!resultShown) ArrowSteering::sol_deger = true;
}
void ControlPanel::Sol_Cek() {
  ArrowSteering::sol_deger = false;
  ArrowSteering::sol_deger2 = true;
}
void ControlPanel::Sag() {
  if (!resultShown) ArrowSteering::sag_deger = true;
}
void ControlPanel::Sag_Cek() {
  ArrowSteering::sag_deger = false;
  ArrowSteering::sag_deger2 = true;
}

void ControlPanel::CarHorn() {
  ++TrafficHorn::blasts;  // the car ahead hears it
  if (Horn) Horn->playOneShot(HornClip, 1.0f);
}

void ControlPanel::TCSon() {
  if (vehicleController) vehicleController->tractionControl = true;
}
void ControlPanel::TCSoff() {
  if (vehicleController) vehicleController->tractionControl = false;
}
void ControlPanel::ABSon() {
  if (vehicleController) vehicleController->brakeAssist = true;
}
void ControlPanel::ABSoff() {
  if (vehicleController) vehicleController->brakeAssist = false;
}
void ControlPanel::ESPon() {
  if (!vehicleController) return;
  vehicleController->steeringLimit = true;
  vehicleController->steeringAssist = true;
}
void ControlPanel::ESPoff() {
  if (!vehicleController) return;
  vehicleController->steeringLimit = false;
  vehicleController->steeringAssist = false;
}

// --- Signals ---

void ControlPanel::StopCoroutines() {
  if (signalSource) signalSource->pause();
  stopAllRoutines();
  for (Object* o : {rightSignal, leftSignal, signalLeftImg, signalRightImg, signalAllImg, signalAllInterior})
    show(o, false);
}

void ControlPanel::startSignal(Routine routine) {
  if (signalSource) signalSource->play();
  startRoutine(std::move(routine));
}

// At most one signal mode is on: the pressed one flips, the others go off with every lamp.
bool ControlPanel::switchSignal(bool& pressed) {
  const bool on = !pressed;
  StopCoroutines();
  buttonPressedRight = buttonPressedLeft = buttonPressedAll = false;
  pressed = on;
  return on;
}

void ControlPanel::SignalRight() {
  if (switchSignal(buttonPressedRight)) startSignal(blink(rightSignal, signalRightImg));
}

void ControlPanel::SignalLeft() {
  if (switchSignal(buttonPressedLeft)) startSignal(blink(leftSignal, signalLeftImg));
}

void ControlPanel::SignalAll() {
  if (switchSignal(buttonPressedAll)) startSignal(blinkAll());
}

Routine ControlPanel::blink(Object* lamp, Object* picture) {
  for (;;) {
    const bool lit = lamp && lamp->activeSelf();
    show(lamp, !lit);
    show(picture, !lit);
    co_await WaitSeconds{kSignalDelay};
  }
}

Routine ControlPanel::blinkAll() {
  for (;;) {
    const bool lit = rightSignal && rightSignal->activeSelf();
    show(rightSignal, !lit);
    show(leftSignal, !lit);
    show(signalAllImg, !lit);
    show(signalAllInterior, true);
    co_await WaitSeconds{kSignalDelay};
  }
}

// --- Pause and navigation ---

void ControlPanel::Pause() {
  if (resultShown) return;  // the result panel has the screen: nothing to pause
  AdShow::AdPause();
  show(pauseObje, true);
  audio().setPaused(true);
  time().setTimeScale(0.0f);
  show(control, false);
}

void ControlPanel::pause_function() {
  if (!pauseObje) return;
  show(pauseObje, false);
  audio().setPaused(false);
  time().setTimeScale(1.0f);
  pause_degeri = false;
  show(control, !resultShown);
}

// The time scale and the audio pause outlive a scene load: the pause ends before leaving.
void ControlPanel::Restart_Pause() {
  pause_function();
  Restart();
}

void ControlPanel::Ana_Menu_Pause() {
  pause_function();
  AdShow::AdHome();
  scene().load(scenes::kMenu);
}

void ControlPanel::Garaj_Pause() {
  pause_function();
  Garaj();
}

void ControlPanel::Restart() { scene().load(scene().name()); }

void ControlPanel::Ana_Menu() {
  AdShow::AdHome();
  scene().load(scenes::kMenu);
}

void ControlPanel::Garaj() { scene().load(scenes::kLevelCp); }

void ControlPanel::TogglePause() {
  if (resultShown) return;
  const bool was = pause_degeri;
  pause_degeri = !pause_degeri;
  time().setTimeScale(was ? 1.0f : 0.0f);
}

}  // namespace bay
