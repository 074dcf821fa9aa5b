// Culling and the choice of detail: what each mesh renderer adds to the frame's items and the
// shadow pass's casters, and each label to the 3D text.
#pragma once

#include <cstdint>

#include "engine/render/draw_items.h"
#include "engine/render/label_pass.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_environment.h"
#include "engine/render/shadow_pass.h"

namespace bay {

class MeshCatalog;
struct MeshAsset;
struct RenderSlot;

class SceneGather {
public:
  SceneGather(MeshCatalog& meshes, TextureStore& textures, FrameItems& items, ShadowPass& shadows, LabelPass& labels)
      : meshes_(meshes), textures_(textures), items_(items), shadows_(shadows), labels_(labels) {}

  // The last frame's lists forgotten, then everything in `env` added to them.
  void gather(const SceneEnvironment& env, RenderStats& stats);

private:
  // One renderer: its mesh (built again when its parameters change), its shadow, and when in
  // view its parts at the detail its size on screen calls for.
  void addRenderer(MeshRenderer& mr, const SceneEnvironment& env, RenderStats& stats);
  // The renderer's slot, its mesh built again when its parameters changed.
  RenderSlot& slotOf(MeshRenderer& mr);
  // Each part of `mesh` as an item of the list its material and the mesh call for.
  void addParts(MeshRenderer& mr, const MeshAsset& mesh, const Mat4& world, float distance, float reach, bool receives);

  MeshCatalog& meshes_;
  TextureStore& textures_;
  FrameItems& items_;
  ShadowPass& shadows_;
  LabelPass& labels_;
  std::uint64_t frame_ = 0;  // the frames gathered, to tell what moved lately
};

}  // namespace bay
