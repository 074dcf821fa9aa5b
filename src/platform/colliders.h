// Collision shapes on objects. A collider belongs to the rigid body on its object or on the
// nearest ancestor that has one; with no body it is static scenery. A trigger collider doesn't
// block anything: it reports bodies entering, staying in and leaving it (static colliders
// never trigger it). Shapes are placed at the object, moved by `center` and scaled by the
// object's world scale when the collider joins the world; call refresh() after changing a size.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics_types.h"
#include "platform/registry.h"

namespace bay {

class Rigidbody;

class Collider : public Component {
public:
  bool isTrigger = false;
  Vec3 center{0.0f};                        // offset of the shape from the object, local, metres
  float friction = 0.6f;                    // against other bodies (wheels use their own grip)
  float restitution = 0.0f;                 // bounciness 0..1
  SurfaceType surface = SurfaceType::Hard;  // what wheels rolling on it feel

  template <class T>
  static void describeCollider(Describe<T>& d) {
    d.field("isTrigger", inherited<T>(&Collider::isTrigger))
        .field("center", inherited<T>(&Collider::center))
        .field("friction", inherited<T>(&Collider::friction))
        .field("restitution", inherited<T>(&Collider::restitution))
        .field("surface", inherited<T>(&Collider::surface));
  }

  ~Collider() override;
  // The body this collider belongs to (also for a trigger on a body's child), or nullptr.
  Rigidbody* attachedRigidbody() const;
  // Rebuilds the shape from the fields, at the next step.
  void refresh();

  void onEnabled() override;
  void onDisabled() override;

private:
  bool joined_ = false;  // in a physics world
};

class BoxCollider : public Collider {
public:
  Vec3 size{1.0f};  // full edge lengths, metres
  static void describe(Describe<BoxCollider>& d) {
    describeCollider(d);
    d.field("size", &BoxCollider::size);
  }
};

class SphereCollider : public Collider {
public:
  float radius = 0.5f;
  static void describe(Describe<SphereCollider>& d) {
    describeCollider(d);
    d.field("radius", &SphereCollider::radius);
  }
};

// Rounded at both ends; `height` is the whole length, caps included.
class CapsuleCollider : public Collider {
public:
  float radius = 0.5f;
  float height = 2.0f;
  Axis direction = Axis::Y;
  static void describe(Describe<CapsuleCollider>& d) {
    describeCollider(d);
    d.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
  }
};

class CylinderCollider : public Collider {
public:
  float radius = 0.5f;
  float height = 2.0f;
  Axis direction = Axis::Y;
  static void describe(Describe<CylinderCollider>& d) {
    describeCollider(d);
    d.field("radius", &CylinderCollider::radius)
        .field("height", &CylinderCollider::height)
        .field("direction", &CylinderCollider::direction);
  }
};

// The smallest convex shape around the points (local, metres); at least 4 points not in a plane.
class ConvexHullCollider : public Collider {
public:
  std::vector<Vec3> points;
  static void describe(Describe<ConvexHullCollider>& d) {
    describeCollider(d);
    d.field("points", &ConvexHullCollider::points);
  }
};

// Triangles for static scenery (roads, kerbs, terrain) or a kinematic body; on a dynamic body it
// is refused (use convex hulls there). `triangles` holds three vertex indices per triangle.
class MeshCollider : public Collider {
public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  static void describe(Describe<MeshCollider>& d) {
    describeCollider(d);
    d.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
  }
};

}  // namespace bay
