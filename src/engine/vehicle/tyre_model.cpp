#include "engine/vehicle/tyre_model.h"

#include <algorithm>
#include <cmath>

namespace bay {

namespace {
// Below this speed slip is measured against it, so a wheel at rest has finite, gentle slip.
constexpr float kLowSpeed = 1.0f;
// A holding wheel reaches its full static grip this far from where it stopped.
constexpr float kHoldReach = 0.02f;

}  // namespace

SurfaceGrip surfaceGrip(SurfaceType surface) {
  switch (surface) {
    case SurfaceType::Grass: return {0.7f, 2.0f};
    case SurfaceType::Sand: return {0.55f, 3.0f};
    case SurfaceType::Hard: break;
  }
  return {1.0f, 1.0f};
}

float slipCurve(float s, float slideGrip) {
  if (s <= 0.0f) return 0.0f;
  if (s <= 1.0f) return s * (2.0f - s);
  if (s >= 3.0f) return slideGrip;
  float t = (s - 1.0f) * 0.5f;
  return 1.0f - (1.0f - slideGrip) * t * t * (3.0f - 2.0f * t);
}

float slipCurveSecant(float s, float slideGrip) {
  if (s <= 1.0f) return 2.0f - s;
  return slipCurve(s, slideGrip) / s;
}

namespace {

// The root of g nearest `from` in [lo, hi], where g(lo) <= 0 <= g(hi): marching out from `from`
// in doubling steps to the first change of sign, then bisecting. Past the curve's peak there can
// be several roots (a wheel that grips and one that spins); the nearest keeps to the branch the
// wheel is on.
template <class G>
float solve(G g, float from, float lo, float hi, float step) {
  from = std::clamp(from, lo, hi);
  float a = from, b = from;
  if (g(from) > 0.0f) {
    for (float h = step; a > lo; h *= 2.0f) {
      b = a;
      a = std::max(lo, from - h);
      if (g(a) <= 0.0f) break;
    }
  } else {
    for (float h = step; b < hi; h *= 2.0f) {
      a = b;
      b = std::min(hi, from + h);
      if (g(b) > 0.0f) break;
    }
  }
  for (int i = 0; i < 16; ++i) {
    float mid = 0.5f * (a + b);
    (g(mid) > 0.0f ? b : a) = mid;
  }
  return 0.5f * (a + b);
}

// The tyre's force from its slip: `slide` (m/s of the tread along the heading, spin minus
// ground) and `side` (m/s of the ground across the heading).
struct Tyre {
  const WheelStepIn& in;
  float denom;
  float peak;
  void force(float slide, float side, float& fx, float& fy) const {
    const float sx = slide / (denom * in.curve.peakSlip);
    const float sy = side / (denom * in.curve.peakSlipAngle);  // tan of the slip angle, for its cost
    const float k = peak * slipCurveSecant(std::sqrt(sx * sx + sy * sy), in.curve.slideGrip);
    fx = k * sx;
    fy = -k * sy;
  }
  float fx(float slide, float side) const {
    float x, y;
    force(slide, side, x, y);
    return x;
  }
  float fy(float slide, float side) const {
    float x, y;
    force(slide, side, x, y);
    return y;
  }
};

}  // namespace

WheelStepOut stepWheel(const WheelStepIn& in) {
  WheelStepOut out;
  const float denom = std::max(std::fabs(in.vLong), kLowSpeed);
  const float r = in.radius, dt = in.dt, m = in.massShare, inertia = in.inertia;
  const Tyre tyre{in, denom, in.grip * in.load};
  const float peak = tyre.peak;

  // Implicit Euler on the slip itself: the wheel's spin and the body's speed both answer the
  // tyre's force within the step, so a stiff tyre settles instead of ringing, at any speed, and
  // the state stays consistent with the force (no spin running ahead of the grip). Each
  // equation is solved by bisection on the curve itself.
  const float u0 = in.spin * r - in.vLong;
  const float both = r * r / inertia + 1.0f / m;  // how the slide answers a force: wheel and body
  const float stiff = peak * 2.0f / (in.curve.peakSlip * denom);
  const float guess = (u0 + dt * r * in.motorTorque / inertia) / (1.0f + dt * stiff * both);
  // Marching steps: a tenth of the slip at the curve's peak.
  const float stepAlong = 0.1f * in.curve.peakSlip * denom, stepSide = 0.1f * in.curve.peakSlipAngle * denom;

  // Sideways: the body's speed across the wheel after the step's force.
  const float reachSide = dt * peak / m;
  const float side = solve([&](float w) { return w - in.vLat - dt * tyre.fy(guess, w) / m; }, in.vLat,
                           in.vLat - reachSide, in.vLat + reachSide, stepSide);

  // Along: the slide after the step, for a torque on the wheel.
  auto slideFor = [&](float torque) {
    const float c = u0 + dt * r * torque / inertia, reach = dt * both * peak;
    return solve([&](float u) { return u - c + dt * both * tyre.fx(u, side); }, u0, c - reach, c + reach, stepAlong);
  };
  auto spinFor = [&](float torque, float slide) {
    return in.spin + dt * (torque - r * tyre.fx(slide, side)) / inertia;
  };

  // Brakes and rolling resistance resist the spin but never reverse it.
  const float resist = in.brakeTorque + in.rollingResistance * in.load * r;
  float slide = slideFor(in.motorTorque);
  float spin = spinFor(in.motorTorque, slide);
  const float way = spin != 0.0f ? std::copysign(1.0f, spin) : (in.spin != 0.0f ? std::copysign(1.0f, in.spin) : 0.0f);
  bool stopped = false;
  if (resist > 0.0f) {
    const float torque = in.motorTorque - way * resist;
    slide = slideFor(torque);
    spin = spinFor(torque, slide);
    if (spin * way <= 0.0f) {
      // Held still: only the body answers the force.
      stopped = true;
      spin = 0.0f;
      const float reach = dt * peak / m;
      slide = solve([&](float u) { return u + in.vLong + dt * tyre.fx(u, side) / m; }, -in.vLong, -in.vLong - reach,
                    -in.vLong + reach, stepAlong);
    }
  }
  tyre.force(slide, side, out.forceLong, out.forceLat);
  out.spin = spin;
  out.locked = stopped && in.brakeTorque > 0.0f;
  out.slipRatio = slide / denom;
  out.slipAngle = std::atan2(side, denom);
  return out;
}

bool holdWheel(const HoldIn& in, float& forceLong, float& forceLat) {
  const float maxForce = in.grip * in.load;
  const float k = maxForce / kHoldReach;
  const float c = 2.0f * std::sqrt(k * in.massShare);  // critically damped
  forceLong = -(k * in.offsetLong + c * in.vLong);
  forceLat = -(k * in.offsetLat + c * in.vLat);
  return std::hypot(forceLong, forceLat) <= maxForce;
}

}  // namespace bay
