// Building collision objects from components, lazily: enabling and disabling only marks what
// changed, and flush() rebuilds it before the next step or query.
#include <algorithm>
#include <cmath>

#include "engine/core/access.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_factory.h"
#include "engine/physics/wheel_set.h"
#include "engine/physics/world_state.h"
#include "platform/log.h"
#include "platform/object.h"

namespace bay {

namespace {

BodyRec* recOf(const btCollisionObject* o) { return o ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr; }

// A rate of 0.5 gives d = 1 - e^-0.5 = 0.393, so after one second (1 - d) = 0.607 of the velocity
// is left, whatever the step length. Negative rates count as 0, no damping.
float dampingFor(float perSecond) {
  // Bullet scales velocity by (1 - d)^dt each step; the fields decay as e^(-rate * t).
  return std::clamp(1.0f - std::exp(-std::max(0.0f, perSecond)), 0.0f, 1.0f);
}

constexpr float kSleepLinear = 0.05f;   // m/s
constexpr float kSleepAngular = 0.05f;  // rad/s

}  // namespace

// The columns of the matrix are the object's axes in world space, so their lengths are the scale
// with all parents included. Lengths carry no sign: a mirrored axis comes out positive.
Vec3 worldScale(const Object& o) {
  const Mat4& m = o.transform().localToWorld();
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

std::string describeCollider(const Collider& c) {
  return "object \"" + c.object().path() + "\": " + std::string(c.typeName());
}

// With a single collider the index is ignored, because for a lone mesh it can be a triangle number
// and for a simple shape -1. With several it is the child's place in the compound. The result can
// be null, also for a slot that flush() has blanked.
Collider* BodyRec::colliderAt(int child) const {
  if (colliders.size() == 1) return colliders[0];
  if (child < 0 || std::size_t(child) >= colliders.size()) return nullptr;
  return colliders[std::size_t(child)];
}

// A body without usable colliders still has a collision object in the world; refusing its pairs
// here keeps it from meeting anything.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  BodyRec* ra = recOf(static_cast<btCollisionObject*>(a->m_clientObject));
  BodyRec* rb = recOf(static_cast<btCollisionObject*>(b->m_clientObject));
  if (!ra || !rb || ra->colliders.empty() || rb->colliders.empty()) return false;
  return shouldMeet(ra->filter, rb->filter);
}

// Pairs with a trigger get no contact manifold here. They stay in the ghost's own overlap list,
// and collectContacts() does the exact test from there.
void skipTriggersNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
      b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
    return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

WorldState::WorldState(PhysicsWorld& o) : owner(o) {
  world.setGravity(btVector3(0, -9.81f, 0));
  dispatcher.setNearCallback(skipTriggersNearCallback);
  // Without this callback Bullet doesn't fill the overlap lists of ghost objects, and triggers
  // would find nothing.
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  world.getPairCache()->setOverlapFilterCallback(&pairFilter);
  // Scenery never moves unless game code moves it, and then it is updated on its own.
  world.setForceUpdateAllAabbs(false);
  // The last argument picks the moment: true runs before an internal step, false after it. `this`
  // becomes the world's user info, which the lambdas cast back.
  world.setInternalTickCallback(
      [](btDynamicsWorld* w, btScalar dt) { static_cast<WorldState*>(w->getWorldUserInfo())->beforeTick(dt); }, this,
      true);
  world.setInternalTickCallback(
      [](btDynamicsWorld* w, btScalar) { static_cast<WorldState*>(w->getWorldUserInfo())->sweepFastBodies(); }, this,
      false);
}

// The Bullet world holds plain pointers to the collision objects, so they are taken out before the
// records that own them go.
WorldState::~WorldState() {
  for (auto& [b, rec] : bodies) removeFromWorld(*rec);
  for (auto& [c, rec] : solo) removeFromWorld(*rec);
}

// A Rigidbody that isn't in `bodies` is treated as absent, so the searches below carry on to the
// parent object.
Rigidbody* WorldState::registeredBodyOn(const Object& o) const {
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && bodies.count(b)) return b;
  return nullptr;
}

Rigidbody* WorldState::ownerBody(const Collider& c) const {
  for (const Object* o = &c.object(); o; o = o->parent())
    if (Rigidbody* b = registeredBodyOn(*o)) return b;
  return nullptr;
}

Rigidbody* WorldState::ownerBody(const WheelCollider& w) const {
  for (const Object* o = &w.object(); o; o = o->parent())
    if (Rigidbody* b = registeredBodyOn(*o)) return b;
  return nullptr;
}

// The flag keeps a collider from being queued twice before the next flush(). Unregistered
// colliders are ignored.
void WorldState::markDirty(Collider& c) {
  auto it = colliders.find(&c);
  if (it == colliders.end() || it->second.dirty) return;
  it->second.dirty = true;
  dirtyColliders.push_back(&c);
}

void WorldState::markDirty(BodyRec& rec) {
  if (rec.dirty) return;
  rec.dirty = true;
  dirtyBodies.push_back(&rec);
}

// Needed when an object's place in the tree changes, since the body that owns a collider or wheel
// is found through its parents. Wheels can be queued twice: attachWheel() detaches first, so a
// repeat does no harm.
void WorldState::markSubtreeDirty(Object& o) {
  for (auto& c : o.components()) {
    if (auto* col = dynamic_cast<Collider*>(c.get())) markDirty(*col);
    if (auto* w = dynamic_cast<WheelCollider*>(c.get()); w && wheels.count(w)) dirtyWheels.push_back(w);
  }
  for (auto& ch : o.children()) markSubtreeDirty(*ch);
}

void WorldState::eraseFrom(std::vector<BodyRec*>& list, const BodyRec* rec) {
  if (auto it = std::find(list.begin(), list.end(), rec); it != list.end()) list.erase(it);
}

void WorldState::addToWorld(BodyRec& rec) {
  if (rec.inWorld || !rec.co) return;
  // Rigid bodies need their own call: addCollisionObject() would leave them out of gravity and
  // integration.
  if (btRigidBody* rb = rec.rigid()) {
    world.addRigidBody(rb, 1, -1);  // the pair filter decides who meets whom
  } else {
    world.addCollisionObject(rec.co.get(), 1, -1);
  }
  rec.inWorld = true;
}

void WorldState::removeFromWorld(BodyRec& rec) {
  if (!rec.inWorld) return;
  if (btRigidBody* rb = rec.rigid()) {
    world.removeRigidBody(rb);
  } else {
    world.removeCollisionObject(rec.co.get());
  }
  rec.inWorld = false;
}

// The record is the owner of the collision object, so it leaves the world and the plain-pointer
// list before it is erased. The list is picked by the record's kind, because the collider's
// isTrigger may have changed since it was built.
void WorldState::dropSolo(const Collider& c) {
  auto it = solo.find(&c);
  if (it == solo.end()) return;
  BodyRec* rec = it->second.get();
  removeFromWorld(*rec);
  eraseFrom(rec->kind == BodyRec::Kind::Trigger ? triggers : statics, rec);
  solo.erase(it);
}

// Runs in three passes: colliders, bodies, wheels. A collider that moves from one body to another
// marks both, and the second pass then rebuilds each of them once, however many of their colliders
// changed.
void WorldState::flush() {
  // Colliders find their homes first: a body gathers its own when it is rebuilt.
  for (std::size_t i = 0; i < dirtyColliders.size(); ++i) {
    Collider* c = dirtyColliders[i];
    auto it = colliders.find(c);
    // The queue may hold a collider that has been unregistered since. Its pointer is only used as
    // a key until it is found in the map.
    if (it == colliders.end() || !it->second.dirty) continue;
    ColliderRec& cr = it->second;
    cr.dirty = false;
    if (cr.owner && cr.owner->kind == BodyRec::Kind::Body) {
      // The slot is blanked, not erased: the other colliders must keep their indices, which match
      // the children of the old compound until the body is rebuilt.
      std::replace(cr.owner->colliders.begin(), cr.owner->colliders.end(), c, static_cast<Collider*>(nullptr));
      markDirty(*cr.owner);
    }
    dropSolo(*c);
    cr.owner = nullptr;
    // Recorded for triggers too. They keep a record of their own even under a body, but that body
    // still hears their events and is named in their filter.
    cr.attached = ownerBody(*c);
    if (!c->isTrigger && cr.attached)
      markDirty(*bodies.at(cr.attached));
    else
      rebuildSolo(*c);
  }
  dirtyColliders.clear();
  for (std::size_t i = 0; i < dirtyBodies.size(); ++i) {
    BodyRec* rec = dirtyBodies[i];
    rec->dirty = false;
    rebuildBody(*rec);
  }
  dirtyBodies.clear();
  for (std::size_t i = 0; i < dirtyWheels.size(); ++i)
    if (wheels.count(dirtyWheels[i])) attachWheel(*dirtyWheels[i]);
  dirtyWheels.clear();
}

// On a bad shape the collider is left with no record and no owner, and isn't tried again until
// something marks it dirty.
void WorldState::rebuildSolo(Collider& c) {
  ColliderRec& cr = colliders.at(&c);
  auto rec = std::make_unique<BodyRec>();
  rec->kind = c.isTrigger ? BodyRec::Kind::Trigger : BodyRec::Kind::Static;
  rec->object = &c.object();
  std::string error;
  Vec3 scale = worldScale(c.object());
  rec->shape = makeShape(c, scale, rec->meshes, error);
  if (!rec->shape) {
    if (log) log->error(describeCollider(c) + ": " + error);
    return;
  }
  rec->colliders = {&c};
  if (c.isTrigger) {
    rec->co = std::make_unique<btPairCachingGhostObject>();
    rec->co->setCollisionFlags(rec->co->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    rec->co = std::make_unique<btCollisionObject>();
  }
  rec->co->setCollisionShape(rec->shape.get());
  rec->co->setUserPointer(rec.get());
  rec->co->setFriction(c.friction);
  rec->co->setRestitution(c.restitution);
  // With a center of (0, 1, 0) and a scale of 2 this is (0, 2, 0), in the object's axes; the
  // rotation is applied when the world transform is set.
  rec->com = c.center * scale;  // the shape's offset from its object
  Transform& t = c.object().transform();
  rec->seen = t.localToWorld();
  Quat q = t.rotation();
  rec->co->setWorldTransform(toBt(t.position() + q * rec->com, q));
  // Scenery: only game code moves it, and then it is updated on its own. A trigger stays awake,
  // as Bullet tests nothing between two sleeping objects.
  rec->co->forceActivationState(c.isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  rec->filter = {Motion::Static, PhysicsLayer::Default, c.isTrigger, cr.attached};
  // Shape, transform, colliders and filter must be in place by now: adding an object computes its
  // bounds and may at once ask the pair filter about it.
  addToWorld(*rec);
  (c.isTrigger ? triggers : statics).push_back(rec.get());
  cr.owner = rec.get();
  // Moving the unique_ptr doesn't move the record, so the plain pointers stored above stay valid.
  solo[&c] = std::move(rec);
}

namespace {
// Depth first from the body's object, stopping at children with bodies of their own.
void gatherColliders(const WorldState& ws, const Object& o, const Rigidbody& body, std::vector<Collider*>& out) {
  // The order found here becomes the order of the compound's children.
  for (auto& comp : o.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && !c->isTrigger && ws.colliders.count(c)) out.push_back(c);
  for (auto& ch : o.children())
    if (!ws.registeredBodyOn(*ch) || ws.registeredBodyOn(*ch) == &body) gatherColliders(ws, *ch, body, out);
}
}  // namespace

// Builds the body the first time and refits it later. A refit keeps the same btRigidBody and its
// velocity but replaces shape, mass and settings; a first build starts from the velocity set on
// the component beforehand. The pose is taken from the object both times.
void WorldState::rebuildBody(BodyRec& rec) {
  Rigidbody& rb = *rec.body;
  Object& obj = rb.object();
  const bool existed = rec.co != nullptr;
  btVector3 linear(0, 0, 0), angular(0, 0, 0);
  if (existed) {
    linear = rec.rigid()->getLinearVelocity();
    angular = rec.rigid()->getAngularVelocity();
  } else {
    linear = toBt(PhysicsAccess::pendingVelocity(rb));
    angular = toBt(PhysicsAccess::pendingAngularVelocity(rb));
  }
  // Taking the body out drops the pairs and contacts cached for its old shape; adding it again at
  // the end makes new ones.
  removeFromWorld(rec);

  std::vector<Collider*> found;
  gatherColliders(*this, obj, rb, found);
  const Vec3 com = rb.centerOfMass;
  const Vec3 pos = obj.transform().position();
  const Quat rot = obj.transform().rotation();
  const Quat inv = glm::inverse(rot);

  auto compound = std::make_unique<btCompoundShape>(true, int(found.size()));
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::vector<std::unique_ptr<btStridingMeshInterface>> meshes;
  std::vector<Collider*> used;
  for (Collider* c : found) {
    if (!rb.isKinematic && dynamic_cast<MeshCollider*>(c)) {
      if (log) log->error(describeCollider(*c) + ": a mesh can't move with a dynamic body (use a ConvexHullCollider)");
      continue;
    }
    std::string error;
    Vec3 scale = worldScale(c->object());
    auto shape = makeShape(*c, scale, meshes, error);
    if (!shape) {
      if (log) log->error(describeCollider(*c) + ": " + error);
      continue;
    }
    Transform& ct = c->object().transform();
    Quat cr = ct.rotation();
    // The shape's centre in the body's axes, measured from the centre of mass. Unrotated, with the
    // body at (0, 1, 0), the collider at (2, 1, 0), center (0.5, 0, 0), scale 2 and centerOfMass
    // (0, 0.5, 0): the world centre is (3, 1, 0), less the position (3, 0, 0), less the centre of
    // mass (3, -0.5, 0).
    Vec3 at = inv * (ct.position() + cr * (c->center * scale) - pos) - com;
    compound->addChildShape(toBt(at, inv * cr), shape.get());
    parts.push_back(std::move(shape));
    // Rejected colliders take no slot, so `used` lines up with the children and colliderAt() can
    // turn a child index into a collider.
    used.push_back(c);
  }
  for (Collider* c : used) {
    ColliderRec& cr = colliders.at(c);
    cr.owner = &rec;
    cr.attached = &rb;
  }

  float mass = rb.mass;
  // Written as a negated test so that NaN is caught as well.
  if (!(mass > 0.0f) && !rb.isKinematic) {
    if (log) log->error("object \"" + obj.path() + "\": Rigidbody: \"mass\" must be above 0; using 1");
    mass = 1.0f;
  }
  // Bullet takes zero mass to mean that forces can't move the body.
  if (rb.isKinematic) mass = 0.0f;
  btVector3 inertia(0, 0, 0);
  if (mass > 0.0f) {
    // An empty compound has no extent to work from, so a body without shapes gets a plain inertia
    // that lets it turn: 1 on each axis for a mass of 10.
    if (!used.empty())
      compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
  }

  if (!existed) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    rec.co = std::make_unique<btRigidBody>(info);
    rec.co->setUserPointer(&rec);
  } else {
    // The body is pointed at the new compound before rec.shape releases the old one below.
    rec.rigid()->setCollisionShape(compound.get());
    rec.rigid()->setMassProps(mass, inertia);
  }
  btRigidBody* body = rec.rigid();
  // The compound doesn't own its children, nor do mesh shapes own their triangles, so the record
  // keeps all three alive together.
  rec.shape = std::move(compound);
  rec.parts = std::move(parts);
  rec.meshes = std::move(meshes);
  rec.colliders = used;
  rec.com = com;
  body->updateInertiaTensor();
  // Bullet puts a body's origin at its centre of mass, hence the rotated offset from the object's
  // position.
  body->setCenterOfMassTransform(toBt(pos + rot * com, rot));

  // Zero mass also makes Bullet set the static flag, so both flags are cleared and only the
  // kinematic one is put back.
  int flags =
      body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT & ~btCollisionObject::CF_STATIC_OBJECT;
  if (rb.isKinematic) {
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
    linear = angular = btVector3(0, 0, 0);
  } else {
    body->setCollisionFlags(flags);
    // Must be forced: the ordinary setter leaves DISABLE_DEACTIVATION as it is, and a body that
    // was kinematic would then never sleep.
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  body->setLinearVelocity(linear);
  body->setAngularVelocity(angular);
  if (rb.useGravity)
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else {
    // The flag stops addRigidBody() from handing out the world's gravity; the zero clears what an
    // earlier add left on the body.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  body->setDamping(dampingFor(rb.drag), dampingFor(rb.angularDrag));
  body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (!used.empty()) {
    // A Bullet body has one friction and one restitution, so the first collider's values hold for
    // the whole compound.
    body->setFriction(used[0]->friction);
    body->setRestitution(used[0]->restitution);
  }
  // Bullet sweeps only plain convex bodies; ours are compounds and are swept in world_ticks.cpp.
  body->setCcdMotionThreshold(0.0f);
  rec.sweepAbove = 0.0f;
  if (rb.continuous && !rb.isKinematic && !used.empty()) {
    btVector3 lo, hi;
    rec.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = hi - lo;
    // A quarter of the shortest side of the bounds: 0.1 for a box of 2 by 0.4 by 1. It stays 0 for
    // bodies that aren't continuous, are kinematic or have no shape.
    rec.sweepAbove = 0.25f * std::min({ext.x(), ext.y(), ext.z()});
  }

  rec.filter = {rb.isKinematic ? Motion::Kinematic : Motion::Dynamic, rb.layer, false, &rb};
  // These are the fields as the component has them, so the mass here may differ from the 1 or 0
  // given to Bullet.
  rec.applied = {rb.mass,       rb.drag,        rb.angularDrag, rb.centerOfMass,
                 rb.useGravity, rb.isKinematic, rb.continuous,  rb.layer};
  rec.seen = obj.transform().localToWorld();
  rec.writtenPosition = obj.transform().localPosition();
  rec.writtenRotation = obj.transform().localRotation();
  rec.previous = rec.current = {pos, rot};
  // Starts at the new pose, so that the line collectContacts() tests against triggers doesn't
  // begin where the body stood before the rebuild.
  rec.comBefore = pos + rot * com;
  if (rec.wheels) rec.wheels->captureAll();
  addToWorld(rec);
  if (!rb.useGravity) body->setGravity(btVector3(0, 0, 0));
}

// Without a body above it the wheel stays registered but unattached, and a later flush() can try
// again if it is queued.
void WorldState::attachWheel(WheelCollider& w) {
  detachWheel(w);
  Rigidbody* b = ownerBody(w);
  if (!b) return;
  BodyRec& rec = *bodies.at(b);
  if (!rec.wheels) rec.wheels = std::make_unique<WheelSet>(*this, rec);
  rec.wheels->add(w);
  wheels[&w] = &rec;
}

void WorldState::detachWheel(const WheelCollider& w) {
  auto it = wheels.find(&w);
  if (it == wheels.end() || !it->second) return;
  if (it->second->wheels) it->second->wheels->remove(w);
  // The entry stays in the map with a null body: being in the map is what lets flush() attach the
  // wheel again.
  it->second = nullptr;
}

}  // namespace bay
