/*
 * Turns a planned drive into pedals and a wheel angle, one call at a time. The constructor cuts
 * the moves into stretches at each change of direction and samples them by distance. step()
 * projects the rear axle onto the current stretch, steers by the curvature ahead and the errors at
 * that point, and works the pedals through the phases align, drive and stop. The stretch, phase
 * and last nearest sample carry over between calls, so step() has to be called in order with the
 * time that passed.
 */
#include "autopilot/path_follower.h"

#include <algorithm>
#include <cmath>

namespace bay {

namespace {

constexpr double kSpacing = 0.02;  // m between the samples of a stretch
constexpr double kWheelLock = 500.0;

int directionOf(const levels::Move& m) { return m.length < 0.0 ? -1 : 1; }

}  // namespace

PathFollower::PathFollower(const levels::DrivePath& path, double wheelbase, double fullLockDegrees,
                           FollowerSettings settings)
    : wheelbase_(wheelbase), fullLock_(fullLockDegrees), set_(settings) {
  levels::Pose p = path.start;
  for (const levels::Move& m : levels::merged(path.moves)) {
    const int d = directionOf(m);
    // A new stretch opens with a sample at distance 0, so its samples are never empty and length()
    // can read the last one.
    if (stretches_.empty() || stretches_.back().direction != d) stretches_.push_back({d, {{p, m.curvature, 0.0}}});
    Stretch& st = stretches_.back();
    // Rounded up, so the spacing is never exceeded: a 0.05 m move gets 3 steps. A move of no
    // length still gets one.
    const int n = std::max(1, int(std::ceil(std::abs(m.length) / kSpacing)));
    const double s0 = st.length();
    for (int i = 1; i <= n; ++i)
      st.samples.push_back(
          {levels::advance(p, m.curvature, m.length * i / n), m.curvature, s0 + std::abs(m.length) * i / n});
    p = st.samples.back().pose;
  }
}

double PathFollower::project(const Stretch& st, const levels::Pose& rear) {
  const auto& sm = st.samples;
  const levels::Vec2 at = rear.position();
  // Near the last nearest sample only: a stretch may pass close to itself.
  const std::size_t lo = nearest_ > 10 ? nearest_ - 10 : 0, hi = std::min(sm.size() - 1, nearest_ + 150);
  std::size_t best = lo;
  double bestD = 1e18;
  for (std::size_t k = lo; k <= hi; ++k) {
    levels::Vec2 v = at - sm[k].pose.position();
    double d = levels::dot(v, v);
    if (d < bestD) bestD = d, best = k;
  }
  nearest_ = best;
  // Onto the chord before or after it, whichever the point lies along.
  double s = sm[best].s;
  // The chord after the nearest sample is tried first, then the one before. A point a quarter
  // along a chord from 1.00 to 1.02 m gives 1.005. If it lies along neither, the sample's own
  // distance stands.
  for (std::size_t k : {best, best > 0 ? best - 1 : best}) {
    if (k + 1 >= sm.size()) continue;
    levels::Vec2 a = sm[k].pose.position(), chord = sm[k + 1].pose.position() - a;
    double len2 = levels::dot(chord, chord);
    if (len2 <= 0.0) continue;
    double t = levels::dot(at - a, chord) / len2;
    if (t >= 0.0 && t <= 1.0) {
      s = sm[k].s + t * (sm[k + 1].s - sm[k].s);
      break;
    }
  }
  return std::clamp(s, 0.0, st.length());
}

PathFollower::Sample PathFollower::at(const Stretch& st, double s) const {
  const auto& sm = st.samples;
  auto it = std::upper_bound(sm.begin(), sm.end(), s, [](double v, const Sample& x) { return v < x.s; });
  if (it == sm.begin()) return sm.front();
  if (it == sm.end()) return sm.back();
  const Sample& a = *(it - 1);
  const Sample& b = *it;
  double t = (s - a.s) / std::max(1e-9, b.s - a.s);
  Sample out = b;  // the curvature of the move between them
  out.s = s;
  out.pose.x = a.pose.x + t * (b.pose.x - a.pose.x);
  out.pose.z = a.pose.z + t * (b.pose.z - a.pose.z);
  // The difference is wrapped so that a heading crossing the half-turn mark goes the short way
  // round.
  out.pose.heading = a.pose.heading + t * levels::wrapAngle(b.pose.heading - a.pose.heading);
  return out;
}

float PathFollower::wheelFor(double curvature) const {
  // The front wheels' angle for a curve is atan(curvature × wheelbase). A curvature of 0.2 with a
  // 2.5 m wheelbase needs about 26.6 degrees, which at a full lock of 35 is about 380 on the
  // wheel.
  double degrees = levels::degrees(std::atan(curvature * wheelbase_));
  return float(std::clamp(kWheelLock * degrees / fullLock_, -kWheelLock, kWheelLock));
}

Controls PathFollower::step(const CarNow& car, double dt) {
  Controls c;
  // Also guards the indexing below, and a drive without moves ends up here at once.
  if (finished()) {
    c.brake = 1;
    return c;
  }
  const Stretch& st = stretches_[stretch_];
  const int d = st.direction;
  const double s = project(st, car.rear);
  const Sample ref = at(st, s);
  const double offset = levels::dot(car.rear.position() - ref.pose.position(), levels::leftOf(ref.pose.heading));
  const double headingError = levels::wrapAngle(car.rear.heading - ref.pose.heading);

  // The path's curvature a little ahead (the wheel takes time to turn), less what takes the
  // offset and the heading error out over the correction length, critically damped.
  const double ahead = std::min(st.length(), s + std::abs(car.speed) * set_.steerLead);
  const double l = set_.correctionLength;
  // At a correction length of 1 m, being 0.1 m to the left takes 0.1 off the curvature. The
  // heading term carries the direction because in reverse the same heading error moves the car to
  // the other side.
  const double curvature = at(st, ahead).curvature - offset / (l * l) - 2.0 * d * std::sin(headingError) / l;
  c.wheelAngle = wheelFor(curvature);

  // Speed in the stretch's own direction, so progress is positive in reverse too.
  const double along = d * car.speed;
  const double remaining = st.length() - s;
  phaseTime_ += dt;
  switch (phase_) {
    case Phase::align: {
      c.brake = 1;
      const double wanted = double(c.wheelAngle) / kWheelLock * fullLock_;
      // The time limit lets the car move off even if the wheels never come near enough to the
      // wanted angle.
      if (std::abs(car.steerDegrees - wanted) < set_.alignDegrees || phaseTime_ >= set_.alignTime)
        phase_ = Phase::drive, phaseTime_ = 0.0;
      break;
    }
    case Phase::drive: {
      worstOffset_ = std::max(worstOffset_, std::abs(offset));
      // At 2 m/s with the default settings, braking starts 0.03 + 4 / 10 = 0.43 m before the end.
      const double stopAt = set_.stopShort + std::max(0.0, along) * std::max(0.0, along) / (2.0 * set_.brakingDecel);
      if (remaining <= stopAt) {
        phase_ = Phase::stop, phaseTime_ = 0.0;
        c.brake = 1;
        break;
      }
      const double cruise = d > 0 ? set_.forwardSpeed : set_.reverseSpeed;
      // With 0.5 m left before the braking point and slowing at 1, the target is 1 m/s.
      const double target = std::min(
          cruise, std::max(set_.creepSpeed, std::sqrt(2.0 * set_.slowing * std::max(0.0, remaining - stopAt))));
      // Between the two bands no pedal is pressed: at a target of 2.5 the car is driven below 2.4
      // and braked above 2.7. In reverse, `fren` is the pedal that drives.
      if (along < target - set_.speedBand)
        (d > 0 ? c.gaz : c.fren) = 1;
      else if (along > target + set_.brakeBand)
        c.brake = 1;
      break;
    }
    case Phase::stop:
      c.brake = 1;
      // The next stretch begins only at rest. The nearest index belongs to the old stretch's
      // samples, so it starts again from 0.
      if (std::abs(car.speed) < set_.stoppedSpeed) {
        ++stretch_;
        nearest_ = 0;
        phase_ = Phase::align, phaseTime_ = 0.0;
      }
      break;
  }
  return c;
}

}  // namespace bay
