// The engine's own mesh builders: unit-sized primitives, centred on the origin (scaled by the
// renderer), with one white material slot.
#pragma once

#include <vector>

#include "platform/mesh.h"

namespace bay {

std::vector<Material::Defaults> plainSlots(const MeshParams& p);

MeshData buildBox(const MeshParams& p);
MeshData buildCylinder(const MeshParams& p);
MeshData buildCone(const MeshParams& p);
MeshData buildSphere(const MeshParams& p);
MeshData buildPlane(const MeshParams& p);
MeshData buildRoundedBox(const MeshParams& p);

}  // namespace bay
