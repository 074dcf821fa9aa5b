// Registers the component types the engine itself provides (audio sources, and later cameras,
// renderers, colliders, bodies, widgets). Called before the game registers its own.
#pragma once

#include "platform/registry.h"

namespace bay {

void registerEngineTypes(Registry& registry);

}  // namespace bay
