// The vehicle controller's arithmetic: steering geometry, the speed governor and the aids.
#pragma once

namespace bay {

// Steering angle (degrees, positive right) of a wheel `ahead` metres in front of the rear axle
// and `right` metres right of the middle, for the middle of the front axle (wheelbase ahead of
// the rear axle) at `centre` degrees: the wheels all turn about one point on the rear axle's line.
float ackermannAngle(float centre, float wheelbase, float ahead, float right);

// The largest steering angle the front tyres can use at `speed` m/s: enough to turn at the
// sideways acceleration the grip allows, plus the tyres' peak slip angle.
float steeringLimitAngle(float speed, float wheelbase, float grip, float peakSlipAngle);

// Share of the drive (0..1) left at `speed` m/s when the top speed is `top` m/s: full up to
// 4 km/h below it, none at it; none at all when top <= 0.
float governor(float speed, float top);

// The most torque a tyre can pass to the ground without spinning or locking (N*m), as the
// traction control and the anti-lock brakes use it.
float tyreTorqueLimit(float load, float grip, float radius);

}  // namespace bay
