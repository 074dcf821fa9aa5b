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

}  // namespace bay
