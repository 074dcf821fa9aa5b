/*
 * Carries the colour of a finished 3D pass into the frame's target. For an offscreen pass,
 * finish() smooths straight into the target, or smooths or resolves into the intermediate
 * framebuffer and blits from there, or blits the pass as it is; a pass already drawn in the target
 * only gets its bindings and viewport set. The program and the vertex array must have been made in
 * the current context before a smoothed pass arrives.
 */
#include "engine/render/post_pass.h"

#include "engine/render/gpu/shaders.h"

namespace bay {

bool PostPass::buildProgram(std::string& error) {
  return edgeSmooth_.build(shaders::kEdgeSmoothVertex, shaders::kEdgeSmoothFragment, "", error);
}

void PostPass::createBuffers() { glGenVertexArrays(1, &emptyVao_); }

void PostPass::release() {
  edgeSmooth_.release();
  glDeleteVertexArrays(1, &emptyVao_);
  emptyVao_ = 0;
}

void PostPass::finish(const SceneTarget& target, const SceneFramebuffer& from, unsigned fbo, glm::ivec2 size,
                      RenderStats& stats) {
  glBindVertexArray(0);
  // SceneFramebuffer::begin() asks for no resolve buffer in this case, so the smoothing can't go
  // through one.
  if (target.offscreen && target.smooth && target.size == size) {
    smoothEdges(target, from, fbo, stats);  // straight into the target: nothing to scale
  } else if (target.offscreen) {
    GLuint read = from.framebuffer();
    if (target.smooth) {
      smoothEdges(target, from, from.resolveFramebuffer(), stats);  // at the pass's resolution, before scaling up
      read = from.resolveFramebuffer();
    } else if (target.samples > 0) {
      // A multisampled blit must keep the format, which a window's own buffer may not share.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, from.resolveFramebuffer());
      glBlitFramebuffer(0, 0, target.size.x, target.size.y, 0, 0, target.size.x, target.size.y, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
      read = from.resolveFramebuffer();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // Equal sizes copy pixel for pixel; a 960x540 pass going to 1920x1080 is filtered instead.
    glBlitFramebuffer(0, 0, target.size.x, target.size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      target.size == size ? GL_NEAREST : GL_LINEAR);
    // The blit left the read and draw bindings apart; later drawing needs both on the target.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  }
  // smoothEdges() may have left the viewport at the smaller size of the pass.
  glViewport(0, 0, size.x, size.y);
}

void PostPass::smoothEdges(const SceneTarget& target, const SceneFramebuffer& from, unsigned into, RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, into);
  glViewport(0, 0, target.size.x, target.size.y);
  const GLenum window[] = {GL_COLOR}, attachment[] = {GL_COLOR_ATTACHMENT0};
  // The triangle overwrites every pixel, so the old colours can go. Framebuffer 0 calls its colour
  // GL_COLOR, others use an attachment name.
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, into ? attachment : window);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  edgeSmooth_.use();
  edgeSmooth_.set("uScene", 0);
  // One pixel's step in texture coordinates: 1/960 by 1/540 for a 960x540 pass.
  edgeSmooth_.set("uTexel", Vec2(1.0f) / Vec2(target.size));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, from.colorTexture());
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++stats.drawCalls;
}

}  // namespace bay
