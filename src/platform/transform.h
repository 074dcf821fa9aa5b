// Position, rotation and scale of an object, local to its parent; world values are derived.
#pragma once

#include "platform/math.h"

namespace bay {

class Object;

class Transform {
public:
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }  // degrees
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
  void setLocalScale(Vec3 s);

  Vec3 position() const;                                          // world
  Quat rotation() const;                                          // world
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }  // world, degrees
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  // World position and a rotation by `headingDegrees` about the vertical axis only.
  void place(Vec3 world, float headingDegrees);

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(-1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  const Mat4& localToWorld() const;
  Vec3 transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }
  Vec3 inverseTransformPoint(Vec3 world) const;

  Object& object() const { return *object_; }

private:
  friend class Object;
  friend class Scene;
  explicit Transform(Object* o) : object_(o) {}
  void markDirty();

  Object* object_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable bool dirty_ = true;
};

}  // namespace bay
