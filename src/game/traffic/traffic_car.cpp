/*
 * Drives a car along a plan of lane indices, whose first entry is the lane it is on, with s_ as
 * the distance of its centre along that lane. A car must be placed before it can step. In a step,
 * decide extends the plan and settles acceleration, next speed and the farthest permitted move;
 * advance then spends these, drops lanes it has passed and poses the body. Between steps, frames
 * only blend the last two poses.
 */
#include "traffic/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/colliders.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "traffic/traffic_car_look.h"
#include "traffic/traffic_network.h"

namespace bay {

namespace {
constexpr float kHalfAxle = 1.35f;    // m from the centre to each axle: the body turns with the path
constexpr float kPlanAhead = 150.0f;  // m of route chosen ahead
}  // namespace

int TrafficCar::laneId() const { return network_ && placed() ? network_->laneAt(plan_.front()).id : -1; }

void TrafficCar::onStart() {
  if (!renderer_) renderer_ = object().getComponent<MeshRenderer>();
  if (!body_) body_ = object().getComponent<Rigidbody>();
  if (placed()) return;
  // A car put in the scene by hand joins the lane it stands on.
  auto* net = scene().findComponent<TrafficNetwork>();
  if (!net) return;
  const Vec3 p = transform().position();
  const float heading = transform().eulerAngles().y;
  // The seed comes from the length of the name: 5 letters give 5 * 7919 + 1 = 39596, so names of
  // equal length draw alike.
  if (auto place = net->graph().nearest(p, heading, 60.0f, 8.0f))
    this->place(*net, net->indexOf(place->lane), place->s, 0.0f, std::uint64_t(object().name().size()) * 7919u + 1u);
}

// A car placed while inactive joins its network here, since place adds only an active one.
void TrafficCar::onEnabled() {
  if (network_ && placed()) network_->addCar(*this);
}

void TrafficCar::onDisabled() {
  if (network_) network_->removeCar(*this);
}

void TrafficCar::onCollisionEnter(const Contact& contact) {
  if (contact.other && contact.other->compareTag("Player")) rammed();
}

// The acceleration is set too, so braking() holds at once; decide then runs pausedFor_ down
// through heldAfterRam.
void TrafficCar::rammed() {
  v_ = 0.0f;
  a_ = -model.hardBrake;
  pausedFor_ = rammedPause;
}

// Only a car already slowing and still rolling reacts; limitForHorn uses up the 0.8 s.
void TrafficCar::honked() {
  if (a_ < -0.3f && v_ > 0.5f) hornBrake_ = 0.8f;
}

// A bad lane index returns before anything changes, so the car keeps its former place.
void TrafficCar::place(TrafficNetwork& network, int laneIndex, float s, float speed, std::uint64_t seed) {
  if (laneIndex < 0 || laneIndex >= int(network.graph().lanes().size())) {
    log().error("TrafficCar " + object().path() + ": no lane " + std::to_string(laneIndex) + " to drive on");
    return;
  }
  if (network_ && network_ != &network) network_->removeCar(*this);
  network_ = &network;
  if (!renderer_) renderer_ = object().getComponent<MeshRenderer>();
  if (!body_) body_ = object().getComponent<Rigidbody>();
  plan_.assign(1, laneIndex);
  previous_ = -1;
  granted_ = -1;
  ambering_ = false;
  s_ = std::clamp(s, 0.0f, network.laneAt(laneIndex).length());
  v_ = nextV_ = std::max(0.0f, speed);
  a_ = 0.0f;
  stoppedFor_ = pausedFor_ = hornBrake_ = 0.0f;
  obstacleGap_ = 1e9f;
  rng_.seed(seed);
  // Spreads the cars' ray casts over different steps: seed 8 gives 2, so the first cast comes on
  // the second step.
  rayCountdown_ = int(seed % 6u);
  // The plan must exist before updatePose, which may look past the end of this lane for the front
  // axle.
  extendPlan();
  if (isActiveAndEnabled()) network.addCar(*this);
  updatePose();
  // Both drawn poses start equal, or the next frames would sweep the car here from its old place.
  shownFrom_ = pose_;
  shownFromHeading_ = heading_;
  if (body_) body_->teleport(transform().position(), transform().rotation());
}

// The nose is held at the lane's end, so the centre rests half a length short; 1 m more is
// allowed. A 4.4 m car on a 100 m lane counts from 96.8 m.
bool TrafficCar::atDeadEnd() const {
  if (!network_ || plan_.size() != 1) return false;
  const LaneInfo& l = network_->laneAt(plan_.front());
  return l.next.empty() && s_ >= l.length() - length * 0.5f - 1.0f;
}

// Only appends, so turns already chosen stand.
void TrafficCar::extendPlan() {
  float ahead = network_->laneAt(plan_.front()).length() - s_;
  for (std::size_t k = 1; k < plan_.size(); ++k) ahead += network_->laneAt(plan_[k]).length();
  while (ahead < kPlanAhead) {
    const LaneInfo& last = network_->laneAt(plan_.back());
    if (last.next.empty()) break;
    // Lanes that lead somewhere first: a car turns into a dead end only when it must.
    int options[16];
    int n = 0;
    for (int id : last.next) {
      const int i = network_->indexOf(id);
      if (i >= 0 && !network_->laneAt(i).next.empty() && n < 16) options[n++] = i;
    }
    // With only dead ends to choose from, they are taken after all; this also keeps n above zero
    // for the remainder below.
    if (n == 0)
      for (int id : last.next)
        if (n < 16) options[n++] = network_->indexOf(id);
    const int chosen = options[rng_() % std::uint64_t(n)];
    plan_.push_back(chosen);
    ahead += network_->laneAt(chosen).length();
  }
}

// The first offset is negative because the lane began behind the car: at 30 m along a 100 m lane,
// the next lane starts at 70.
void TrafficCar::measurePlan() {
  offsets_.resize(plan_.size());
  offsets_[0] = -s_;
  for (std::size_t k = 1; k < plan_.size(); ++k)
    offsets_[k] = offsets_[k - 1] + network_->laneAt(plan_[k - 1]).length();
}

// Call once per step: it runs down the ram and horn timers and the ray countdown. Offsets must be
// measured before any limit is asked for, and the path built before the player and obstacle
// limits, which search it.
void TrafficCar::decide(float dt) {
  extendPlan();
  measurePlan();
  const float lookahead = std::max(50.0f, DriverModel::stoppingDistance(v_, model.comfortBrake) + 30.0f);
  const float v0 = desiredSpeed();
  // The least of what everything on the road allows, always taken in this order.
  DriveLimit limit{model.freeRoad(v_, v0), 1e9f, 1e9f};
  limit.tighten(limitForCars(v0, lookahead));
  limit.tighten(limitForStopLine(v0));
  limit.tighten(limitForDeadEnd(v0, lookahead));
  buildPath(lookahead);
  limit.tighten(limitForPlayer(v0, lookahead));
  limit.tighten(limitForObstacle(v0, lookahead));
  if (heldAfterRam(dt)) limit.accel = -model.hardBrake;  // rammed: it stands, whatever the road allows
  limit.tighten(limitForHorn(dt));
  a_ = std::max(limit.accel, -model.hardBrake);
  nextV_ = std::max(0.0f, v_ + a_ * dt);
  if (nextV_ < 0.05f && a_ < 0.0f) nextV_ = 0.0f;  // come to rest instead of creeping up to the line
  // Never into the car ahead, whatever the model says.
  maxMove_ = std::min(limit.move, std::max(0.0f, limit.gap - 0.3f));
}

void TrafficCar::advance(float dt) {
  const TrafficNetwork& net = *network_;
  float ds = nextV_ * dt;
  // Speed is cut to match the shortened move: 0.1 m allowed in a 0.02 s step leaves at most 5 m/s.
  if (ds > maxMove_) {
    ds = maxMove_;
    nextV_ = std::min(nextV_, ds / dt);
  }
  // Held at a line or behind a car it has reached: at rest, not creeping the last millimetres.
  v_ = nextV_ < 0.05f && maxMove_ < 0.05f ? 0.0f : nextV_;
  s_ += ds;
  // The excess carries over: 100.4 m on a 100 m lane becomes 0.4 m on the next. Permission is
  // spent once its connector is reached.
  while (plan_.size() > 1 && s_ > net.laneAt(plan_[0]).length()) {
    s_ -= net.laneAt(plan_[0]).length();
    previous_ = plan_[0];
    plan_.erase(plan_.begin());
    if (granted_ == plan_[0]) granted_ = -1;
    ambering_ = false;
  }
  if (plan_.size() == 1) s_ = std::min(s_, net.laneAt(plan_[0]).length());
  stoppedFor_ = v_ < 0.1f ? stoppedFor_ + dt : 0.0f;
  // Save the old pose before updatePose overwrites it; showBetweenSteps blends from it.
  shownFrom_ = pose_;
  shownFromHeading_ = heading_;
  updatePose();
  showBrakeLights();
}

Vec3 TrafficCar::pathPoint(float d) const {
  const LaneGraph& g = network_->graph();
  float at = s_ + d;
  // Behind the lane's start, the point lies on the lane just left, or on a straight line backwards
  // if there was none.
  if (at < 0.0f) {
    if (previous_ >= 0) {
      const LaneInfo& p = network_->laneAt(previous_);
      return g.pointAt(p, p.length() + at);
    }
    const LaneInfo& cur = network_->laneAt(plan_[0]);
    return g.pointAt(cur, 0.0f) + g.directionAt(cur, 0.0f) * at;
  }
  for (std::size_t k = 0; k < plan_.size(); ++k) {
    const LaneInfo& l = network_->laneAt(plan_[k]);
    if (at <= l.length() || k + 1 == plan_.size()) {
      if (at <= l.length()) return g.pointAt(l, at);
      return g.pointAt(l, l.length()) + g.directionAt(l, l.length()) * (at - l.length());
    }
    at -= l.length();
  }
  return pose_;
}

void TrafficCar::updatePose() {
  pose_ = pathPoint(0.0f);
  const Vec3 front = pathPoint(kHalfAxle), rear = pathPoint(-kHalfAxle);
  Vec3 dir = front - rear;
  dir.y = 0.0f;
  // Axle points that coincide give no direction, so the old heading stays.
  if (glm::length(dir) > 1e-3f) heading_ = LaneGraph::headingOf(dir);
  transform().place(pose_, heading_);
}

// Changes only the transform; pose_ stays the true position for the next step.
void TrafficCar::showBetweenSteps(float alpha) {
  transform().place(glm::mix(shownFrom_, pose_, alpha), lerpAngle(shownFromHeading_, heading_, alpha));
}

void TrafficCar::showBrakeLights() {
  const bool on = braking();
  if (on == lightsOn_ || !renderer_ || renderer_->materialCount() <= std::size_t(kTrafficCarTaillightSlot)) {
    lightsOn_ = on;
    return;
  }
  lightsOn_ = on;
  renderer_->material(kTrafficCarTaillightSlot)
      .setColor(Material::kEmission, on ? Color(1.0f, 0.12f, 0.08f, 1.0f) : Color(0.25f, 0.02f, 0.02f, 1.0f));
}

TrafficCar* makeTrafficCar(Scene& scene, Object* parent, const std::string& name, int style, Color paint) {
  style = std::clamp(style, 0, kTrafficCarStyles - 1);
  const TrafficCarSize size = kTrafficCarSizes[style];
  Object* o = scene.createObject(name, parent);
  // Inactive until the caller has placed it; a car started unplaced would look for a lane itself.
  o->setActive(false);
  o->setTag("TrafficCar");
  auto* renderer = o->addComponent<MeshRenderer>();
  MeshParams params;
  params.style = style;
  renderer->setMesh("traffic_car", params);
  renderer->material(kTrafficCarPaintSlot).setColor(paint);
  auto* box = o->addComponent<BoxCollider>();
  // The box's underside is 0.25 m above the origin: a height of 1.5 gives a box 1.25 tall centred
  // at 0.875.
  box->size = Vec3(size.width, size.height - 0.25f, size.length);
  box->center = Vec3(0.0f, 0.25f + (size.height - 0.25f) * 0.5f, 0.0f);
  auto* body = o->addComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  body->mass = 1300.0f;
  // showBetweenSteps does the blending between steps itself.
  body->interpolate = false;
  body->layer = PhysicsLayer::Traffic;
  auto* car = o->addComponent<TrafficCar>();
  car->length = size.length;
  car->width = size.width;
  auto* hum = o->addComponent<AudioSource>();
  hum->clip = "engine";
  hum->loop = true;
  hum->spatial = true;
  hum->volume = 0.0f;
  return car;
}

}  // namespace bay
