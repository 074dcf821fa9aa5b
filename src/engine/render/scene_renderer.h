// Draws the 3D scene as its camera sees it: shadow map, opaque meshes in instanced batches,
// painted decals, the sky, 3D text and transparent meshes sorted back to front, with fog.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gpu/gpu_mesh.h"
#include "engine/render/gpu/shader_program.h"
#include "engine/render/shadow_map.h"
#include "engine/render/texture/texture_store.h"
#include "platform/render.h"

namespace bay {

class Scene;
class Log;
class MeshCatalog;
class FontLibrary;
class MeshRenderer;
class TextLabel3D;
struct MeshAsset;
struct RenderSlot;

struct RenderSettings {
  float renderScale = 1.0f;  // resolution of the 3D pass relative to the target (0.25 .. 1)
  bool shadows = true;
  int shadowMapSize = 2048;
  bool softShadows = true;                        // four filtered samples per pixel instead of one
  int msaa = 0;                                   // samples of the 3D pass (0 or 4), at any render scale
  int screenshotMsaa = 4;                         // screenshots are always smoothed this much
  bool fxaa = true;                               // without multisampling, one edge-smoothing pass over the 3D pass
  bool autoScale = kAutoRenderScaleDefault != 0;  // the render scale follows the frame rate
  bool timePasses = false;                        // benchmarks: finish and time each pass (slower, serialises the GPU)
};

// The passes timed with RenderSettings::timePasses.
enum class Pass { Shadows, Opaque, Decals, Sky, Transparent, Finish, Canvas, Count };

struct RenderStats {
  int renderers = 0;      // mesh renderers seen
  int visible = 0;        // of those, in view
  int drawCalls = 0;      // main pass, including the sky and text
  int instances = 0;      // mesh parts drawn
  int shadowCasters = 0;  // in the shadow map's reach
  int movingCasters = 0;  // of those, the ones drawn every frame
  int shadowDrawCalls = 0;
  bool shadowRedrawn = false;  // the still layer was drawn again
  long triangles = 0;
  float renderScale = 1.0f;              // the 3D pass's scale this frame
  double passMs[int(Pass::Count)] = {};  // with timePasses: wall time of each pass
};

// With RenderSettings::timePasses, finishes the GPU's work at each lap and adds the wall time
// since the last one to that pass: a software GPU's share per pass, in benchmarks only.
class PassTimer {
public:
  PassTimer(bool on, RenderStats& stats);
  void lap(Pass pass);

private:
  bool on_;
  RenderStats& stats_;
  std::chrono::steady_clock::time_point last_;
};

class SceneRenderer {
public:
  SceneRenderer(MeshCatalog& meshes, TextureStore& textures, FontLibrary& fonts, Log& log);
  ~SceneRenderer();

  // Compiles the programs; needs a current GL context.
  bool init(std::string& error);
  // Compiles one lit shader variant not yet built, so that the first frame of a 3D scene does
  // not wait for them all; false once every one is built. Unbuilt variants are built when
  // first drawn with.
  bool warmUp();
  // Frees every GL object (with the context current).
  void releaseGpu();

  // Draws `scene` into framebuffer `fbo` of `size` pixels.
  void render(Scene& scene, const RenderSettings& settings, unsigned fbo, glm::ivec2 size, RenderStats& stats);

private:
  struct Environment;
  struct Item {
    std::uint64_t key;
    float distance;
    const MeshAsset* mesh;
    std::uint32_t submesh;
    TextureId texture;
    Vec2 tiling;
    bool worldUv;
    bool receiveShadows;
    float reach;  // distance to the far side of its bounds
    Instance instance;
  };
  struct Caster {
    const MeshAsset* mesh;
    Instance instance;
    Vec3 center;
    float radius;
  };
  struct Batch {
    const Item* first;
    std::size_t count;
    std::size_t offset;  // bytes into the instance buffer
    float reach;         // nearest far side among its instances
  };
  // The lit program's variants: textured, shadowed, glossy, soft shadows, paint widened below a
  // pixel (bits 1, 2, 4, 8, 16).
  static constexpr int kLitVariants = 32;
  struct LitFrame {
    Mat4 viewProj{1.0f}, shadowMatrix{1.0f};
    float normalOffset = 0.0f;
    Vec3 sunDir{0.0f}, sunColor{0.0f}, skyLight{0.0f}, groundLight{0.0f}, skyTop{0.0f}, skyHorizon{0.0f}, camera{0.0f};
    Vec2 fog{0.0f};
    Vec2 viewport{1.0f};  // pixels of the 3D pass
  };
  struct LabelDraw {
    float distance;
    TextureId page;
    std::size_t first, count;  // vertices
  };

  // Where the 3D pass draws: the target itself or the scene framebuffer, at this size.
  struct SceneTarget {
    glm::ivec2 size{1};
    int samples = 0;
    bool offscreen = false;
    bool smooth = false;  // the edge-smoothing pass runs over it
  };
  struct FrameBatches {
    std::vector<Batch> opaque, decals, transparent;
  };

  // The frame's steps, in the order render() runs them.
  Environment readScene(Scene& scene, glm::ivec2 size);
  void clearWithoutCamera(const Environment& env, glm::ivec2 size);
  void aimCamera(Environment& env);
  void placeShadows(const Environment& env, const RenderSettings& settings);
  void gather(const Environment& env, RenderStats& stats);
  void drawShadows(RenderStats& stats);
  SceneTarget beginScenePass(const RenderSettings& settings, unsigned fbo, glm::ivec2 size);
  FrameBatches batchAndUpload();
  void setLighting(const Environment& env);
  void drawOpaque(const std::vector<Batch>& list, RenderStats& stats);
  void drawDecals(const std::vector<Batch>& list, RenderStats& stats);
  void drawSky(const Environment& env, RenderStats& stats);
  void drawLabels(const Environment& env, RenderStats& stats);
  void drawTransparent(const std::vector<Batch>& list, RenderStats& stats);
  void finishScenePass(const SceneTarget& target, unsigned fbo, glm::ivec2 size, RenderStats& stats);
  void smoothEdges(const SceneTarget& target, unsigned into, RenderStats& stats);

  // Their parts.
  void addRenderer(MeshRenderer& mr, const Environment& env, RenderStats& stats);
  void addLabel(TextLabel3D& label, const Environment& env);
  std::uint64_t placementSignature() const;
  void addCaster(const MeshAsset& low, const Mat4& world, MeshRenderer& mr, const RenderSlot& slot, Vec3 center,
                 float radius, bool moving);
  void drawCasters(std::vector<Caster>& casters, RenderStats& stats);
  std::vector<Batch> batches(std::vector<Item>& items, bool backToFront, std::vector<Instance>& upload);
  void drawBatches(const std::vector<Batch>& list, RenderStats& stats);
  bool ensureSceneTarget(glm::ivec2 size, int samples, bool resolve);
  std::uint32_t surfaceId(TextureId texture, Vec2 tiling, bool worldUv, bool receive, bool glossy);
  ShaderProgram& useLit(int variant);
  bool buildLit(int variant, std::string& error);

  MeshCatalog& meshes_;
  TextureStore& textures_;
  FontLibrary& fonts_;
  Log& log_;
  ShaderProgram lit_[kLitVariants], depth_, sky_, label_, edgeSmooth_;
  std::uint64_t litFrame_[kLitVariants] = {};
  bool litFailed_ = false;  // a variant did not compile (logged once)
  std::uint64_t frameNumber_ = 0;
  LitFrame frame_;
  ShadowMap shadowMap_;
  GLuint instanceBuffer_ = 0, shadowBuffer_ = 0, skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0, labelVao_ = 0, labelVbo_ = 0;
  GLsizei skyIndices_ = 0;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  GLuint sceneTexture_ = 0;  // the colour when not multisampled, which edge smoothing reads
  // Multisampled or smoothed frames land here before they are scaled into the target.
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  GLuint emptyVao_ = 0;  // full-screen passes need no vertex data
  glm::ivec2 sceneSize_{0}, resolveSize_{0};
  int sceneSamples_ = 0;
  bool ready_ = false;
  bool softShadows_ = true;

  // Per frame, kept to reuse their memory.
  std::vector<Item> opaque_, decals_, transparent_;
  std::vector<Caster> casters_, movingCasters_;  // still ones kept in the map, moving ones redrawn
  std::vector<Caster> nearCasters_;              // those drawn again in the moving ones' rectangle
  std::vector<Instance> upload_;
  struct Surface {
    TextureId texture;
    Vec2 tiling;
    bool worldUv, receive, glossy;
  };
  std::vector<Surface> surfaces_;
  struct LabelVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
  };
  std::vector<LabelVertex> labelVertices_;
  std::vector<LabelDraw> labels_;
  std::uint64_t casterSignature_ = 0;  // the still casters and where the map looks from
  ShadowPlacement placement_;
  bool shadowsOn_ = false;
  Vec2 shadowFade_{0.0f};  // distance where shadows start to fade, 1 / fade length
  float shadowReach_ = 0.0f;
};

}  // namespace bay
