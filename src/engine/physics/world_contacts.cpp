// What touched in the step, and handing it to the components on both sides.
#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/world_state.h"
#include "platform/object.h"

namespace bay {

namespace {

constexpr float kTouching = 0.01f;  // metres apart (or less) count as touching

BodyRec* recOf(const btCollisionObject* o) { return o ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr; }

// Which children of a body overlap a trigger.
struct TriggerProbe final : btCollisionWorld::ContactResultCallback {
  explicit TriggerProbe(const btCollisionObject* body) : body(body) {}
  // The pair comes from the ghost's overlap list and so has passed the pair filter; Bullet's group
  // and mask test isn't needed again.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // A positive distance is a gap. Unlike solid contacts, which allow kTouching, a trigger needs
    // real contact or overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // Bullet may pass the two objects in either order, so the child index is taken from whichever
    // side is the body.
    int child = w0->getCollisionObject() == body ? i0 : w1->getCollisionObject() == body ? i1 : -1;
    if (std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
    return 0;
  }
  const btCollisionObject* body;
  std::vector<int> children;
};

struct SweepProbe final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
};

template <class Fn>
void sendTo(Object& o, bool removal, Fn call) {
  // Going inactive (its components are being disabled one by one), or going away with what
  // it touched: it hears nothing more.
  if (!o.activeInHierarchy() || (removal && o.destroyPending())) return;
  // A handler may add components: the list is read afresh each time round.
  for (std::size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    // Tested just before the call, so a component that an earlier handler disabled hears nothing.
    if (c->isActiveAndEnabled()) call(*c);
  }
}

}  // namespace

// Solid contacts come from Bullet's manifolds, trigger overlaps from the ghosts' lists. Both go to
// the tracker as touches, and finishStep() puts the resulting events into `pending`, to be read
// from `cursor`.
void WorldState::collectContacts() {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    BodyRec* r0 = recOf(m->getBody0());
    BodyRec* r1 = recOf(m->getBody1());
    if (!r0 || !r1 || r0->kind == BodyRec::Kind::Trigger || r1->kind == BodyRec::Kind::Trigger) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Bullet keeps contact points while the surfaces are still slightly apart; those beyond the
      // limit don't count.
      if (pt.getDistance() > kTouching) continue;
      Collider* c0 = r0->colliderAt(pt.m_index0);
      Collider* c1 = r1->colliderAt(pt.m_index1);
      if (!c0 || !c1 || !colliders.count(c0) || !colliders.count(c1)) continue;
      ContactInfo info{toGlm(pt.getPositionWorldOnB()), toGlm(pt.m_normalWorldOnB), pt.getAppliedImpulse()};
      // The collider with the lower serial goes first, so a pair keeps its order whichever way
      // Bullet reports it. Bullet's normal points from B to A. For a box (A) on a floor (B) it is
      // (0, 1, 0); if the floor has the lower serial, the pair is stored as floor, box with (0,
      // -1, 0). Either way the normal points at the first collider.
      if (colliders.at(c0).serial < colliders.at(c1).serial) {
        tracker.touch(c0, c1, false, info);
      } else {
        info.normal = -info.normal;
        tracker.touch(c1, c0, false, info);
      }
    }
  }

  for (BodyRec* rec : triggers) {
    auto* ghost = static_cast<btPairCachingGhostObject*>(rec->co.get());
    Collider* trigger = rec->colliders[0];
    // These overlaps are of bounding boxes only, so each is a candidate for the exact test below.
    btAlignedObjectArray<btCollisionObject*>& near = ghost->getOverlappingPairs();
    for (int k = 0; k < near.size(); ++k) {
      BodyRec* other = recOf(near[k]);
      // Triggers report bodies, not scenery or other triggers.
      if (!other || other->kind != BodyRec::Kind::Body) continue;
      TriggerProbe probe(other->co.get());
      world.contactPairTest(ghost, other->co.get(), probe);
      if (probe.children.empty() && other->dynamic()) {
        // Fast and small: did its centre cross the trigger during the step?
        btVector3 from = toBt(other->comBefore), to = other->rigid()->getCenterOfMassPosition();
        // The length is squared: 1e-6 means a move of more than 1 mm. Shorter moves give no useful
        // ray.
        if ((to - from).length2() > 1e-6f) {
          SweepProbe sweep(from, to);
          btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                          btTransform(btQuaternion::getIdentity(), to), ghost,
                                          ghost->getCollisionShape(), ghost->getWorldTransform(), sweep);
          // The ray follows the centre of mass, which belongs to no one collider, so the first
          // stands for the body.
          if (sweep.hasHit()) probe.children.push_back(0);
        }
      }
      for (int child : probe.children) {
        Collider* c = other->colliderAt(child);
        if (!c && !other->colliders.empty()) c = other->colliders[0];
        if (c && colliders.count(c)) tracker.touch(trigger, c, true, {});
      }
    }
  }
  tracker.finishStep(pending);
  cursor = 0;
}

// Both colliders are told, and on each side first the components of the collider's own object,
// then those of its body's object if that is a different one. A collider on a child is thus heard
// by the child and by the body.
void WorldState::deliver(const ContactEvent& e, bool removal) {
  if (quiet) return;
  auto side = [&](Collider* self, Collider* other, Vec3 normal) {
    Contact contact;
    contact.other = &other->object();
    contact.otherCollider = other;
    contact.point = e.info.point;
    contact.normal = normal;
    contact.impulse = e.info.impulse;
    auto call = [&](Component& c) {
      if (e.trigger) {
        if (e.phase == ContactPhase::Enter)
          c.onTriggerEnter(contact);
        else if (e.phase == ContactPhase::Stay)
          c.onTriggerStay(contact);
        else
          c.onTriggerExit(contact);
      } else {
        if (e.phase == ContactPhase::Enter)
          c.onCollisionEnter(contact);
        else if (e.phase == ContactPhase::Stay)
          c.onCollisionStay(contact);
        else
          c.onCollisionExit(contact);
      }
    };
    Object& own = self->object();
    sendTo(own, removal, call);
    // Looked up after the handlers have run, as one of them may have unregistered this collider;
    // then no body is told.
    auto it = colliders.find(self);
    Rigidbody* body = it != colliders.end() ? it->second.attached : nullptr;
    if (body && &body->object() != &own) sendTo(body->object(), removal, call);
  };
  // Each side gets the normal that points towards itself, so the second gets it reversed.
  side(e.a, e.b, e.info.normal);
  side(e.b, e.a, -e.info.normal);
}

// Ends the touches of a collider that is going away. If its enter is still queued, both enter and
// exit are dropped. If only a stay is queued, the enter was heard in an earlier step, so the stay
// is dropped and the exit is delivered at once.
void WorldState::forget(Collider& c) {
  std::vector<ContactEvent> exits;
  tracker.forget(&c, exits);
  for (const ContactEvent& e : exits) {
    // An enter still waiting in this step's queue was never heard: it goes, and no exit follows.
    bool unheard = false;
    for (std::size_t k = cursor; k < pending.size(); ++k) {
      ContactEvent& p = pending[k];
      if (p.a == e.a && p.b == e.b && p.trigger == e.trigger) {
        unheard = unheard || p.phase == ContactPhase::Enter;
        // Blanked in place, not erased, so `cursor` and the other entries keep their positions.
        p.a = nullptr;
      }
    }
    if (!unheard) deliver(e, true);
  }
}

}  // namespace bay
