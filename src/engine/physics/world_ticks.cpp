// Around each internal step: wheels before it; after it, continuous collision for fast bodies
// (a body that moved far is swept child shape by child shape and stopped just short of the
// first wall or gate in its way).
#include <algorithm>

#include "engine/physics/wheel_set.h"
#include "engine/physics/world_state.h"

namespace bay {

namespace {

constexpr float kStandOff = 0.01f;  // metres short of the hit where the body is put back

BodyRec* recOf(const btCollisionObject* o) { return o ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr; }

struct WallSweep final : btCollisionWorld::ClosestConvexResultCallback {
  WallSweep(const BodyRec& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const BodyRec* other = recOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!other || other == &self || other->colliders.empty() || other->kind == BodyRec::Kind::Trigger) return false;
    if (other->kind == BodyRec::Kind::Body && !other->body->isKinematic) return false;
    return shouldMeet(self.filter, other->filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Only what it moves into, not what it leaves.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const BodyRec& self;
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
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      auto* shape = compound->getChildShape(i);
      if (!shape->isConvex()) continue;
      const btTransform& local = compound->getChildTransform(i);
      btTransform a = from * local, b = to * local;
      WallSweep sweep(*rec, a.getOrigin(), b.getOrigin());
      world.convexSweepTest(static_cast<btConvexShape*>(shape), a, b, sweep);
      if (sweep.hasHit()) first = std::min(first, sweep.m_closestHitFraction);
    }
    if (first >= 1) continue;
    const btScalar f = std::max<btScalar>(0, first - kStandOff / moved);
    btTransform at(from.getRotation().slerp(to.getRotation(), f), from.getOrigin().lerp(to.getOrigin(), f));
    body->setCenterOfMassTransform(at);
    world.updateSingleAabb(body);
  }
}

}  // namespace bay
