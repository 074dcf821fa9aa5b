/*
 * Owns the buffers the 3D pass draws into when it can't go straight to the target, and prepares
 * either destination for drawing. begin() turns the settings into a size, sample count and
 * smoothing choice, has ensure() make or reuse matching buffers, then binds and clears. The
 * SceneTarget it returns tells PostPass::finish() which route the colour takes from there. Buffers
 * persist between frames and are remade when the size or sample count changes, or when a resolve
 * buffer is first needed.
 */
#include "engine/render/scene_framebuffer.h"

#include "platform/log.h"

namespace bay {

// GL ignores zero names on deletion, so this also works before anything was made. Zeroing the
// names and sizes makes the next ensure() build everything again.
void SceneFramebuffer::release() {
  GLuint fbos[] = {fbo_, resolveFbo_};
  glDeleteFramebuffers(2, fbos);
  GLuint rbs[] = {color_, depth_, resolveColor_};
  glDeleteRenderbuffers(3, rbs);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = color_ = depth_ = resolveFbo_ = resolveColor_ = texture_ = 0;
  size_ = resolveSize_ = glm::ivec2(0);
}

// The 3D pass goes to an intermediate target when it runs at a lower resolution or multisampled.
SceneTarget SceneFramebuffer::begin(const RenderSettings& settings, unsigned fbo, glm::ivec2 size) {
  SceneTarget target;
  float scale = glm::clamp(settings.renderScale, 0.25f, 1.0f);
  // 1920x1080 at scale 0.5 becomes 960x540; a tiny target still gets at least one pixel each way.
  target.size = glm::max(glm::ivec2(glm::round(Vec2(size) * scale)), glm::ivec2(1));
  target.samples = settings.msaa;
  target.smooth = settings.fxaa && target.samples == 0;
  // Multisampled colour has to be resolved before it can be scaled. Smoothing needs the extra
  // buffer only when a scale up follows; at full size it writes straight into the target.
  const bool resolve = target.samples > 0 || (target.smooth && target.size != size);
  // ensure() runs only if some setting calls for an intermediate target, so a plain full-size pass
  // allocates nothing.
  target.offscreen =
      (target.size != size || target.samples > 0 || target.smooth) && ensure(target.size, target.samples, resolve);
  // Also reached when the buffers could not be made: the pass then draws at full size without
  // smoothing, which needs a texture to read from.
  if (!target.offscreen) {
    target.size = size;
    target.smooth = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.offscreen ? fbo_ : fbo);
  glViewport(0, 0, target.size.x, target.size.y);
  // glClear obeys the depth mask, so a mask left off by an earlier pass would keep the old depth.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The sky dome covers every pixel nothing else does: the old colours need no clearing, only
  // forgetting (free on a tiled phone GPU, and a software one skips a full-screen write).
  const GLenum window[] = {GL_COLOR}, attachment[] = {GL_COLOR_ATTACHMENT0};
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, target.offscreen || fbo ? attachment : window);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  return target;
}

bool SceneFramebuffer::ensure(glm::ivec2 size, int samples, bool resolve) {
  // A resolve buffer that is present but not needed doesn't prevent reuse.
  if (fbo_ && size_ == size && samples_ == samples && (!resolve || resolveSize_ == size)) return true;
  bool ok = makePassBuffers(size, samples);
  if (ok && resolve && resolveSize_ != size) ok = makeResolveBuffer(size);
  if (!ok) {
    // makePassBuffers() records the size before its completeness check. Clearing it stops the next
    // frame from reusing a failed framebuffer and makes it try again.
    size_ = glm::ivec2(0);
    log_.warn("the 3D pass can't use its own framebuffer; drawing at full size");
    return false;
  }
  return true;
}

// The GL names are generated once, and later calls give the same objects new storage. It leaves
// fbo_ bound; begin() binds the final choice afterwards.
bool SceneFramebuffer::makePassBuffers(glm::ivec2 size, int samples) {
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glGenTextures(1, &texture_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (samples > 0) {
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  } else {
    // A texture, so the edge-smoothing pass can read it (filtered: its taps fall between pixels).
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Depth must have as many samples as the colour or the framebuffer is incomplete; 0 samples
  // gives ordinary single-sample storage, matching the texture.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  size_ = size;
  samples_ = samples;
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool SceneFramebuffer::makeResolveBuffer(glm::ivec2 size) {
  if (!resolveFbo_) {
    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  // The same format as the pass's colour, as resolving a multisampled buffer by blit requires.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A zero size never matches a real pass, so a failed buffer is made again when next needed.
  resolveSize_ = ok ? size : glm::ivec2(0);
  return ok;
}

}  // namespace bay
