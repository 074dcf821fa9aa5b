// What the car tells the road: the turn signals, the hazard lights and the horn. At most one
// signal mode is on at a time, blinking the car's lamps and the dashboard's pictures in game
// time, so a paused game holds them as they are. The horn is heard by the car ahead.
#pragma once

#include <string>

#include "controls/panel_part.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace bay {

class CarSignals : public PanelPart {
public:
  static constexpr double kSignalDelay = 0.4;  // seconds of game time: half a blink

  AudioSource* Horn = nullptr;
  std::string HornClip = "horn";
  AudioSource* signalSource = nullptr;  // the indicator's ticking
  Object* rightSignal = nullptr;        // lamps on the car
  Object* leftSignal = nullptr;
  Object* signalRightImg = nullptr;  // dashboard pictures
  Object* signalLeftImg = nullptr;
  Object* signalAllImg = nullptr;
  Object* signalAllInterior = nullptr;
  bool buttonPressedRight = false;
  bool buttonPressedLeft = false;
  bool buttonPressedAll = false;

  void CarHorn();
  void SignalRight();
  void SignalLeft();
  void SignalAll();
  void StopCoroutines();

protected:
  template <class T>
  static void describePart(Describe<T>& d) {
    d.field("Horn", &CarSignals::Horn)
        .field("HornClip", &CarSignals::HornClip)
        .field("signalSource", &CarSignals::signalSource)
        .field("rightSignal", &CarSignals::rightSignal)
        .field("leftSignal", &CarSignals::leftSignal)
        .field("signalRightImg", &CarSignals::signalRightImg)
        .field("signalLeftImg", &CarSignals::signalLeftImg)
        .field("signalAllImg", &CarSignals::signalAllImg)
        .field("signalAllInterior", &CarSignals::signalAllInterior)
        .field("buttonPressedRight", &CarSignals::buttonPressedRight)
        .field("buttonPressedLeft", &CarSignals::buttonPressedLeft)
        .field("buttonPressedAll", &CarSignals::buttonPressedAll);
    d.op("CarHorn", &CarSignals::CarHorn)
        .op("SignalRight", &CarSignals::SignalRight)
        .op("SignalLeft", &CarSignals::SignalLeft)
        .op("SignalAll", &CarSignals::SignalAll)
        .op("StopCoroutines", &CarSignals::StopCoroutines);
  }

private:
  Routine blink(Object* lamp, Object* picture);
  Routine blinkAll();
  bool switchSignal(bool& pressed);
  void startSignal(Routine routine);
};

}  // namespace bay
