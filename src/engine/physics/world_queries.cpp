// Ray and sphere casts for game code.
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_state.h"
#include "platform/object.h"

namespace bay {

namespace {

// An object with no user pointer, such as the probe in sphereCast, gives null and is turned away
// by Filter::object.
BodyRec* recOf(const btCollisionObject* o) { return o ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr; }

bool under(const Object* o, const Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// The query's filter, for a whole collision object and for one of its colliders.
struct Filter {
  const WorldState& ws;
  const QueryFilter& f;
  bool object(const btCollisionObject* o) const {
    const BodyRec* rec = recOf(o);
    if (!rec || rec->colliders.empty()) return false;
    if (rec->kind == BodyRec::Kind::Trigger && !f.triggers) return false;
    PhysicsLayer layer = rec->kind == BodyRec::Kind::Body ? rec->body->layer : PhysicsLayer::Default;
    if (!(f.layers & layerBit(layer))) return false;
    // Drops a body only when its own object is under the ignored one. If the ignored object is a
    // child of the body, the body stays and collider() leaves out just the colliders below that
    // child.
    return !(f.ignore && rec->kind == BodyRec::Kind::Body && under(rec->object, f.ignore));
  }
  // Needs an o that object() has accepted, since the record is used without a null check.
  Collider* collider(const btCollisionObject* o, int child) const {
    Collider* c = recOf(o)->colliderAt(child);
    // A removed child leaves a null slot. The lookup uses only the pointer's value, so it comes
    // before c->object(), which reads the collider itself.
    if (!c || !ws.colliders.count(c)) return nullptr;
    if (f.ignore && under(&c->object(), f.ignore)) return nullptr;
    return c;
  }
};

RaycastHit hitFor(const WorldState& ws, Collider* c, Vec3 point, Vec3 normal, float distance) {
  RaycastHit h;
  h.point = point;
  // A zero normal is passed on as it is, because normalising it would divide by zero.
  h.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
  h.distance = distance;
  h.collider = c;
  h.object = &c->object();
  h.rigidbody = ws.ownerBody(*c);
  return h;
}

struct Ray final : btCollisionWorld::RayResultCallback {
  explicit Ray(const Filter& f) : filter(f) { m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
  bool needsCollision(btBroadphaseProxy* p) const override {
    return filter.object(static_cast<const btCollisionObject*>(p->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = filter.collider(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // A refused hit returns the current closest fraction, so the ray is not shortened. With the
    // closest at 0.6, an ignored collider at 0.3 changes nothing and a later hit at 0.5 is still
    // taken.
    if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  const Filter& filter;
  Collider* collider = nullptr;
  btVector3 normal;
};

// Works like Ray but also keeps the contact point, which can't be worked out from the distance: it
// need not lie on the path of the sphere's centre.
struct Sweep final : btCollisionWorld::ConvexResultCallback {
  explicit Sweep(const Filter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return filter.object(static_cast<const btCollisionObject*>(p->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c =
        filter.collider(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    point = r.m_hitPointLocal;  // world space, despite the name
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  const Filter& filter;
  Collider* collider = nullptr;
  btVector3 point, normal;
};

struct Overlap final : btCollisionWorld::ContactResultCallback {
  Overlap(const Filter& f, const btCollisionObject* probe) : filter(f), probe(probe) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return filter.object(static_cast<const btCollisionObject*>(p->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet also reports points that are close but still apart, with a positive distance. Exactly
    // touching, at 0, counts.
    if (cp.getDistance() > 0.0f) return 0;
    bool firstIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObject* o = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = filter.collider(o, firstIsProbe ? i1 : i0);
    // Distances are negative inside, so deeper means smaller: -0.05 replaces -0.02, then -0.03 is
    // dropped. The collider test lets the first contact in even at 0, which would not beat the
    // starting depth.
    if (!c || (collider && cp.getDistance() >= depth)) return 0;
    collider = c;
    depth = cp.getDistance();
    normal = firstIsProbe ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
    point = firstIsProbe ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
    return 0;
  }
  const Filter& filter;
  const btCollisionObject* probe;
  Collider* collider = nullptr;
  float depth = 0.0f;
  btVector3 point, normal;
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, const QueryFilter& filter) {
  float len = glm::length(direction);
  // Written as !(x > 0) so that NaN is refused too. An infinite distance would give an end point
  // that is not finite.
  if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
  WorldState& ws = *state_;
  ws.flush();
  Vec3 dir = direction / len;
  Filter f{ws, filter};
  Ray ray(f);
  ws.world.rayTest(toBt(origin), toBt(origin + dir * maxDistance), ray);
  if (!ray.collider) return false;
  // dir has length 1, so the fraction scales straight to a distance: 0.25 of 40 is 10.
  float d = ray.m_closestHitFraction * maxDistance;
  if (hit) *hit = hitFor(ws, ray.collider, origin + dir * d, toGlm(ray.normal), d);
  return true;
}

// Looks for a touch at the start, then sweeps. The distance is how far the centre moves, while the
// point is on the surface hit: a sphere of radius 0.5 cast 20 units at a wall 10 away gives a
// fraction of about 0.475, a distance of 9.5 and a point 10 away.
bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit,
                              const QueryFilter& filter) {
  float len = glm::length(direction);
  // Zero distance is allowed here, unlike in raycast, and runs only the touch test.
  if (!(len > 0.0f) || !(radius > 0.0f) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
  WorldState& ws = *state_;
  ws.flush();
  Vec3 dir = direction / len;
  Filter f{ws, filter};
  btSphereShape sphere(radius);

  // Already touching something where it starts: a hit at distance 0.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(toBt(origin, Quat(1, 0, 0, 0)));
  Overlap overlap(f, &probe);
  ws.world.contactTest(&probe, overlap);
  if (overlap.collider) {
    if (hit) *hit = hitFor(ws, overlap.collider, toGlm(overlap.point), toGlm(overlap.normal), 0.0f);
    return true;
  }
  if (maxDistance <= 0.0f) return false;
  Sweep sweep(f);
  ws.world.convexSweepTest(&sphere, toBt(origin, Quat(1, 0, 0, 0)), toBt(origin + dir * maxDistance, Quat(1, 0, 0, 0)),
                           sweep);
  if (!sweep.collider) return false;
  float d = sweep.m_closestHitFraction * maxDistance;
  if (hit) *hit = hitFor(ws, sweep.collider, toGlm(sweep.point), toGlm(sweep.normal), d);
  return true;
}

}  // namespace bay
