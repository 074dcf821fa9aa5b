// Tools to build procedural meshes: flat and smooth faces, boxes, revolved and extruded
// profiles, all written into the current material slot. Coordinates in metres, +Y up.
// The engine implements these; the game's mesh builders are written with them.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/mesh.h"

namespace bay {

class MeshBuilder {
public:
  // A builder with one material slot per entry of `slots` (at least one), writing into slot 0.
  explicit MeshBuilder(std::vector<Material::Defaults> slots);

  // Following geometry goes into material slot s.
  void slot(int s);
  int currentSlot() const { return slot_; }  // the slot following geometry goes into
  // Transform applied to following geometry (positions and normals).
  void setTransform(const Mat4& m);
  void resetTransform() { setTransform(Mat4(1.0f)); }  // back to no transform
  const Mat4& transform() const { return xf_; }        // the transform now applied

  // Adds a vertex to the current slot (transformed); returns its index in that slot.
  std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv);
  // A triangle of three vertices of the current slot, turned to face the way their normals point.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A flat quad a-b-c-d (counter-clockwise seen from the front); texture coordinates in metres.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
  // A flat convex polygon (counter-clockwise seen from the front).
  void polygon(const std::vector<Vec3>& points);

  // An axis-aligned box (before the transform) of `size` centred at `center`.
  void box(Vec3 center, Vec3 size);
  // A box with rounded edges and corners of `radius`, `segments` steps per quarter circle.
  void roundedBox(Vec3 center, Vec3 size, float radius, int segments);
  // A surface of revolution about the +Y axis through the origin: profile points (radius, y),
  // from bottom to top; smooth around, hard edges along the profile where it turns sharply.
  // Points with radius 0 close the surface.
  void revolve(const std::vector<Vec2>& profile, int segments, float startAngle = 0.0f);
  // A closed cylinder about +Y from y0 to y1 (flat caps).
  void cylinder(float radius, float y0, float y1, int segments);
  // A frustum about +Y from radius r0 at y0 to r1 at y1, with caps where the radius is > 0.
  void frustum(float r0, float r1, float y0, float y1, int segments, bool caps = true);
  // A tube about +Y (outer and inner walls and the two rings).
  void tube(float outer, float inner, float y0, float y1, int segments);
  // A flat-shaded icosphere of `radius`; `jitter` moves its points by up to that much.
  void icosphere(Vec3 center, float radius, int subdivisions, float jitter = 0.0f, unsigned seed = 1);
  // A prism: polygon in the (z, y) plane (any winding, may be concave) extruded along X from x0 to x1.
  void extrudeX(const std::vector<Vec2>& zy, float x0, float x1);
  // A box-shaped beam from a to b with a rectangular cross-section; `up` orients its height.
  void beam(Vec3 a, Vec3 b, float width, float height, Vec3 up);

  // The mesh built so far, slots in order; `decal` marks paint on the ground.
  MeshData finish(bool decal = false);

private:
  struct SlotGeometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
  };
  Vec3 xfPoint(Vec3 p) const { return Vec3(xf_ * Vec4(p, 1.0f)); }
  Vec3 xfNormal(Vec3 n) const;

  std::vector<Material::Defaults> defaults_;
  std::vector<SlotGeometry> slots_;
  int slot_ = 0;
  Mat4 xf_{1.0f};
  glm::mat3 normalXf_{1.0f};
  bool flipWinding_ = false;
};

// Triangulates a simple polygon (either winding, may be concave) into index triples.
std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& polygon);
// Signed area: positive for counter-clockwise.
float signedArea(const std::vector<Vec2>& polygon);
// Moves each point of a closed polygon inward (towards the inside for either winding) by d.
std::vector<Vec2> insetPolygon(const std::vector<Vec2>& polygon, float d);

}  // namespace bay
