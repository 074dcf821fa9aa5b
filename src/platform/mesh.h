// A mesh as built on the CPU: vertices, triangles, and one index range per material slot.
// The game's builders make these; the renderer uploads and draws them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace bay {

// One corner of a triangle: where it is, which way the surface faces there, its texture place.
struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// The triangles of one material slot: a range of the mesh's indices.
struct Submesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// An axis-aligned box around every vertex.
struct Bounds {
  Vec3 min{0.0f}, max{0.0f};
  Vec3 center() const { return (min + max) * 0.5f; }  // the middle of the box
  Vec3 extent() const { return (max - min) * 0.5f; }  // half its size in each axis
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // counter-clockwise front faces
  std::vector<Submesh> submeshes;      // slot i draws with material i
  std::vector<Material::Defaults> slotDefaults;
  Bounds bounds;
  // Paint on the ground: drawn after the opaque pass with a depth offset, casts no shadow.
  bool decal = false;
  // Paint lines: empty, or per vertex the offset in the mesh's XZ plane from the middle of its
  // line to it, across the line (0 for shapes that are not lines). The renderer widens lines
  // that fall below a pixel by it, so far ones hold together.
  std::vector<Vec2> spread;
};

}  // namespace bay
