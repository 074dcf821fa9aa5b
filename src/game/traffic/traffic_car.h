// A traffic car: a kinematic body moved along the lanes of a TrafficNetwork, which runs every
// car's step (see traffic_network.h). It follows the lane's centreline at the speed the driver
// model gives, stops for red and amber lights, gives way at yield lanes and junction conflicts,
// picks its turns with its own seeded draw, and brakes for cars, the player and obstacles ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "traffic/drive_limit.h"
#include "traffic/driver_model.h"

namespace bay {

class TrafficNetwork;
class Scene;
class Object;
class MeshRenderer;
class Rigidbody;

class TrafficCar : public Component {
public:
  float length = 4.4f;       // m, bumper to bumper
  float width = 1.8f;        // m
  float rammedPause = 4.0f;  // s a car rammed by the player stays stopped

  static void describe(Describe<TrafficCar>& d) {
    d.field("length", &TrafficCar::length)
        .field("width", &TrafficCar::width)
        .field("rammedPause", &TrafficCar::rammedPause);
  }

  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;
  void onCollisionEnter(const Contact& contact) override;

  // Puts the car on a lane (by its place in the graph) `s` metres along, at `speed`; `seed`
  // makes its choices of turn. Moves the body there at once.
  void place(TrafficNetwork& network, int laneIndex, float s, float speed, std::uint64_t seed);
  bool placed() const { return !plan_.empty(); }

  // The network's step: decide (reading the others), then move.
  void decide(float dt);
  void advance(float dt);

  int laneIndex() const { return plan_.empty() ? -1 : plan_.front(); }
  int laneId() const;
  float along() const { return s_; }
  float speed() const { return v_; }
  float acceleration() const { return a_; }
  // The lane after the current one, as the car plans it (-1: none).
  int nextLaneIndex() const { return plan_.size() > 1 ? plan_[1] : -1; }
  // The connector the car has been let onto but has not reached (-1: none).
  int grantedLane() const { return granted_; }
  bool braking() const { return a_ < -0.6f || (v_ < 0.2f && placed()); }
  // Seconds it has stood still.
  float stoppedFor() const { return stoppedFor_; }
  // Reached the end of a lane that leads nowhere.
  bool atDeadEnd() const;
  Vec3 position() const { return pose_; }
  float headingDeg() const { return heading_; }

  // Draws the car `alpha` (0..1) of the way from its pose one step ago to its pose now.
  void showBetweenSteps(float alpha);

  // The player's horn behind it: a car that was slowing brakes a moment harder.
  void honked();
  // Stopped hard by the player's car.
  void rammed();

  DriverModel model;
  float speedFactor = 1.0f;  // this driver's share of the limit

private:
  friend class TrafficNetwork;
  void extendPlan();
  void measurePlan();  // offsets_ of the planned lanes from where the car stands
  void updatePose();
  void showBrakeLights();
  Vec3 pathPoint(float d) const;  // the point d metres from the centre along the plan (d may be < 0)

  // What decide takes the least of (traffic_car_limits.cpp), each for one thing on the road;
  // `v0` is the desired speed, `lookahead` how far ahead the car looks this step.
  DriveLimit limitForCars(float v0, float lookahead) const;  // the three below, lane by lane
  // For planned lane k: the cars ahead on it, those beside it on a connector from the same stop
  // line, and those nearer where their lane merges into it.
  DriveLimit limitForCarsAhead(std::size_t k, float v0) const;
  DriveLimit limitForCarsAlongside(std::size_t k, float v0) const;
  DriveLimit limitForMergingCars(std::size_t k, float v0) const;
  // Asks for, keeps or gives up the permission to go on, and holds the car at the line without it.
  DriveLimit limitForStopLine(float v0);
  DriveLimit limitForDeadEnd(float v0, float lookahead) const;
  DriveLimit limitForPlayer(float v0, float lookahead) const;
  DriveLimit limitForObstacle(float v0, float lookahead);  // casts its ray every few steps
  bool heldAfterRam(float dt);                             // still standing after the player's car rammed it
  DriveLimit limitForHorn(float dt);                       // the moment of harder braking a horn gives
  // Behind something `centreDist` metres ahead of the car's centre, `otherHalf` long from its
  // centre to its back, moving at `otherSpeed`.
  DriveLimit limitBehind(float centreDist, float otherHalf, float otherSpeed, float v0) const;
  DriveLimit limitAtLine(float toLine, float v0) const;  // stopping `toLine` metres on
  // Farther along than this car (on its lane, or beside it from the same stop line); a tie goes to
  // the one that joined first.
  bool isAhead(const TrafficCar& other) const;

  float desiredSpeed() const;
  bool needsPermission() const;
  void reconsiderPermission(float toLine);  // the light turned amber or red: stop if it can
  void askPermission(float toLine);
  bool mayEnter() const;
  // The player's car will pass within reach of this connector before a car could clear it.
  bool playerComingThrough(int connector) const;
  float amberBrake() const;  // the braking a car on amber will use to stop
  void buildPath(float lookahead);
  // Distance along the path ahead to where `p` comes within the car's width of it; < -1e8: never.
  float corridorDistance(Vec2 p, float lookahead) const;
  float playerDistance(float lookahead, float& playerSpeed) const;
  void castAhead(float lookahead);

  TrafficNetwork* network_ = nullptr;
  MeshRenderer* renderer_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::vector<int> plan_;  // lane indices: the current lane first
  int previous_ = -1;      // the lane before the current one, for the rear of the car
  int granted_ = -1;
  bool ambering_ = false;  // decided to go on with the amber showing
  float s_ = 0.0f, v_ = 0.0f, a_ = 0.0f, nextV_ = 0.0f, maxMove_ = 1e9f;
  float stoppedFor_ = 0.0f, pausedFor_ = 0.0f, hornBrake_ = 0.0f;
  float obstacleGap_ = 1e9f;  // to the nearest body a ray found ahead
  int rayCountdown_ = 0;
  Vec3 pose_{0.0f};
  float heading_ = 0.0f;
  Vec3 shownFrom_{0.0f};  // the pose a step ago, which frames are drawn from
  float shownFromHeading_ = 0.0f;
  bool lightsOn_ = false;
  RandomEngine rng_;
  std::uint64_t serial_ = 0;  // order of joining the network: breaks ties between cars
  struct PathPoint {
    Vec2 p;
    float d;
  };
  std::vector<PathPoint> path_;  // the centreline ahead, from the car's centre
  std::vector<float> offsets_;   // distance from the car's centre to the start of each planned lane
};

// A traffic car object ready to be placed: tagged "TrafficCar", with the body `style`'s mesh in
// `paint`, a kinematic body on the Traffic layer with its box, its TrafficCar and its engine hum.
// It is made inactive under `parent`; TrafficCar::place and activating it put it on the road.
TrafficCar* makeTrafficCar(Scene& scene, Object* parent, const std::string& name, int style, Color paint);

}  // namespace bay
