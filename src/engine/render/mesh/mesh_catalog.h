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
  MeshData data;
  std::shared_ptr<GpuMesh> gpu;    // uploaded when first drawn
  std::shared_ptr<MeshAsset> low;  // the version drawn at a distance (null: this one)
};

class MeshCatalog {
public:
  // The mesh for a builder and its parameters, resolved (built now if it is new). The builder
  // must exist and the parameters must pass its check.
  std::shared_ptr<MeshAsset> get(const std::string& builder, const MeshParams& params);
  std::size_t size() const { return meshes_.size(); }
  void forEach(const std::function<void(MeshAsset&)>& fn);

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
