#include "controls/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "controls/arrow_steering.h"
#include "platform/immediate_draw.h"
#include "platform/store.h"
#include "platform/time.h"
#include "state/persistent_keys.h"

namespace bay {

float SteeringWheel::directionAngle(Vec2 p) const {
  const Vec2 d = p - wheelCenter;
  const float len = glm::length(d);
  if (len <= 0.0f) return 0.0f;
  return std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) * 57.29578f;
}

// In the safe area (`safe` from the bottom left, the drawing from the top left).
void SteeringWheel::layOut(Vec2 screen, Rect safe, bool onRight) {
  const float W = safe.w, H = screen.y;
  const float S = 0.25f * W;
  const float x = safe.x + (onRight ? W - S : (W - S) * 0.01f);
  const float y = H - safe.y - S - 5.0f;
  wheelPosition = {x, y, S, S};
  wheelCenter = {x + S / 2.0f, H - y - S / 2.0f};
}

void SteeringWheel::onStart() {
  wheelBeingHeld = false;
  layOut(input().screenSize(), input().safeArea(), keys::control.read(store()) == 1);
  feel = SteeringFeel::read(store(), SteerScheme::Wheel);
}

void SteeringWheel::onFrame() {
  if (wheelBeingHeld) {
    followFinger();
  } else {
    takeFinger();
    returnToCentre(time().frameTime());
  }
}

void SteeringWheel::followFinger() {
  const Touch* t = input().touch(touchId);
  if (!t) {
    // The finger went without lifting (the window lost it): let the wheel go.
    wheelBeingHeld = false;
    return;
  }
  if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) wheelBeingHeld = false;
  const Vec2 p = t->position;
  const float a = directionAngle(p);
  // The finger turns the input's travel; the feel's curve makes the wheel angle of it.
  const float lock = SteeringFeel::kFullLock;
  float travel = feel.unshape(wheelAngle, lock);
  if (glm::length(p - wheelCenter) > feel.deadZone) {
    const float turn = (a - wheelTempAngle) * feel.sensitivity;
    if (p.x > wheelCenter.x)
      travel -= turn;
    else
      travel += turn;
  }
  if (travel > maximumAngle)
    travel = maximumAngle;
  else if (travel < -maximumAngle)
    travel = -maximumAngle;
  wheelAngle = feel.shape(travel, lock);
  wheelTempAngle = a;
}

void SteeringWheel::takeFinger() {
  const float H = input().screenSize().y;
  for (const Touch& t : input().touches()) {
    if (t.phase != TouchPhase::Began) continue;
    if (!wheelPosition.contains({t.position.x, H - t.position.y})) continue;
    wheelBeingHeld = true;
    wheelTempAngle = directionAngle(t.position);
    touchId = t.fingerId;
  }
}

void SteeringWheel::returnToCentre(float dt) {
  if (std::fabs(wheelAngle) < 1e-5f) return;
  // A desktop's arrow keys steer while no finger holds the wheel: don't pull against them.
  if (ArrowSteering::sol_deger || ArrowSteering::sag_deger) return;
  const float d = wheelFreeSpeed * feel.returnRate * dt;
  if (std::fabs(d) > std::fabs(wheelAngle))
    wheelAngle = 0.0f;
  else
    wheelAngle += wheelAngle > 0.0f ? -d : d;
}

void SteeringWheel::onImmediateDraw() {
  if (!services().immediateDraw) return;  // no screen to draw on (a run without a UI)
  ImmediateDraw& draw = immediateDraw();
  const DrawTransform saved = draw.transform();
  draw.rotateAround(-wheelAngle, wheelPosition.center() + deltaPivot);
  draw.drawTexture(wheelPosition, wheelTexture);
  draw.setTransform(saved);
}

}  // namespace bay
