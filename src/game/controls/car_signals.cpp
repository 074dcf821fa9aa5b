#include "controls/car_signals.h"

#include "traffic/traffic_horn.h"

namespace bay {

void CarSignals::CarHorn() {
  ++TrafficHorn::blasts;  // the car ahead hears it
  if (Horn) Horn->playOneShot(HornClip, 1.0f);
}

// The blinking is the panel's only routine, so stopping the panel's routines stops just it.
void CarSignals::StopCoroutines() {
  if (signalSource) signalSource->pause();
  owner().stopAllRoutines();
  for (Object* o : {rightSignal, leftSignal, signalLeftImg, signalRightImg, signalAllImg, signalAllInterior})
    show(o, false);
}

void CarSignals::startSignal(Routine routine) {
  if (signalSource) signalSource->play();
  owner().startRoutine(std::move(routine));
}

// At most one signal mode is on: the pressed one flips, the others go off with every lamp.
bool CarSignals::switchSignal(bool& pressed) {
  const bool on = !pressed;
  StopCoroutines();
  buttonPressedRight = buttonPressedLeft = buttonPressedAll = false;
  pressed = on;
  return on;
}

void CarSignals::SignalRight() {
  if (switchSignal(buttonPressedRight)) startSignal(blink(rightSignal, signalRightImg));
}

void CarSignals::SignalLeft() {
  if (switchSignal(buttonPressedLeft)) startSignal(blink(leftSignal, signalLeftImg));
}

void CarSignals::SignalAll() {
  if (switchSignal(buttonPressedAll)) startSignal(blinkAll());
}

Routine CarSignals::blink(Object* lamp, Object* picture) {
  for (;;) {
    const bool lit = lamp && lamp->activeSelf();
    show(lamp, !lit);
    show(picture, !lit);
    co_await WaitSeconds{kSignalDelay};
  }
}

Routine CarSignals::blinkAll() {
  for (;;) {
    const bool lit = rightSignal && rightSignal->activeSelf();
    show(rightSignal, !lit);
    show(leftSignal, !lit);
    show(signalAllImg, !lit);
    show(signalAllInterior, true);
    co_await WaitSeconds{kSignalDelay};
  }
}

}  // namespace bay
