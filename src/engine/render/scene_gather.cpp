/*
 * Turns the environment's renderers and labels into the lists the later passes draw from. A
 * renderer's slot carries its mesh, last matrix and detail choice from frame to frame; from these
 * its caster is offered to the shadow pass and, if its sphere meets the view frustum, its parts
 * become draw items. The shadow pass must already be placed for this frame, since its signature
 * and its test of casters both read the placement.
 */
#include "engine/render/scene_gather.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/access.h"
#include "engine/render/mesh/mesh_catalog.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/render_slot.h"

namespace bay {

namespace {

// A mesh goes to its low-detail version when its radius on screen falls below the first, and
// back only above the second: one sitting on the edge does not flicker between the two.
constexpr float kLowDetailPixels = 110.0f, kFullDetailPixels = 130.0f;
constexpr std::uint64_t kStillFrames = 30;  // frames without moving before a caster counts as still

// The length of the longest basis column, so a sphere scaled unevenly takes its largest stretch:
// scales of 1, 2 and 3 give 3.
float maxScale(const Mat4& m) {
  return std::sqrt(
      std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])), glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

}  // namespace

void SceneGather::gather(const SceneEnvironment& env, RenderStats& stats) {
  items_.clear();
  shadows_.beginGather();
  labels_.beginGather();
  // Counted before any renderer is added, so the first frame is 1 and a movedFrame of 0 can mean
  // "has not moved".
  ++frame_;
  for (MeshRenderer* mr : env.renderers) addRenderer(*mr, env, stats);
  for (TextLabel3D* l : env.labels) labels_.add(*l, env);
}

RenderSlot& SceneGather::slotOf(MeshRenderer& mr) {
  auto& slotPtr = RenderAccess::slot(mr);
  if (!slotPtr) slotPtr = std::make_shared<RenderSlot>();
  RenderSlot& slot = *slotPtr;
  if (slot.meshVersion != mr.meshVersion() || !slot.mesh) {
    slot.mesh = meshes_.get(mr.mesh(), mr.meshParams());
    const MeshBuilderInfo* b = findMeshBuilder(mr.mesh());
    slot.scaled = b && b->unitScale;
    slot.unitScale = slot.scaled ? b->unitScale(resolveMeshParams(*b, mr.meshParams())) : Vec3(1.0f);
    slot.meshVersion = mr.meshVersion();
  }
  return slot;
}

void SceneGather::addRenderer(MeshRenderer& mr, const SceneEnvironment& env, RenderStats& stats) {
  if (mr.mesh().empty()) return;
  ++stats.renderers;
  RenderSlot& slot = slotOf(mr);
  const MeshAsset& full = *slot.mesh;
  if (full.indexCount == 0) return;
  Mat4 world = mr.transform().localToWorld();
  // Multiplied on the right, so it acts in the mesh's own space, and before the comparison below,
  // so a changed unit scale counts as movement too.
  if (slot.scaled) world = world * glm::scale(Mat4(1.0f), slot.unitScale);
  if (slot.seen && world != slot.lastWorld) slot.movedFrame = frame_;
  slot.seen = true;
  slot.lastWorld = world;
  // Moved in frame 100, it counts as moving through 129 and joins the still casters in 130, which
  // changes their signature and has the whole map drawn again once.
  bool moving = slot.movedFrame != 0 && frame_ - slot.movedFrame < kStillFrames;

  Vec3 center = Vec3(world * Vec4(full.data.bounds.center(), 1.0f));
  float radius = glm::length(full.data.bounds.extent()) * maxScale(world);
  const MeshAsset& low = full.low ? *full.low : full;

  // Comes before the frustum test because a caster out of view can still throw its shadow into it.
  if (shadows_.on() && mr.castShadows && !full.data.decal)
    shadows_.addCaster(low, world, mr, slot, center, radius, moving);

  if (!env.frustum.intersects(center, radius)) return;
  ++stats.visible;
  float distance = glm::length(center - env.cameraPos);
  // Wholly past the shadows' reach, it skips the shadow lookups (they would find full light).
  const bool receives = mr.receiveShadows && distance - radius < shadows_.reach();
  const float screenRadius = radius * env.pixelsPerRadian / std::max(distance, 1e-3f);
  // At 120 pixels it keeps the detail it had; the floor on distance above avoids dividing by zero
  // with the camera at the centre.
  slot.lowDetail = slot.lowDetail ? screenRadius < kFullDetailPixels : screenRadius < kLowDetailPixels;
  addParts(mr, slot.lowDetail ? low : full, world, distance, distance + radius, receives);
}

void SceneGather::addParts(MeshRenderer& mr, const MeshAsset& mesh, const Mat4& world, float distance, float reach,
                           bool receives) {
  for (std::uint32_t s = 0; s < mesh.data.submeshes.size(); ++s) {
    // An empty part is skipped but still uses up its index, which also picks the material.
    if (mesh.data.submeshes[s].indexCount == 0) continue;
    Material& mat = mr.material(s);
    DrawItem item;
    item.distance = distance;
    item.mesh = &mesh;
    item.submesh = s;
    item.texture = mat.texture().empty() ? 0 : textures_.named(mat.texture());
    item.tiling = mat.tiling();
    item.worldUv = mat.worldMapped();
    item.receiveShadows = receives;
    item.reach = reach;
    item.instance = instanceOf(world, mat);
    item.key = items_.surfaceId(item.texture, item.tiling, item.worldUv, item.receiveShadows, mat.smoothness() > 0.0f);
    // Transparency is tested first, so a decal mesh with a transparent material goes with the
    // transparent items.
    if (mat.transparent())
      items_.transparent.push_back(item);
    else if (mesh.data.decal)
      items_.decals.push_back(item);
    else
      items_.opaque.push_back(item);
  }
}

}  // namespace bay
