// The promotion pop-up against a real HTTP server: when it shows, what it caches and where,
// what its buttons store and open, and what a bad record, picture or link does.
#include "promo/cross_promotion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "engine/data/nlohmann_json.h"
#include "engine/links/link_opener.h"
#include "engine/net/curl_web.h"
#include "game_registry.h"
#include "language/language_manager.h"
#include "platform/image.h"
#include "platform/json.h"
#include "platform/store.h"
#include "promo/picture_file_name.h"
#include "promo/promotion_record.h"
#include "support/http_server.h"
#include "support/shipped_content.h"
#include "support/source_tree.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string and no failure here, so a caller that needs
// the bytes checks their size or content itself.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
fs::path sample(const std::string& name) { return fs::path(BAYLINE_TEST_DATA) / "promo" / name; }

// The sample record with `@SERVER@` pointing at the test's server, and one key replaced.
std::string record(const HttpServer& server, const std::string& key = "", const std::string& json = "") {
  std::string text = readFile(sample("record.json"));
  const std::string mark = "@SERVER@";
  // Replaces the first mark only. A sample without the mark makes find return npos, and replace
  // then throws std::out_of_range.
  text.replace(text.find(mark), mark.size(), server.url(""));
  if (!key.empty()) {
    // The search wants the sample's exact spelling, one space after the colon. The 4 added to the
    // key's length steps over two quotes, the colon and that space: for "id" the value starts 6
    // characters on. The value ends at the first comma or line end, so a value with a comma inside
    // would be cut there. The new value goes in as it stands, so a string must bring its own
    // quotes.
    auto at = text.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key;
    auto from = at + key.size() + 4, to = text.find_first_of(",\n", from);
    text.replace(from, to - from, json);
  }
  return text;
}

// `s` as a JSON string, its backslashes, quotes and control bytes escaped.
std::string jsonString(const std::string& s) {
  std::string out = "\"";
  // Taken as unsigned, so the bytes of UTF-8 text, 0x80 and up, don't count as below 0x20 and pass
  // through unchanged.
  for (unsigned char c : s) {
    if (c == '\\' || c == '"')
      out += '\\', out += char(c);
    else if (c < 0x20) {
      char u[8];
      std::snprintf(u, sizeof u, "\\u%04X", c);
      out += u;
    } else
      out += char(c);
  }
  return out + "\"";
}

constexpr const char* kRecordPath = "/promo/record.json";
constexpr const char* kPicturePath = "/promo/harbour_bus.png";
// The id in the sample record, and so the store key of the player's answer: 1 after the store
// button, 2 after the close button, and no key until one of them is pressed.
constexpr const char* kGameId = "com.torvane.harbourbus";
constexpr const char* kFolder = "Torvane Games";

// Each test gets its own server, world and data folder content through this fixture, then drives
// the pop-up by loading the menu scene again and again. Request counts, the store and the cached
// files last from one load() to the next within a test, so the counts that tests expect are
// running totals.
class PromotionPopUp : public ::testing::Test {
protected:
  PromotionPopUp() {
    // The flag is static and outlives a test, so it is set here and again in the destructor. Left
    // false by an earlier test, it would make the first load show the pop-up instead of only
    // caching the picture.
    CrossPromotion::isFirstOpen = true;  // a new run of the program
    world.content.write("templates/menu/cross_promotion.json",
                        readShippedContent("templates/menu/cross_promotion.json"));
    // The scene hangs the shipped template under "Canvas", which is where the paths
    // "Canvas/CrossPromotion/Panel/..." used below come from.
    world.writeScene("menu", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"template": "menu/cross_promotion"}]}]})");
    // Pointed at the server as --promo-url points the program.
    world.registry.addPreset("CrossPromotion", "jsonRawURL", server.url(kRecordPath));
    // The default answers. A test that wants others serves the same path again before it calls
    // load().
    server.serveBytes(kRecordPath, record(server));
    server.serveFile(kPicturePath, sample("promo_a.png"));
  }
  ~PromotionPopUp() override { CrossPromotion::isFirstOpen = true; }

  // One start of the menu, run until its downloads have answered and the routines have seen them.
  void load() {
    // A failed ASSERT in this helper ends load() only, not the test that called it.
    ASSERT_TRUE(world.engine->loadScene("menu"));
    // One frame before the loop lets the new scene begin its request. Otherwise running() could
    // still be 0 and the loop would end before anything was asked for.
    world.frames(1);
    // Up to 5000 rounds of at least 1 ms, so a stuck download fails the check below after some
    // seconds instead of hanging the run. The frames inside matter: the picture's address is in
    // the record, so its request can start only once a routine has read the first answer.
    for (int i = 0; i < 5000 && world.subsystems->web().running() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.frames(1);
    }
    ASSERT_EQ(world.subsystems->web().running(), 0u);
    world.frames(1);
    // Looked up after each load, because the component belongs to the scene just loaded. A pointer
    // taken before a load must not be used after it.
    promo = world.scene().findComponent<CrossPromotion>();
    ASSERT_TRUE(promo);
  }
  // What a tap on the button calls, as its scene data names it.
  void click(const char* button) {
    const Button* b = world.scene().findPath(button)->getComponent<Button>();
    b->onClick.invoke(*b);
  }
  // Reads the panel's own active flag. The object with the CrossPromotion component is its parent
  // and stays active while the panel is hidden.
  bool shown() { return world.scene().findPath("Canvas/CrossPromotion/Panel")->activeSelf(); }
  RawImage& picture() {
    return *world.scene().findPath("Canvas/CrossPromotion/Panel/Card/Picture")->getComponent<RawImage>();
  }
  std::string label() {
    return world.scene().findPath("Canvas/CrossPromotion/Panel/Card/Store/Label")->getComponent<Text>()->text;
  }
  fs::path cacheFolder() { return fs::path(world.data.path()) / kFolder; }
  // Uses the class's own naming, so it follows any change of the encoding. The first test pins the
  // result for one name to a literal.
  fs::path cached(const std::string& name) { return cacheFolder() / CrossPromotion::pictureFileName(name); }
  const std::vector<std::string>& opened() { return world.subsystems->links().opened(); }

  // Declared before the world, so it is destroyed after it: the world and its downloads are gone
  // before the server stops.
  HttpServer server;
  TestWorld world{[](Registry& r) { registerGame(r); }, true};
  CrossPromotion* promo = nullptr;
};

// Two loads make up the normal life of a promotion: the first fetches the record and picture,
// writes the file and clears isFirstOpen, and the second reads the record again but takes the
// picture from the file. That is why the picture's count stays at 1 while the record's goes to 2.
TEST_F(PromotionPopUp, TheFirstLoadOfARunCachesThePictureAndShowsNothingALaterLoadShowsIt) {
  load();
  EXPECT_FALSE(shown());
  EXPECT_FALSE(CrossPromotion::isFirstOpen);
  EXPECT_EQ(server.requests(kPicturePath), 1);
  EXPECT_TRUE(world.logged("first download image"));
  ASSERT_TRUE(picture().picture() && picture().picture()->valid()) << "the picture is ready for the next load";
  EXPECT_EQ(picture().picture()->width, 512);
  EXPECT_EQ(label(), "PLAY NOW");
  // Kept as a JPEG under the promotion's name.
  const std::string jpeg = readFile(cached("Harbour Bus Driver"));
  ASSERT_GE(jpeg.size(), 3u);
  // The server sends a PNG, so these JPEG start bytes show that the picture was encoded anew and
  // not saved as it came.
  EXPECT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(cached("Harbour Bus Driver").filename(), "Harbour%20Bus%20Driver.jpg");

  load();
  EXPECT_TRUE(shown());
  EXPECT_TRUE(world.logged("using cached image"));
  EXPECT_EQ(server.requests(kPicturePath), 1) << "the cached picture is used";
  EXPECT_EQ(server.requests(kRecordPath), 2) << "the record is read at every start of the menu";
  ASSERT_TRUE(picture().picture());
  EXPECT_EQ(picture().picture()->width, 512);
  EXPECT_EQ(picture().picture()->height, 264);
  EXPECT_FALSE(world.store->hasKey(kGameId)) << "showing it stores nothing";
}

TEST_F(PromotionPopUp, TheStoreButtonOpensTheLinkAndThePromotionNeverComesBack) {
  load();
  // The first load only caches, so a second is needed before there is a button to press.
  load();
  ASSERT_TRUE(shown());
  ASSERT_TRUE(promo->storeOpener) << "the link goes through the pop-up's link button";
  click("Canvas/CrossPromotion/Panel/Card/Store");
  EXPECT_FALSE(shown());
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened()[0], "market://details?id=com.torvane.harbourbus");
  EXPECT_EQ(world.store->getInt(kGameId), 1);

  // State 1: never shown, and no picture is asked for even when none is cached.
  fs::remove_all(cacheFolder());
  for (int i = 0; i < 5; ++i) {
    load();
    EXPECT_FALSE(shown());
  }
  // Five hidden loads alone prove little: a closed promotion, shown one time in three, would also
  // stay hidden five times in a row with a chance of 32 in 243, about 13%. The log line tells that
  // state 1 was the reason.
  EXPECT_TRUE(world.logged("this game is showed to this user, returning"));
  EXPECT_EQ(server.requests(kPicturePath), 1);
  EXPECT_FALSE(fs::exists(cacheFolder()));
}

TEST_F(PromotionPopUp, AClosedPromotionComesBackOnAboutOneLoadInThree) {
  load();
  load();
  ASSERT_TRUE(shown());
  click("Canvas/CrossPromotion/Panel/Card/Close");
  EXPECT_FALSE(shown());
  EXPECT_EQ(world.store->getInt(kGameId), 2);
  EXPECT_TRUE(opened().empty());

  int times = 0;
  // With 300 loads the limits below allow 84 to 117 showings, around the 100 that one in three
  // would give.
  const int loads = 300;
  for (int i = 0; i < loads; ++i) {
    load();
    if (shown()) ++times;
  }
  const double share = double(times) / loads;
  EXPECT_GE(share, 0.28) << times;
  EXPECT_LE(share, 0.39) << times;
  EXPECT_TRUE(world.logged("user closed this game, show sometimes"));
  EXPECT_EQ(server.requests(kPicturePath), 1) << "every showing used the cached picture";
  // Still 2 after about a hundred showings, so the odds don't change from load to load.
  EXPECT_EQ(world.store->getInt(kGameId), 2) << "showing it again changes nothing until a button is pressed";
}

TEST_F(PromotionPopUp, TheDrawDecidesAClosedPromotion) {
  world.store->setInt(kGameId, 2);
  // Together with the stored 2 this skips the caching load, so the very first load already makes a
  // draw.
  CrossPromotion::isFirstOpen = false;
  // Each load takes one number from the queue, so the three results follow it in order: hidden,
  // shown, hidden. A second draw in a load would shift the results against the list.
  world.engine->random().queue({0, 1, 2});  // only 1 shows it
  for (bool expected : {false, true, false}) {
    load();
    EXPECT_EQ(shown(), expected);
  }
}

TEST_F(PromotionPopUp, ACachedPictureIsReusedByName) {
  load();
  // A new picture published at the same address and at a new one: neither is fetched while
  // the file of that name is there.
  server.serveFile(kPicturePath, sample("promo_b.png"));
  server.serveFile("/promo/harbour_bus_v2.png", sample("promo_b.png"));
  // The record now names a new address but the same promotion. Neither new bytes nor a new address
  // may replace the file, since the name alone is the cache key.
  server.serveBytes(kRecordPath, record(server, "image", "\"" + server.url("/promo/harbour_bus_v2.png") + "\""));
  const std::string before = readFile(cached("Harbour Bus Driver"));
  load();
  EXPECT_TRUE(shown());
  EXPECT_EQ(server.requests(kPicturePath), 1);
  EXPECT_EQ(server.requests("/promo/harbour_bus_v2.png"), 0);
  EXPECT_EQ(readFile(cached("Harbour Bus Driver")), before);
  // What is shown is the cached file's picture (the red car of promo_a, not promo_b's blue).
  PictureDecode fromCache =
      world.scene().services().images->decode(std::vector<std::uint8_t>(before.begin(), before.end()));
  ASSERT_TRUE(fromCache.ok());
  EXPECT_EQ(picture().picture()->rgba, fromCache.picture.rgba);

  // Another name is another file.
  server.serveBytes(kRecordPath, record(server, "name", "\"Harbour Bus Driver 2\""));
  load();
  EXPECT_EQ(server.requests(kPicturePath), 2);
  EXPECT_TRUE(fs::exists(cached("Harbour Bus Driver 2")));
}

// The label's own bilingual text applies again whenever the pop-up is enabled; the record's
// button text wins over it in either language, and an empty one leaves the label's own.
TEST_F(PromotionPopUp, TheRecordsButtonTextWinsOverTheLabelsOwnTexts) {
  struct Case {
    const char* btnText;  // as JSON
    int language;
    const char* shows;
  } cases[] = {
      {R"("GET IT")", 0, "GET IT"},
      {R"("GET IT")", 1, "GET IT"},
      {R"("")", 0, "PLAY NOW"},
      {R"("")", 1, "立即下载"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.btnText) + " in language " + std::to_string(c.language));
    // Each case plays a new run of the program: one load that caches or finds the file, then one
    // that shows.
    CrossPromotion::isFirstOpen = true;
    // The language is static too, so it is set before the scene loads and put back to 0 after the
    // loop. The checks in the loop are EXPECTs, so a failed case doesn't skip the reset.
    LanguageManager::mLanguage = c.language;
    server.serveBytes(kRecordPath, record(server, "btnText", c.btnText));
    load();
    load();
    EXPECT_TRUE(shown());
    EXPECT_EQ(label(), c.shows);
  }
  LanguageManager::mLanguage = 0;
}

// The id is the key the player's answer is kept under, so one that is, or could be, a key of the
// game's own (or is empty) is refused: the pop-up never shows and the stored value stays.
TEST_F(PromotionPopUp, AnIdThatIsOneOfTheGamesOwnKeysIsRefused) {
  for (const char* id : {"izlendimi_free", "izlendimi_new", "sus_arka", "renk", "control", "autoRenderScale", "unlock",
                         "p_0", "career_39", "cp_7", "KEY_LGS_XML_games", "p_", "window_width", ""}) {
    SCOPED_TRACE(std::string("id \"") + id + "\"");
    CrossPromotion::isFirstOpen = true;
    // A value is put under the id first, so a pop-up that wrote its own 1 or 2 or cleared the key
    // would be noticed. The empty id has no entry to watch, so only its refusal is checked.
    if (*id) world.store->setString(id, "1");
    server.serveBytes(kRecordPath, record(server, "id", jsonString(id)));
    load();
    // The first load of a run shows nothing for a good record either, so only the second one
    // proves the refusal.
    load();
    EXPECT_FALSE(shown());
    // The closing quote is part of the text looked for, so the line logged for "p_0" can't stand
    // in for the one for "p_".
    EXPECT_TRUE(world.logged("CrossPromotion: refused the promotion id \"" + std::string(id) + "\""));
    if (*id) {
      EXPECT_EQ(world.store->getString(id, ""), "1");
    }
  }
  EXPECT_EQ(server.requests(kPicturePath), 0) << "nothing of a refused record is fetched";
}

TEST_F(PromotionPopUp, ShowPromoFalseTouchesNothing) {
  server.serveBytes(kRecordPath, record(server, "showPromo", "false"));
  // Stored as closed, so a record that got past showPromo would go on to the draw and could be
  // shown.
  world.store->setInt(kGameId, 2);
  for (int i = 0; i < 2; ++i) {
    load();
    EXPECT_FALSE(shown());
  }
  EXPECT_TRUE(world.logged("show promo false, breaking"));
  // showPromo is looked at before the id, so the id is neither logged nor looked up in the store.
  EXPECT_FALSE(world.logged("Parsed game id"));
  EXPECT_TRUE(CrossPromotion::isFirstOpen) << "no display ran";
  EXPECT_EQ(world.store->getInt(kGameId), 2);
  EXPECT_EQ(server.requests(kPicturePath), 0);
  EXPECT_FALSE(fs::exists(cacheFolder()));
  EXPECT_EQ(label(), "PLAY NOW") << "the template's label";
}

TEST_F(PromotionPopUp, ABadRecordOrAFailedRequestIsLoggedAndShowsNothing) {
  struct Case {
    const char* what;
    std::string body;
    int status;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"malformed", readFile(sample("malformed.json")), 200, "Cannot serialize json to object"},
      {"no object", "[1, 2, 3]", 200, "Cannot serialize json to object"},
      {"a wrong type", record(server, "showPromo", "\"yes\""), 200, "key \"showPromo\" is not true or false"},
      {"a fraction", record(server, "rewardAmount", "2.5"), 200, "key \"rewardAmount\" is not a 32-bit whole number"},
      {"missing", "not here", 404, "Load json file error: HTTP 404"},
      {"oversized", std::string(CrossPromotion::kRecordLimit + 1, ' '), 200, "Load json file error: the answer from"},
  };
  CrossPromotion::isFirstOpen = false;  // a load that got this far would show it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.serveBytes(kRecordPath, c.body, c.status);
    // Marks the log's end so that the warning must come from this case's own load. The first two
    // cases share one text, and a search of the whole log would let the first answer for the
    // second.
    const std::size_t since = world.log.writtenCount();
    load();
    EXPECT_FALSE(shown());
    bool warned = false;
    for (const std::string& line : world.log.textsSince(since)) warned = warned || line.find(c.warning) != line.npos;
    EXPECT_TRUE(warned) << c.warning;
  }
  EXPECT_EQ(server.requests(kPicturePath), 0);
  EXPECT_FALSE(fs::exists(cacheFolder()));
  EXPECT_FALSE(world.store->hasKey(kGameId));
}

TEST_F(PromotionPopUp, APictureThatDoesNotComeIsLoggedAndThePopUpStillShowsLater) {
  struct Case {
    const char* what;
    HttpServer::Reply reply;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"missing", {.status = 404, .body = "gone"}, "Cannot load image: HTTP 404"},
      {"no picture", {.body = "<html>a page, not a picture</html>"}, "Cannot load image: " + server.url(kPicturePath)},
      {"oversized",
       {.body = std::string(CrossPromotion::kPictureLimit + 1, 'x')},
       "is over the limit of 8388608 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrossPromotion::isFirstOpen = true;
    server.serve(kPicturePath, c.reply);
    const std::size_t since = world.log.writtenCount();
    load();
    EXPECT_FALSE(shown());
    // Nothing was cached, so this load asks for the picture again and fails again, yet the panel
    // opens: a missing picture doesn't hold the pop-up back.
    load();
    EXPECT_TRUE(shown()) << "shown with whatever the picture held";
    EXPECT_FALSE(picture().picture());
    bool warned = false;
    for (const std::string& line : world.log.textsSince(since)) warned = warned || line.find(c.warning) != line.npos;
    EXPECT_TRUE(warned) << c.warning;
    EXPECT_FALSE(fs::exists(cached("Harbour Bus Driver")));
  }
}

TEST_F(PromotionPopUp, ADamagedCachedPictureIsFetchedAgain) {
  // A stream creates no folders, so this has to come first. The stream below is a temporary and
  // closes at the end of its statement, so the bytes are on disk before the load.
  fs::create_directories(cacheFolder());
  std::ofstream(cached("Harbour Bus Driver"), std::ios::binary) << "not a jpeg";
  load();
  EXPECT_EQ(server.requests(kPicturePath), 1);
  // That a file of the right name exists isn't enough: it must also decode. Otherwise the one
  // fetch above would not happen and the player would get no picture.
  EXPECT_TRUE(picture().picture() && picture().picture()->valid());
  EXPECT_EQ(readFile(cached("Harbour Bus Driver")).substr(0, 3), "\xFF\xD8\xFF");
}

TEST_F(PromotionPopUp, NamesThatWouldLeaveTheFolderWriteOnlyInsideIt) {
  // From the picture folder "../../evil_promo" leads to the data folder's parent, so that is where
  // an unencoded name would have landed.
  const fs::path outside = fs::path(world.data.path()).parent_path();
  const std::vector<std::string> names = {"../../evil_promo",
                                          "/tmp/evil_promo",
                                          "..\\..\\evil_promo",
                                          "C:evil_promo",
                                          std::string("evil\0promo", 10),
                                          "..",
                                          ".",
                                          "",
                                          "a/b",
                                          "a%2Fb",
                                          "sub/../../evil_promo",
                                          "\x01control",
                                          "plain_name"};
  std::set<fs::path> files;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    server.serveBytes(kRecordPath, record(server, "name", jsonString(name)));
    load();
    // Counted against the files of the earlier names, so a name that overwrote one of them or
    // wrote nothing fails in its own trace.
    EXPECT_EQ(std::distance(fs::directory_iterator(cacheFolder()), fs::directory_iterator()), long(files.size() + 1))
        << "one new file for each new name";
    for (const auto& e : fs::directory_iterator(cacheFolder())) files.insert(e.path().filename());
  }
  EXPECT_EQ(files.size(), names.size()) << "two names never share a file";
  // Nothing was written anywhere but the picture folder.
  for (const auto& e : fs::recursive_directory_iterator(world.data.path())) {
    const fs::path rel = fs::relative(e.path(), world.data.path());
    // Judged by the first part of the relative path. The prefix test also lets through files whose
    // names go on after "settings.db".
    const bool known = *rel.begin() == kFolder || rel.string().starts_with("settings.db");
    EXPECT_TRUE(known) << rel;
  }
  for (const char* escaped : {"evil_promo.jpg", "evil_promo"}) EXPECT_FALSE(fs::exists(outside / escaped)) << escaped;
  EXPECT_FALSE(world.logged("data folder: refused")) << "the names are encoded before the data folder sees them";
}

TEST_F(PromotionPopUp, AStoreLinkThatIsNoWebOrStoreAddressIsRefused) {
  for (std::string link :
       {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", "intent://x", "", "https://a b"}) {
    SCOPED_TRACE(link);
    server.serveBytes(kRecordPath, record(server, "playStoreID", "\"" + link + "\""));
    // The pop-up then shows at the first load. A refused link stores no answer, which is why the
    // next case can show it again.
    CrossPromotion::isFirstOpen = false;
    load();
    ASSERT_TRUE(shown());
    promo->OpenPlatformStore();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(world.logged("CrossPromotion: refused the store link \"" + link + "\""));
  }
  EXPECT_TRUE(opened().empty());
  EXPECT_FALSE(world.store->hasKey(kGameId)) << "the player never reached a store";
}

TEST_F(PromotionPopUp, NoAddressLoadsNothing) {
  // Takes away the address that the constructor set, which leaves the component without one. It
  // then gives up before any request or display, so isFirstOpen stays true.
  world.registry.clearPresets();
  load();
  EXPECT_EQ(server.totalRequests(), 0);
  EXPECT_TRUE(world.logged("CrossPromotion: no promotion address set"));
  EXPECT_TRUE(CrossPromotion::isFirstOpen);
}

// --- The record and the file names ---------------------------------------------------------------

TEST(PromotionRecord, MissingKeysLeaveTheirFieldsEmptyAndAWrongTypeGivesNoRecord) {
  NlohmannJson reader;
  auto json = [&]() -> const Json& { return reader; };
  PromotionRecordRead empty = ParseJSON_ToGame(json(), "{}");
  ASSERT_TRUE(empty.game) << empty.error;
  EXPECT_EQ(*empty.game, PromotionRecord{});

  // The unknown key "extra" is ignored, and 3.0 is taken as 3 because it has no fraction, while
  // the 2.5 in the bad records above is refused.
  PromotionRecordRead full = ParseJSON_ToGame(
      json(), R"({"showPromo": true, "id": "g", "name": "n", "playStoreID": "market://x", "appStoreID": "a",
                  "btnText": "GO", "isReward": true, "rewardAmount": 3.0, "image": "http://i", "extra": [1]})");
  ASSERT_TRUE(full.game) << full.error;
  EXPECT_EQ(*full.game, (PromotionRecord{true, "g", "n", "market://x", "a", "GO", true, 3, "http://i"}));

  struct Case {
    const char* text;
    const char* error;
  };
  // A null counts as a wrong type, not as a missing key. 2147483648 is one more than a signed
  // 32-bit number holds. The trailing comma is a syntax error, for which the parser's own message
  // with its line number is passed on.
  for (const Case& c : std::vector<Case>{{R"({"id": 7})", "key \"id\" is not a string"},
                                         {R"({"showPromo": 1})", "key \"showPromo\" is not true or false"},
                                         {R"({"name": null})", "key \"name\" is not a string"},
                                         {R"({"rewardAmount": 2147483648})", "key \"rewardAmount\" is not a 32-bit"},
                                         {R"("text")", "the text is no JSON object"},
                                         {R"({"id": "g",})", "line 1"}}) {
    PromotionRecordRead r = ParseJSON_ToGame(json(), c.text);
    EXPECT_FALSE(r.game) << c.text;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << ": " << r.error;
  }
}

TEST(PictureFileName, EncodesEveryByteThatIsNotPlain) {
  struct Case {
    std::string name, file;
  };
  // Each byte outside the plain set becomes % and two capital hex digits, so the two characters of
  // the last case, three UTF-8 bytes each, give six groups. Dots stay, and "../x" is made harmless
  // by its slash alone.
  for (const Case& c : std::vector<Case>{{"Harbour_Bus-2.0", "Harbour_Bus-2.0"},
                                         {"../x", "..%2Fx"},
                                         {"a\\b", "a%5Cb"},
                                         {"C:x", "C%3Ax"},
                                         {std::string("a\0b", 3), "a%00b"},
                                         {"50%", "50%25"},
                                         {"巴士", "%E5%B7%B4%E5%A3%AB"}})
    EXPECT_EQ(encodeFileName(c.name), c.file) << c.name;
  // The percent sign is encoded as well, so "a%2Fb" becomes "a%252Fb" and can't meet "a/b", which
  // becomes "a%2Fb".
  EXPECT_NE(encodeFileName("a/b"), encodeFileName("a%2Fb"));
}

}  // namespace
}  // namespace bay::test
