/*
 * Draws the sky from a sphere of directions that is built once and never changes. createBuffers
 * leaves the mesh in a vertex array and its index count in a member; draw needs both, along with a
 * built program, before its first call. What does vary, such as the camera matrix, the sun and the
 * sky colours, goes in as uniforms on each draw. clearWithoutCamera uses none of this state, which
 * is why it can be static.
 */
#include "engine/render/sky_pass.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/gpu/shaders.h"

namespace bay {

bool SkyPass::buildProgram(std::string& error) {
  return program_.build(shaders::kSkyVertex, shaders::kSkyFragment, "", error);
}

void SkyPass::createBuffers() {
  // Rings packed near the horizon, where the gradient changes fastest.
  std::vector<Vec3> dome;
  std::vector<std::uint16_t> domeIndices;
  const float rings[] = {-90, -30, -8, 0, 2, 5, 9, 14, 21, 30, 42, 56, 72, 90};
  const int around = 32, ringCount = int(std::size(rings));
  // Each ring repeats its first direction at 360 degrees, so it holds 33 vertices for 32 steps and
  // the last quad needs no wrap-around index.
  for (float e : rings)
    for (int a = 0; a <= around; ++a) {
      float el = glm::radians(e), az = 6.2831853f * float(a) / around;
      dome.push_back({std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)});
    }
  for (int r = 0; r + 1 < ringCount; ++r)
    for (int a = 0; a < around; ++a) {
      // A ring starts every 33 vertices, so ring 2, step 5 is 2 * 33 + 5 = 71. The 14 rings give
      // 462 vertices, well inside 16 bits.
      auto at = [&](int rr, int aa) { return std::uint16_t(rr * (around + 1) + aa); };
      domeIndices.insert(domeIndices.end(),
                         {at(r, a), at(r + 1, a), at(r + 1, a + 1), at(r, a), at(r + 1, a + 1), at(r, a + 1)});
    }
  indices_ = GLsizei(domeIndices.size());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dome.size() * sizeof(Vec3)), dome.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  // The vertex array records this binding, so it has to be bound already; draw then binds the
  // array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(domeIndices.size() * sizeof(std::uint16_t)), domeIndices.data(),
               GL_STATIC_DRAW);
}

void SkyPass::release() {
  program_.release();
  GLuint buffers[] = {vbo_, ibo_};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = ibo_ = 0;
}

// After the solid passes: the depth test leaves it only the pixels nothing else covers.
void SkyPass::draw(const SceneEnvironment& env, RenderStats& stats) {
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  program_.use();
  program_.set("uViewProj", env.viewProj);
  program_.set("uCamera", env.cameraPos);
  program_.set("uSunDir", env.toSun);
  program_.set("uSkyTop", Vec3(env.skyTop));
  program_.set("uSkyHorizon", Vec3(env.skyHorizon));
  program_.set("uSunColor", env.sunColor);
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indices_, GL_UNSIGNED_SHORT, nullptr);
  ++stats.drawCalls;
  glEnable(GL_CULL_FACE);
}

void SkyPass::clearWithoutCamera(const SceneEnvironment& env, glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace bay
