// What one pass over the scene's components finds for the frame: the camera and the view it
// gives, the sun, the sky light, the sky and fog, and the renderers and labels to draw.
#pragma once

#include <vector>

#include "engine/render/frustum.h"
#include "platform/math.h"
#include "platform/render.h"

namespace bay {

class Scene;

// A colour as the shaders light with it: in linear light, times `intensity`.
inline Vec3 linearLight(Color c, float intensity = 1.0f) { return Vec3(c) * Vec3(c) * intensity; }

// Light that a scene without lights gets: a warm sun 40 degrees up, a cool sky light.
inline const Vec3 kDefaultToSun = glm::normalize(Vec3(-0.629f, 0.643f, 0.437f));
inline const Color kDefaultSun(1.0f, 0.95f, 0.86f, 1.0f);
inline const Color kDefaultSky(0.60f, 0.66f, 0.76f, 1.0f);
inline const Color kDefaultGround(0.45f, 0.43f, 0.40f, 1.0f);

struct SceneEnvironment {
  Camera* camera = nullptr;
  Mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  Vec3 cameraPos{0.0f}, cameraForward{0.0f, 0.0f, 1.0f};
  Frustum frustum;
  float nearClip = 0.3f, farClip = 1000.0f;
  Vec3 toSun = kDefaultToSun;
  Vec3 sunColor = linearLight(kDefaultSun);
  bool sunShadows = true;
  float shadowDistance = 50.0f;
  Vec3 skyLight = linearLight(kDefaultSky), groundLight = linearLight(kDefaultGround);
  Color skyTop{0.498f, 0.722f, 0.902f, 1.0f}, skyHorizon{0.894f, 0.945f, 0.980f, 1.0f};
  float fogStart = 0.3f;
  glm::ivec2 size{1};
  float pixelsPerRadian = 1.0f;  // screen pixels per unit of size over distance
  std::vector<MeshRenderer*> renderers;
  std::vector<TextLabel3D*> labels;

  // Where the fog starts, and one over the distance it takes to reach the horizon's colour.
  Vec2 fog() const;
};

// One pass over the scene's components for everything the frame needs.
SceneEnvironment readEnvironment(Scene& scene, glm::ivec2 size);
// The view the frame is drawn from, and how many pixels a unit of size over distance covers
// (for the choice of detail). Needs the camera.
void aimCamera(SceneEnvironment& env);

}  // namespace bay
