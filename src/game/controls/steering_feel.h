// How each steering scheme feels, as the player set it in the settings: how far the wheel turns
// per unit of input, a dead zone, a response curve, how much lock is left at speed and how fast
// a let-go wheel comes back. Every default is the feel the game always had.
#pragma once

#include <string>

#include "platform/store.h"

namespace bay {

// The schemes that keep a feel of their own; the desktop's keys and gamepad are one of them.
enum class SteerScheme { Wheel, Arrows, Tilt, Keys };
inline constexpr SteerScheme kSteerSchemes[] = {SteerScheme::Wheel, SteerScheme::Arrows, SteerScheme::Tilt,
                                                SteerScheme::Keys};

struct SteeringFeel {
  static constexpr float kFullLock = 500.0f;       // degrees of wheel angle
  static constexpr float kParkingSpeed = 10.0f;    // km/h: full lock at and below it
  static constexpr float kCruisingSpeed = 60.0f;   // km/h: `lockAtSpeed` at and above it

  float sensitivity = 1.0f;  // times the scheme's turn per unit of input (finger degree, second held, g)
  float deadZone = 0.0f;     // wheel: pixels round the centre; tilt: g sideways; keys: the stick's travel
  float curve = 1.0f;        // exponent of the response: 1 straight, above 1 finer near the middle
  float lockAtSpeed = 1.0f;  // the share of full lock left at cruising speed (arrows, keys, tilt)
  float returnRate = 1.0f;   // times the scheme's own return speed of a let-go wheel

  static SteeringFeel defaults(SteerScheme scheme);
  static SteeringFeel read(const Store& store, SteerScheme scheme);
  void write(Store& store, SteerScheme scheme) const;

  // The lock, in degrees of wheel angle, at `speedKmh` (either way of travel).
  float lockAt(float speedKmh) const;
  // The wheel angle for `progress` (the input's travel, degrees up to full lock) under `lock`,
  // and back. With the defaults both are exact identities.
  float shape(float progress, float lock) const;
  float unshape(float angle, float lock) const;
  // The tilt's reading in -1..1 (and beyond: a tilt past full lock) through the dead zone and
  // the curve, times the sensitivity.
  float respond(float reading) const;
};

// The tilt's straight ahead and its range, set in the settings.
struct TiltSetting {
  float centre = 0.0f;  // g sideways with the device held straight ahead
  float range = 1.0f;   // g sideways from the centre for full lock

  static TiltSetting read(const Store& store);
  void write(Store& store) const;
  // The tilt's reading in -1..1 at full lock for a sideways pull of `x` g.
  float reading(float x) const { return (x - centre) / range; }
};

// The stored key of one part of a scheme's feel: "steer_<scheme>_<part>".
std::string steeringFeelKey(SteerScheme scheme, std::string_view part);

}  // namespace bay
