// Drives the car along a planned drive with a player's controls only: the on/off pedals and the
// steering wheel. Each stretch in one direction is tracked at the rear axle (the wheel follows
// the path's own curvature, corrected for the offset and the heading error); the pedals are
// pulsed to hold a careful speed that falls off towards the stretch's end, where the car is
// braked to a stop and the wheel is turned for the next stretch before it moves off again.
#pragma once

#include <vector>

#include "planner/drive_path.h"

namespace bay {

// What the controls write: the pedals as 0 or 1, the wheel in degrees (+500 full left lock).
struct Controls {
  int gaz = 0, fren = 0, brake = 0;
  float wheelAngle = 0.0f;
};

// The car as the driver feels it.
struct CarNow {
  levels::Pose rear;          // rear-axle centre and heading
  double speed = 0.0;         // m/s along its heading, negative rolling backwards
  double steerDegrees = 0.0;  // where the front wheels point now, positive left
};

struct FollowerSettings {
  double forwardSpeed = 2.5;  // m/s, a careful player's
  double reverseSpeed = 1.5;
  double slowing = 1.0;           // m/s² of the speed's fall-off towards a stop
  double creepSpeed = 0.3;        // m/s: the least the fall-off asks for, so the car gets there
  double speedBand = 0.1;         // m/s under the target before the pedal goes down
  double brakeBand = 0.2;         // m/s over it before the brake does
  double stopShort = 0.03;        // m: brake this far before a stop, beyond the braking distance
  double brakingDecel = 5.0;      // m/s² the brake gives at walking pace
  double stoppedSpeed = 0.05;     // m/s: at rest, for a change of direction
  double correctionLength = 1.0;  // m over which an offset from the path is taken out
  double steerLead = 0.17;        // s the wheel is turned ahead of a change of curvature
  double alignDegrees = 2.0;      // the wheels are this near their angle before moving off
  double alignTime = 1.0;         // s at most spent turning the wheel at a standstill
};

class PathFollower {
public:
  // `wheelbase` in metres and `fullLockDegrees` (front wheels at +500) are the real car's.
  PathFollower(const levels::DrivePath& path, double wheelbase, double fullLockDegrees, FollowerSettings settings = {});

  Controls step(const CarNow& car, double dt);
  bool finished() const { return stretch_ >= stretches_.size(); }
  // The largest offset of the rear axle from the path while driving, metres.
  double worstOffset() const { return worstOffset_; }

private:
  struct Sample {
    levels::Pose pose;
    double curvature = 0.0;
    double s = 0.0;  // metres from the stretch's start
  };
  struct Stretch {
    int direction = 1;  // 1 forwards, -1 reverse
    std::vector<Sample> samples;
    double length() const { return samples.back().s; }
  };
  enum class Phase { align, drive, stop };

  // Nearest point of the stretch to the rear axle, near the last one: its distance along it.
  double project(const Stretch& st, const levels::Pose& rear);
  Sample at(const Stretch& st, double s) const;
  float wheelFor(double curvature) const;

  std::vector<Stretch> stretches_;
  double wheelbase_, fullLock_;
  FollowerSettings set_;
  std::size_t stretch_ = 0;
  std::size_t nearest_ = 0;
  Phase phase_ = Phase::align;
  double phaseTime_ = 0.0;
  double worstOffset_ = 0.0;
};

}  // namespace bay
