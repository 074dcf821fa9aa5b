// How a physics component finds the world of its scene.
#include "engine/components/physics_backend.h"

namespace bay {

PhysicsBackend* physicsBackendOf(const Component& component) {
  return dynamic_cast<PhysicsBackend*>(component.services().physics);
}

}  // namespace bay
