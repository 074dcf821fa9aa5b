// Quitting ends the program cleanly: the desktop loop stops after the frame in which the player
// confirmed the publisher's quit dialog, and the whole program returns 0 with its settings closed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/desktop_loop.h"
#include "engine/store/sqlite_store.h"
#include "publisher/ad_show.h"
#include "support/source_tree.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

TEST(Quit, TheDesktopLoopStopsAfterTheFrameThatConfirmsThePublishersDialog) {
  // A window without a display: SDL's offscreen driver gives a real GL context.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  TestWorld world{nullptr, false, Subsystems::Options{.sdlInput = true, .renderer = Renderer::Options{}, .ui = true}};
  world.writeScene("game", R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("game"));
  PublisherStandIn& publisher = world.engine->publisher();
  publisher.showDialogsIn(&world.scene());
  publisher.request("ADShowQuit", "");
  world.frames(1);
  ASSERT_TRUE(publisher.quitDialogShown());

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&e);  // the player presses Return in the window's first frame
  const std::uint64_t before = world.engine->time().frameCount();
  DesktopOptions options;
  options.width = 320, options.height = 180;
  options.screenshot = world.data.file("never.png");  // a stop after 120 frames, if the quit did not end it
  options.frames = 120;
  const int code = runDesktop(*world.engine, *world.subsystems->renderer(), options);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (code == 1 && !publisher.gameEnded()) GTEST_SKIP() << "no window here, not even SDL's offscreen one";
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(publisher.gameEnded());
  EXPECT_EQ(world.engine->time().frameCount() - before, 1u) << "the frame that answered was the last";
  EXPECT_FALSE(fs::exists(options.screenshot));
  EXPECT_TRUE(world.engine->audio().paused()) << "silent at once";
  EXPECT_TRUE(world.logged("the game ends: quit confirmed"));
}

TEST(Quit, TheProgramReturnsZeroWithItsSettingsClosed) {
  TempDir data, work;
  const std::string script = work.file("quit.scn");
  std::ofstream(script) << "store set-int control 2\n"
                           "ads quit yes\n"
                           "load menu\n"
                           "frames 2\n"
                           "tap Canvas/Main/Quit\n"
                           "seconds 1.1\n"
                           "tap Canvas/QuitConfirm/Card/Yes\n"
                           "frames 2\n"
                           "expect ended yes\n";
  std::vector<std::string> args = {"bayline",  "--content", shippedContent().string(), "--data-dir", data.path(),
                                   "--script", script};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(runApp(int(argv.size()), argv.data()), 0);
  AdShow::bind(nullptr);  // the program's stand-in went with it

  // Closed, not abandoned: SQLite folds the write-ahead log back and removes it on close.
  EXPECT_FALSE(fs::exists(data.file("settings.db-wal")));
  Log log;
  log.setEchoToStderr(false);
  auto store = SqliteStore::open(data.file("settings.db"), log);
  EXPECT_EQ(store->getInt("control", -1), 2);
  std::ifstream in(data.file("bayline.log"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("publisher: the game ends after this frame"), std::string::npos);
}

}  // namespace
}  // namespace bay::test
