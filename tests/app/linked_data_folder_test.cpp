// The real program on a data folder whose names are links to the player's other files: it
// starts, reads the more-games catalogue, saves for the run, and leaves every one of those files
// as it was (the pictures have no folder to go to, so they are not fetched).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/stb_images.h"
#include "support/http_server.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// Each file under `dir` with its bytes, sorted by name.
std::vector<std::pair<std::string, std::string>> filesIn(const std::string& dir) {
  std::vector<std::pair<std::string, std::string>> all;
  for (auto& e : fs::recursive_directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    all.emplace_back(fs::relative(e.path(), dir).string(), std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::sort(all.begin(), all.end());
  return all;
}

std::string picture() {
  Picture pic;
  pic.width = 8;
  pic.height = 8;
  pic.rgba.assign(8 * 8 * 4, 200);
  auto bytes = StbImages().encodePng(pic);
  return {bytes.begin(), bytes.end()};
}

TEST(LinkedDataFolder, ThePlayersFilesBehindLinksAreNeverWrittenOrDeleted) {
  TempDir data, photos, scratch;
  for (int i = 0; i < 55; ++i) photos.write("photo" + std::to_string(i) + ".jpg", "photo " + std::to_string(i));
  photos.write("notes.txt", "keep me");
  photos.write("save.db", "not the game's");
  fs::create_directory_symlink(photos.path(), data.file("LatestGamesImages"));
  fs::create_symlink(photos.file("notes.txt"), data.file("bayline.log"));
  fs::create_symlink(photos.file("save.db"), data.file("settings.db"));
  const auto before = filesIn(photos.path());

  HttpServer server;
  std::string games;
  for (int g = 0; g < 3; ++g) {
    const std::string path = "/p" + std::to_string(g) + ".png";
    server.serveBytes(path, picture());
    games += "<GameInfo><Identifier>game" + std::to_string(g) + "</Identifier><ImageURLs><URL>" + server.url(path) +
             "</URL></ImageURLs></GameInfo>";
  }
  server.serveBytes("/games.xml", "<?xml version=\"1.0\"?><MoreGameCollection><GameInfoCollection>" + games +
                                      "</GameInfoCollection></MoreGameCollection>");
  scratch.write("menu.scn", "load menu\nframes 3000\nstore set-int coins 5\nexpect store coins 5\n");

  ProgramRun run = runProgram({BAYLINE_BINARY, "--headless", "--script", scratch.file("menu.scn"), "--data-dir",
                               data.path(), "--locale", "", "--more-games-url", server.url("/games.xml")});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(server.requests("/games.xml"), 1) << "the panel woke and read its catalogue";
  EXPECT_EQ(filesIn(photos.path()), before);
  for (const char* name : {"LatestGamesImages", "bayline.log", "settings.db"}) {
    EXPECT_TRUE(fs::is_symlink(data.file(name))) << name;
    EXPECT_NE(run.err.find(name), std::string::npos) << "the link is named: " << name << "\n" << run.err;
  }
}

}  // namespace
}  // namespace bay::test
