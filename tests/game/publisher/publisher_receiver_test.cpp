// The receiving side of the publisher service: one receiver for the whole run, the pending
// callbacks and their answers, the channel information of the quit flow, and the small
// components around the service.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/script_runner.h"
#include "engine/links/link_opener.h"
#include "game_registry.h"
#include "language/language_manager.h"
#include "platform/json.h"
#include "promo/link_button.h"
#include "publisher/ad_receiver.h"
#include "publisher/ad_show.h"
#include "publisher/native_ad_data.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// One object holding one receiver. Two scenes are written from it, so that moving between them
// brings in a second receiver while the first still exists.
constexpr const char* kReceiverScene =
    R"({"objects": [{"name": "AdReceiver", "components": [{"type": "AdReceiver"}]}]})";

// Runs the game with its publisher service started and two receiver scenes ready, but with none
// loaded. Requests go out through AdShow, the world records them as text, and answers come back
// through AdReceiver. Each test picks its scene, because some depend on there being no receiver.
class PublisherReceiver : public ::testing::Test {
protected:
  PublisherReceiver() {
    startGame(world.engine->publisher());
    world.writeScene("a", kReceiverScene);
    world.writeScene("b", kReceiverScene);
  }
  // The destructor body runs before the members are destroyed, so AdShow is unbound while the
  // world still exists.
  ~PublisherReceiver() override { AdShow::bind(nullptr); }
  // The frame after the load lets the components start, and requests such as onReady go out then.
  // A failed load returns from this helper only; the calling test goes on.
  void open(const char* scene) {
    ASSERT_TRUE(world.engine->loadScene(scene));
    world.frames(1);
  }
  AdReceiver& receiver() { return *AdReceiver::current(); }
  // Compares whole request texts: the method, a space, then the argument. A request without an
  // argument therefore still ends in a space, as in "onReady ".
  int count(const std::string& request) const {
    auto r = world.requests();
    return int(std::count(r.begin(), r.end(), request));
  }
  TestWorld world{[](Registry& r) { registerGame(r); }, true};
};

TEST_F(PublisherReceiver, OneReceiverAnnouncesItselfAndStaysThroughLoads) {
  open("a");
  AdReceiver* first = AdReceiver::current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(world.requests(), (std::vector<std::string>{"onReady "}));
  open("b");  // it carries a receiver of its own
  open("a");
  EXPECT_EQ(AdReceiver::current(), first) << "the first one stayed";
  EXPECT_EQ(world.scene().findAll("AdReceiver").size(), 1u) << "the later ones removed themselves";
  EXPECT_EQ(count("onReady "), 1);
}

// Plays answers against the single slot for a pending video. In the first case two requests give
// "--"; the second has taken the slot, so the first answer makes it "-y", and the repeated answer
// finds nothing pending and changes nothing.
TEST_F(PublisherReceiver, AnswersCompleteOnlyThePendingVideoOnce) {
  open("a");
  // Each step: an answer (by the receiver's method) and what every callback has seen since.
  struct Step {
    const char* method;
    const char* info;
    const char* seen;  // per request: '-' not called, 'y' true, 'n' false
  };
  struct Case {
    const char* what;
    int requests;  // rewarded videos asked for in a row before the answers
    std::vector<Step> steps;
  } cases[] = {
      {"a second request replaces the first", 2, {{"callMsg", "unlock", "-y"}, {"callMsg", "unlock", "-y"}}},
      {"an empty success is no answer", 1, {{"callMsg", "", "-"}, {"callMsg", "unlock", "y"}}},
      {"a failure completes with false", 1, {{"callFail", "", "n"}, {"callMsg", "unlock", "n"}}},
      {"an answer clears the slot", 1, {{"callMsg", "x", "y"}, {"callFail", "", "y"}}},
  };
  for (const Case& c : cases) {
    // One character and one counter per request. The callbacks hold references to both, so the
    // slot has to be empty before the case ends, which the videoPending check confirms.
    std::string seen(c.requests, '-');
    std::vector<int> calls(c.requests, 0);
    for (int i = 0; i < c.requests; ++i)
      AdShow::AdVideo("unlock", [&seen, &calls, i](bool watched) {
        seen[i] = watched ? 'y' : 'n';
        ++calls[i];
      });
    // The expected text is cumulative: it covers all requests of the case after each answer, so an
    // answer that should be ignored repeats the previous text.
    for (const Step& s : c.steps) {
      AdReceiver::deliver(s.method, s.info);
      EXPECT_EQ(seen, s.seen) << c.what << ", after " << s.method << "(\"" << s.info << "\")";
    }
    // The text can't show a second call with the same result, since 'y' over 'y' looks the same;
    // the counters can.
    for (int n : calls) EXPECT_LE(n, 1) << c.what << ": a callback runs at most once";
    EXPECT_FALSE(AdShow::videoPending()) << c.what;
  }
  AdReceiver::deliver("callMsg", "late");  // nothing pending: ignored
  AdReceiver::deliver("callChannel", R"({"showExit": true})");
  EXPECT_TRUE(world.logged("onReady"));
}

// Here the publisher's own answers are used instead of hand-delivered ones. A watched video adds 1
// and a closed one adds 100, so a single number shows both how often a callback ran and with what
// result.
TEST_F(PublisherReceiver, TheStandInsAnswersArriveThroughTheReceiver) {
  open("a");
  world.engine->publisher().setRewardAnswer(true);
  int first = 0, second = 0;
  AdShow::AdVideo("izlendimi_free", [&first](bool watched) { first += watched ? 1 : 100; });
  AdShow::AdVideo("izlendimi_drift", [&second](bool watched) { second += watched ? 1 : 100; });
  world.frames(1);  // both requests are answered "watched"
  EXPECT_EQ(first, 0) << "replaced before any answer came";
  EXPECT_EQ(second, 1);
  // Both requests still reached the publisher; replacement affects the waiting callback, not what
  // was sent.
  EXPECT_EQ(count("TestADShowVideo izlendimi_free"), 1);
  EXPECT_EQ(count("TestADShowVideo izlendimi_drift"), 1);

  world.engine->publisher().setRewardAnswer(false);
  AdShow::AdVideo("unlock", [&second](bool watched) { second += watched ? 1 : 100; });
  world.frames(1);
  // The counter carries on from the 1 above, so one call with false gives 1 + 100 = 101.
  EXPECT_EQ(second, 101) << "closed: false";
}

// The publisher is set to answer, yet the answer has no receiver to pass through, so the callback
// isn't run and the slot stays taken even after two frames.
TEST_F(PublisherReceiver, WithoutAReceiverAnswersGoNowhere) {
  open("empty");
  world.engine->publisher().setRewardAnswer(true);
  bool called = false;
  AdShow::AdVideo("unlock", [&called](bool) { called = true; });
  world.frames(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(AdShow::videoPending()) << "still waiting, as on a phone whose receiver is missing";
}

// The game shows its own confirmation only when the record's top-level showExit is the boolean
// true. In the other cases, including a missing key, a string "true" or text that doesn't parse,
// the quit is handed to the publisher with ADShowQuit.
TEST_F(PublisherReceiver, TheQuitFlowFollowsShowExit) {
  open("a");
  struct Case {
    const char* channel;
    bool ownConfirmation;
    const char* logged;  // "" when nothing is wrong with the record
  } cases[] = {
      {R"({"channelName": "x", "showExit": true, "showMail": false})", true, ""},
      {R"({"showExit": false})", false, ""},
      // A key of the same name in a nested record is not the one the game reads.
      {R"({"moreGames": {"showExit": true}, "showExit": false})", false, ""},
      {R"({"channelName": "x"})", false, "no \"showExit\""},
      {R"({"showExit": "true"})", false, "\"showExit\" is not true or false"},
      {R"(["showExit", true])", false, "not a JSON object"},
      {R"({"showExit": tru)", false, "not JSON (line 1"},
  };
  for (const Case& c : cases) {
    world.engine->publisher().setChannelInfo(c.channel);
    // Requests pile up over the cases, so this count marks where the current case's own begin.
    const std::size_t before = world.engine->publisher().requests().size();
    bool confirmation = false;
    AdShow::AdQuitFrom([&confirmation] { confirmation = true; });
    EXPECT_TRUE(AdShow::channelPending());
    world.frames(1);
    EXPECT_EQ(confirmation, c.ownConfirmation) << c.channel;
    auto& r = world.engine->publisher().requests();
    // Must stop the test if nothing was sent, because the next line indexes the entry at this
    // position.
    ASSERT_GE(r.size(), before + 1);
    EXPECT_EQ(r[before].method, "onChannelInfo");
    // With its own confirmation the case adds just onChannelInfo; otherwise ADShowQuit follows it,
    // making two.
    EXPECT_EQ(r.size(), before + (c.ownConfirmation ? 1 : 2)) << c.channel;
    if (!c.ownConfirmation) {
      EXPECT_EQ(r.back().method, "ADShowQuit") << c.channel;
    }
    if (*c.logged) {
      EXPECT_TRUE(world.logged(std::string("publisher channel information: ") + c.logged)) << c.channel;
    }
    EXPECT_FALSE(AdShow::channelPending());
  }
}

TEST_F(PublisherReceiver, TheIconAdvertisementAsksOnceWhenItsSceneStarts) {
  world.writeScene("icons", R"({"objects": [{"name": "Icon", "components": [{"type": "AdShowNotBtnView"}]},
    {"name": "Banner", "components": [{"type": "BannerShow"}, {"type": "BannerClose"}]},
    {"name": "Buttons", "components": [{"type": "AD_ButtonCilck"}, {"type": "AD_GameOver"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("icons"));
  EXPECT_TRUE(world.requests().empty()) << "not before the scene starts";
  world.frames(3);
  // The whole list is compared after three frames, so the icon asks once rather than every frame,
  // and the banner, button and game-over components send nothing by themselves.
  EXPECT_EQ(world.requests(), (std::vector<std::string>{"showIconNavtive 0_100"}));
}

// Only language 1 picks the first text; 0, 2 and the out-of-range -1 all fall to the second. No
// scene is loaded, as an alert needs no receiver.
TEST_F(PublisherReceiver, AlertsSpeakTheDisplayLanguage) {
  const std::pair<int, const char*> cases[] = {{0, "Item unlocked successfully"},
                                               {1, "道具解锁成功"},
                                               {2, "Item unlocked successfully"},
                                               {-1, "Item unlocked successfully"}};
  for (auto [language, sent] : cases) {
    LanguageManager::mLanguage = language;
    AdShow::AdAlert("道具解锁成功", "Item unlocked successfully");
    EXPECT_EQ(world.requests().back(), std::string("ADShowAlert ") + sent) << "language " << language;
  }
  // The language is static and outlives the fixture, so it is put back for the tests that follow.
  LanguageManager::mLanguage = 0;
}

TEST_F(PublisherReceiver, LinkButtonsOpenOnlyWebAndStoreAddresses) {
  world.writeScene("links", R"({"objects": [{"name": "Store", "components": [
    {"type": "ApplicationOpen", "url": "market://details?id=com.example.parking"}]}]})");
  open("links");
  auto* button = world.scene().find("Store")->getComponent<LinkButton>();
  // Open takes the address from the scene's url field, which is why the store address is the first
  // expected entry.
  button->Open();
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {{"https://example.org/games", true},
               {"HTTP://example.org", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"intent://scan/#Intent;end", false},
               {"https://example.org/a b", false},
               {"", false}};
  std::vector<std::string> expected = {"market://details?id=com.example.parking"};
  for (const Case& c : cases) {
    // Marks the log so that only lines written for this address are searched.
    const std::size_t before = world.log.writtenCount();
    button->OpenURL(c.url);
    // Accepted addresses are expected unchanged and in order; the upper-case scheme is accepted
    // and passed on as written.
    if (c.opened) expected.push_back(c.url);
    bool warned = false;
    for (auto& line : world.log.textsSince(before))
      warned |= line.find("ApplicationOpen on Store: \"" + std::string(c.url) + "\" not opened") != std::string::npos;
    // A warning and an opening exclude each other: each refused address, the empty one included,
    // must be named in the log, and an accepted one must not be.
    EXPECT_EQ(warned, !c.opened) << c.url;
  }
  EXPECT_EQ(world.subsystems->links().opened(), expected) << "refused ones never reach the system";
}

// Feeds record texts straight to the reader, with no scene or publisher request involved. The
// reader gets a log of its own, so the line counts in these tests include nothing the world
// writes.
class NativeAdRecords : public ::testing::Test {
protected:
  NativeAdRecords() { log.setEchoToStderr(false); }
  // Gives an empty optional when the record is refused; the reason goes to the fixture's log.
  std::optional<NativeAdData> read(const std::string& text) {
    return readNativeAdData(*world.scene().services().json, text, log);
  }
  TestWorld world;
  Log log;
};

TEST_F(NativeAdRecords, EveryFieldIsReadByItsKey) {
  auto data = read(R"({"code": 7,
    "adList": [{"adId": "a1", "title": "Drive", "desc": "Park it", "source": "ads", "icon": "i.png",
                "imgUrlList": ["p1.jpg", "p2.jpg"], "videoUrlList": [], "videoRatio": ["16:9"],
                "logoUrl": "l.png", "clickBtnTxt": "Get", "creativeType": 2, "interactionType": 3}, {}],
    "config": {"closeBgBtn": true, "isTest": false, "isTextBtn": true, "closeBtnWidth": 40,
               "closeBtnHeight": 41, "closePosX": -5, "closePosY": 6},
    "icon": {"type": 1, "horizontal": "left", "vertical": "top", "horizontal_num": 2, "vertical_num": 3},
    "extra": "ignored"})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->code, 7);
  ASSERT_EQ(data->adList.size(), 2u);
  const NativeAdItem& a = data->adList[0];
  // Joining seven strings checks them at once: a missing or swapped value would change the joined
  // text.
  EXPECT_EQ(a.adId + a.title + a.desc + a.source + a.icon + a.logoUrl + a.clickBtnTxt,
            "a1DrivePark itadsi.pngl.pngGet");
  EXPECT_EQ(a.imgUrlList, (std::vector<std::string>{"p1.jpg", "p2.jpg"}));
  EXPECT_TRUE(a.videoUrlList.empty());
  EXPECT_EQ(a.videoRatio, (std::vector<std::string>{"16:9"}));
  EXPECT_EQ(a.creativeType, 2);
  EXPECT_EQ(a.interactionType, 3);
  EXPECT_EQ(data->adList[1].adId, "") << "absent keys keep their defaults";
  EXPECT_TRUE(data->config.closeBgBtn && !data->config.isTest && data->config.isTextBtn);
  EXPECT_EQ(data->config.closeBtnWidth + data->config.closeBtnHeight, 81);
  EXPECT_EQ(data->config.closePosX, -5);
  EXPECT_EQ(data->config.closePosY, 6);
  EXPECT_EQ(data->icon.type, 1);
  EXPECT_EQ(data->icon.horizontal + data->icon.vertical, "lefttop");
  // Weighting the first number by ten keeps the order visible: 2 and 3 give 23, while swapped they
  // would give 32.
  EXPECT_EQ(data->icon.horizontal_num * 10 + data->icon.vertical_num, 23);
  // The unknown key "extra" is passed over without a log line.
  EXPECT_TRUE(log.lines().empty());
}

// One wrong value refuses the whole record, and the message gives its path with indexes from zero:
// in [{}, 5] the empty object is fine and the 5 is adList[1]. The number 2147483648 is one above
// the largest signed 32-bit value.
TEST_F(NativeAdRecords, AMalformedRecordIsDroppedWithALineNamingTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"code": "7"})", "code is not a 32-bit whole number"},
      {R"({"code": 2147483648})", "code is not a 32-bit whole number"},
      {R"({"adList": {}})", "adList is not a list of objects"},
      {R"({"adList": [{}, 5]})", "adList[1] is not an object"},
      {R"({"adList": [{"creativeType": 1.5}]})", "adList[0].creativeType is not a 32-bit whole number"},
      {R"({"adList": [{"imgUrlList": ["a", 3]}]})", "adList[0].imgUrlList[1] is not a string"},
      {R"({"adList": [{"title": null}]})", "adList[0].title is not a string"},
      {R"({"config": {"isTest": 1}})", "config.isTest is not true or false"},
      {R"({"icon": []})", "icon is not an object"},
      {R"({"icon": {"vertical": 3}})", "icon.vertical is not a string"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"code": 1,})", "not JSON (line 1"},
  };
  for (auto [text, problem] : cases) {
    const std::size_t before = log.writtenCount();
    EXPECT_FALSE(read(text)) << text;
    auto lines = log.textsSince(before);
    // Exactly one line per refused record; the assertion also protects the lines[0] access below.
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_NE(lines[0].find(std::string("native advertisement record: ") + problem), std::string::npos) << lines[0];
  }
}

}  // namespace
}  // namespace bay::test
