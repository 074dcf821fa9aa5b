// Registers every component type and static of the game, from one explicit list, and binds the
// game's static facades to the running services.
#pragma once

#include "platform/publisher.h"
#include "platform/registry.h"

namespace bay {

void registerGame(Registry& registry);
// Called once the engine exists, before the first scene.
void startGame(Publisher& publisher);

}  // namespace bay
