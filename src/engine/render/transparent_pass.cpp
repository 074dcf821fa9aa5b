#include "engine/render/mesh_passes.h"

namespace bay {

// See-through meshes last and blended with premultiplied alpha (glass keeps its reflections),
// far to near as makeBatches sorted them, over everything solid.
void drawTransparent(BatchDrawer& drawer, const std::vector<DrawBatch>& list, RenderStats& stats) {
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawer.draw(list, stats);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace bay
