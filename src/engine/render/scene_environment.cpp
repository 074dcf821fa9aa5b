/*
 * Collects a frame's inputs from the scene in two steps. readEnvironment() walks the components
 * once, listing what to draw and choosing one camera, sun, ambient light and sky; whatever is not
 * found keeps the struct's defaults. aimCamera() then derives the matrices, frustum and clip
 * distances from the chosen camera, which must not be null. fog() uses the far clip, so it belongs
 * after aimCamera().
 */
#include "engine/render/scene_environment.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/access.h"
#include "platform/scene.h"

namespace bay {

Vec2 SceneEnvironment::fog() const {
  float fogFrom = farClip * fogStart;
  // With farClip 1000 and fogStart 0.3 this gives 300 and 1/700; the floor prevents division by
  // zero.
  return Vec2(fogFrom, 1.0f / std::max(farClip - fogFrom, 0.01f));
}

SceneEnvironment readEnvironment(Scene& scene, glm::ivec2 size) {
  SceneEnvironment env;
  env.size = size;
  Light* sun = nullptr;
  Light* ambient = nullptr;
  Sky* sky = nullptr;
  for (Component* c : SceneAccess(scene).components()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    // Compares exact types: an object of a class derived from one of these is passed over.
    const std::type_info& t = typeid(*c);
    if (t == typeid(MeshRenderer))
      env.renderers.push_back(static_cast<MeshRenderer*>(c));
    else if (t == typeid(TextLabel3D))
      env.labels.push_back(static_cast<TextLabel3D*>(c));
    else if (t == typeid(Camera)) {
      auto* cam = static_cast<Camera*>(c);
      // The highest depth wins, and on a tie the camera found first stays.
      if (!env.camera || cam->depth > env.camera->depth) env.camera = cam;
    } else if (t == typeid(Light)) {
      auto* l = static_cast<Light*>(c);
      if (l->directional() && !sun) sun = l;
      if (!l->directional() && !ambient) ambient = l;
    } else if (t == typeid(Sky) && !sky) {
      sky = static_cast<Sky*>(c);
    }
  }
  if (sun) {
    // The light's forward runs along its rays, so the way to the sun is its opposite.
    env.toSun = -glm::normalize(sun->transform().forward());
    env.sunColor = linearLight(sun->color, sun->intensity);
    env.sunShadows = sun->shadows;
    env.shadowDistance = sun->shadowDistance;
  }
  if (ambient) {
    env.skyLight = linearLight(ambient->color, ambient->intensity);
    env.groundLight = linearLight(ambient->groundColor, ambient->intensity);
  }
  if (sky) {
    env.skyTop = sky->topColor;
    env.skyHorizon = sky->horizonColor;
    env.fogStart = glm::clamp(sky->fogStart, 0.0f, 0.99f);
  }
  return env;
}

void aimCamera(SceneEnvironment& env) {
  Camera& cam = *env.camera;
  env.nearClip = std::max(cam.nearClip, 0.001f);
  env.farClip = std::max(cam.farClip, env.nearClip * 1.01f);
  env.view = cam.viewMatrix();
  env.proj = cam.projectionMatrix(float(env.size.x) / float(env.size.y));
  env.viewProj = env.proj * env.view;
  env.frustum = Frustum::fromMatrix(env.viewProj);
  env.cameraPos = cam.transform().position();
  env.cameraForward = cam.transform().forward();
  // At 1080 pixels high and a 60 degree field of view this is about 935, so one unit at distance
  // 10 covers about 94 pixels. The clamp keeps the tangent finite and above zero.
  env.pixelsPerRadian =
      float(env.size.y) / (2.0f * std::tan(glm::radians(glm::clamp(cam.fieldOfView, 1.0f, 179.0f)) / 2));
}

}  // namespace bay
