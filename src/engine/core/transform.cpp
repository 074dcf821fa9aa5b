/*
 * Stores local position, rotation and scale, and derives the world matrix from them on demand. A
 * setter marks the transform and its descendants dirty, and localToWorld rebuilds the matrix on
 * the next read. World setters convert into the parent's space and then use the local ones.
 */
#include "platform/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object.h"

namespace bay {

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

// A dirty transform's descendants are all dirty, so marking stops at the first dirty child.
void Transform::markDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (auto& child : object_->children()) child->transform().markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    // Applied right to left: scale, then rotation, then translation.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    Object* parent = object_->parent();
    // The parent is brought up to date first, so a clean transform never sits below a dirty one,
    // which markDirty relies on.
    world_ = parent ? parent->transform().localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  Object* parent = object_->parent();
  // Built from the rotations rather than the matrix, which keeps scale out of it.
  return parent ? parent->transform().rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  // The matrix needs an inverse, so no scale on the way up may be zero.
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

void Transform::setPosition(Vec3 world) {
  Object* parent = object_->parent();
  setLocalPosition(parent ? parent->transform().inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
  Object* parent = object_->parent();
  // Under a parent turned 90 degrees about y, a world heading of 120 is stored as 30.
  setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * world : world);
}

void Transform::place(Vec3 world, float headingDegrees) {
  setPosition(world);
  setRotation(headingRotation(headingDegrees));
}

}  // namespace bay
