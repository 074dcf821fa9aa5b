/*
 * Stores each scheme's feel and does the maths that applies it. Values are limited on reading, not
 * on writing, and the formulas count on those limits. For the same lock, shape and unshape undo
 * each other, so a caller can turn a wheel angle back into travel, add to it and shape it again.
 */
#include "controls/steering_feel.h"

#include <algorithm>
#include <cmath>

#include "state/persistent_keys.h"

namespace bay {

namespace {

std::string_view schemeName(SteerScheme s) {
  switch (s) {
    case SteerScheme::Wheel: return "wheel";
    case SteerScheme::Arrows: return "arrows";
    case SteerScheme::Tilt: return "tilt";
    case SteerScheme::Keys: return "keys";
  }
  return "wheel";
}

// A stored number outside what the settings offer (a damaged or hand-edited store) is brought
// inside; one that is not a number at all is the default.
float readWithin(const Store& store, const std::string& key, float fallback, float lo, float hi) {
  const float v = store.getFloat(key, fallback);
  // The finite test comes first because clamp would let a NaN through.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Tilt and keys stay below 1 because respond divides by 1 - deadZone; the wheel's limit is in
// pixels and doesn't go through that division.
float maxDeadZone(SteerScheme s) {
  switch (s) {
    case SteerScheme::Wheel: return 200.0f;
    case SteerScheme::Tilt: return 0.5f;
    case SteerScheme::Keys: return 0.95f;
    case SteerScheme::Arrows: return 0.0f;
  }
  return 0.0f;
}

}  // namespace

std::string steeringFeelKey(SteerScheme scheme, std::string_view part) {
  return keys::steeringFeelKey(schemeName(scheme), part);
}

SteeringFeel SteeringFeel::defaults(SteerScheme scheme) {
  SteeringFeel f;
  if (scheme == SteerScheme::Wheel) f.deadZone = 20.0f;  // pixels
  if (scheme == SteerScheme::Keys) f.deadZone = 0.5f;    // of the stick's travel before it steers
  return f;
}

SteeringFeel SteeringFeel::read(const Store& store, SteerScheme scheme) {
  const SteeringFeel d = defaults(scheme);
  SteeringFeel f;
  f.sensitivity = readWithin(store, steeringFeelKey(scheme, "sens"), d.sensitivity, 0.2f, 3.0f);
  f.deadZone = readWithin(store, steeringFeelKey(scheme, "dead"), d.deadZone, 0.0f, maxDeadZone(scheme));
  f.curve = readWithin(store, steeringFeelKey(scheme, "curve"), d.curve, 0.5f, 3.0f);
  f.lockAtSpeed = readWithin(store, steeringFeelKey(scheme, "lock"), d.lockAtSpeed, 0.2f, 1.0f);
  f.returnRate = readWithin(store, steeringFeelKey(scheme, "return"), d.returnRate, 0.2f, 3.0f);
  return f;
}

void SteeringFeel::write(Store& store, SteerScheme scheme) const {
  store.setFloat(steeringFeelKey(scheme, "sens"), sensitivity);
  store.setFloat(steeringFeelKey(scheme, "dead"), deadZone);
  store.setFloat(steeringFeelKey(scheme, "curve"), curve);
  store.setFloat(steeringFeelKey(scheme, "lock"), lockAtSpeed);
  store.setFloat(steeringFeelKey(scheme, "return"), returnRate);
}

float SteeringFeel::lockAt(float speedKmh) const {
  if (lockAtSpeed >= 1.0f) return kFullLock;
  // Falls evenly between the two speeds: with lockAtSpeed 0.5, 35 km/h gives t = 0.5 and a lock of
  // 500 * 0.75 = 375 degrees.
  const float t = std::clamp((std::fabs(speedKmh) - kParkingSpeed) / (kCruisingSpeed - kParkingSpeed), 0.0f, 1.0f);
  return kFullLock * (1.0f - t * (1.0f - lockAtSpeed));
}

float SteeringFeel::shape(float progress, float lock) const {
  if (curve == 1.0f) return progress * (lock / kFullLock);
  // The power is taken of the size and the sign put back, since a negative base with a fractional
  // exponent gives NaN. Curve 2 at full lock turns a travel of 250 into 0.25 * 500 = 125 degrees.
  const float a = std::pow(std::fabs(progress) / kFullLock, curve) * lock;
  return progress < 0.0f ? -a : a;
}

float SteeringFeel::unshape(float angle, float lock) const {
  if (curve == 1.0f) return angle * (kFullLock / lock);
  // Divides by the lock, which must not be zero. The 125 degrees above come back as 0.5 * 500 =
  // 250.
  const float p = std::pow(std::fabs(angle) / lock, 1.0f / curve) * kFullLock;
  return angle < 0.0f ? -p : p;
}

float SteeringFeel::respond(float reading) const {
  float u = reading;
  if (deadZone > 0.0f) {
    // What is left outside the zone is stretched to start from 0, so steering doesn't jump at the
    // edge: with a zone of 0.5, a reading of 0.75 gives 0.5 and 1 still gives 1.
    const float m = std::fabs(u) <= deadZone ? 0.0f : (std::fabs(u) - deadZone) / (1.0f - deadZone);
    u = u < 0.0f ? -m : m;
  }
  if (curve != 1.0f) u = u < 0.0f ? -std::pow(-u, curve) : std::pow(u, curve);
  return u * sensitivity;
}

TiltSetting TiltSetting::read(const Store& store) {
  TiltSetting t;
  t.centre = readWithin(store, std::string(keys::tiltCentre.name), keys::tiltCentre.fallback, -0.8f, 0.8f);
  // The lower limit keeps reading() from dividing by zero.
  t.range = readWithin(store, std::string(keys::tiltRange.name), keys::tiltRange.fallback, 0.2f, 1.0f);
  return t;
}

void TiltSetting::write(Store& store) const {
  keys::tiltCentre.write(store, centre);
  keys::tiltRange.write(store, range);
}

}  // namespace bay
