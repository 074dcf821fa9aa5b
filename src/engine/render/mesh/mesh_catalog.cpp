#include "engine/render/mesh/mesh_catalog.h"

#include <cassert>

namespace bay {

std::shared_ptr<MeshAsset> MeshCatalog::get(const std::string& builder, const MeshParams& given) {
  const MeshBuilderInfo* b = findMeshBuilder(builder);
  assert(b && "mesh builders are checked when a renderer's mesh is set");
  const MeshParams params = resolveMeshParams(*b, given);
  std::string key = meshKey(*b, params);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  auto asset = std::make_shared<MeshAsset>();
  asset->key = key;
  asset->id = nextId_++;
  asset->data = b->build(params);
  if (b->buildLow) {
    asset->low = std::make_shared<MeshAsset>();
    asset->low->key = key + "|low";
    asset->low->id = nextId_++;
    asset->low->data = b->buildLow(params);
  }
  meshes_.emplace(key, asset);
  return asset;
}

void MeshCatalog::forEach(const std::function<void(MeshAsset&)>& fn) {
  for (auto& [key, asset] : meshes_) {
    fn(*asset);
    if (asset->low) fn(*asset->low);
  }
}

namespace {
std::size_t gpuBytesOf(const MeshData& d) {
  return d.vertices.size() * sizeof(Vertex) + d.indices.size() * sizeof(std::uint32_t) +
         (d.spread.size() == d.vertices.size() ? d.spread.size() * sizeof(Vec2) : 0);
}
std::size_t cpuBytesOf(const MeshData& d) {
  return d.vertices.capacity() * sizeof(Vertex) + d.indices.capacity() * sizeof(std::uint32_t) +
         d.spread.capacity() * sizeof(Vec2) + d.submeshes.capacity() * sizeof(Submesh);
}
}  // namespace

MeshCatalog::Memory MeshCatalog::memory() const {
  Memory m;
  auto add = [&m](const MeshAsset& a) {
    ++m.meshes;
    m.cpuBytes += cpuBytesOf(a.data);
    if (a.gpu) ++m.uploaded, m.gpuBytes += gpuBytesOf(a.data);
  };
  for (const auto& [key, asset] : meshes_) {
    add(*asset);
    if (asset->low) add(*asset->low);
  }
  return m;
}

}  // namespace bay
