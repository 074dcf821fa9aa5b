// The named mesh builders that scene data chooses from, and the meshes built from them, each
// built once per run for each set of parameters that shapes it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh/mesh_data.h"

namespace bay {

// Which parameters a builder reads.
enum MeshParam : unsigned { kSize = 1, kRadius = 2, kHeight = 4, kSegments = 8, kStyle = 16, kCount = 32 };

struct MeshBuilderInfo {
  const char* name;
  unsigned params;  // MeshParam bits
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

// Every builder, in the order docs/rendering.md lists them.
const std::vector<MeshBuilderInfo>& meshBuilders();
const MeshBuilderInfo* findMeshBuilder(std::string_view name);

struct GpuMesh;

// A built mesh, shared by every renderer that asks for the same shape.
struct MeshAsset {
  std::string key;
  std::uint32_t id = 0;  // small number for sorting draws
  MeshData data;
  std::shared_ptr<GpuMesh> gpu;  // uploaded when first drawn
  std::shared_ptr<MeshAsset> low;  // the version drawn at a distance (null: this one)
};

class MeshCatalog {
public:
  // The mesh for a builder and its parameters, resolved (built now if it is new). The builder
  // must exist and the parameters must pass its check.
  std::shared_ptr<MeshAsset> get(const std::string& builder, const MeshParams& params);
  std::size_t size() const { return meshes_.size(); }
  void forEach(const std::function<void(MeshAsset&)>& fn);

private:
  std::map<std::string, std::shared_ptr<MeshAsset>, std::less<>> meshes_;
  std::uint32_t nextId_ = 1;
};

// The cache key of a mesh: the builder and the parameters that shape it.
std::string meshKey(const MeshBuilderInfo& builder, const MeshParams& params);
// "" if `params` suit the builder (no parameter it does not read is set, each in its range).
std::string checkMeshParams(const MeshBuilderInfo& builder, const MeshParams& params);
// `params` with each 0 replaced by the builder's own value.
MeshParams resolveMeshParams(const MeshBuilderInfo& builder, MeshParams params);
// The names of the parameters in `bits` ("size, style").
std::string meshParamNames(unsigned bits);

}  // namespace bay
