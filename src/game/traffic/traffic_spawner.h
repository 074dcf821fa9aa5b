// Keeps `density` traffic cars driving within `radius` metres of the player's car: cars appear
// and vanish only where the camera cannot see them (behind it or far off) and never on top of
// another car or the player. Everything it draws comes from `seed` (0: a seed drawn from the
// game's random numbers), so a seed gives the same traffic every run. Without a TrafficNetwork
// in the scene it does nothing. It also picks the few nearest cars that are heard, and passes
// the player's horn to the car ahead.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/registry.h"

namespace bay {

class TrafficNetwork;
class TrafficCar;
class Object;
class Camera;

class TrafficSpawner : public Component {
public:
  int density = 24;
  float radius = 180.0f;  // m around the player
  int seed = 0;
  int voices = 3;               // cars whose engines are heard at once
  float viewDistance = 120.0f;  // m beyond which a car may appear even in front of the camera

  static void describe(Describe<TrafficSpawner>& d) {
    d.field("density", &TrafficSpawner::density)
        .field("radius", &TrafficSpawner::radius)
        .field("seed", &TrafficSpawner::seed)
        .field("voices", &TrafficSpawner::voices)
        .field("viewDistance", &TrafficSpawner::viewDistance);
  }

  void onStart() override;
  void onFixedStep() override;
  void onFrame() override;

  const std::vector<TrafficCar*>& cars() const { return cars_; }
  TrafficNetwork* network() const { return network_; }
  // True when the camera could show a point (in front within its view and nearer than viewDistance).
  bool inView(const Vec3& point) const;

private:
  TrafficCar* makeCar(int index);
  bool trySpawn(TrafficCar& car);
  void updateVoices();
  Vec3 centre() const;

  TrafficNetwork* network_ = nullptr;
  const Camera* camera_ = nullptr;  // looked up once per look round: the scene may hold thousands of components
  std::vector<TrafficCar*> cars_;
  std::vector<float> laneWeights_;  // cumulative road-lane length, for drawing places
  std::vector<int> roadLanes_;
  RandomEngine rng_;
  std::uint64_t horns_ = 0;
  int tick_ = 0;
};

}  // namespace bay
