/*
 * Builds meshes on request, shares them by key and moves their data to the GPU when first drawn.
 * get builds on the CPU and stores the asset; uploaded creates the GPU buffers and drops the CPU
 * arrays, and after releaseGpu it runs the stored build function to get them back. A low-detail
 * version hangs off its full asset and has no map entry, so the walks over the catalog visit it
 * through its parent.
 */
#include "engine/render/mesh/mesh_catalog.h"

#include <cassert>

#include "engine/render/gpu/gpu_mesh.h"

namespace bay {

std::shared_ptr<MeshAsset> MeshCatalog::get(const std::string& builder, const MeshParams& given) {
  const MeshBuilderInfo* b = findMeshBuilder(builder);
  assert(b && "mesh builders are checked when a renderer's mesh is set");
  const MeshParams params = resolveMeshParams(*b, given);
  // The key comes from the resolved parameters, not the given ones, so requests that resolve alike
  // share one asset.
  std::string key = meshKey(*b, params);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  auto asset = std::make_shared<MeshAsset>();
  asset->key = key;
  asset->id = nextId_++;
  // The builder table is a deque: a builder's entry stays put while the run lasts.
  asset->build = [b, params] { return b->build(params); };
  asset->data = asset->build();
  asset->indexCount = std::uint32_t(asset->data.indices.size());
  if (b->buildLow) {
    asset->low = std::make_shared<MeshAsset>();
    asset->low->key = key + "|low";
    asset->low->id = nextId_++;
    asset->low->build = [b, params] { return b->buildLow(params); };
    asset->low->data = asset->low->build();
    asset->low->indexCount = std::uint32_t(asset->low->data.indices.size());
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

void MeshCatalog::releaseGpu() {
  forEach([](MeshAsset& m) { m.releaseGpu(); });
}

std::pair<std::size_t, std::size_t> MeshCatalog::dropUnused() {
  std::size_t count = 0, bytes = 0;
  std::erase_if(meshes_, [&](const auto& entry) {
    const auto& asset = entry.second;
    // A count of one means the map holds the only reference, so erasing the entry frees the mesh.
    if (asset.use_count() > 1) return false;  // a renderer holds it
    ++count;
    bytes += asset->gpu ? asset->gpuBytes : 0;
    if (asset->low && asset->low->gpu) bytes += asset->low->gpuBytes;
    return true;
  });
  return {count, bytes};
}

GpuMesh& MeshAsset::uploaded() {
  if (gpu) return *gpu;
  // Empty arrays with a nonzero indexCount mean the data was dropped after an earlier upload. Only
  // the three dropped arrays are taken from the rebuilt mesh; the parts and bounds were never let
  // go.
  if (!holdsData() && indexCount > 0 && build) {
    MeshData again = build();
    data.vertices = std::move(again.vertices);
    data.indices = std::move(again.indices);
    data.spread = std::move(again.spread);
  }
  gpu = GpuMesh::upload(data);
  // Has to be counted before the arrays are emptied below. The spread counts only when it has one
  // entry per vertex.
  gpuBytes = data.vertices.size() * sizeof(Vertex) + data.indices.size() * sizeof(std::uint32_t) +
             (data.spread.size() == data.vertices.size() ? data.spread.size() * sizeof(Vec2) : 0);
  // The GPU has its own copy now; swapping with empty vectors gives the memory back.
  std::vector<Vertex>().swap(data.vertices);
  std::vector<std::uint32_t>().swap(data.indices);
  std::vector<Vec2>().swap(data.spread);
  return *gpu;
}

void MeshAsset::releaseGpu() { gpu.reset(); }

namespace {
std::size_t cpuBytesOf(const MeshData& d) {
  // Capacity rather than size, as that is the memory the vectors really hold.
  return d.vertices.capacity() * sizeof(Vertex) + d.indices.capacity() * sizeof(std::uint32_t) +
         d.spread.capacity() * sizeof(Vec2) + d.submeshes.capacity() * sizeof(Submesh);
}
}  // namespace

MeshCatalog::Memory MeshCatalog::memory() const {
  Memory m;
  auto add = [&m](const MeshAsset& a) {
    ++m.meshes;
    m.cpuBytes += cpuBytesOf(a.data);
    if (a.gpu) ++m.uploaded, m.gpuBytes += a.gpuBytes;
  };
  for (const auto& [key, asset] : meshes_) {
    add(*asset);
    if (asset->low) add(*asset->low);
  }
  return m;
}

}  // namespace bay
