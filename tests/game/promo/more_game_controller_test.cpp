// The more-games catalogue against a real HTTP server on 127.0.0.1: when it is downloaded, what
// is cached where, how the pictures rotate, which store links go on, and that nothing a download
// says can wipe a working cache or write outside the picture folder.
#include "promo/more_game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

#include "engine/data/stb_images.h"
#include "engine/files/data_files.h"
#include "engine/links/link_opener.h"
#include "engine/net/curl_web.h"
#include "game_registry.h"
#include "platform/store.h"
#include "promo/local_time_text.h"
#include "promo/picture_file_name.h"
#include "promo/simple_wiggle_animation.h"
#include "support/http_server.h"
#include "support/source_tree.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;
using MoreGames::MoreGameController;
using std::chrono::hours;

// One folder for the pictures of all controllers. A file is named IDENTIFIER-NUMBER_KEY.png, and
// the key at the end tells whose it is.
constexpr const char* kFolder = "LatestGamesImages";

std::string readData(const std::string& name) {
  std::ifstream in(sourceRoot() / "tests" / "data" / "more_games" / name, std::ios::binary);
  // A missing data file fails the test here by name, but the caller still gets an empty string and
  // goes on.
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search goes on behind the text just put in, so a replacement that contains the searched
  // text doesn't loop for ever.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// The sample pictures: each a flat colour, so the one on screen tells which it is.
struct SamplePicture {
  const char* path;
  std::uint8_t r, g, b;
  // Decides both the encoding and how closely the colour must match. The cache names its files
  // .png either way.
  bool jpeg;
};
// Tests pick these by index: 0 and 1 belong to harbour_run, 2 and 3 to tow_truck, 4 to night_bus.
// Index 3 is the picture of tow_truck's third entry, as its second is empty.
constexpr SamplePicture kPictures[] = {
    {"/pictures/harbour_0.png", 200, 40, 40, false}, {"/pictures/harbour_1.jpg", 40, 200, 40, true},
    {"/pictures/tow_0.png", 40, 40, 200, false},     {"/pictures/tow_2.png", 200, 200, 40, false},
    {"/pictures/bus_0.png", 200, 40, 200, false},
};

std::string encodePicture(const SamplePicture& p) {
  Picture pic;
  pic.width = 16;
  pic.height = 9;
  for (int i = 0; i < pic.width * pic.height; ++i) pic.rgba.insert(pic.rgba.end(), {p.r, p.g, p.b, 255});
  StbImages images;
  auto bytes = p.jpeg ? images.encodeJpeg(pic, 95) : images.encodePng(pic);
  return std::string(bytes.begin(), bytes.end());
}

// Runs the controllers in a small scene of their own. A test serves a catalogue, writes the panel
// and calls start() once for each visit to the menu. The store, the picture files and the server's
// counts carry over between visits, while the components are made anew by each scene load.
class MoreGames : public ::testing::Test {
protected:
  MoreGames() {
    for (const SamplePicture& p : kPictures) server.serveBytes(p.path, encodePicture(p));
    serveCatalogue("/games.xml", "catalogue.xml");
    // The one-second total is what turns the answer delayed by 3 seconds into a time-out without a
    // long wait.
    world.subsystems->web().setOptions({.connectTimeoutMs = 2000, .totalTimeoutMs = 1000, .maxRedirects = 3});
  }

  // A catalogue from tests/data with its pictures' addresses on this test's server.
  void serveCatalogue(const std::string& path, const std::string& file) {
    server.serveBytes(path, catalogueText(file));
  }
  // The data files name the server without a port, so their addresses are pointed at this
  // server's. The result is also the exact text expected in the store after a download.
  std::string catalogueText(const std::string& file) {
    return replaceAll(readData(file), "http://127.0.0.1/", server.url("/"));
  }

  // A catalogue of games, each an identifier and its pictures' paths on this test's server.
  std::string catalogueOf(const std::vector<std::pair<std::string, std::vector<std::string>>>& games) {
    std::string xml = "<MoreGameCollection><GameInfoCollection>";
    for (const auto& [id, pictures] : games) {
      xml += "<GameInfo><Identifier>" + id + "</Identifier><ImageURLs>";
      for (const std::string& p : pictures) xml += "<URL>" + server.url(p) + "</URL>";
      xml += "</ImageURLs></GameInfo>";
    }
    return xml + "</GameInfoCollection></MoreGameCollection>";
  }
  void setCheckDue(const std::string& key = "menu") {
    // 30 hours is well past the period, which the last-check test places between 23 and 25 hours.
    setLastCheck(formatLocalTime(WallClock::now() - hours(30)), key);
  }

  // The menu's panel as a scene: controllers with their keys and addresses.
  void writePanel(std::vector<std::pair<std::string, std::string>> controllers) {
    std::string objects;
    for (auto& [key, path] : controllers) {
      if (!objects.empty()) objects += ",";
      objects +=
          R"({"name": "Panel_)" + key + R"(", "components": [{"type": "MoreGameController", "DownloadXMLURL": ")" +
          server.url(path) + R"(", "SecondKey": ")" + key + R"(", "DestinationImage": "Panel_)" + key +
          R"(/Shot", "placeholder": "Panel_)" + key + R"(/Placeholder", "OpenLinkListeners": "Panel_)" + key +
          R"(/ApplicationOpen.OpenURL"}, {"type": "ApplicationOpen"}], "children": [{"name": "Shot", "components": [{"type": "RawImage"}]},
                 {"name": "Placeholder"}]})";
    }
    world.writeScene("panel", R"({"objects": [)" + objects + "]}");
  }

  // Loads the panel scene (a start of the menu) and runs frames until every download has ended.
  MoreGameController& start(const std::string& key = "menu") {
    EXPECT_TRUE(world.engine->loadScene("panel"));
    settle();
    return controller(key);
  }
  void settle() {
    // Gives up silently after 4000 rounds, at least 8 seconds, and leaves it to the test's checks
    // to fail. The first look comes before any frame, so it counts on loadScene having set the
    // downloads going.
    for (int i = 0; i < 4000; ++i) {
      bool busy = false;
      for (auto* c : world.scene().findComponents<MoreGameController>(true)) busy = busy || c->IsDownloading();
      // Both conditions are needed: between the catalogue and its pictures, or between two
      // pictures, a controller can be busy while no request runs.
      if (!busy && world.subsystems->web().running() == 0) break;
      world.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  MoreGameController& controller(const std::string& key = "menu") {
    Object* panel = world.scene().find("Panel_" + key);
    EXPECT_TRUE(panel);
    return *panel->getComponent<MoreGameController>();
  }

  Store& store() { return *world.store; }
  DataFiles& files() { return *world.subsystems->files(); }
  // The expected lists in the tests are in name order, not in the catalogue's, and are compared
  // element by element.
  std::vector<std::string> pictureFiles() { return files().list(kFolder); }
  // The colour of the picture on screen, or -1 while there is none.
  int shownRed(const std::string& key = "menu") {
    RawImage* shot = controller(key).DestinationImage;
    if (!shot || !shot->picture()) return -1;
    return shot->picture()->rgba[0];
  }
  // One pixel is enough as the pictures are flat. There must be a picture on screen; shownRed is
  // the one that copes with none.
  std::array<int, 3> shownColour(const std::string& key = "menu") {
    const auto& px = controller(key).DestinationImage->picture()->rgba;
    return {px[0], px[1], px[2]};
  }
  int catalogueRequests() { return server.requests("/games.xml"); }
  // Adds up the sample pictures' paths only. Requests for paths that a test makes up itself, such
  // as "/new/..." or "/many/...", aren't in it.
  int pictureRequests() {
    int n = 0;
    for (const SamplePicture& p : kPictures) n += server.requests(p.path);
    return n;
  }
  // Writes the entry that a controller reads when it wakes, so it takes effect at the next
  // start().
  void setLastCheck(const std::string& text, const std::string& key = "menu") {
    store().setString("KEY_LGS_LastCheck_" + key, text);
  }

  // Before the world, so that it is destroyed after it and no download outlives its server.
  HttpServer server;
  TestWorld world{registerGame, true};
};

void expectColour(std::array<int, 3> got, const SamplePicture& want, const std::string& where) {
  // PNG keeps a colour exactly. JPEG doesn't even at quality 95, so 12 steps are allowed, far less
  // than the 160 between the two levels the samples use.
  const int tolerance = want.jpeg ? 12 : 0;
  EXPECT_NEAR(got[0], want.r, tolerance) << where;
  EXPECT_NEAR(got[1], want.g, tolerance) << where;
  EXPECT_NEAR(got[2], want.b, tolerance) << where;
}

// --- Downloads and the cache ---------------------------------------------------------------------

TEST_F(MoreGames, AFirstStartDownloadsTheCatalogueAndEveryPictureAndShowsTheFirst) {
  writePanel({{"menu", "/games.xml"}});
  MoreGameController& c = start();
  EXPECT_EQ(catalogueRequests(), 1);
  for (const SamplePicture& p : kPictures) EXPECT_EQ(server.requests(p.path), 1) << p.path;

  // Numbered per game over the non-empty entries only: tow_truck's third entry is file 1.
  EXPECT_EQ(pictureFiles(),
            (std::vector<std::string>{"harbour_run-0_menu.png", "harbour_run-1_menu.png", "night_bus-0_menu.png",
                                      "tow_truck-0_menu.png", "tow_truck-1_menu.png"}));
  const std::string towSecond = encodePicture(kPictures[3]);
  // Index 3 is tow_truck's third entry, stored as file 1. The comparison also shows that the
  // downloaded bytes are kept and not encoded again.
  EXPECT_EQ(*files().read(kFolder, "tow_truck-1_menu.png"),
            std::vector<std::uint8_t>(towSecond.begin(), towSecond.end()))
      << "the bytes as downloaded";
  EXPECT_EQ(store().getString("KEY_LGS_XML_menu"), catalogueText("catalogue.xml"));
  // The default -9 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().getInt("KEY_LGS_GameIndex_menu", -9), 0);
  EXPECT_EQ(store().getInt("KEY_LGS_GamePictureIndex_menu", -9), 0);
  auto lastCheck = parseLocalTime(store().getString("KEY_LGS_LastCheck_menu"));
  ASSERT_TRUE(lastCheck) << store().getString("KEY_LGS_LastCheck_menu");
  // The text carries whole seconds and the downloads take some time, so a minute's slack is given.
  EXPECT_LT(std::chrono::abs(WallClock::now() - *lastCheck), std::chrono::minutes(1));
  EXPECT_FALSE(c.NeedToRecheck());

  expectColour(shownColour(), kPictures[0], "picture 0 of game 0");
  EXPECT_FALSE(world.scene().find("Panel_menu/Placeholder")) << "the placeholder goes once a picture shows";
  EXPECT_EQ(c.ImageDirectoryPath(), world.data.path() + "/" + kFolder);
}

TEST_F(MoreGames, ASecondStartWithinThePeriodMakesNoRequestAndShowsTheNextPicture) {
  writePanel({{"menu", "/games.xml"}});
  start();
  // Compared as a total, so a request for any path at all in the second visit would show.
  const int requests = server.totalRequests();
  start();
  EXPECT_EQ(server.totalRequests(), requests);
  // Each start moves the rotation on by one and stores it, so the second visit goes from picture 0
  // to picture 1 of the same game.
  expectColour(shownColour(), kPictures[1], "picture 1 of game 0, a JPEG");
  EXPECT_EQ(store().getInt("KEY_LGS_GamePictureIndex_menu"), 1);
}

TEST_F(MoreGames, TheRotationCountsEveryEntryAndWrapsToTheFirstPictureOfTheFirstGame) {
  writePanel({{"menu", "/games.xml"}});
  MoreGameController& c = start();
  struct Step {
    int game, picture;
    const SamplePicture& shown;
  };
  // tow_truck's empty second entry: rotation step 1 finds file 1 (its third entry's picture)
  // and step 2 finds no file, so that picture stays on screen.
  const Step steps[] = {{0, 1, kPictures[1]}, {1, 0, kPictures[2]}, {1, 1, kPictures[3]}, {1, 2, kPictures[3]},
                        {2, 0, kPictures[4]}, {0, 0, kPictures[0]}, {0, 1, kPictures[1]}};
  int n = 0;
  for (const Step& s : steps) {
    c.UI_EVENT_NextImage();
    const std::string where = "step " + std::to_string(++n);
    EXPECT_EQ(c.gameIndex(), s.game) << where;
    EXPECT_EQ(c.pictureIndex(), s.picture) << where;
    EXPECT_EQ(store().getInt("KEY_LGS_GameIndex_menu"), s.game) << where;
    EXPECT_EQ(store().getInt("KEY_LGS_GamePictureIndex_menu"), s.picture) << where;
    expectColour(shownColour(), s.shown, where);
  }
  EXPECT_EQ(pictureRequests(), 5) << "the rotation reads files only";
}

TEST_F(MoreGames, AMissingPictureForcesAFullDownloadWithinThePeriod) {
  writePanel({{"menu", "/games.xml"}});
  start();
  // The last check is recent, so only the missing file can cause the second download.
  ASSERT_TRUE(files().remove(kFolder, "night_bus-0_menu.png"));
  start();
  EXPECT_EQ(catalogueRequests(), 2);
  // Five from the first start and five more now: the cache is renewed as a whole.
  EXPECT_EQ(pictureRequests(), 10) << "every picture again, not only the missing one";
  EXPECT_EQ(pictureFiles().size(), 5u);
  expectColour(shownColour(), kPictures[0], "a new download starts at picture 0 of game 0");
}

TEST_F(MoreGames, APictureThatFailsIsLoggedAndTheNextStartDownloadsAgain) {
  // Replaces the good answer that the constructor set up for this one picture; the other four
  // still arrive.
  server.serveBytes("/pictures/bus_0.png", "gone", 404);
  writePanel({{"menu", "/games.xml"}});
  start();
  EXPECT_TRUE(world.logged("more games: can't fetch a picture: HTTP 404"));
  EXPECT_FALSE(files().exists(kFolder, "night_bus-0_menu.png"));
  start();
  // One absent file makes the cache incomplete, so the catalogue is asked for again although the
  // last check is recent.
  EXPECT_EQ(catalogueRequests(), 2);
}

TEST_F(MoreGames, TheLastCheckIsDueWhenItIsOldUnreadableMissingOrInTheFuture) {
  writePanel({{"menu", "/games.xml"}});
  start();
  struct Case {
    const char* what;
    std::function<void()> set;
    bool downloads;
  };
  auto at = [](WallClock::duration ago) { return formatLocalTime(WallClock::now() - ago); };
  // The cases at 23 and 25 hours close in on the period from both sides. The last one takes away
  // minus 3 hours, which gives a time 3 hours ahead; without its own rule such a time would hold
  // off the check until the clock caught up.
  const Case cases[] = {
      {"an hour ago", [&] { setLastCheck(at(hours(1))); }, false},
      {"23 hours ago", [&] { setLastCheck(at(hours(23))); }, false},
      {"25 hours ago", [&] { setLastCheck(at(hours(25))); }, true},
      {"absent", [&] { store().deleteKey("KEY_LGS_LastCheck_menu"); }, true},
      {"not a time", [&] { setLastCheck("soon"); }, true},
      {"a culture's own form", [&] { setLastCheck("5/1/2024 2:03:22 PM"); }, true},
      {"a clock set back", [&] { setLastCheck(at(-hours(3))); }, true},
  };
  for (const Case& c : cases) {
    // Each case sets the entry itself, because a download in the case before has written a new
    // time.
    c.set();
    const int before = catalogueRequests();
    start();
    EXPECT_EQ(catalogueRequests() - before, c.downloads ? 1 : 0) << c.what;
  }
}

TEST_F(MoreGames, ACatalogueThatFailsIsLoggedAndTheCacheStaysAsItWas) {
  writePanel({{"menu", "/games.xml"}});
  start();
  const std::string stored = store().getString("KEY_LGS_XML_menu");
  const std::vector<std::string> pictures = pictureFiles();
  struct Case {
    const char* what;
    HttpServer::Reply reply;
    const char* logged;
  };
  const Case cases[] = {
      {"a 404", {.status = 404, .body = "no such catalogue"}, "more games: can't fetch the catalogue: HTTP 404"},
      {"a time-out", {.body = "late", .delaySeconds = 3.0}, "more games: can't fetch the catalogue: timed out"},
      {"an answer over 1 MiB",
       {.body = std::string(MoreGameController::kCatalogueLimit + 1, ' ')},
       "is over the limit of 1048576 bytes"},
      {"an answer over 1 MiB of unannounced size",
       {.body = std::string(MoreGameController::kCatalogueLimit + 1, ' '), .chunked = true},
       "is over the limit of 1048576 bytes"},
      {"a malformed catalogue",
       {.body = readData("malformed.xml")},
       "does not read, keeping the old one: malformed XML"},
      {"another document", {.body = "<CarCollection/>"}, "does not read, keeping the old one"},
  };
  for (const Case& c : cases) {
    server.serve("/games.xml", c.reply);
    // Kept as text, so the check below can tell an untouched entry from one that was written
    // again.
    const std::string lastCheck = formatLocalTime(WallClock::now() - hours(30));
    setLastCheck(lastCheck);
    const int before = catalogueRequests();
    const int picturesBefore = pictureRequests();
    start();
    EXPECT_EQ(catalogueRequests() - before, 1) << c.what;
    EXPECT_TRUE(world.logged(c.logged)) << c.what;
    // Neither the catalogue nor its pictures may go before the new text has been received and
    // read; otherwise a server fault would cost the player a working panel.
    EXPECT_EQ(store().getString("KEY_LGS_XML_menu"), stored) << c.what;
    EXPECT_EQ(pictureFiles(), pictures) << c.what;
    EXPECT_EQ(pictureRequests(), picturesBefore) << c.what;
    // A failed try doesn't count as a check. If it did, the next start would wait out the period
    // instead of trying again.
    EXPECT_EQ(store().getString("KEY_LGS_LastCheck_menu"), lastCheck) << c.what << ": the check stays due";
    EXPECT_TRUE(controller().NeedToRecheck()) << c.what;
  }
  // And once the server mends, the next start downloads it again.
  serveCatalogue("/games.xml", "catalogue.xml");
  start();
  EXPECT_FALSE(controller().NeedToRecheck());
}

TEST_F(MoreGames, AStoredCatalogueThatDoesNotReadIsDownloadedAtOnce) {
  writePanel({{"menu", "/games.xml"}});
  MoreGameController& c = start();
  c.UI_EVENT_Reset();
  EXPECT_FALSE(c.LatestGameCollection);
  // The default "absent" shows that the reset leaves the key in place with an empty text. An empty
  // text doesn't parse, which is what the next start runs into.
  EXPECT_EQ(store().getString("KEY_LGS_XML_menu", "absent"), "");
  start();
  EXPECT_EQ(catalogueRequests(), 2);
  EXPECT_TRUE(world.logged("more games: the stored catalogue does not read"));
  EXPECT_EQ(store().getString("KEY_LGS_XML_menu"), catalogueText("catalogue.xml"));
}

TEST_F(MoreGames, AnEmptyGameListShowsNothingAndOpensNothing) {
  serveCatalogue("/games.xml", "empty_list.xml");
  writePanel({{"menu", "/games.xml"}});
  MoreGameController& c = start();
  // An empty list is a catalogue that was read and holds no games, not the same as a null
  // collection, which stands for none at all.
  ASSERT_TRUE(c.LatestGameCollection && c.LatestGameCollection->GameInfoCollection);
  EXPECT_TRUE(c.LatestGameCollection->GameInfoCollection->empty());
  EXPECT_EQ(pictureRequests(), 0);
  EXPECT_EQ(shownRed(), -1);
  EXPECT_TRUE(world.scene().find("Panel_menu/Placeholder")) << "the placeholder stays";
  EXPECT_EQ(c.CurrentGameInfo(), nullptr);
  // Both buttons must cope with a list that has no current game.
  c.UI_EVENT_NextImage();
  c.UI_EVENT_OpenCurrentGameURL();
  EXPECT_TRUE(world.subsystems->links().opened().empty());
  start();
  EXPECT_EQ(catalogueRequests(), 1) << "an empty list is a complete cache";
}

TEST_F(MoreGames, TheStoreButtonHandsOnOnlyTheAndroidEntrysWebOrStoreLink) {
  writePanel({{"menu", "/games.xml"}});
  MoreGameController& c = start();
  struct Case {
    int nextTaps;  // from where the last case left the rotation
    const char* opened;
  };
  // The taps add up. From picture 0 of game 0, two taps lead past harbour_run's second picture to
  // tow_truck, and three more past its remaining two entries to night_bus.
  const Case cases[] = {
      {0, "market://details?id=com.torvane.harbourrun"},  // the second entry, after "iOS"
      {2, "https://play.example.com/store/apps/details?id=com.torvane.towtruck"},
      {3, nullptr},  // night_bus has only "android"
  };
  for (const Case& k : cases) {
    for (int i = 0; i < k.nextTaps; ++i) c.UI_EVENT_NextImage();
    // Only the count is kept, as the list itself grows with the links opened.
    const auto before = world.subsystems->links().opened().size();
    c.UI_EVENT_OpenCurrentGameURL();
    const auto& opened = world.subsystems->links().opened();
    if (k.opened) {
      ASSERT_EQ(opened.size(), before + 1) << k.opened;
      EXPECT_EQ(opened.back(), k.opened);
    } else {
      EXPECT_EQ(opened.size(), before) << "no Android entry";
    }
  }
}

TEST_F(MoreGames, FiftyOfAControllersFilesEmptyEveryControllersPicturesAndEachDownloadsAgain) {
  serveCatalogue("/other.xml", "catalogue.xml");
  writePanel({{"menu", "/games.xml"}, {"garage", "/other.xml"}});
  start();
  // Two controllers with the same catalogue keep five files each, since the key is part of the
  // name.
  EXPECT_EQ(pictureFiles().size(), 10u);
  ASSERT_TRUE(files().makeFolder(kFolder));
  // Files that are no controller's neither count nor go, however many there are.
  for (int i = 0; i < 60; ++i)
    files().write(kFolder, "holiday_" + std::to_string(i) + (i % 2 ? ".jpg" : ".png"), "photo");
  start();
  EXPECT_EQ(catalogueRequests(), 1);
  EXPECT_EQ(pictureFiles().size(), 70u);

  auto fillMenuTo = [&](std::size_t own) {  // beside 60 holiday photos and 5 of garage's pictures
    // Writes until the folder holds 65 files and the wanted number of the menu's own. The ending
    // "_menu.png" is what makes a file count as the menu's. For 50 that is 115 files, 45 of them
    // left over.
    for (int i = 0; pictureFiles().size() < 65 + own; ++i)
      files().write(kFolder, "left_over_" + std::to_string(i) + "-0_menu.png", "x");
  };
  fillMenuTo(50);  // 5 of the catalogue, 45 left over
  start();
  EXPECT_EQ(catalogueRequests(), 2);
  // Garage had only five files and a recent check. It downloads again because the emptying took
  // its pictures too and left its cache incomplete.
  EXPECT_EQ(server.requests("/other.xml"), 2);
  std::size_t holidays = 0, leftOver = 0;
  for (const std::string& name : pictureFiles()) {
    holidays += name.starts_with("holiday_");
    leftOver += name.starts_with("left_over");
  }
  EXPECT_EQ(holidays, 60u) << "files of others stay";
  EXPECT_EQ(leftOver, 0u);
  EXPECT_EQ(pictureFiles().size(), 70u) << "the two catalogues' pictures, fresh";

  // 49 do not.
  fillMenuTo(49);
  start();
  EXPECT_EQ(catalogueRequests(), 2);
  // 60 photos, garage's 5 and the menu's 49: nothing was removed, so 50 is the exact turning
  // point.
  EXPECT_EQ(pictureFiles().size(), 114u);
}

TEST_F(MoreGames, ADownloadReplacesOnlyThisControllersPictures) {
  serveCatalogue("/other.xml", "catalogue.xml");
  // One key begins with the other, so a loose comparison of names could take one controller's
  // files for the other's. An underscore inside a key is written as %5F, which leaves the last "_"
  // in a file name to mark where the key starts.
  writePanel({{"menu", "/games.xml"}, {"menu_2", "/other.xml"}});
  start();
  setLastCheck(formatLocalTime(WallClock::now() - hours(30)), "menu_2");
  // These bytes are no picture, and the rotation deletes such a file when it opens it. The second
  // start moves on to picture 1, so this one isn't opened.
  files().write(kFolder, "harbour_run-0_menu.png", "kept");  // marks this controller's file
  start();
  EXPECT_EQ(catalogueRequests(), 1);
  EXPECT_EQ(server.requests("/other.xml"), 2);
  EXPECT_EQ(*files().read(kFolder, "harbour_run-0_menu.png"), std::vector<std::uint8_t>({'k', 'e', 'p', 't'}))
      << "\"menu_2\" ends in \"2\", not in \"menu\": its download leaves \"menu\"'s pictures";
}

// --- A catalogue replaced ------------------------------------------------------------------------

TEST_F(MoreGames, ANewCatalogueWhosePicturesAllFailKeepsTheOldCatalogueAndItsPictures) {
  writePanel({{"menu", "/games.xml"}});
  start();
  const std::string stored = store().getString("KEY_LGS_XML_menu");
  const std::vector<std::string> pictures = pictureFiles();
  const auto harbour = files().read(kFolder, "harbour_run-0_menu.png");
  server.serveBytes("/new/html.png", "<html><body>Moved</body></html>");
  server.serveBytes("/new/gone.png", "gone", 404);
  // 40 bytes hold the PNG signature and the 33 bytes up to the end of the header chunk, but no
  // complete pixel data. The picture is therefore recognised as a PNG and fails only when it is
  // decoded.
  server.serveBytes("/new/cut.png", encodePicture(kPictures[0]).substr(0, 40));
  server.serveBytes("/games.xml",
                    catalogueOf({{"harbour_run", {"/new/html.png"}}, {"ferry", {"/new/gone.png", "/new/cut.png"}}}));
  setCheckDue();
  start();
  EXPECT_EQ(catalogueRequests(), 2);
  EXPECT_TRUE(world.logged("more games: can't fetch a picture: HTTP 404"));
  EXPECT_TRUE(world.logged("is no picture we can show (not a PNG or JPEG picture); not kept"));
  EXPECT_TRUE(world.logged("is no picture we can show (damaged or cut-short PNG"));
  EXPECT_TRUE(world.logged("more games: none of the 3 pictures of the catalogue from"));
  EXPECT_EQ(pictureFiles(), pictures);
  EXPECT_EQ(files().read(kFolder, "harbour_run-0_menu.png"), harbour) << "not overwritten by the page";
  // The old text stays along with the old pictures, since a catalogue and files that don't match
  // would count as an incomplete cache.
  EXPECT_EQ(store().getString("KEY_LGS_XML_menu"), stored);
  EXPECT_TRUE(controller().NeedToRecheck()) << "the check stays due";
}

TEST_F(MoreGames, OnlyPicturesThatDecodeAreKeptAndTheOldOnesGoOnceTheNewAreIn) {
  writePanel({{"menu", "/games.xml"}});
  start();
  server.serveBytes("/new/html.png", "<html><body>Moved</body></html>");
  server.serveBytes("/games.xml",
                    catalogueOf({{"ferry", {"/pictures/tow_0.png", "/new/html.png", "/pictures/bus_0.png"}}}));
  setCheckDue();
  start();
  // A picture that fails keeps its number, so the third entry is file 2 and there is no file 1. An
  // empty entry, by contrast, takes no number.
  EXPECT_EQ(pictureFiles(), (std::vector<std::string>{"ferry-0_menu.png", "ferry-2_menu.png"}))
      << "the new pictures that decode, and none of the old catalogue's";
  expectColour(shownColour(), kPictures[2], "picture 0 of the new catalogue");
  // The one that was no picture is missing, so the next wake fetches the catalogue again.
  start();
  EXPECT_EQ(catalogueRequests(), 3);
}

TEST_F(MoreGames, ACatalogueBiggerThanTheRoomIsCachedUpToItOnceAndNotFetchedAgainEachWake) {
  std::vector<std::pair<std::string, std::vector<std::string>>> games;
  for (int g = 0; g < 12; ++g) {
    games.push_back({"game_" + std::to_string(g), {}});
    for (int p = 0; p < 5; ++p) {
      const std::string path = "/many/" + std::to_string(g) + "_" + std::to_string(p) + ".png";
      server.serveBytes(path, encodePicture(kPictures[std::size_t(p)]));
      games.back().second.push_back(path);
    }
  }
  server.serveBytes("/games.xml", catalogueOf(games));
  writePanel({{"menu", "/games.xml"}});
  // The first visit downloads and the next three must be content with the 49 files. If the 11
  // pictures left out counted as missing, each of these visits would fetch everything again.
  for (int visit = 0; visit < 4; ++visit) start();
  EXPECT_EQ(catalogueRequests(), 1);
  // The room is one less than the 50 files that make a controller empty the folder, so a full
  // cache doesn't set off its own removal.
  EXPECT_EQ(server.totalRequests(), 1 + MoreGameController::kPictureRoom) << "60 pictures, 49 cached";
  EXPECT_EQ(pictureFiles().size(), std::size_t(MoreGameController::kPictureRoom));
  // Counted from 0 in catalogue order, picture 3 of game 9 is number 9 x 5 + 3 = 48, the 49th and
  // last that fits.
  EXPECT_TRUE(files().exists(kFolder, "game_9-3_menu.png"));
  EXPECT_FALSE(files().exists(kFolder, "game_9-4_menu.png")) << "the 50th picture is past the room";
  // Four visits show pictures 0, 1, 2 and 3 of the first game.
  EXPECT_EQ(controller().pictureIndex(), 3) << "the rotation goes on";
}

TEST_F(MoreGames, IdentifiersTooLongForAFileNameAreHashedAndTwinsKeepTheFirst) {
  // "-0_menu.png" is 11 bytes and a file is written as ".writing-NAME": 235 bytes fit.
  const std::string longest(235, 'a'), tooLong(236, 'a'), tooLongToo(400, 'b');
  server.serveBytes("/games.xml", catalogueOf({{longest, {"/pictures/harbour_0.png"}},
                                               {tooLong, {"/pictures/tow_0.png"}},
                                               {tooLongToo, {"/pictures/tow_2.png"}},
                                               {"twin", {"/pictures/bus_0.png"}},
                                               {"twin", {"/pictures/harbour_1.jpg"}}}));
  writePanel({{"menu", "/games.xml"}});
  MoreGameController& c = start();
  const std::vector<std::string> names = pictureFiles();
  // Five entries but four files, because the second twin is dropped before anything is written for
  // it.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(std::count(names.begin(), names.end(), longest + "-0_menu.png"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "twin-0_menu.png"), 1);
  int hashed = 0;
  for (const std::string& name : names)
    if (name.starts_with("~")) {
      ++hashed;
      // A "~", 16 characters of hash and the 11 bytes of the usual ending: 28 in all, however long
      // the identifier was.
      EXPECT_EQ(name.size(), 1 + 16 + 11u) << name;
    }
  EXPECT_EQ(hashed, 2) << "one name for each long identifier";
  const std::string firstTwin = encodePicture(kPictures[4]);
  EXPECT_EQ(*files().read(kFolder, "twin-0_menu.png"), std::vector<std::uint8_t>(firstTwin.begin(), firstTwin.end()))
      << "the first twin's picture";
  EXPECT_TRUE(world.logged("more games: the catalogue lists \"twin\" twice; the first is kept"));
  ASSERT_TRUE(c.LatestGameCollection && c.LatestGameCollection->GameInfoCollection);
  EXPECT_EQ(c.LatestGameCollection->GameInfoCollection->size(), 4u);
  start();
  EXPECT_EQ(catalogueRequests(), 1) << "every name can be written, so the cache is complete";
}

TEST_F(MoreGames, ACachedPictureThatDoesNotDecodeIsDeletedAndFetchedAgain) {
  writePanel({{"menu", "/games.xml"}});
  start();
  // The file is there, so the cache looks complete and the next start makes no download. The
  // damage comes out only when the rotation opens the file, which is at the second start, for
  // picture 1.
  files().write(kFolder, "harbour_run-1_menu.png", "<html>a page kept by an older cache</html>");
  start();  // the rotation reaches it
  EXPECT_TRUE(world.logged("harbour_run-1_menu.png does not decode: not a PNG or JPEG picture; deleted"));
  EXPECT_FALSE(files().exists(kFolder, "harbour_run-1_menu.png"));
  // The deletion has made the cache incomplete, so it is this third start that fetches the
  // catalogue for the second time.
  start();
  EXPECT_EQ(catalogueRequests(), 2);
  EXPECT_TRUE(files().exists(kFolder, "harbour_run-1_menu.png"));
}

// --- Names from downloads ------------------------------------------------------------------------

TEST_F(MoreGames, HostileNamesWriteOnlyInsideThePictureFolderAndBadLinksAreRefused) {
  serveCatalogue("/games.xml", "hostile_names.xml");
  // The second key holds a path and an underscore, so the part of the file name after the last "_"
  // is tested too. The object is still called "Panel_menu", which is how start() finds it.
  world.writeScene("panel",
                   replaceAll(R"({"objects": [{"name": "Panel_menu", "components": [{"type": "MoreGameController",
      "DownloadXMLURL": "{address}", "SecondKey": "../key_1", "DestinationImage": "Panel_menu/Shot",
      "OpenLinkListeners": "Panel_menu/ApplicationOpen.OpenURL"}, {"type": "ApplicationOpen"}],
      "children": [{"name": "Shot", "components": [{"type": "RawImage"}]}]}]})",
                              "{address}", server.url("/games.xml")));
  MoreGameController& c = start();
  // Slashes, backslashes, colons and percent signs are encoded and dots are not. The identifiers
  // "a/b" and "a%2Fb" end up as two files, "a%2Fb" and "a%252Fb".
  EXPECT_EQ(pictureFiles(), (std::vector<std::string>{
                                "%2Fabsolute%2Fpath-0_..%2Fkey%5F1.png",
                                "..%2F..%2Fescaped-0_..%2Fkey%5F1.png",
                                "..-0_..%2Fkey%5F1.png",
                                "C%3A%5Cwindows%5Cback-0_..%2Fkey%5F1.png",
                                "a%252Fb-0_..%2Fkey%5F1.png",
                                "a%2Fb-0_..%2Fkey%5F1.png",
                            }));
  // Nothing else anywhere under the data folder but the settings.
  for (const auto& e : fs::recursive_directory_iterator(world.data.path()))
    if (e.is_regular_file() && e.path().parent_path().filename() != kFolder) {
      EXPECT_EQ(e.path().filename().string().rfind("settings.db", 0), 0u) << e.path();
    }
  EXPECT_FALSE(fs::exists(fs::path(world.data.path()) / "escaped-0_..%2Fkey%5F1.png"));

  // The file: and javascript: store links of the first two games never reach the opener.
  c.UI_EVENT_OpenCurrentGameURL();
  EXPECT_TRUE(world.logged("more games: refused the store link \"file:///etc/passwd\""));
  // The first game has a single picture, so one tap is enough to reach the second.
  c.UI_EVENT_NextImage();
  c.UI_EVENT_OpenCurrentGameURL();
  EXPECT_TRUE(world.logged("more games: refused the store link \"javascript:alert(1)\""));
  EXPECT_TRUE(world.subsystems->links().opened().empty());
  // And the wake after finds the same names: the cache is complete.
  start();
  EXPECT_EQ(catalogueRequests(), 1);
}

TEST(CacheFileName, EncodesEveryByteOutsideThePlainSetOneToOne) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"harbour_run-2.v1", "harbour_run-2.v1"},
      {"../x", "..%2Fx"},
      {"a\\b", "a%5Cb"},
      {"C:", "C%3A"},
      {std::string("nul\0x", 5), "nul%00x"},
      {"a b%", "a%20b%25"},
      {"\xE6\xB8\xB8", "%E6%B8%B8"},
      {"", ""},
  };
  std::set<std::string> outs;
  for (const Case& c : cases) {
    EXPECT_EQ(encodeFileName(c.in), c.out) << c.in;
    // Collects the results so that the count below shows them all different: no two inputs share a
    // file name.
    outs.insert(encodeFileName(c.in));
  }
  EXPECT_EQ(outs.size(), std::size(cases));
  EXPECT_NE(encodeFileName("a/b"), encodeFileName("a%2Fb"));
}

// --- The last-check time -------------------------------------------------------------------------

TEST(LocalTimeText, ReadsBackWhatItWritesAndNothingElse) {
  // Cut to whole seconds, as the text has no fractions and the time couldn't be read back equal
  // otherwise.
  const auto now = std::chrono::time_point_cast<std::chrono::seconds>(WallClock::now());
  const std::string text = formatLocalTime(now);
  // Ten characters of date, the "T", eight of time and six of offset, as in "+02:00".
  ASSERT_EQ(text.size(), 25u) << text;
  EXPECT_EQ(parseLocalTime(text), now) << text;

  struct Case {
    const char* text;
    std::optional<long long> epoch;
  };
  // The first three are one moment: 14:03:22 at +02:00 and 07:33:22 at -04:30 are both 12:03:22
  // UTC. February 29 exists in 2024 but not in 2023. A blank in place of the "T", a missing offset
  // and an offset without its colon are all refused.
  const Case cases[] = {
      {"2024-05-01T14:03:22+02:00", 1714565002}, {"2024-05-01T12:03:22Z", 1714565002},
      {"2024-05-01T07:33:22-04:30", 1714565002}, {"2024-02-29T00:00:00Z", 1709164800},
      {"2023-02-29T00:00:00Z", std::nullopt},    {"2024-13-01T00:00:00Z", std::nullopt},
      {"2024-05-01T24:00:00Z", std::nullopt},    {"2024-05-01 14:03:22+02:00", std::nullopt},
      {"2024-05-01T14:03:22", std::nullopt},     {"2024-05-01T14:03:22+0200", std::nullopt},
      {"5/1/2024 2:03:22 PM", std::nullopt},     {"", std::nullopt},
  };
  for (const Case& c : cases) {
    auto t = parseLocalTime(c.text);
    // An ASSERT, because the epoch is read below whenever the time parsed, and it must then hold a
    // value.
    ASSERT_EQ(t.has_value(), c.epoch.has_value()) << c.text;
    if (t) {
      EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(t->time_since_epoch()).count(), *c.epoch) << c.text;
    }
  }
}

// --- The badge ------------------------------------------------------------------------------------

TEST(SimpleWiggleAnimation, JumpsWithinItsRadiusOfTheParentEveryWait) {
  TestWorld world{registerGame};
  // The parent stands away from the origin on purpose. A badge placed around the world's origin
  // instead of its parent would have a local position at least 5.6 long, well over the radius of
  // 3.
  world.writeScene("s", R"({"objects": [{"name": "Anchor", "position": [5, 5, 5], "children": [
      {"name": "Badge", "components": [{"type": "SimpleWiggleAnimation", "wiggleAmount": 3, "wait": 0.5}]}]}]})");
  ASSERT_TRUE(world.engine->loadScene("s"));
  Transform& badge = world.scene().find("Anchor/Badge")->transform();
  // The first frame gets the animation going, so the position read next is the one that must hold
  // until the first jump.
  world.frames(1, 0.1f);
  std::set<std::array<float, 3>> seen;
  Vec3 last = badge.localPosition();
  for (int jump = 0; jump < 40; ++jump) {
    // The wait is 0.5 s and a frame 0.1 s: four frames must leave the badge exactly where it was,
    // and the fifth brings the jump.
    world.frames(4, 0.1f);  // 0.4 s: not yet
    EXPECT_EQ(badge.localPosition(), last) << jump;
    world.frames(1, 0.1f);
    last = badge.localPosition();
    // The small addition allows for rounding in the length of a jump that goes the full radius.
    EXPECT_LE(glm::length(last), 3.0f + 1e-4f) << jump;
    seen.insert({last.x, last.y, last.z});
  }
  // Fewer than the 40 jumps are asked for, so a few places may repeat, but a badge that goes back
  // and forth between some fixed points fails.
  EXPECT_GT(seen.size(), 35u) << "a new place each time";
}

}  // namespace
}  // namespace bay::test
