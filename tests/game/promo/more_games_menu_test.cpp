// The more-games panel of the shipped menu through the real program, with the catalogue's
// address given on the command line and a server that this test starts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/data/stb_images.h"
#include "engine/files/data_files.h"
#include "game_registry.h"
#include "promo/more_game_controller.h"
#include "support/http_server.h"
#include "support/run_program.h"
#include "support/shipped_content.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened records a test failure, but the function still returns, with an
// empty string. Binary mode keeps the bytes as they are on disk.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds a single-colour opaque picture of 32 by 18 pixels, 576 pixels of four bytes each, and
// returns its encoded PNG bytes as a string so the server can send them.
std::string flatPng(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Picture pic;
  pic.width = 32;
  pic.height = 18;
  for (int i = 0; i < pic.width * pic.height; ++i) pic.rgba.insert(pic.rgba.end(), {r, g, b, 255});
  auto bytes = StbImages().encodePng(pic);
  return std::string(bytes.begin(), bytes.end());
}

TEST(MoreGamesMenu, ThePanelRotatesAndOpensStoresAndTheCommandLineGivesTheAddress) {
  HttpServer server;
  const fs::path data = sourceRoot() / "tests" / "data" / "more_games";
  std::string catalogue = readFile(data / "catalogue.xml");
  // Points the catalogue at this run's server. Each search starts again from the beginning, so the
  // loop ends only if the replacement doesn't contain the searched text; 17 is that text's length.
  for (std::size_t at; (at = catalogue.find("http://127.0.0.1/")) != std::string::npos;)
    catalogue.replace(at, 17, server.url("/"));
  server.serveBytes("/games.xml", catalogue);
  int shade = 0;
  // The green value tells the pictures apart: 40, 80, 120, 160 and 200. The .jpg name is served
  // PNG bytes too.
  for (const char* p : {"harbour_0.png", "harbour_1.jpg", "tow_0.png", "tow_2.png", "bus_0.png"})
    server.serveBytes(std::string("/pictures/") + p, flatPng(40, std::uint8_t(40 + 40 * shade++), 200));

  // The cache as a first start of the panel leaves it, made in-process.
  TempDir runData;
  {
    TestWorld world{registerGame, true, {.dataDir = runData.path()}};
    world.content.write("templates/more_games_panel.json", readShippedContent("templates/more_games_panel.json"));
    world.writeScene("panel", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"template": "more_games_panel", "name": "MoreGames"}]}]})");
    // The preset must be in place before the scene loads, since the controller is created by that
    // load.
    world.registry.addPreset("MoreGameController", "DownloadXMLURL", server.url("/games.xml"));
    ASSERT_TRUE(world.engine->loadScene("panel"));
    auto* c = world.scene().findComponent<MoreGames::MoreGameController>();
    ASSERT_TRUE(c);
    // Frames drive the download while the sleep gives the server time. The wait is bounded at 4000
    // rounds of at least 2 ms, so at least 8 seconds before giving up.
    for (int i = 0; i < 4000 && c->IsDownloading(); ++i) {
      world.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(c->IsDownloading());
    ASSERT_EQ(world.subsystems->files()->list("LatestGamesImages").size(), 5u);
    // The settings as they stand, WAL included, for the program to open.
    for (const char* f : {"settings.db", "settings.db-wal", "settings.db-shm"})
      if (fs::exists(world.data.file(f))) fs::copy_file(world.data.file(f), runData.file(f));
  }
  // The program starts on the copied data directory and gets the catalogue address from its flag,
  // not from the preset used above.
  ProgramRun o = runProgram({BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", runData.path(),
                             "--scene", "menu", "--more-games-url", server.url("/games.xml"), "--script",
                             (data / "menu_panel.txt").string()});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err.find("no catalogue address is set"), std::string::npos) << "the flag reaches the shipped scene";
}

}  // namespace
}  // namespace bay::test
