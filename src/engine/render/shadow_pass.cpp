#include "engine/render/shadow_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gpu/shaders.h"
#include "engine/render/mesh/mesh_catalog.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/render_slot.h"
#include "engine/render/shadow_regions.h"

namespace bay {

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

struct ShadowSphere {
  Vec3 center;
  float radius;
};

// A sphere around the view out to `reach`, cut to the heights where shadows fall (the sky needs
// none). Its radius moves in steps of 1/8 octave, so turning the camera rarely changes the map's
// scale.
ShadowSphere shadowSphere(const Mat4& proj, const Mat4& view, Vec3 cameraPos, float reach) {
  Mat4 toWorld = glm::inverse(proj * view);
  float depthAtReach = (proj * Vec4(0, 0, -reach, 1)).z / (proj * Vec4(0, 0, -reach, 1)).w;
  Vec3 corners[8];
  int n = 0;
  for (float z : {-1.0f, depthAtReach})
    for (float y : {-1.0f, 1.0f})
      for (float x : {-1.0f, 1.0f}) {
        Vec4 w = toWorld * Vec4(x, y, z, 1.0f);
        Vec3 p = Vec3(w) / w.w;
        p.y = glm::clamp(p.y, cameraPos.y - 40.0f, std::max(cameraPos.y, 0.0f) + 25.0f);
        corners[n++] = p;
      }
  Vec3 focus(0.0f);
  for (Vec3 c : corners) focus += c / 8.0f;
  float radius = 1.0f;
  for (Vec3 c : corners) radius = std::max(radius, glm::length(c - focus));
  radius = std::exp2(std::ceil(std::log2(radius) * 8.0f) / 8.0f);
  return {focus, radius};
}

}  // namespace

bool ShadowPass::buildProgram(std::string& error) {
  return depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, "", error);
}

void ShadowPass::createBuffers() { glGenBuffers(1, &buffer_); }

void ShadowPass::release() {
  depth_.release();
  map_.release();
  glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
}

void ShadowPass::place(const SceneEnvironment& env, const RenderSettings& settings) {
  on_ = settings.shadows && env.sunShadows && env.shadowDistance > 0 && env.toSun.y > 0.02f;
  soft_ = settings.softShadows;
  if (!on_) return;
  const float reach = std::min(env.shadowDistance, env.farClip);
  const ShadowSphere sphere = shadowSphere(env.proj, env.view, env.cameraPos, reach);
  fade_ = Vec2(reach * 0.8f, 1.0f / std::max(reach * 0.2f, 0.01f));
  reach_ = reach;
  if (!map_.ensure(settings.shadowMapSize))
    on_ = false;
  else
    placement_ = ShadowMap::place(env.toSun, sphere.center, sphere.radius, settings.shadowMapSize);
}

void ShadowPass::beginGather() {
  still_.clear();
  moving_.clear();
  signature_ = placementSignature();
}

// Where the map looks from: the still layer is drawn again whenever this changes.
std::uint64_t ShadowPass::placementSignature() const {
  std::uint64_t h = mix(mix(0, std::uint64_t(placement_.halfExtent * 1000)),
                        std::uint64_t(std::llround(placement_.center.x * 100)) ^
                            (std::uint64_t(std::llround(placement_.center.y * 100)) << 21) ^
                            (std::uint64_t(std::llround(placement_.center.z * 100)) << 42));
  return mix(h, std::uint64_t(std::llround(placement_.toSun.x * 1e5)) ^
                    (std::uint64_t(std::llround(placement_.toSun.z * 1e5)) << 32));
}

void ShadowPass::addCaster(const MeshAsset& low, const Mat4& world, MeshRenderer& mr, const RenderSlot& slot,
                           Vec3 center, float radius, bool moving) {
  // In the map's reach: inside its square seen from the sun (the depth range takes anything).
  Vec4 c = placement_.viewProj * Vec4(center, 1.0f);
  float r = radius / placement_.halfExtent;
  if (!(std::abs(c.x) <= 1.0f + r && std::abs(c.y) <= 1.0f + r && c.z >= -1.0f - r && c.z <= 1.0f + r)) return;
  // Shadows never need the fine detail.
  Caster caster{&low, instanceOf(world, mr.material(0)), center, radius};
  if (moving) {
    moving_.push_back(caster);
  } else {
    still_.push_back(caster);
    signature_ = mix(mix(signature_, low.id), reinterpret_cast<std::uintptr_t>(&slot));
  }
}

void ShadowPass::draw(RenderStats& stats) {
  stats.shadowCasters = int(still_.size() + moving_.size());
  stats.movingCasters = int(moving_.size());
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  depth_.use();
  depth_.set("uViewProj", placement_.viewProj);
  glViewport(0, 0, map_.size(), map_.size());

  glBindFramebuffer(GL_FRAMEBUFFER, map_.framebuffer());
  glClearDepthf(1.0f);
  // What stands still: drawn again only when it or the map's placement changed.
  if (!map_.valid || map_.signature != signature_) drawStill(stats);
  drawMoving(stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

void ShadowPass::drawStill(RenderStats& stats) {
  stats.shadowRedrawn = true;
  glClear(GL_DEPTH_BUFFER_BIT);
  drawCasters(still_, stats);
  map_.valid = true;
  map_.signature = signature_;
  map_.moving.clear();
}

// Each moving caster's rectangle, where it was and where it is, nearby ones joined, is cleared and
// drawn again with the casters, still or moving, that reach into it, inside it only. Every texel
// ends as near as the nearest caster over it, as if the whole map were drawn. No copy of a second
// layer: the map is only ever drawn into, never read back.
void ShadowPass::drawMoving(RenderStats& stats) {
  const int size = map_.size();
  // What a region of its own costs (its clear and its draw calls), priced in texels: a guess that
  // keeps a car's old and new places and cars a few metres apart in one region.
  constexpr long kRegionCost = 96 * 96;
  rects_.clear();
  for (const Caster& c : moving_) rects_.push_back(ShadowMap::texels(placement_, size, c.center, c.radius));
  std::vector<TexelRect> now = joinRegions(rects_, kRegionCost);
  std::vector<TexelRect> dirty = map_.moving;
  dirty.insert(dirty.end(), now.begin(), now.end());
  dirty = joinRegions(std::move(dirty), kRegionCost);
  map_.moving = std::move(now);
  if (dirty.empty()) return;
  stillRects_.clear();
  for (const Caster& c : still_) stillRects_.push_back(ShadowMap::texels(placement_, size, c.center, c.radius));
  glEnable(GL_SCISSOR_TEST);
  for (const TexelRect& region : dirty) {
    stats.shadowRegions += 1;
    stats.shadowTexels += texelArea(region);
    glScissor(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
    glClear(GL_DEPTH_BUFFER_BIT);
    near_.clear();
    for (std::size_t i = 0; i < still_.size(); ++i)
      if (region.overlaps(stillRects_[i])) near_.push_back(still_[i]);
    for (std::size_t i = 0; i < moving_.size(); ++i)
      if (region.overlaps(rects_[i])) near_.push_back(moving_[i]);
    drawCasters(near_, stats);
  }
  glDisable(GL_SCISSOR_TEST);
}

// Sorted by mesh, so each mesh is one instanced call.
void ShadowPass::drawCasters(std::vector<Caster>& casters, RenderStats& stats) {
  if (casters.empty()) return;
  std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) { return a.mesh->id < b.mesh->id; });
  upload_.clear();
  for (const Caster& c : casters) upload_.push_back(c.instance);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(Instance)), upload_.data(), GL_STREAM_DRAW);
  // Each mesh is drawn whole, all its parts in one call.
  for (std::size_t i = 0; i < casters.size();) {
    std::size_t j = i;
    while (j < casters.size() && casters[j].mesh == casters[i].mesh) ++j;
    const MeshAsset& mesh = *casters[i].mesh;
    const_cast<MeshAsset&>(mesh).uploaded();
    glBindVertexArray(mesh.gpu->vao);
    GpuMesh::bindInstances(buffer_, i * sizeof(Instance));
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.indexCount), GL_UNSIGNED_INT, nullptr, GLsizei(j - i));
    ++stats.shadowDrawCalls;
    i = j;
  }
}

}  // namespace bay
