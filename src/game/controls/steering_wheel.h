// The touch steering wheel and the shared steering angle. A finger that touches down on the
// wheel takes it; turning the finger about the wheel's centre turns the angle, clockwise to the
// right (scaled by the player's steering feel); a released wheel springs back to the middle. The wheel draws itself, turned, in the
// immediate drawing pass.
#pragma once

#include <string>

#include "controls/steering_feel.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/rect.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class SteeringWheel : public Component {
public:
  static inline float& wheelAngle = session.drive.wheelAngle;  // degrees, positive = left; 500 is full lock
  static inline float wheelFreeSpeed = 500.0f;                 // return speed of the released wheel, degrees/s
  static inline bool& wheelBeingHeld = session.drive.wheelHeld;

  float maximumAngle = 500.0f;  // the held wheel stops here
  Vec2 deltaPivot{0.0f};        // pixels: where the picture turns, from the wheel's centre
  std::string wheelTexture = "wheel";
  Rect wheelPosition;           // drawing pixels (top left, y down), set at start
  Vec2 wheelCenter{0.0f};       // touch pixels (bottom left, y up), set at start
  float wheelTempAngle = 0.0f;  // the finger's direction last frame, degrees
  int touchId = -1;             // the finger holding the wheel
  // The player's feel for the wheel, read at start: its dead zone is the pixels round the
  // centre where the finger turns nothing (20 unless set).
  SteeringFeel feel = SteeringFeel::defaults(SteerScheme::Wheel);

  static void describe(Describe<SteeringWheel>& d) {
    d.staticField("wheelAngle", &wheelAngle)
        .staticField("wheelFreeSpeed", &wheelFreeSpeed)
        .staticField("wheelBeingHeld", &wheelBeingHeld);
    d.field("maximumAngle", &SteeringWheel::maximumAngle)
        .field("deltaPivot", &SteeringWheel::deltaPivot)
        .field("wheelTexture", &SteeringWheel::wheelTexture)
        .field("wheelCenter", &SteeringWheel::wheelCenter)
        .field("wheelTempAngle", &SteeringWheel::wheelTempAngle)
        .field("touchId", &SteeringWheel::touchId);
  }

  float GetAngle() const { return wheelAngle; }
  // The unsigned angle in degrees (0..180) between straight up and the way from the wheel's
  // centre to `p` (touch pixels).
  float directionAngle(Vec2 p) const;
  // Where the wheel goes on a screen of `screen` pixels inside its safe area, on the right when
  // `onRight`.
  void layOut(Vec2 screen, Rect safe, bool onRight);

  void onStart() override;
  void onFrame() override;
  void onImmediateDraw() override;

private:
  void followFinger();
  void takeFinger();
  void returnToCentre(float dt);
};

}  // namespace bay
