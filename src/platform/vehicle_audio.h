// The vehicle kit's sound: the engine (an automatic model from the driven wheels' spin), tyre
// skids, wind and impacts, played through AudioSource components. Each frame runs, in order:
// updateEngine, updateWind, updateTyres, then lastGear = gear. A game's own sound component may
// derive from it and replace or extend any step (a manual engine model reuses the building
// blocks below; a drift counter reads skidRatio after updateTyres).
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/vehicle_controller.h"

namespace bay {

class VehicleAudio : public Component {
public:
  VehicleController* controller = nullptr;  // the car; the one on this object when none is set
  AudioSource* engineSound = nullptr;       // looped; pitch and volume follow the engine
  AudioSource* skidSound = nullptr;         // looped while the tyres slide on hard ground
  AudioSource* windSound = nullptr;         // looped, louder with speed
  AudioSource* impactSound = nullptr;       // one shot per hit
  std::string impactClip = "impact";

  // Engine, revolutions per minute.
  float idleRpm = 800.0f;
  float maxRpm = 6500.0f;
  float idlePitch = 0.6f;
  float maxPitch = 1.9f;
  float idleVolume = 0.35f;
  float maxVolume = 0.9f;
  float throttleRpmBoost = 400.0f;    // added to the sound's speed at full throttle
  float throttleVolumeBoost = 0.15f;  // added to the volume at full throttle
  float wheelsToEngineRatio = 14.0f;  // engine speed over driven-wheel speed (a gearbox writes it)
  int gears = 5;
  float gearDownRpm = 3200.0f;  // where the automatic model lands after an upshift
  float gearUpRpm = 5600.0f;    // where it shifts up
  float gearUpRate = 4.0f;      // per second: how fast the sound follows after an upshift
  float gearDownRate = 3.0f;    // after a downshift
  float volumeRateUp = 4.0f;    // per second
  float volumeRateDown = 2.0f;
  float wheelRpmChangeLimit = 6000.0f;  // per second: a spinning wheel can't make the engine leap

  // Tyres: a wheel sliding faster than skidMinSlide m/s starts to skid, at skidMaxSlide fully.
  float skidMinSlide = 1.5f;
  float skidMaxSlide = 5.0f;
  float skidRatioChangeRate = 8.0f;  // per second
  float skidMaxVolume = 1.0f;
  // Wind, by speed in m/s.
  float windMinSpeed = 8.0f;
  float windMaxSpeed = 45.0f;
  float windMaxVolume = 0.6f;
  // Impacts, by the hit's impulse in N*s.
  float impactMinImpulse = 300.0f;
  float impactMaxImpulse = 8000.0f;

  // State after this frame's update (gauges read it; a manual gearbox writes gear and ratio).
  float wheelRpm = 0.0f;       // driven wheels, smoothed
  float engineRpm = 0.0f;      // smoothed
  float throttleRpm = 0.0f;    // the throttle's share of the sound's speed
  float smoothingRate = 4.0f;  // per second, set by the last gear change
  int gear = 0;                // simulated: -1 reverse, 0 idle, 1..gears
  int lastGear = 0;
  float skidRatio = 0.0f;  // how hard the tyres skid, summed over the wheels (0 = none)

  template <class T>
  static void describe(Describe<T>& d) {
    d.field("controller", inherited<T>(&VehicleAudio::controller))
        .field("engineSound", inherited<T>(&VehicleAudio::engineSound))
        .field("skidSound", inherited<T>(&VehicleAudio::skidSound))
        .field("windSound", inherited<T>(&VehicleAudio::windSound))
        .field("impactSound", inherited<T>(&VehicleAudio::impactSound))
        .field("impactClip", inherited<T>(&VehicleAudio::impactClip))
        .field("idleRpm", inherited<T>(&VehicleAudio::idleRpm))
        .field("maxRpm", inherited<T>(&VehicleAudio::maxRpm))
        .field("idlePitch", inherited<T>(&VehicleAudio::idlePitch))
        .field("maxPitch", inherited<T>(&VehicleAudio::maxPitch))
        .field("idleVolume", inherited<T>(&VehicleAudio::idleVolume))
        .field("maxVolume", inherited<T>(&VehicleAudio::maxVolume))
        .field("throttleRpmBoost", inherited<T>(&VehicleAudio::throttleRpmBoost))
        .field("throttleVolumeBoost", inherited<T>(&VehicleAudio::throttleVolumeBoost))
        .field("wheelsToEngineRatio", inherited<T>(&VehicleAudio::wheelsToEngineRatio))
        .field("gears", inherited<T>(&VehicleAudio::gears))
        .field("gearDownRpm", inherited<T>(&VehicleAudio::gearDownRpm))
        .field("gearUpRpm", inherited<T>(&VehicleAudio::gearUpRpm))
        .field("gearUpRate", inherited<T>(&VehicleAudio::gearUpRate))
        .field("gearDownRate", inherited<T>(&VehicleAudio::gearDownRate))
        .field("volumeRateUp", inherited<T>(&VehicleAudio::volumeRateUp))
        .field("volumeRateDown", inherited<T>(&VehicleAudio::volumeRateDown))
        .field("wheelRpmChangeLimit", inherited<T>(&VehicleAudio::wheelRpmChangeLimit))
        .field("skidMinSlide", inherited<T>(&VehicleAudio::skidMinSlide))
        .field("skidMaxSlide", inherited<T>(&VehicleAudio::skidMaxSlide))
        .field("skidRatioChangeRate", inherited<T>(&VehicleAudio::skidRatioChangeRate))
        .field("skidMaxVolume", inherited<T>(&VehicleAudio::skidMaxVolume))
        .field("windMinSpeed", inherited<T>(&VehicleAudio::windMinSpeed))
        .field("windMaxSpeed", inherited<T>(&VehicleAudio::windMaxSpeed))
        .field("windMaxVolume", inherited<T>(&VehicleAudio::windMaxVolume))
        .field("impactMinImpulse", inherited<T>(&VehicleAudio::impactMinImpulse))
        .field("impactMaxImpulse", inherited<T>(&VehicleAudio::impactMaxImpulse))
        .field("engineRpm", inherited<T>(&VehicleAudio::engineRpm))
        .field("gear", inherited<T>(&VehicleAudio::gear))
        .field("skidRatio", inherited<T>(&VehicleAudio::skidRatio));
  }

  void onEnabled() override;
  void onFrame() override;
  void onCollisionEnter(const Contact& contact) override;  // the impact sound

  // The frame's steps.
  virtual void updateEngine(float dt);  // the automatic model
  virtual void updateWind(float dt);
  virtual void updateTyres(float dt);  // skidRatio and the skid sound

  // Building blocks of an engine model, in the order the automatic one uses them.
  // The mean spin of the driven wheels (rad/s); false when the car has none.
  bool drivenWheelSpin(float& radiansPerSecond) const;
  // Moves wheelRpm towards a spin (rad/s) by at most wheelRpmChangeLimit * dt.
  void followWheelSpin(float radiansPerSecond, float dt);
  // The automatic gearbox: from the engine speed the wheels ask for (wheelRpm * ratio), the
  // gear and the engine speed it runs at.
  void automaticGear(float wheelEngineRpm, int& gearOut, float& rpmOut) const;
  // Clamps the target speed, picks the smoothing rate on a gear change and smooths engineRpm
  // and throttleRpm towards their targets.
  void smoothEngine(float targetRpm, int newGear, float throttle, float dt);
  // Between smoothing and the sound (a game's gauges go here).
  virtual void onEngineSpeed(float /*throttle*/, float /*dt*/) {}
  // Pitch and volume of the engine sound; starts it looping.
  void playEngine(float throttle, float dt);
  void stopEngine();
};

}  // namespace bay
