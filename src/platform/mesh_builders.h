// The named mesh builders that scene data chooses from ("box", "car", ...). The engine has the
// primitives; the game registers its own builders at start, before the first scene loads.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mesh.h"
#include "platform/render.h"

namespace bay {

// Which parameters a builder reads.
enum MeshParam : unsigned { kSize = 1, kRadius = 2, kHeight = 4, kSegments = 8, kStyle = 16, kCount = 32 };

struct MeshBuilderInfo {
  std::string name;
  unsigned params;      // MeshParam bits
  MeshParams defaults;  // the values a 0 parameter stands for
  MeshData (*build)(const MeshParams&);
  std::vector<Material::Defaults> (*slots)(const MeshParams&);
  // "" if the builder takes these parameters, else what is wrong with them.
  std::string (*check)(const MeshParams&);
  // Builders of shapes that stretch without changing (boxes, cylinders) are built once at unit
  // size; the renderer scales them by this. Null for builders whose shape depends on the size.
  Vec3 (*unitScale)(const MeshParams&);
  // A version with fewer vertices and the same parts, for a distance; null if there is none.
  MeshData (*buildLow)(const MeshParams&) = nullptr;
};

// Adds a builder after those known, or replaces the one of its name in its place (so registering
// the same builders again changes nothing).
void registerMeshBuilder(MeshBuilderInfo builder);

// Pieces for a builder's check, each "" when the value is fine.
// "`what` is lo to hi, found v" unless lo <= v <= hi.
std::string checkMeshRange(std::string_view what, double v, double lo, double hi);
// Every axis of the size above 0.
std::string checkPositiveSize(const MeshParams& p);
// A style of 0 to styles - 1.
std::string checkMeshStyle(const MeshParams& p, int styles);
// The first problem of several ("" if none).
std::string firstMeshProblem(std::initializer_list<std::string> problems);

}  // namespace bay
