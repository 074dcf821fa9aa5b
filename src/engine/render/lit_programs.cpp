/*
 * Compiles the lit shader pair into variants chosen by a bit mask and hands them out ready to draw
 * with. warmUp spreads the builds over calls, while use builds a variant on the spot if it is
 * still needed. Both share failed_, so the first failure in either stops further builds there.
 * beginFrame must precede the frame's first use, because the frame number decides whether a
 * variant is given the uniforms.
 */
#include "engine/render/lit_programs.h"

#include "engine/render/gpu/shaders.h"
#include "platform/log.h"

namespace bay {

// The bits of v become preprocessor defines: 3 gives TEXTURED and SHADOWS.
bool LitPrograms::build(int v, std::string& error) {
  std::string defines = std::string(v & kLitTextured ? "#define TEXTURED\n" : "") +
                        (v & kLitShadowed ? "#define SHADOWS\n" : "") + (v & kLitGlossy ? "#define GLOSSY\n" : "") +
                        (v & kLitSoftShadows ? "#define SOFT_SHADOWS\n" : "") +
                        (v & kLitDecal ? "#define DECAL\n" : "");
  return programs_[v].build(shaders::kLitVertex, shaders::kLitFragment, defines, error);
}

bool LitPrograms::buildFirst(std::string& error) { return build(0, error); }

bool LitPrograms::warmUp() {
  if (failed_) return false;
  for (int v = 0; v < kVariants; ++v) {
    // Soft shadows without shadows is no valid variant, so 8 of the 32 masks are passed over here.
    if (((v & kLitSoftShadows) && !(v & kLitShadowed)) || programs_[v].id()) continue;
    std::string error;
    if (!build(v, error)) {
      failed_ = true;
      log_.error("can't build a lit shader: " + error);
      return false;
    }
    // One build per call keeps the cost of a frame down. True is returned even after the last
    // build; the next call finds nothing left and returns false.
    return true;
  }
  return false;
}

void LitPrograms::release() {
  for (ShaderProgram& p : programs_) p.release();
}

void LitPrograms::beginFrame(const LitUniforms& uniforms) {
  uniforms_ = uniforms;
  ++frame_;
}

ShaderProgram& LitPrograms::use(int variant) {
  ShaderProgram& p = programs_[variant];
  if (!p.id() && !failed_) {
    std::string error;
    if (!build(variant, error)) {
      failed_ = true;
      log_.error("can't build a lit shader: " + error);
    }
  }
  p.use();
  // Uniform values stay with a GL program, so a variant used many times in a frame needs them only
  // once.
  if (givenFrame_[variant] == frame_) return p;
  givenFrame_[variant] = frame_;
  p.set("uViewProj", uniforms_.viewProj);
  p.set("uShadowMatrix", uniforms_.shadowMatrix);
  p.set("uNormalOffset", uniforms_.normalOffset);
  p.set("uSunDir", uniforms_.sunDir);
  p.set("uSunColor", uniforms_.sunColor);
  p.set("uSkyLight", uniforms_.skyLight);
  p.set("uGroundLight", uniforms_.groundLight);
  p.set("uSkyTop", uniforms_.skyTop);
  p.set("uSkyHorizon", uniforms_.skyHorizon);
  p.set("uCamera", uniforms_.camera);
  p.set("uFog", uniforms_.fog);
  if (variant & kLitDecal) p.set("uViewport", uniforms_.viewport);
  p.set("uTexture", 0);
  p.set("uShadowMap", 1);
  return p;
}

}  // namespace bay
