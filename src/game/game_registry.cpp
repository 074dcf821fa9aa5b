#include "game_registry.h"

namespace bay {

void registerGame(Registry& /*registry*/) {
  // The game's components join this list as they are built.
}

}  // namespace bay
