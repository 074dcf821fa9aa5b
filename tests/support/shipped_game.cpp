/*
 * Builds a test world holding the game's types, then starts the game on the engine's publisher,
 * which exists only once the base constructor is done.
 */
#include "support/shipped_game.h"

#include "game_registry.h"
#include "publisher/ad_show.h"
#include "support/source_tree.h"

namespace bay::test {

GameWorld::GameWorld(GameSetup setup)
    : TestWorld(Setup{.registerTypes = [](Registry& r) { registerGame(r); },
                      .withStore = setup.withStore,
                      .settingsFile = std::move(setup.settingsFile),
                      .contentDir = setup.ownScenes ? "" : shippedContent().string(),
                      .parts = std::move(setup.parts)}) {
  startGame(engine->publisher());
}

// Runs before the TestWorld base is torn down, so the engine still exists here.
GameWorld::~GameWorld() { AdShow::bind(nullptr); }

}  // namespace bay::test
