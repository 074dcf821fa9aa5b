// The game as a test runs it: the game's components registered, its publisher hooks bound and a
// new run session, as when the program starts. On the shipped content folder itself, unless a
// test writes scenes of its own into a temporary one. The session is new again, and the hooks
// are unbound, when the test ends, so nothing one test leaves reaches the next.
#pragma once

#include <gtest/gtest.h>

#include "state/run_session.h"
#include "support/fresh_session.h"
#include "support/test_world.h"

namespace bay::test {

struct GameSetup {
  bool ownScenes = false;  // a temporary content folder the test writes, instead of the shipped one
  bool withStore = true;   // a real settings store in the temporary data folder
  // With a store: the settings file's path, made ready in the data folder; settings.db there without.
  std::function<std::string(const TempDir& data)> settingsFile = {};
  Subsystems::Options parts = {};
};

class GameWorld : private FreshSession, public TestWorld {
public:
  explicit GameWorld(GameSetup setup = {});
  ~GameWorld();
};

// The fixture of the tests that run the game.
class ShippedGame : public ::testing::Test {
protected:
  explicit ShippedGame(GameSetup setup = {}) : world(std::move(setup)) {}
  GameWorld world;
};

}  // namespace bay::test
