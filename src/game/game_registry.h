// Registers every component type and static of the game, from one explicit list.
#pragma once

#include "platform/registry.h"

namespace bay {

void registerGame(Registry& registry);

}  // namespace bay
