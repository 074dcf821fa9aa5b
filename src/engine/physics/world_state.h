// Inside the physics world: the Bullet objects and what each stands for. Only the engine's
// physics files include this.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/collision_filter.h"
#include "engine/physics/contact_tracker.h"
#include "platform/physics.h"

namespace bay {

class Log;
class PhysicsWorld;
class WheelSet;
struct BodyRec;

struct Rigidbody::Handle {
  BodyRec* rec = nullptr;
};

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One collision object in the Bullet world: a body with its colliders, or one static or
// trigger collider.
struct BodyRec {
  enum class Kind { Static, Trigger, Body };
  Kind kind = Kind::Static;
  Object* object = nullptr;   // whose pose it follows, or writes (dynamic bodies)
  Rigidbody* body = nullptr;  // Kind::Body
  Rigidbody::Handle handle;
  FilterInfo filter;
  std::vector<Collider*> colliders;  // by compound child index (null once removed); one for the others
  std::unique_ptr<btCollisionObject> co;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::vector<std::unique_ptr<btStridingMeshInterface>> meshes;
  bool inWorld = false;
  bool dirty = false;  // to be rebuilt before the next step
  Mat4 seen{0.0f};     // the object's world matrix when last followed
  Vec3 com{0.0f};      // the centre of mass the shape is built around, local to the object
  // Dynamic bodies.
  Vec3 writtenPosition{0.0f};  // the local pose the physics last gave the object
  Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Pose previous, current;     // object poses after the last two steps
  Vec3 comBefore{0.0f};       // world centre of mass before the step (triggers sweep it)
  bool drawnBetween = false;  // its object shows an interpolated pose until postRender
  float sweepAbove = 0.0f;    // continuous bodies: a move longer than this in one internal step is swept
  btTransform beforeTick;     // continuous bodies: the pose at the start of the internal step
  struct Applied {
    float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
    Vec3 com{0.0f};
    bool useGravity = true, isKinematic = false, continuous = false;
    PhysicsLayer layer = PhysicsLayer::Default;
  } applied;
  std::unique_ptr<WheelSet> wheels;

  btRigidBody* rigid() const { return kind == Kind::Body ? static_cast<btRigidBody*>(co.get()) : nullptr; }
  bool dynamic() const { return kind == Kind::Body && !body->isKinematic; }
  // The collider behind a compound child index (or the only one).
  Collider* colliderAt(int child) const;
};

struct ColliderRec {
  std::uint64_t serial = 0;  // registration order: sides of a pair and events keep it
  BodyRec* owner = nullptr;  // the collision object the shape is part of (null while pending)
  Rigidbody* attached = nullptr;
  bool dirty = false;
};

// Asks the collision filter about every new broad-phase pair.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Triggers only ever need the broad-phase pair list, never the step's narrow phase (they are
// tested on their own afterwards).
void skipTriggersNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

struct WorldState {
  explicit WorldState(PhysicsWorld& owner);
  ~WorldState();

  PhysicsWorld& owner;
  Log* log = nullptr;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghostPairs;
  PairFilter pairFilter;

  std::unordered_map<const Collider*, ColliderRec> colliders;
  std::unordered_map<const Rigidbody*, std::unique_ptr<BodyRec>> bodies;
  std::unordered_map<const Collider*, std::unique_ptr<BodyRec>> solo;  // static and trigger objects
  std::unordered_map<const WheelCollider*, BodyRec*> wheels;           // with the body they belong to
  // Iteration order is registration order, never the maps' (runs must repeat exactly).
  std::vector<BodyRec*> moving, statics, triggers;
  std::vector<Collider*> dirtyColliders;
  std::vector<BodyRec*> dirtyBodies;
  std::vector<WheelCollider*> dirtyWheels;
  std::uint64_t nextSerial = 1;

  ContactTracker tracker;
  std::vector<ContactEvent> pending;  // this step's events, handed out by deliverContacts
  std::size_t cursor = 0;             // the next pending event to hand out
  bool quiet = false;                 // a scene is unloading: contacts end without exits
  std::vector<PhysicsStepListener*> listeners;

  // Membership.
  Rigidbody* registeredBodyOn(const Object& o) const;
  Rigidbody* ownerBody(const Collider& c) const;  // nearest registered body on its object or above
  Rigidbody* ownerBody(const WheelCollider& w) const;

  // Structure (world_build.cpp).
  void markDirty(Collider& c);
  void markDirty(BodyRec& rec);
  void markSubtreeDirty(Object& o);
  void flush();
  void rebuildSolo(Collider& c);
  void rebuildBody(BodyRec& rec);
  void removeFromWorld(BodyRec& rec);
  void addToWorld(BodyRec& rec);
  void dropSolo(const Collider& c);
  void attachWheel(WheelCollider& w);
  void detachWheel(const WheelCollider& w);
  void eraseFrom(std::vector<BodyRec*>& list, const BodyRec* rec);

  // Poses (physics_world.cpp).
  Pose objectPose(const BodyRec& rec) const;  // of a body's object, from Bullet
  void writePose(BodyRec& rec, const Pose& pose);
  void followObjects();

  // Each internal step (world_ticks.cpp): wheels push their bodies before the velocities are
  // integrated, so a resting car reads still; afterwards fast bodies are swept shape by shape
  // from where they were to where they got, and one that would end up too deep in a static or
  // kinematic thing to be pushed back out is stopped short of it, keeping its velocity along it.
  void beforeTick(float dt);
  void sweepFastBodies();

  // Contacts (world_contacts.cpp).
  void collectContacts();
  void deliver(const ContactEvent& e, bool removal = false);  // removal: a collider is leaving the world
  void forget(Collider& c);
};

// Lossy world scale of an object, for shapes.
Vec3 worldScale(const Object& o);
std::string describeCollider(const Collider& c);

}  // namespace bay
