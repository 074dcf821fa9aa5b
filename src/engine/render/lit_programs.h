// The lit program in its variants, each built once (the first at start, the others over the
// next frames or when first drawn with), and the light every variant shares in a frame.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/gpu/shader_program.h"

namespace bay {

class Log;

// The variant bits.
enum LitVariant : int {
  kLitTextured = 1,
  kLitShadowed = 2,
  kLitGlossy = 4,
  kLitSoftShadows = 8,  // only with kLitShadowed
  kLitDecal = 16,       // paint, widened below a pixel
};

// What every lit draw of a frame shares: the view, the light, the fog and the shadow map.
struct LitUniforms {
  Mat4 viewProj{1.0f}, shadowMatrix{1.0f};
  float normalOffset = 0.0f;
  Vec3 sunDir{0.0f}, sunColor{0.0f}, skyLight{0.0f}, groundLight{0.0f}, skyTop{0.0f}, skyHorizon{0.0f}, camera{0.0f};
  Vec2 fog{0.0f};
  Vec2 viewport{1.0f};  // pixels of the 3D pass
};

class LitPrograms {
public:
  static constexpr int kVariants = 32;

  explicit LitPrograms(Log& log) : log_(log) {}

  // The plainest variant, to learn early that the driver takes the shaders.
  bool buildFirst(std::string& error);
  // Builds one variant not yet built; false once every one is built (or one failed).
  bool warmUp();
  void release();

  // The uniforms of the frame about to be drawn: each variant is given them on its first use.
  void beginFrame(const LitUniforms& uniforms);
  // The variant in use, built first if need be.
  ShaderProgram& use(int variant);

private:
  bool build(int variant, std::string& error);

  Log& log_;
  ShaderProgram programs_[kVariants];
  std::uint64_t givenFrame_[kVariants] = {};  // the frame each variant last got the uniforms in
  std::uint64_t frame_ = 0;
  bool failed_ = false;  // a variant did not compile (logged once)
  LitUniforms uniforms_;
};

}  // namespace bay
