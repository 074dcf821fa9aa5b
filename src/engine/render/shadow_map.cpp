/*
 * Makes the depth texture the sun's shadows are drawn into, works out the orthographic view it is
 * drawn with, and turns a caster's sphere into the texels it may touch. The shadow pass calls
 * ensure before placing the map, then uses the texel rectangles to limit what it redraws. The same
 * size must go to place and texels, as the placement's texel length is derived from it.
 */
#include "engine/render/shadow_map.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace bay {

namespace {
constexpr float kAbove = 150.0f;  // room above the covered sphere for tall casters
}

// An empty rectangle is left out, or its zeros would stretch the result: with 10..20 it would give
// 0..20.
TexelRect TexelRect::united(const TexelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

namespace {
bool makeLayer(int size, GLuint& texture, GLuint& fbo) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Lookups return the result of a depth comparison, which the linear filter blends, instead of
  // the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  // Only depth is attached, so colour drawing and reading are turned off.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
}  // namespace

bool ShadowMap::ensure(int size) {
  if (texture_ && size == size_) return true;
  release();
  size_ = size;
  bool ok = makeLayer(size, texture_, fbo_);
  // A new texture holds nothing drawn yet, so the still layer must be redrawn and the old
  // rectangles, measured at another size, are dropped.
  valid = false;
  moving.clear();
  // Also resets the size and texture, so the next call tries again.
  if (!ok) release();
  return ok;
}

void ShadowMap::release() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  size_ = 0;
  valid = false;
}

TexelRect ShadowMap::texels(const ShadowPlacement& p, int size, Vec3 center, float radius) {
  Vec4 c = p.viewProj * Vec4(center, 1.0f);
  // The projection is orthographic, so w stays 1 and needs no divide. With size 2048, c.x = 0,
  // radius 2 and 0.125 metres per texel, tx is 1024 and r is 19, giving 1005..1043. A sphere
  // wholly off the map clamps to an empty rectangle.
  float tx = (c.x * 0.5f + 0.5f) * float(size), ty = (c.y * 0.5f + 0.5f) * float(size);
  float r = radius / p.texelWorld + 3.0f;  // the filter reaches a texel or two past the edge
  auto clampi = [size](float v) { return std::clamp(int(v), 0, size); };
  return {clampi(std::floor(tx - r)), clampi(std::floor(ty - r)), clampi(std::ceil(tx + r)), clampi(std::ceil(ty + r))};
}

ShadowPlacement ShadowMap::place(Vec3 toSun, Vec3 focus, float radius, int size) {
  ShadowPlacement p;
  toSun = glm::normalize(toSun);
  // With the sun almost overhead, the cross product with the y axis would shrink towards zero, so
  // z is used instead.
  Vec3 up0 = std::abs(toSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Vec3 right = glm::normalize(glm::cross(up0, toSun));
  Vec3 up = glm::cross(toSun, right);
  // Steps of a quarter radius, a whole number of texels, so texels never crawl as it moves.
  float step = std::max(radius * 0.25f, 1.0f);
  float half = radius + step;
  float texel = 2.0f * half / float(size);
  step = std::ceil(step / texel) * texel;
  half = radius + step;
  texel = 2.0f * half / float(size);
  // Rounds to the nearest step: with a step of 16, 20 becomes 16 and 30 becomes 32. The centre
  // shifts by at most half a step along an axis, which the extra step in the half extent covers.
  auto snap = [step](float v) { return std::floor(v / step + 0.5f) * step; };
  Vec3 center =
      right * snap(glm::dot(focus, right)) + up * snap(glm::dot(focus, up)) + toSun * snap(glm::dot(focus, toSun));
  Vec3 eye = center + toSun * (half + kAbove);
  Mat4 view = glm::lookAt(eye, center, up);
  // The depth range reaches as far beyond the centre as the eye is before it: a half extent of 80
  // puts the eye at 230 and the far plane at 460.
  Mat4 proj = glm::ortho(-half, half, -half, half, 0.0f, 2.0f * (half + kAbove));
  p.viewProj = proj * view;
  Mat4 bias(0.5f);
  // Maps -1..1 to 0..1; the last column is replaced whole because the diagonal left 0.5 in w.
  bias[3] = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  p.sample = bias * p.viewProj;
  p.halfExtent = half;
  p.texelWorld = texel;
  p.center = center;
  p.toSun = toSun;
  return p;
}

}  // namespace bay
