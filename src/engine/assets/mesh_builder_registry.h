// Every mesh builder known: the engine's primitives first, then those registered, and what the
// renderer needs to pick, check and cache them.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/mesh_builders.h"

namespace bay {

// Every builder, in the order docs/rendering.md lists them. A deque: registering one keeps the
// others where they are.
const std::deque<MeshBuilderInfo>& meshBuilders();
// The builder of this name, or null.
const MeshBuilderInfo* findMeshBuilder(std::string_view name);

// The cache key of a mesh: the builder and the parameters that shape it.
std::string meshKey(const MeshBuilderInfo& builder, const MeshParams& params);
// "" if `params` suit the builder (no parameter it does not read is set, each in its range).
std::string checkMeshParams(const MeshBuilderInfo& builder, const MeshParams& params);
// `params` with each 0 replaced by the builder's own value.
MeshParams resolveMeshParams(const MeshBuilderInfo& builder, MeshParams params);
// The names of the parameters in `bits` ("size, style").
std::string meshParamNames(unsigned bits);

}  // namespace bay
