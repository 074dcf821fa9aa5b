#include "engine/render/mesh_passes.h"

namespace bay {

// Paint on the ground: pulled towards the camera in depth so it never fights the surface, and
// blended, as lines far away are widened to a pixel and faded to match.
void drawDecals(BatchDrawer& drawer, const std::vector<DrawBatch>& list, RenderStats& stats) {
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawer.draw(list, stats);
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace bay
