// Draws instanced batches with the lit programs: one call per batch, the variant and the
// surface's texture set only when the surface changes. The opaque, paint and transparent
// passes each set their GL state and hand it their batches (mesh_passes.h).
#pragma once

#include <vector>

#include "engine/render/draw_items.h"
#include "engine/render/instance_batches.h"
#include "engine/render/lit_programs.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_environment.h"
#include "engine/render/shadow_pass.h"

namespace bay {

class BatchDrawer {
public:
  BatchDrawer(LitPrograms& lit, TextureStore& textures, const ShadowPass& shadows, const FrameItems& items,
              const InstanceBuffer& instances)
      : lit_(lit), textures_(textures), shadows_(shadows), items_(items), instances_(instances) {}

  // The light, fog and shadow map every lit draw of the frame shares, for a 3D pass of
  // `viewport` pixels.
  void beginFrame(const SceneEnvironment& env, Vec2 viewport);
  void draw(const std::vector<DrawBatch>& list, RenderStats& stats);

private:
  LitPrograms& lit_;
  TextureStore& textures_;
  const ShadowPass& shadows_;
  const FrameItems& items_;
  const InstanceBuffer& instances_;
};

}  // namespace bay
