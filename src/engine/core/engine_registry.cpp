/*
 * Adds two component types to the registry, which must happen before an Engine is built on it.
 */
#include "engine/core/engine_registry.h"

#include "engine/services/start_screen.h"
#include "platform/audio.h"

namespace bay {

void registerEngineTypes(Registry& registry) {
  registry.component<AudioSource>("AudioSource");
  registry.component<StartScreen>("StartScreen");
}

}  // namespace bay
