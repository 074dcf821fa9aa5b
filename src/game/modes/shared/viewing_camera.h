// The camera the player sees through: the active, enabled one with the highest depth, as the
// renderer picks it.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace bay {

inline const Camera* viewingCamera(const Scene& scene) {
  const Camera* camera = nullptr;
  for (const Camera* c : scene.findComponents<Camera>())
    if (c->isActiveAndEnabled() && (!camera || c->depth > camera->depth)) camera = c;
  return camera;
}

}  // namespace bay
