/*
 * Keeps records for the enabled bodies, colliders and wheels, and marks them dirty on change so
 * that a flush can bring Bullet up to date. A step carries game-side moves into Bullet, simulates,
 * writes the poses back and collects contacts, which deliverContacts hands out later. For drawing,
 * preRender puts blended poses into the transforms and postRender takes them out again. The pose
 * last written to each transform is kept in its record; a difference from it is how a move by game
 * code is noticed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/access.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/wheel_set.h"
#include "engine/physics/world_state.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace bay {

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::attach(Scene& scene, const Time& time, Log& log) {
  time_ = &time;
  state_->log = &log;
  // The services are read, changed and set back as a whole, so the scene's other services stay as
  // they were.
  Services services = scene.services();
  services.physics = this;
  SceneAccess(scene).setServices(services);
}

Vec3 PhysicsWorld::gravity() const { return toGlm(state_->world.getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
  state_->world.setGravity(toBt(g));
  // Bullet's setGravity also hands the new value to the bodies in the world, so those that opted
  // out are set back to zero.
  for (BodyRec* rec : state_->moving)
    if (rec->rigid() && !rec->body->useGravity) rec->rigid()->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::addStepListener(PhysicsStepListener& listener) {
  auto& l = state_->listeners;
  if (std::find(l.begin(), l.end(), &listener) == l.end()) l.push_back(&listener);
}

void PhysicsWorld::removeStepListener(PhysicsStepListener& listener) { std::erase(state_->listeners, &listener); }

std::size_t PhysicsWorld::objectCount() {
  state_->flush();
  return std::size_t(state_->world.getNumCollisionObjects());
}

// --- Membership ---------------------------------------------------------------------------

void PhysicsWorld::add(Rigidbody& body) {
  WorldState& ws = *state_;
  if (ws.bodies.count(&body)) return;
  auto rec = std::make_unique<BodyRec>();
  rec->kind = BodyRec::Kind::Body;
  rec->body = &body;
  rec->object = &body.object();
  // The record lives on the heap, so this handle and the raw pointers in the lists stay valid when
  // its owning pointer moves into the map.
  rec->handle.rec = rec.get();
  PhysicsAccess::setHandle(body, &rec->handle);
  ws.markDirty(*rec);
  ws.moving.push_back(rec.get());
  ws.bodies[&body] = std::move(rec);
  ws.markSubtreeDirty(body.object());  // its colliders and wheels move into it
}

void PhysicsWorld::remove(Rigidbody& body) {
  WorldState& ws = *state_;
  auto it = ws.bodies.find(&body);
  if (it == ws.bodies.end()) return;
  BodyRec* rec = it->second.get();
  // Everything that points at the record has to let go before the erase below frees it: the lists,
  // the wheels, the colliders and the component's handle.
  ws.removeFromWorld(*rec);
  ws.eraseFrom(ws.moving, rec);
  ws.eraseFrom(ws.dirtyBodies, rec);
  for (auto& [w, owner] : ws.wheels)
    if (owner == rec) owner = nullptr;
  // Slots can be null, because removing a collider empties its slot and leaves it in the list.
  for (Collider* c : rec->colliders)
    if (c) ws.colliders.at(c).owner = nullptr;
  for (auto& [c, cr] : ws.colliders)
    if (cr.attached == &body) cr.attached = nullptr;
  PhysicsAccess::setHandle(body, nullptr);
  ws.bodies.erase(it);
  ws.markSubtreeDirty(body.object());  // they become scenery, or join a body further up
}

void PhysicsWorld::add(Collider& collider) {
  WorldState& ws = *state_;
  if (ws.colliders.count(&collider)) return;
  ws.colliders[&collider].serial = ws.nextSerial++;
  ws.markDirty(collider);
}

void PhysicsWorld::remove(Collider& collider) {
  WorldState& ws = *state_;
  auto it = ws.colliders.find(&collider);
  if (it == ws.colliders.end()) return;
  ws.forget(collider);
  it = ws.colliders.find(&collider);  // handlers of the exits may have changed the map
  if (it == ws.colliders.end()) return;
  BodyRec* owner = it->second.owner;
  if (owner && owner->kind == BodyRec::Kind::Body) {
    // Emptying the slot keeps the other colliders at their places in the list. Marking the body
    // dirty then gets it rebuilt without this shape.
    std::replace(owner->colliders.begin(), owner->colliders.end(), &collider, static_cast<Collider*>(nullptr));
    ws.markDirty(*owner);
  }
  ws.dropSolo(collider);
  ws.colliders.erase(it);
}

void PhysicsWorld::refresh(Collider& collider) { state_->markDirty(collider); }

void PhysicsWorld::add(WheelCollider& wheel) {
  WorldState& ws = *state_;
  if (ws.wheels.count(&wheel)) return;
  ws.wheels[&wheel] = nullptr;
  ws.dirtyWheels.push_back(&wheel);
}

void PhysicsWorld::remove(WheelCollider& wheel) {
  WorldState& ws = *state_;
  ws.detachWheel(wheel);
  ws.wheels.erase(&wheel);
  // Back to defaults, so that slideSpeed and wheelCenter don't go on using the last contact of a
  // wheel that has left.
  PhysicsAccess::state(wheel) = WheelCollider::State{};
}

Rigidbody* PhysicsWorld::attachedRigidbody(const Collider& collider) const {
  if (!state_->colliders.count(&collider)) return nullptr;
  return state_->ownerBody(collider);
}

// --- Poses --------------------------------------------------------------------------------

Pose WorldState::objectPose(const BodyRec& rec) const {
  const btTransform& t = rec.rigid()->getWorldTransform();
  Quat q = toGlm(t.getRotation());
  // Undoes the shift made when a body is placed: with the centre at y 1.5 and an offset of -0.5,
  // the unrotated object is at y 2.
  return {toGlm(t.getOrigin()) - q * rec.com, q};
}

void WorldState::writePose(BodyRec& rec, const Pose& pose) {
  Transform& t = rec.object->transform();
  // Without a parent, local and world pose are the same and the conversion is skipped. With one,
  // rounding can leave local values slightly off the pose, and since later comparisons are exact,
  // the values are read back instead of computed.
  if (rec.object->parent()) {
    t.setPosition(pose.position);
    t.setRotation(pose.rotation);
  } else {
    t.setLocalPosition(pose.position);
    t.setLocalRotation(pose.rotation);
  }
  // Read back: a later difference means game code moved the object.
  rec.writtenPosition = t.localPosition();
  rec.writtenRotation = t.localRotation();
  rec.seen = t.localToWorld();
}

void WorldState::followObjects() {
  for (BodyRec* rec : moving) {
    btRigidBody* body = rec->rigid();
    if (!body) continue;
    const Rigidbody& rb = *rec->body;
    // Field changes: the cheap ones in place, the others rebuild the body.
    if (rb.drag != rec->applied.drag || rb.angularDrag != rec->applied.angularDrag) {
      // Bullet keeps (1 - damping) to the power dt of the velocity each step, so this damping
      // makes it decay by exp(-drag * dt). Drag 1 gives about 0.63, which leaves some 37% after a
      // second. Negative drag counts as none.
      body->setDamping(1.0f - std::exp(-std::max(0.0f, rb.drag)), 1.0f - std::exp(-std::max(0.0f, rb.angularDrag)));
      rec->applied.drag = rb.drag;
      rec->applied.angularDrag = rb.angularDrag;
    }
    if (rb.mass != rec->applied.mass || rb.centerOfMass != rec->applied.com ||
        rb.isKinematic != rec->applied.isKinematic || rb.useGravity != rec->applied.useGravity ||
        rb.continuous != rec->applied.continuous || rb.layer != rec->applied.layer)
      markDirty(*rec);
  }
  // Rebuilds come before the poses are compared, so that the moves below reach the new bodies and
  // not the ones they replace.
  flush();

  for (BodyRec* rec : moving) {
    btRigidBody* body = rec->rigid();
    if (!body) continue;
    Transform& t = rec->object->transform();
    // A kinematic body compares its whole world matrix, so a moving parent carries it along. A
    // dynamic one compares only its local pose, so a parent's move alone doesn't count as placing
    // it.
    if (rec->body->isKinematic) {
      // Bullet turns the move into the body's velocity, so it pushes what it meets.
      const Mat4& m = t.localToWorld();
      if (m != rec->seen) {
        rec->seen = m;
        Quat q = t.rotation();
        body->setWorldTransform(toBt(t.position() + q * rec->com, q));
      }
    } else if (t.localPosition() != rec->writtenPosition || t.localRotation() != rec->writtenRotation) {
      // Game code placed the object: the body jumps there with its velocities.
      Pose p{t.position(), t.rotation()};
      body->setCenterOfMassTransform(toBt(p.position + p.rotation * rec->com, p.rotation));
      body->activate(true);
      world.updateSingleAabb(body);
      rec->previous = rec->current = p;
      rec->writtenPosition = t.localPosition();
      rec->writtenRotation = t.localRotation();
    }
  }
  // Scenery and triggers jump to where their objects are and get no velocity from it; their
  // broadphase boxes are refreshed by hand.
  for (auto* list : {&statics, &triggers})
    for (BodyRec* rec : *list) {
      Transform& t = rec->object->transform();
      const Mat4& m = t.localToWorld();
      if (m == rec->seen) continue;
      rec->seen = m;
      Quat q = t.rotation();
      rec->co->setWorldTransform(toBt(t.position() + q * rec->com, q));
      world.updateSingleAabb(rec->co.get());
    }
}

// --- The step -----------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
  WorldState& ws = *state_;
  ++stepsThisFrame_;
  ws.followObjects();
  for (BodyRec* rec : ws.moving)
    if (rec->dynamic() && rec->rigid()) {
      // Done for sleeping bodies too: their current pose isn't updated after the step, so both
      // ends become equal and they are drawn at rest.
      rec->previous = rec->current;
      rec->comBefore = toGlm(rec->rigid()->getCenterOfMassPosition());
    }
  // Listeners may add or remove listeners while being called, so the loop runs over a copy and
  // looks each one up in the live list first. A removed one is skipped, and one added here is
  // first called after the step.
  std::vector<PhysicsStepListener*> listeners = ws.listeners;
  for (PhysicsStepListener* l : listeners)
    if (std::find(ws.listeners.begin(), ws.listeners.end(), l) != ws.listeners.end()) l->beforePhysicsStep(dt);
  ws.flush();  // a listener may have changed something

  // With the fixed step equal to dt and at most one substep, Bullet runs a single step of exactly
  // dt and leaves the timing to the engine.
  ws.world.stepSimulation(dt, 1, dt);

  for (BodyRec* rec : ws.moving)
    if (rec->dynamic() && rec->rigid() && rec->rigid()->isActive()) {
      rec->current = ws.objectPose(*rec);
      ws.writePose(*rec, rec->current);
    }
  listeners = ws.listeners;
  for (PhysicsStepListener* l : listeners)
    if (std::find(ws.listeners.begin(), ws.listeners.end(), l) != ws.listeners.end()) l->afterPhysicsStep(dt);
  ws.collectContacts();
}

void PhysicsWorld::deliverContacts() {
  WorldState& ws = *state_;
  while (ws.cursor < ws.pending.size()) {
    // The event is copied and the cursor moved on before the handlers run, because they may change
    // the list or clear it by unloading the scene. An event whose colliders have left since is
    // skipped.
    ContactEvent e = ws.pending[ws.cursor++];
    if (!e.a || !ws.colliders.count(e.a) || !ws.colliders.count(e.b)) continue;
    ws.deliver(e);
  }
  ws.pending.clear();
  ws.cursor = 0;
}

void PhysicsWorld::sceneUnloading() {
  state_->quiet = true;
  state_->pending.clear();
  state_->cursor = 0;
}

void PhysicsWorld::sceneLoaded() { state_->quiet = false; }

// --- Drawing between steps ----------------------------------------------------------------

float PhysicsWorld::interpolationAlpha() const {
  // Inside a fixed step, or without a clock, game code sees the newest pose.
  if (!time_ || time_->inFixedStep()) return 1.0f;
  double acc = remainder_;
  // Before this frame's drawing the remainder doesn't have the frame's time in it yet.
  if (time_->frameCount() != committedFrame_)
    acc += double(time_->frameTime()) - stepsThisFrame_ * double(Time::kFixedStep);
  return float(std::clamp(acc / Time::kFixedStep, 0.0, 1.0));
}

void PhysicsWorld::preRender() {
  if (time_) {
    // The engine's own remainder, rebuilt: time added this frame minus the steps it ran.
    remainder_ += double(time_->frameTime()) - stepsThisFrame_ * double(Time::kFixedStep);
    // A frame that hit the step limit gives up the time it couldn't catch up with; the clamp alone
    // would leave a full step over.
    if (stepsThisFrame_ >= kMaxFixedStepsPerFrame && remainder_ > Time::kFixedStep) remainder_ = 0.0;
    remainder_ = std::clamp(remainder_, 0.0, double(Time::kFixedStep));
  }
  stepsThisFrame_ = 0;
  // Must be set before the alpha is asked for, or this frame's time would be added to the
  // remainder a second time.
  if (time_) committedFrame_ = time_->frameCount();
  const float alpha = interpolationAlpha();
  for (BodyRec* rec : state_->moving) {
    rec->drawnBetween = false;
    if (!rec->dynamic() || !rec->body->interpolate || !rec->rigid()) continue;
    if (rec->previous.position == rec->current.position && rec->previous.rotation == rec->current.rotation) continue;
    Transform& t = rec->object->transform();
    // Moved by game code since the step: drawn where it was put.
    if (t.localPosition() != rec->writtenPosition || t.localRotation() != rec->writtenRotation) continue;
    // The written pose is left alone here, since postRender needs it to put the transform back.
    rec->drawnBetween = true;
    Vec3 p = glm::mix(rec->previous.position, rec->current.position, alpha);
    Quat q = glm::slerp(rec->previous.rotation, rec->current.rotation, alpha);
    if (rec->object->parent()) {
      t.setPosition(p);
      t.setRotation(q);
    } else {
      t.setLocalPosition(p);
      t.setLocalRotation(q);
    }
  }
}

// Has to run before the next step, or followObjects would take the drawn pose for a move by game
// code and set the body back to it. Restoring local values directly avoids a trip through the
// parent, so no rounding builds up.
void PhysicsWorld::postRender() {
  for (BodyRec* rec : state_->moving) {
    if (!rec->drawnBetween) continue;
    rec->drawnBetween = false;
    Transform& t = rec->object->transform();
    t.setLocalPosition(rec->writtenPosition);
    t.setLocalRotation(rec->writtenRotation);
    rec->writtenPosition = t.localPosition();
    rec->writtenRotation = t.localRotation();
  }
}

}  // namespace bay
