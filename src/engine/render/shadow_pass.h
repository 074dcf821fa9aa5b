// The sun's shadow pass: where the map sits this frame, which casters are in its reach, and the
// map drawn again where they changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gpu/gpu_mesh.h"
#include "engine/render/gpu/shader_program.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_environment.h"
#include "engine/render/shadow_map.h"

namespace bay {

struct MeshAsset;
struct RenderSlot;

class ShadowPass {
public:
  bool buildProgram(std::string& error);
  void createBuffers();
  void release();

  // Where the map's square sits this frame: around what the camera sees out to the shadow
  // distance, so the casters gathered next are the ones in its reach.
  void place(const SceneEnvironment& env, const RenderSettings& settings);
  // Forgets the last frame's casters.
  void beginGather();
  // A caster inside the map's square joins the still layer (and its signature) or, while it
  // moves, the ones drawn every frame. `low` is the mesh it casts with.
  void addCaster(const MeshAsset& low, const Mat4& world, MeshRenderer& mr, const RenderSlot& slot, Vec3 center,
                 float radius, bool moving);
  // The still casters when the map is stale, then the moving ones' regions.
  void draw(RenderStats& stats);

  // What the lit passes read.
  bool on() const { return on_; }
  bool soft() const { return soft_; }
  const ShadowPlacement& placement() const { return placement_; }
  const ShadowMap& map() const { return map_; }
  Vec2 fade() const { return fade_; }     // distance where shadows start to fade, 1 / fade length
  float reach() const { return reach_; }  // past it, nothing is in shadow

private:
  struct Caster {
    const MeshAsset* mesh;
    Instance instance;
    Vec3 center;
    float radius;
  };

  std::uint64_t placementSignature() const;
  void drawStill(RenderStats& stats);   // the whole map cleared and drawn again
  void drawMoving(RenderStats& stats);  // what moves, in its regions
  void drawCasters(std::vector<Caster>& casters, RenderStats& stats);

  ShaderProgram depth_;
  GLuint buffer_ = 0;  // the casters' instances
  ShadowMap map_;
  ShadowPlacement placement_;
  bool on_ = false;
  bool soft_ = true;
  Vec2 fade_{0.0f};
  float reach_ = 0.0f;
  std::uint64_t signature_ = 0;  // the still casters and where the map looks from

  // Per frame, kept to reuse their memory.
  std::vector<Caster> still_, moving_;  // still ones kept in the map, moving ones redrawn
  std::vector<Caster> near_;            // those drawn again in one of the moving ones' regions
  std::vector<TexelRect> rects_, stillRects_;  // the moving and the still casters' texels
  std::vector<Instance> upload_;
};

}  // namespace bay
