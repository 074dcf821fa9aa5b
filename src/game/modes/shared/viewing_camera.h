// The camera the player sees through: the active, enabled one with the highest depth, as the
// renderer picks it. Finding it walks the whole scene (a city holds thousands of objects), so a
// HUD piece keeps the one it found and looks again only once that one stops drawing (cameras
// are not destroyed while their scene runs).
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace bay {

inline const Camera* findViewingCamera(const Scene& scene) {
  const Camera* camera = nullptr;
  for (const Camera* c : scene.findComponents<Camera>())
    if (c->isActiveAndEnabled() && (!camera || c->depth > camera->depth)) camera = c;
  return camera;
}

class ViewingCamera {
public:
  const Camera* get(const Scene& scene) {
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = findViewingCamera(scene);
    return camera_;
  }

private:
  const Camera* camera_ = nullptr;
};

}  // namespace bay
