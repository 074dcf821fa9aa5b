// The meshes built from the named builders (engine/assets/mesh_builder_registry.h), each
// built once per run for each set of parameters that shapes it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/mesh_builder_registry.h"
#include "platform/mesh.h"

namespace bay {

struct GpuMesh;

// A built mesh, shared by every renderer that asks for the same shape.
struct MeshAsset {
  std::string key;
  std::uint32_t id = 0;  // small number for sorting draws
  // The built mesh. Once uploaded its vertices, indices and spread are let go (nothing reads them
  // back); its parts, bounds and the rest stay.
  MeshData data;
  std::uint32_t indexCount = 0;     // of the whole mesh, uploaded or not
  std::shared_ptr<GpuMesh> gpu;     // uploaded when first drawn
  std::shared_ptr<MeshAsset> low;   // the version drawn at a distance (null: this one)
  std::function<MeshData()> build;  // builds it again when the GPU copy is lost (releaseGpu)
  std::size_t gpuBytes = 0;         // of the buffers last uploaded

  // For the renderer, with its GL context current: the GPU buffers, uploaded first if need be.
  GpuMesh& uploaded();
  // Forgets the GPU buffers (the context is going); the next upload builds the mesh again.
  void releaseGpu();
  // Whether the vertices and indices are still held on the CPU.
  bool holdsData() const { return !data.vertices.empty() || !data.indices.empty(); }
};

class MeshCatalog {
public:
  // The mesh for a builder and its parameters, resolved (built now if it is new). The builder
  // must exist and the parameters must pass its check.
  std::shared_ptr<MeshAsset> get(const std::string& builder, const MeshParams& params);
  std::size_t size() const { return meshes_.size(); }
  void forEach(const std::function<void(MeshAsset&)>& fn);
  // Every mesh's GPU buffers forgotten, before the context goes.
  void releaseGpu();
  // Lets go of the meshes nothing draws now (short of memory): a later get() builds them again.
  // With the GL context current, as their buffers go with them. Says how many and their GPU bytes.
  std::pair<std::size_t, std::size_t> dropUnused();

  // What the meshes hold: vertex and index buffers on the GPU, and the built data on the CPU.
  struct Memory {
    std::size_t meshes = 0, uploaded = 0, gpuBytes = 0, cpuBytes = 0;
  };
  Memory memory() const;

private:
  std::map<std::string, std::shared_ptr<MeshAsset>, std::less<>> meshes_;
  std::uint32_t nextId_ = 1;
};

}  // namespace bay
