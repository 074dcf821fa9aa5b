// The wheels of one dynamic body, run at the start of every internal step, before the body's
// velocity is integrated: each casts a ray along its suspension, pushes the body with spring,
// damper and tyre forces, and keeps its WheelCollider's state.
#pragma once

#include <vector>

#include "platform/math.h"

namespace bay {

class WheelCollider;
struct BodyRec;
struct WorldState;

class WheelSet {
public:
  WheelSet(WorldState& world, BodyRec& body) : world_(world), body_(body) {}

  // Takes the wheel's place on the body from where its object is now.
  void add(WheelCollider& wheel);
  void remove(const WheelCollider& wheel);
  void captureAll();

  void update(float dt);

private:
  struct Wheel {
    WheelCollider* collider;
    Vec3 attach{0.0f};  // the wheel's top position, in the body object's frame
    bool anchored = false;
    Vec3 anchor{0.0f};  // where a holding wheel stopped
  };
  // A wheel's push on its body in this internal step, at a world point.
  struct Push {
    Vec3 impulse{0.0f};
    Vec3 at{0.0f};
  };
  void capture(Wheel& w);
  // Every wheel sees the body as the step found it; the pushes are applied together after.
  void run(Wheel& w, float dt, float massShare, std::vector<Push>& pushes);

  WorldState& world_;
  BodyRec& body_;
  std::vector<Wheel> wheels_;
};

}  // namespace bay
