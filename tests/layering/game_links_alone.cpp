// Links the whole game library against the runtime and nothing else: a game file that needs a
// symbol only the engine defines fails this link, naming the symbol.
#include "game_registry.h"
#include "platform/registry.h"

int main() {
  bay::Registry registry;
  bay::registerGame(registry);
  return registry.componentNames().empty() ? 1 : 0;
}
