// The three passes of instanced meshes, in the order the frame draws them: solid meshes
// (opaque_pass.cpp), paint on the ground (decal_pass.cpp), then see-through meshes
// (transparent_pass.cpp). Each sets the GL state it needs; the sky and 3D text come between the
// paint and the see-through meshes.
#pragma once

#include <vector>

#include "engine/render/batch_drawer.h"

namespace bay {

void drawOpaque(BatchDrawer& drawer, const std::vector<DrawBatch>& list, RenderStats& stats);
void drawDecals(BatchDrawer& drawer, const std::vector<DrawBatch>& list, RenderStats& stats);
void drawTransparent(BatchDrawer& drawer, const std::vector<DrawBatch>& list, RenderStats& stats);

}  // namespace bay
