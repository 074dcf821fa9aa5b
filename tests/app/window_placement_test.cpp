// The desktop window opens as the last run left it: size, place and fullscreen, remembered in
// the settings store and fitted to the displays there are now.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/window_placement.h"
#include "engine/render/png_writer.h"
#include "engine/store/sqlite_store.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

// Exercises window placement at three levels: fitToDisplays on made-up display rectangles,
// readWindowPlacement and writeWindowPlacement on a real settings database, and the whole program
// on a virtual screen. The second test keeps one store open and overwrites its keys step by step,
// so each stage starts from what the one before left. The last test runs the program repeatedly on
// one data folder, alternating windowed runs with scripted ones that check and edit the saved
// keys, so its calls must stay in this order.
TEST(WindowPlacement, FitsTheDisplaysThereAreNow) {
  // The two areas touch: the right one covers x from 1920 up to 3200, so a position such as (2000,
  // 100) lies on it and not on the primary.
  const DisplayArea primary{{0, 0}, {1920, 1040}}, right{{1920, 0}, {1280, 1024}};
  using P = std::optional<glm::ivec2>;
  struct Case {
    const char* what;
    glm::ivec2 size;
    P position;
    glm::ivec2 fittedSize;
    P fittedPosition;
  };
  // A position that can't be used comes back as nullopt, while one that only overhangs is pulled
  // in. For 800x600 at (1500, 900) the furthest corner that fits is 1920 - 800 = 1120 and 1040 -
  // 600 = 440. At (1900, 1020) only 20 pixels each way are left on the primary, and the place is
  // dropped instead.
  const Case cases[] = {
      {"fits as it is", {1280, 720}, glm::ivec2(100, 50), {1280, 720}, glm::ivec2(100, 50)},
      {"centred stays centred", {1280, 720}, std::nullopt, {1280, 720}, std::nullopt},
      {"on the second display", {800, 600}, glm::ivec2(2000, 100), {800, 600}, glm::ivec2(2000, 100)},
      {"larger than its display", {3000, 2000}, glm::ivec2(1950, 10), {1280, 1024}, glm::ivec2(1920, 0)},
      {"larger than the primary, centred", {5000, 4000}, std::nullopt, {1920, 1040}, std::nullopt},
      {"on a display that has gone", {800, 600}, glm::ivec2(4000, 300), {800, 600}, std::nullopt},
      {"above and left of every display", {800, 600}, glm::ivec2(-900, -700), {800, 600}, std::nullopt},
      {"its corner in the last strip of the display", {800, 600}, glm::ivec2(1900, 1020), {800, 600}, std::nullopt},
      {"hanging off the edge: moved in", {800, 600}, glm::ivec2(1500, 900), {800, 600}, glm::ivec2(1120, 440)},
      {"too small for the controls", {40, 30}, glm::ivec2(10, 10), kSmallestWindow, glm::ivec2(10, 10)},
  };
  for (const Case& c : cases) {
    WindowPlacement p;
    p.size = c.size;
    p.position = c.position;
    // Set in every case, to show that fitting the size and place leaves the flag alone.
    p.fullscreen = true;
    // The primary goes first in the list; a centred window has no position to pick a display by,
    // and the 5000x4000 case expects the primary's 1920x1040.
    const WindowPlacement fitted = fitToDisplays(p, {primary, right});
    EXPECT_EQ(fitted.size, c.fittedSize) << c.what;
    EXPECT_EQ(fitted.position, c.fittedPosition) << c.what;
    EXPECT_TRUE(fitted.fullscreen) << c.what;
  }
  // With no display known nothing is changed.
  WindowPlacement p;
  p.position = glm::ivec2(-5, -5);
  EXPECT_EQ(fitToDisplays(p, {}).position, p.position);
}

TEST(WindowPlacement, TheStoreKeepsItAndUnusableValuesGiveTheDefaults) {
  TempDir dir;
  Log log;
  log.setEchoToStderr(false);
  auto store = SqliteStore::open(dir.file("settings.db"), log);
  WindowPlacement fallback;
  fallback.size = {1280, 720};

  const WindowPlacement fresh = readWindowPlacement(*store, fallback);
  EXPECT_EQ(fresh.size, fallback.size);
  EXPECT_FALSE(fresh.position);
  EXPECT_FALSE(fresh.fullscreen);

  WindowPlacement left;
  left.size = {1600, 900};
  // The negative x must survive the round trip, so a missing position can't be told by its sign.
  left.position = glm::ivec2(-1200, 30);  // a display left of the primary
  left.fullscreen = true;
  writeWindowPlacement(*store, left);
  const WindowPlacement back = readWindowPlacement(*store, fallback);
  EXPECT_EQ(back.size, left.size);
  EXPECT_EQ(back.position, left.position);
  EXPECT_TRUE(back.fullscreen);

  left.position.reset();
  // The store still holds (-1200, 30) from the write before, so writing a placement without a
  // position has to clear it, not just skip it.
  writeWindowPlacement(*store, left);
  EXPECT_FALSE(readWindowPlacement(*store, fallback).position) << "a centred window forgets its old place";

  // Each pair has one unusable dimension: zero, negative or far too large. The read must then give
  // the fallback size.
  for (auto [w, h] : {std::pair{0, 720}, {-1280, 720}, {1280, 20000}}) {
    store->setInt("window_width", w);
    store->setInt("window_height", h);
    EXPECT_EQ(readWindowPlacement(*store, fallback).size, fallback.size) << w << "x" << h;
  }
  store->setString("window_width", "wide");
  EXPECT_EQ(readWindowPlacement(*store, fallback).size, fallback.size);
}

// The real program in a window under Xvfb (a 1024x768 display): what the last run left is how
// the next opens, as its screenshot's size shows.
TEST(WindowPlacement, TheNextRunOpensAsTheLastLeftIt) {
  if (runShell("command -v xvfb-run") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // Every run and every script below shares the data folder, which is how one launch sees what the
  // last one saved.
  TempDir data, out;
  // The picture is as large as the window, so its dimensions tell how the window opened. The -a
  // switch lets xvfb-run pick a free display number.
  auto run = [&](const std::string& args) {
    std::string said;
    const int code = runShell("xvfb-run -a -s '-screen 0 1024x768x24' " + std::string(BAYLINE_BINARY) + " --content " +
                                  shippedContent().string() + " --data-dir " + data.path() + " " + args +
                                  " --frames 3 --screenshot " + out.file("shot.png"),
                              &said);
    EXPECT_EQ(code, 0) << args << ": " << said;
    const Picture shot = readPng(out.file("shot.png"));
    return glm::ivec2(shot.width, shot.height);
  };
  // Reads and writes keys between windowed runs, as a player's earlier session would have.
  auto store = [&](const std::string& lines) {
    // The unnamed stream is destroyed at the end of the statement, so the script is flushed and
    // closed before the program reads it.
    std::ofstream(out.file("store.scn")) << lines;
    ProgramRun o = runProgram({BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path(),
                               "--script", out.file("store.scn")});
    EXPECT_EQ(o.code, 0) << lines << o.err;
    return o.out;
  };

  EXPECT_EQ(run("--size 640x360"), glm::ivec2(640, 360));
  EXPECT_EQ(run(""), glm::ivec2(640, 360)) << "the size of the last run";
  store("store set-int window_fullscreen 1\n");
  EXPECT_EQ(run(""), glm::ivec2(1024, 768)) << "fullscreen, on the whole display";
  // The fullscreen run must have left the windowed width at 640 instead of saving the display's
  // 1024. The script then sets up a window too large for the display and placed well to its left.
  store(
      "expect store window_fullscreen 1\nexpect store window_width 640\n"
      "store set-int window_fullscreen 0\nstore set-int window_width 3000\nstore set-int window_height 2000\n"
      "store set-int window_x -5000\nstore set-int window_y 10\n");
  const glm::ivec2 fitted = run("");
  EXPECT_LE(fitted.x, 1024);
  EXPECT_LE(fitted.y, 768);
  // The upper limits alone would also accept a tiny window.
  EXPECT_GE(fitted.x, 800) << "as large as the display allows";
  // Starting at -1 makes the bounds check below fail too if the output can't be parsed.
  int x = -1, y = -1;
  EXPECT_EQ(std::sscanf(store("print store window_x\nprint store window_y\n").c_str(), "window_x = %d\nwindow_y = %d",
                        &x, &y),
            2);
  // The run saved the place it really used over the -5000, and the whole window, not just its
  // corner, lies within 1024x768.
  EXPECT_TRUE(x >= 0 && x + fitted.x <= 1024 && y >= 0 && y + fitted.y <= 768) << "on the display: " << x << "," << y;
}

}  // namespace
}  // namespace bay::test
