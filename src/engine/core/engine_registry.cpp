#include "engine/core/engine_registry.h"

#include "platform/audio.h"

namespace bay {

void registerEngineTypes(Registry& registry) {
  registry.component<AudioSource>("AudioSource");
}

}  // namespace bay
