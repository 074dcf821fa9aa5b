// A mesh drawn into a small picture on the CPU: the garage's tiles show each rim, spoiler and
// exhaust this way, made once from the same builders as the car wears. Seen orthographically
// from `towardsViewer` (a direction from the mesh to the eye, y up), lit from the upper left in
// each part's own colour, fitted into the picture with a margin, transparent round it. Edges
// are smoothed by drawing at three times the size and averaging. Pieces that stand far apart
// side by side (tips at both corners of a bumper) are drawn closer together, so that each
// stays big enough to make out.
#pragma once

#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/picture.h"

namespace bay {

Picture drawMeshPicture(const MeshData& mesh, Vec3 towardsViewer, int size);

}  // namespace bay
