#include "engine/render/mesh_passes.h"

namespace bay {

// Solid meshes first: the depth they leave hides what the later passes would draw behind them.
void drawOpaque(BatchDrawer& drawer, const std::vector<DrawBatch>& list, RenderStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  drawer.draw(list, stats);
}

}  // namespace bay
