// Around each internal step: wheels before it; after it, continuous collision for fast bodies.
// A body that moved far is swept child shape by child shape. Running a little way into a
// surface is left to the contact solver, which pushes it out next step and turns its velocity
// along the surface (a fast car rides up a ramp or along a wall). Only a hit the solver could
// not undo, one deep enough to carry the body through a thin wall or gate, stops the body
// just short of it, and then only the part of its velocity into the surface is taken away.
#include <algorithm>

#include "engine/physics/wheel_set.h"
#include "engine/physics/world_state.h"

namespace bay {

namespace {

constexpr float kStandOff = 0.01f;  // metres short of the hit where the body is put back

BodyRec* recOf(const btCollisionObject* o) { return o ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr; }

struct WallSweep final : btCollisionWorld::ClosestConvexResultCallback {
  WallSweep(const BodyRec& self, const btVector3& from, const btVector3& to, btScalar allowed)
      : ClosestConvexResultCallback(from, to), self(self), allowed(allowed) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const BodyRec* other = recOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!other || other == &self || other->colliders.empty() || other->kind == BodyRec::Kind::Trigger) return false;
    if (other->kind == BodyRec::Kind::Body && !other->body->isKinematic) return false;
    return shouldMeet(self.filter, other->filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Only what it moves into, not what it leaves or slides along; and only deeper than the
    // solver can push it back out on the side it came from.
    const btScalar into = -n.dot(m_convexToWorld - m_convexFromWorld);
    if (into <= 0 || (1 - r.m_hitFraction) * into <= allowed) return 1;
    const btScalar f = ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    m_hitNormalWorld = n;
    return f;
  }
  const BodyRec& self;
  btScalar allowed;  // metres the body may end up inside a surface
};

}  // namespace

void WorldState::beforeTick(float dt) {
  for (BodyRec* rec : moving) {
    if (!rec->rigid()) continue;
    if (rec->wheels) rec->wheels->update(dt);
    if (rec->sweepAbove > 0.0f) rec->beforeTick = rec->rigid()->getWorldTransform();
  }
}

void WorldState::sweepFastBodies() {
  for (BodyRec* rec : moving) {
    btRigidBody* body = rec->rigid();
    if (rec->sweepAbove <= 0.0f || !body || !body->isActive()) continue;
    const btTransform from = rec->beforeTick, to = body->getWorldTransform();
    const btScalar moved = (to.getOrigin() - from.getOrigin()).length();
    if (moved <= rec->sweepAbove) continue;
    auto* compound = static_cast<btCompoundShape*>(rec->shape.get());
    btScalar first = 1;
    btVector3 normal(0, 0, 0);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      auto* shape = compound->getChildShape(i);
      if (!shape->isConvex()) continue;
      const btTransform& local = compound->getChildTransform(i);
      btTransform a = from * local, b = to * local;
      WallSweep sweep(*rec, a.getOrigin(), b.getOrigin(), rec->sweepAbove);
      world.convexSweepTest(static_cast<btConvexShape*>(shape), a, b, sweep);
      if (sweep.hasHit() && sweep.m_closestHitFraction < first) {
        first = sweep.m_closestHitFraction;
        normal = sweep.m_hitNormalWorld;
      }
    }
    if (first >= 1) continue;
    const btScalar f = std::max<btScalar>(0, first - kStandOff / moved);
    btTransform at(from.getRotation().slerp(to.getRotation(), f), from.getOrigin().lerp(to.getOrigin(), f));
    body->setCenterOfMassTransform(at);
    // Keep what runs along the surface, so the body slides on from here next step.
    const btVector3 v = body->getLinearVelocity();
    const btScalar into = v.dot(normal);
    if (into < 0) body->setLinearVelocity(v - normal * into);
    world.updateSingleAabb(body);
  }
}

}  // namespace bay
