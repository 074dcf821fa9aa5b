#include "engine/physics/wheel_set.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/access.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/world_state.h"
#include "engine/vehicle/tyre_model.h"
#include "platform/object.h"

namespace bay {

namespace {

constexpr float kHoldSpeed = 0.25f;      // m/s: a braked wheel slower than this grips like static friction
constexpr float kBumpStiffness = 10.0f;  // times the spring, past the end of the travel
constexpr float kMaxLoadG = 20.0f;       // no wheel carries more than this many times the body's weight

// The nearest solid thing under a wheel, not its own body and no trigger.
struct WheelRay final : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self(self) {
    // The default ray test against convex shapes is off by centimetres on large ones (a
    // ground slab): the wheels would ride on noise.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && o->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return f;
  }
  const btCollisionObject* self;
  int child = -1;
};

}  // namespace

void WheelSet::capture(Wheel& w) {
  Transform& body = body_.object->transform();
  w.attach = glm::inverse(body.rotation()) * (w.collider->object().transform().position() - body.position());
}

void WheelSet::add(WheelCollider& wheel) {
  remove(wheel);
  wheels_.push_back({&wheel});
  capture(wheels_.back());
}

void WheelSet::remove(const WheelCollider& wheel) {
  std::erase_if(wheels_, [&](const Wheel& w) { return w.collider == &wheel; });
}

void WheelSet::captureAll() {
  for (Wheel& w : wheels_) capture(w);
}

void WheelSet::update(float dt) {
  btRigidBody* body = body_.rigid();
  if (!body || body_.body->isKinematic || !body->isActive() || body->getInvMass() <= 0 || wheels_.empty()) return;
  const float massShare = 1.0f / body->getInvMass() / float(wheels_.size());
  std::vector<Push> pushes;
  pushes.reserve(wheels_.size() * 2);
  for (Wheel& w : wheels_) run(w, dt, massShare, pushes);
  const btVector3 com = body->getCenterOfMassPosition();
  for (const Push& p : pushes) body->applyImpulse(toBt(p.impulse), toBt(p.at) - com);
}

void WheelSet::run(Wheel& wh, float dt, float massShare, std::vector<Push>& pushes) {
  btRigidBody& body = *body_.rigid();
  WheelCollider& w = *wh.collider;
  WheelCollider::State& s = PhysicsAccess::state(w);
  const btTransform& t = body.getWorldTransform();
  const Quat rot = toGlm(t.getRotation());
  const Vec3 com = toGlm(t.getOrigin());
  const Vec3 up = rot * Vec3(0, 1, 0);
  const Vec3 hard = com + rot * (wh.attach - body_.com);

  const float radius = std::max(0.01f, w.radius);
  const float travel = std::max(0.0f, w.suspensionDistance);
  const float reach = travel + radius;
  const float inertia = std::max(0.01f, 0.5f * w.mass * radius * radius);

  TyreCurve curve{std::max(1e-3f, w.peakSlip), std::max(1e-3f, glm::radians(w.peakSlipAngle)),
                  std::clamp(w.slideGrip, 0.0f, 1.0f)};
  WheelStepIn in;
  in.spin = s.spinRate;
  in.motorTorque = w.motorTorque;
  in.brakeTorque = std::max(0.0f, w.brakeTorque);
  in.radius = radius;
  in.inertia = inertia;
  in.curve = curve;
  in.massShare = massShare;
  in.dt = dt;

  const btVector3 from = toBt(hard), to = toBt(hard - up * reach);
  WheelRay ray(from, to, &body);
  world_.world.rayTest(from, to, ray);
  if (!ray.hasHit()) {
    // In the air the wheel only answers its own torques.
    in.rollingResistance = w.rollingResistance;
    s = {false, hard - up * reach, up, nullptr, SurfaceType::Hard, stepWheel(in).spin};
    wh.anchored = false;
    return;
  }

  const BodyRec* groundRec = static_cast<const BodyRec*>(ray.m_collisionObject->getUserPointer());
  Collider* ground = groundRec ? groundRec->colliderAt(ray.child) : nullptr;
  const Vec3 point = toGlm(ray.m_hitPointWorld);
  Vec3 normal = glm::normalize(toGlm(ray.m_hitNormalWorld));
  if (glm::dot(normal, up) < 0.0f) normal = -normal;
  const float compression = reach * (1.0f - ray.m_closestHitFraction);

  const btRigidBody* groundBody = btRigidBody::upcast(ray.m_collisionObject);
  Vec3 groundVel(0.0f);
  if (groundBody)
    groundVel = toGlm(groundBody->getVelocityInLocalPoint(toBt(point) - groundBody->getCenterOfMassPosition()));
  const Vec3 vel = toGlm(body.getVelocityInLocalPoint(toBt(point - com))) - groundVel;

  // Suspension: spring and damper along the strut, a stiff stop past the end of the travel.
  const float closing = -glm::dot(vel, up);
  float force = w.spring * std::min(compression, travel) + w.damper * closing;
  if (compression > travel)
    force += kBumpStiffness * w.spring * (compression - travel) + w.damper * std::max(0.0f, closing);
  const float load = std::clamp(force, 0.0f, kMaxLoadG * 9.81f * massShare * 4.0f);

  // The tyre's frame on the ground: heading turned by the steering (positive to the right).
  const Vec3 heading = glm::angleAxis(-glm::radians(w.steerAngle), up) * (rot * Vec3(0, 0, 1));
  Vec3 fwd = heading - normal * glm::dot(heading, normal);
  fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : rot * Vec3(0, 0, 1);
  const Vec3 side = glm::cross(fwd, normal);  // to the wheel's right

  const SurfaceType surface = ground ? ground->surface : SurfaceType::Hard;
  const SurfaceGrip grip = surfaceGrip(surface);
  in.load = load;
  in.vLong = glm::dot(vel, fwd);
  in.vLat = glm::dot(vel, side);
  in.rollingResistance = w.rollingResistance * grip.rolling;
  in.grip = std::max(0.0f, w.friction) * grip.grip;
  WheelStepOut out = stepWheel(in);

  // A braked wheel at a standstill on scenery grips where it stopped, so a parked car
  // doesn't creep down a slope.
  float fLong = out.forceLong, fLat = out.forceLat;
  bool holding = false;
  if (out.locked && !groundBody && std::hypot(in.vLong, in.vLat) < kHoldSpeed) {
    if (!wh.anchored) {
      wh.anchored = true;
      wh.anchor = point;
    }
    Vec3 off = point - wh.anchor;
    HoldIn h{glm::dot(off, fwd), glm::dot(off, side), in.vLong, in.vLat, load, in.grip, massShare, dt};
    float hl = 0, hs = 0;
    if (holdWheel(h, hl, hs)) {
      fLong = hl;
      fLat = hs;
      holding = true;
    } else {
      wh.anchored = false;
    }
  } else {
    wh.anchored = false;
  }

  // Tyre forces act at the wheel's centre height, which keeps body roll moderate.
  const Vec3 centre = point + normal * radius;
  const Vec3 suspension = normal * load;
  const Vec3 tyre = fwd * fLong + side * fLat;
  pushes.push_back({suspension * dt, point});
  pushes.push_back({tyre * dt, centre});
  if (groundBody && !groundBody->isStaticOrKinematicObject()) {
    auto* g = const_cast<btRigidBody*>(groundBody);
    g->applyImpulse(toBt(-(suspension + tyre) * dt), toBt(point) - g->getCenterOfMassPosition());
    g->activate();
  }

  s.grounded = true;
  s.contactPoint = point;
  s.contactNormal = normal;
  s.ground = ground;
  s.surface = surface;
  s.spinRate = holding ? 0.0f : out.spin;
  s.compression = std::min(compression, travel);
  s.load = load;
  s.forwardSlip = s.spinRate * radius - in.vLong;
  s.sidewaysSlip = in.vLat;
  s.slipRatio = out.slipRatio;
  s.slipAngle = glm::degrees(out.slipAngle);
  s.holding = holding;
}

}  // namespace bay
