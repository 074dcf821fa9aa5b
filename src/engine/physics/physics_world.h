// The physics subsystem: a Bullet world behind the platform's physics interfaces. Bodies,
// colliders and wheels join it when their components are enabled on an active object and leave
// when disabled; shapes are (re)built lazily before the next step or query.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/components/physics_backend.h"
#include "engine/core/system.h"
#include "platform/physics.h"

namespace bay {

class Log;
class Scene;
class Time;
struct WorldState;

class PhysicsWorld final : public Physics, public PhysicsBackend, public System {
public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Becomes the physics service of `scene`, keeping time by `time` and logging to `log`. Call
  // once, before the first scene loads; hooking it into the frame is its owner's part. The
  // world must outlive the scene's objects: create it first.
  void attach(Scene& scene, const Time& time, Log& log);

  // Physics
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
               const QueryFilter& filter = {}) override;
  bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
                  const QueryFilter& filter = {}) override;
  Vec3 gravity() const override;
  void setGravity(Vec3 g) override;
  void addStepListener(PhysicsStepListener& listener) override;
  void removeStepListener(PhysicsStepListener& listener) override;

  // System
  void physicsStep(float dt) override;
  void deliverContacts() override;
  void preRender() override;
  void postRender() override;
  void sceneUnloading() override;
  void sceneLoaded() override;

  // PhysicsBackend
  void add(Rigidbody& body) override;
  void remove(Rigidbody& body) override;
  void add(Collider& collider) override;
  void remove(Collider& collider) override;
  void refresh(Collider& collider) override;
  void add(WheelCollider& wheel) override;
  void remove(WheelCollider& wheel) override;
  Rigidbody* attachedRigidbody(const Collider& collider) const override;
  bool simulates(const Rigidbody& body) const override;
  Vec3 velocity(const Rigidbody& body) const override;
  void setVelocity(Rigidbody& body, Vec3 v) override;
  Vec3 angularVelocity(const Rigidbody& body) const override;
  void setAngularVelocity(Rigidbody& body, Vec3 w) override;
  Vec3 worldCenterOfMass(const Rigidbody& body) const override;
  Vec3 pointVelocity(const Rigidbody& body, Vec3 worldPoint) const override;
  void addForce(Rigidbody& body, Vec3 force, ForceMode mode) override;
  void addForceAtPosition(Rigidbody& body, Vec3 force, Vec3 worldPoint, ForceMode mode) override;
  void addTorque(Rigidbody& body, Vec3 torque, ForceMode mode) override;
  void teleport(Rigidbody& body, Vec3 position, Quat rotation) override;
  bool isSleeping(const Rigidbody& body) const override;
  void wakeUp(Rigidbody& body) override;
  Vec3 renderPosition(const Rigidbody& body) const override;
  Quat renderRotation(const Rigidbody& body) const override;

  // Between the last two steps (0..1) for drawing, as of now in the frame.
  float interpolationAlpha() const;

  // Collision objects in the world (builds what is pending first), for tests and benchmarks.
  std::size_t objectCount();
  WorldState& state() { return *state_; }

private:
  std::unique_ptr<WorldState> state_;
  const Time* time_ = nullptr;
  double remainder_ = 0.0;  // game time past the last step, as the engine keeps it
  int stepsThisFrame_ = 0;
  std::uint64_t committedFrame_ = ~std::uint64_t(0);  // the frame whose time the remainder holds
};

}  // namespace bay
