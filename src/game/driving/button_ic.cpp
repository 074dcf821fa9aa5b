/*
 * Turns presses and releases on the panel into writes to shared statics, visibility changes on
 * scene objects, and scene loads. Handlers that begin a drive input first check resultShown, while
 * the matching releases run regardless, so nothing stays held once a result is up. The foot brake
 * goes through a flag that onFrame publishes; the other pedals write VehicleInput directly. Turn
 * signals run as routines, and switchSignal clears the old one before another begins. Statics
 * outlive a scene, so onStart resets them before it sets up the controls.
 */
#include "driving/button_ic.h"

#include "driving/gear_box.h"
#include "driving/ok_kontrol.h"
#include "driving/steer.h"
#include "driving/vehicle_input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "services/ad_show.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"
#include "traffic/traffic_horn.h"

namespace bay {

namespace {
// Accepts null, so callers can pass optional objects or failed tag lookups without checking first.
void show(Object* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void button_ic::describe(Describe<button_ic>& d) {
  d.field("vehicleController", &button_ic::vehicleController)
      .field("control", &button_ic::control)
      .field("pauseObje", &button_ic::pauseObje)
      .field("steer_left", &button_ic::steer_left)
      .field("steer_right", &button_ic::steer_right)
      .field("ok", &button_ic::ok)
      .field("tilt", &button_ic::tilt)
      .field("vites_d", &button_ic::vites_d)
      .field("vites_r", &button_ic::vites_r)
      .field("gearManuel", &button_ic::gearManuel)
      .field("stop", &button_ic::stop)
      .field("Horn", &button_ic::Horn)
      .field("HornClip", &button_ic::HornClip)
      .field("signalSource", &button_ic::signalSource)
      .field("rightSignal", &button_ic::rightSignal)
      .field("leftSignal", &button_ic::leftSignal)
      .field("signalRightImg", &button_ic::signalRightImg)
      .field("signalLeftImg", &button_ic::signalLeftImg)
      .field("signalAllImg", &button_ic::signalAllImg)
      .field("signalAllInterior", &button_ic::signalAllInterior)
      .field("buttonPressedRight", &button_ic::buttonPressedRight)
      .field("buttonPressedLeft", &button_ic::buttonPressedLeft)
      .field("buttonPressedAll", &button_ic::buttonPressedAll)
      .field("vitesDurumu", &button_ic::vitesDurumu)
      .field("pause_degeri", &button_ic::pause_degeri)
      .field("isManuel", &button_ic::isManuel)
      .staticField("frenDurumu", &button_ic::frenDurumu)
      .staticField("resultShown", &button_ic::resultShown);
  // Continue and pause_function are registered separately but do the same work, since Continue
  // just forwards.
  d.op("Gaz", &button_ic::Gaz)
      .op("Gaz_Cek", &button_ic::Gaz_Cek)
      .op("Fren", &button_ic::Fren)
      .op("Fren_Cek", &button_ic::Fren_Cek)
      .op("El_Fren", &button_ic::El_Fren)
      .op("El_Fren_Cek", &button_ic::El_Fren_Cek)
      .op("Vites_D", &button_ic::Vites_D)
      .op("Vites_R", &button_ic::Vites_R)
      .op("Sol", &button_ic::Sol)
      .op("Sol_Cek", &button_ic::Sol_Cek)
      .op("Sag", &button_ic::Sag)
      .op("Sag_Cek", &button_ic::Sag_Cek)
      .op("CarHorn", &button_ic::CarHorn)
      .op("TCSon", &button_ic::TCSon)
      .op("TCSoff", &button_ic::TCSoff)
      .op("ABSon", &button_ic::ABSon)
      .op("ABSoff", &button_ic::ABSoff)
      .op("ESPon", &button_ic::ESPon)
      .op("ESPoff", &button_ic::ESPoff)
      .op("SignalRight", &button_ic::SignalRight)
      .op("SignalLeft", &button_ic::SignalLeft)
      .op("SignalAll", &button_ic::SignalAll)
      .op("StopCoroutines", &button_ic::StopCoroutines)
      .op("Pause", &button_ic::Pause)
      .op("Continue", &button_ic::Continue)
      .op("pause_function", &button_ic::pause_function)
      .op("Restart_Pause", &button_ic::Restart_Pause)
      .op("Ana_Menu_Pause", &button_ic::Ana_Menu_Pause)
      .op("Garaj_Pause", &button_ic::Garaj_Pause)
      .op("Restart", &button_ic::Restart)
      .op("Ana_Menu", &button_ic::Ana_Menu)
      .op("Garaj", &button_ic::Garaj)
      .op("TogglePause", &button_ic::TogglePause);
}

void button_ic::ShowResult() {
  resultShown = true;
  // Sol and Sag test resultShown before raising these flags, so this panel's arrows can't raise
  // them again until the next scene start.
  ok_kontrol::sol_deger = ok_kontrol::sag_deger = false;
}

void button_ic::releaseHeldInputs() {
  VehicleInput::gaz = VehicleInput::fren = VehicleInput::elFreni = VehicleInput::brake = 0;
  // Must be cleared along with VehicleInput::brake: onFrame copies this flag every frame and would
  // otherwise put the brake back on.
  frenDurumu = false;
  ok_kontrol::sol_deger = ok_kontrol::sag_deger = ok_kontrol::sol_deger2 = ok_kontrol::sag_deger2 = false;
  steer::wheelAngle = 0.0f;
}

void button_ic::onStart() {
  vitesDurumu = false;
  pause_degeri = false;
  resultShown = false;
  releaseHeldInputs();

  const int scheme = keys::control.read(store());
  // Any value other than 1, 2 or 3 falls back to steer_left, so exactly one scheme is switched on.
  // A stored 2 shows only ok; a stored 0 or 7 shows only steer_left.
  show(steer_left, scheme != 1 && scheme != 2 && scheme != 3);
  show(steer_right, scheme == 1);
  show(ok, scheme == 2);
  show(tilt, scheme == 3);

  vites_r = scene().findWithTag("vitesr");
  vites_d = scene().findWithTag("vitesd");
  gearManuel = scene().findWithTag("manuelGear");
  // Matches vitesDurumu being false, the forward state. Manual mode hides both faces again below.
  show(vites_d, true);
  show(vites_r, false);

  audio().setMasterVolume(keys::sound.read(store()));
  vehicleController = scene().findComponent<VehicleController>();

  // The gear box is looked up on the same object as the vehicle controller, so without a vehicle
  // there is none to enable.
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

// Runs every frame, so a value written to VehicleInput::brake elsewhere lasts only until the next
// copy. Change frenDurumu to hold or release the brake.
void button_ic::onFrame() { VehicleInput::brake = frenDurumu ? 1 : 0; }

// --- Pedals and selector ---

void button_ic::Gaz() {
  if (resultShown) return;
  // The demand goes where the gear says at the moment the pedal goes down.
  if (isManuel) {
    // Gear 2 sets gaz and gear -1 sets fren, while gear 0 matches neither branch and leaves both
    // as they were.
    if (GearBox::manuelGear >= 1)
      VehicleInput::gaz = 1;
    else if (GearBox::manuelGear <= -1)
      VehicleInput::fren = 1;
  } else if (vitesDurumu) {
    // In reverse the gas pedal drives through fren. The brake pedal has its own static, brake, so
    // the two don't collide.
    VehicleInput::fren = 1;
  } else {
    VehicleInput::gaz = 1;
  }
}

// Clears both demands, because the gear may have changed while the pedal was down. Press in
// forward, switch to reverse, let go: gaz is the one set, though vitesDurumu now points at fren.
void button_ic::Gaz_Cek() {
  VehicleInput::gaz = 0;
  VehicleInput::fren = 0;
}

void button_ic::Fren() {
  if (resultShown) return;
  frenDurumu = true;
  show(stop, true);
}

// Has no resultShown check, so a pedal let go after the result still drops the flag and puts out
// the brake lights.
void button_ic::Fren_Cek() {
  frenDurumu = false;
  show(stop, false);
}

void button_ic::El_Fren() {
  if (!resultShown) VehicleInput::elFreni = 1;
}
void button_ic::El_Fren_Cek() { VehicleInput::elFreni = 0; }

// A gas pedal already down keeps the demand it set; the new direction counts from the next press.
void button_ic::Vites_D() {
  vitesDurumu = true;
  show(vites_d, false);
  show(vites_r, true);
}

void button_ic::Vites_R() {
  vitesDurumu = false;
  show(vites_d, true);
  show(vites_r, false);
}

// --- Arrows, horn and aids ---

void button_ic::Sol() {
  if (!resultShown) ok_kontrol::sol_deger = true;
}
void button_ic::Sol_Cek() {
  ok_kontrol::sol_deger = false;
  // Release raises a second flag besides dropping the held one. In this class only
  // releaseHeldInputs lowers it again.
  ok_kontrol::sol_deger2 = true;
}
void button_ic::Sag() {
  if (!resultShown) ok_kontrol::sag_deger = true;
}
void button_ic::Sag_Cek() {
  ok_kontrol::sag_deger = false;
  ok_kontrol::sag_deger2 = true;
}

void button_ic::CarHorn() {
  // Counted outside the null check, so the blast registers even when no Horn source is set.
  ++TrafficHorn::blasts;  // the car ahead hears it
  if (Horn) Horn->playOneShot(HornClip, 1.0f);
}

void button_ic::TCSon() {
  if (vehicleController) vehicleController->tractionControl = true;
}
void button_ic::TCSoff() {
  if (vehicleController) vehicleController->tractionControl = false;
}
void button_ic::ABSon() {
  if (vehicleController) vehicleController->brakeAssist = true;
}
void button_ic::ABSoff() {
  if (vehicleController) vehicleController->brakeAssist = false;
}
// Switches two controller settings as a pair; ESPoff must undo the same two.
void button_ic::ESPon() {
  if (!vehicleController) return;
  vehicleController->steeringLimit = true;
  vehicleController->steeringAssist = true;
}
void button_ic::ESPoff() {
  if (!vehicleController) return;
  vehicleController->steeringLimit = false;
  vehicleController->steeringAssist = false;
}

// --- Signals ---

void button_ic::StopCoroutines() {
  if (signalSource) signalSource->pause();
  // Ends every routine of this component, so a routine added for another purpose would stop at
  // each signal press too.
  stopAllRoutines();
  // Blinking reads its phase from the lamps, so leaving them dark makes the next signal begin with
  // a lit half.
  for (Object* o : {rightSignal, leftSignal, signalLeftImg, signalRightImg, signalAllImg, signalAllInterior})
    show(o, false);
}

// Call only after switchSignal has stopped the previous routine; two routines flipping the same
// lamp would upset each other's rhythm.
void button_ic::startSignal(Routine routine) {
  if (signalSource) signalSource->play();
  startRoutine(std::move(routine));
}

// At most one signal mode is on: the pressed one flips, the others go off with every lamp.
bool button_ic::switchSignal(bool& pressed) {
  // Taken before the flags are cleared, because pressed refers to one of them. With right on,
  // pressing left gives on = true and only left stays set; pressing right again gives false and
  // everything stays off.
  const bool on = !pressed;
  StopCoroutines();
  buttonPressedRight = buttonPressedLeft = buttonPressedAll = false;
  pressed = on;
  return on;
}

void button_ic::SignalRight() {
  if (switchSignal(buttonPressedRight)) startSignal(blink(rightSignal, signalRightImg));
}

void button_ic::SignalLeft() {
  if (switchSignal(buttonPressedLeft)) startSignal(blink(leftSignal, signalLeftImg));
}

void button_ic::SignalAll() {
  if (switchSignal(buttonPressedAll)) startSignal(blinkAll());
}

// Loops until stopAllRoutines ends it. Each pass flips the lamp and waits 0.4 s, a full cycle of
// 0.8 s. The picture copies the lamp's new state, so the two can't drift apart; with no lamp, lit
// stays false and the picture stays on.
Routine button_ic::blink(Object* lamp, Object* picture) {
  for (;;) {
    const bool lit = lamp && lamp->activeSelf();
    show(lamp, !lit);
    show(picture, !lit);
    co_await WaitSeconds{kSignalDelay};
  }
}

Routine button_ic::blinkAll() {
  for (;;) {
    // The right lamp sets the phase for both sides, which keeps them in step. signalAllInterior
    // doesn't blink: it stays lit until StopCoroutines hides it.
    const bool lit = rightSignal && rightSignal->activeSelf();
    show(rightSignal, !lit);
    show(leftSignal, !lit);
    show(signalAllImg, !lit);
    show(signalAllInterior, true);
    co_await WaitSeconds{kSignalDelay};
  }
}

// --- Pause and navigation ---

void button_ic::Pause() {
  if (resultShown) return;  // the result panel has the screen: nothing to pause
  AdShow::AdPause();
  show(pauseObje, true);
  audio().setPaused(true);
  // Signal waits count game time, so blinking freezes here and resumes where it stood.
  time().setTimeScale(0.0f);
  show(control, false);
}

void button_ic::pause_function() {
  if (!pauseObje) return;
  show(pauseObje, false);
  audio().setPaused(false);
  time().setTimeScale(1.0f);
  // Resets the toggle's memory as well, so the next TogglePause stops the game instead of resuming
  // it.
  pause_degeri = false;
  show(control, !resultShown);
}

// The time scale and the audio pause outlive a scene load: the pause ends before leaving.
void button_ic::Restart_Pause() {
  pause_function();
  Restart();
}

void button_ic::Ana_Menu_Pause() {
  pause_function();
  AdShow::AdHome();
  scene().load(scenes::kMenu);
}

void button_ic::Garaj_Pause() {
  pause_function();
  Garaj();
}

// Loads the current scene by its own name, so onStart runs again and clears the result and held
// inputs.
void button_ic::Restart() { scene().load(scene().name()); }

void button_ic::Ana_Menu() {
  AdShow::AdHome();
  scene().load(scenes::kMenu);
}

void button_ic::Garaj() { scene().load(scenes::kLevelCp); }

// Changes only the time scale; the menu, audio and controls stay as they are. The first press goes
// from false to true and sets 0, the second sets 1 again.
void button_ic::TogglePause() {
  if (resultShown) return;
  const bool was = pause_degeri;
  pause_degeri = !pause_degeri;
  time().setTimeScale(was ? 1.0f : 0.0f);
}

}  // namespace bay
