/*
 * Sets up the lit programs for a frame, then turns a list of batches into instanced draw calls.
 * beginFrame() has to run before draw(): it hands the shared uniforms to the lit programs and
 * leaves the shadow map on texture unit 1. draw() then walks the list in order, looks up each
 * batch's surface in the frame's items, and reads its instances from the shared buffer at the
 * batch's byte offset.
 */
#include "engine/render/batch_drawer.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/mesh/mesh_catalog.h"

namespace bay {

void BatchDrawer::beginFrame(const SceneEnvironment& env, Vec2 viewport) {
  const ShadowPlacement& placement = shadows_.placement();
  LitUniforms u;
  u.viewProj = env.viewProj;
  u.shadowMatrix = placement.sample;
  // One and a half shadow texels in world units, so the offset follows the map's resolution: a
  // 0.04 texel gives 0.06.
  u.normalOffset = shadows_.on() ? placement.texelWorld * 1.5f : 0.0f;
  u.sunDir = env.toSun;
  u.sunColor = env.sunColor;
  u.skyLight = env.skyLight;
  u.groundLight = env.groundLight;
  u.skyTop = linearLight(env.skyTop);
  u.skyHorizon = linearLight(env.skyHorizon);
  u.camera = env.cameraPos;
  u.fog = env.fog();
  u.viewport = viewport;
  lit_.beginFrame(u);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows_.on() ? shadows_.map().texture() : 0);
  // Back to unit 0, because draw() binds surface textures to whichever unit is active.
  glActiveTexture(GL_TEXTURE0);
}

void BatchDrawer::draw(const std::vector<DrawBatch>& list, RenderStats& stats) {
  // Surface ids are indices counted from zero, so this value matches none of them and the first
  // batch sets its program and texture.
  std::uint32_t lastSurface = ~0u;
  for (const DrawBatch& b : list) {
    const DrawItem& it = *b.first;
    const MeshAsset& mesh = *it.mesh;
    const_cast<MeshAsset&>(mesh).uploaded();
    if (it.key != lastSurface) {
      const Surface& s = items_.surfaces[it.key];
      bool shadowed = shadows_.on() && s.receive;
      int variant = (s.texture ? kLitTextured : 0) | (shadowed ? kLitShadowed : 0) | (s.glossy ? kLitGlossy : 0) |
                    (shadowed && shadows_.soft() ? kLitSoftShadows : 0) | (mesh.data.decal ? kLitDecal : 0);
      ShaderProgram& p = lit_.use(variant);
      glBindTexture(GL_TEXTURE_2D, textures_.gpu(s.texture));
      p.set("uTiling", s.tiling);
      p.set("uWorldUv", s.worldUv ? 1.0f : 0.0f);
      p.set("uShadow",
            Vec4(1.0f / float(std::max(shadows_.map().size(), 1)), shadows_.fade().x, shadows_.fade().y, 1.0f));
      lastSurface = std::uint32_t(it.key);
    }
    const Submesh& sub = mesh.data.submeshes[it.submesh];
    glBindVertexArray(mesh.gpu->vao);
    // OpenGL ES 3.0 has no base-instance draw, so the attributes are pointed at each batch's own
    // offset instead.
    GpuMesh::bindInstances(instances_.id(), b.offset);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(std::uintptr_t(sub.firstIndex) * sizeof(std::uint32_t)),
                            GLsizei(b.count));
    ++stats.drawCalls;
    stats.instances += int(b.count);
    stats.triangles += long(sub.indexCount / 3) * long(b.count);
  }
}

}  // namespace bay
