#include "engine/render/shadow_map.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace bay {

namespace {
constexpr float kAbove = 150.0f;  // room above the covered sphere for tall casters
}

bool ShadowMap::ensure(int size) {
  if (texture_ && size == size_) return true;
  release();
  size_ = size;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  valid = false;
  if (!ok) release();
  return ok;
}

void ShadowMap::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  size_ = 0;
  valid = false;
}

ShadowPlacement ShadowMap::place(Vec3 toSun, Vec3 focus, float radius, int size) {
  ShadowPlacement p;
  toSun = glm::normalize(toSun);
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
  auto snap = [step](float v) { return std::floor(v / step + 0.5f) * step; };
  Vec3 center = right * snap(glm::dot(focus, right)) + up * snap(glm::dot(focus, up)) + toSun * snap(glm::dot(focus, toSun));
  Vec3 eye = center + toSun * (half + kAbove);
  Mat4 view = glm::lookAt(eye, center, up);
  Mat4 proj = glm::ortho(-half, half, -half, half, 0.0f, 2.0f * (half + kAbove));
  p.viewProj = proj * view;
  Mat4 bias(0.5f);
  bias[3] = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  p.sample = bias * p.viewProj;
  p.halfExtent = half;
  p.texelWorld = texel;
  p.center = center;
  p.toSun = toSun;
  return p;
}

}  // namespace bay
