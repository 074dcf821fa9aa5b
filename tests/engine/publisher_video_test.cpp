// The publisher stand-in's rewarded video: played over the game in a window and worked through
// the real UI pass (finished, closed by button or key), answered from a setting headless, and
// the game's time and sound held while it plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/access.h"
#include "engine/services/publisher_video_overlay.h"
#include "engine/ui/ui_system.h"
#include "platform/ui.h"
#include "support/covered_game.h"

namespace bay::test {
namespace {

// Under the panel, CoveredGame's screen: a press that leaks through would hide its marker.
class RewardedVideo : public ::testing::Test, public CoveredGame {
protected:
  // Each answer is kept as the method, a space and the text, so one with empty text ends in a
  // space, as in "callFail ".
  RewardedVideo() {
    EXPECT_TRUE(loaded);
    publisher().setReceiver([this](std::string_view method, std::string_view text) {
      answers.push_back(std::string(method) + " " + std::string(text));
    });
    world.frames(1);
  }
  PublisherStandIn& publisher() { return world.engine->publisher(); }
  Object* overlay() { return world.scene().find("PublisherVideoOverlay"); }
  void askForVideo(const char* key = "unlock") {
    publisher().request("TestADShowVideo", key);
    world.frames(1);  // the service's video comes up in the next frame
  }
  // The key is let go after the frame without running another, so the release is seen in whatever
  // frame the caller runs next.
  void pressKey(Key key) {
    InputFeed(world.engine->input()).setKey(key, true);
    world.frames(1);
    InputFeed(world.engine->input()).setKey(key, false);
  }
  // Needs the overlay to be up, as the label is read without a check for null.
  std::string countdown() {
    return world.scene().find("PublisherVideoOverlay/Countdown/Label")->getComponent<Text>()->text;
  }

  std::vector<std::string> answers;
};

TEST_F(RewardedVideo, HeadlessRunsAnswerItFromTheSettingInTheNextFrame) {
  struct Case {
    bool watched;
    const char* answer;
  };
  // No scene is given to show dialogs in, so the setting answers. An unwatched video gives
  // callFail without text; a watched one gives callMsg with the key of the request, which tells
  // the game what to reward.
  for (Case c : {Case{false, "callFail "}, Case{true, "callMsg izlendimi_free"}}) {
    answers.clear();
    publisher().setRewardAnswer(c.watched);
    publisher().request("TestADShowVideo", "izlendimi_free");
    EXPECT_TRUE(answers.empty()) << "no answer while the request is made";
    world.frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    EXPECT_EQ(overlay(), nullptr) << "nothing is shown without a window";
  }
}

TEST_F(RewardedVideo, InAWindowItCoversAndPausesTheGameUntilClosed) {
  world.engine->time().setTimeScale(0.5f);  // a slowed game gets its own scale back
  publisher().showDialogsIn(&world.scene());
  askForVideo();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(publisher().videoShown());
  EXPECT_EQ(overlay()->getComponent<Canvas>()->sortOrder, PublisherVideoOverlay::kSortOrder);
  EXPECT_EQ(world.engine->time().timeScale(), 0.0f) << "the game stops under a phone's video";
  EXPECT_TRUE(world.engine->audio().paused());
  EXPECT_EQ(countdown(), "5");

  // Compared again after the tap: with the scale at 0, the time the game sees must stand exactly
  // still while the video runs.
  const double gameTime = world.engine->time().gameTime();
  tap(Vec2(40, 40));  // on the video, over the game's button
  EXPECT_TRUE(world.scene().findPath("Marker")->activeSelf()) << "the video keeps touches from the game";
  EXPECT_EQ(world.engine->time().gameTime(), gameTime);
  EXPECT_TRUE(answers.empty());

  // Closing takes the overlay away at once, but the answer waits for the next frame, just as in
  // the headless case. The scale and the sound are checked after that frame.
  tap(centreOf("PublisherVideoOverlay/CLOSE"));
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(answers.empty()) << "the answer comes in the next frame";
  world.frames(1);
  EXPECT_EQ(answers, std::vector<std::string>{"callFail "});
  EXPECT_TRUE(world.logged("publisher: rewarded video closed early"));
  EXPECT_EQ(world.engine->time().timeScale(), 0.5f);
  EXPECT_FALSE(world.engine->audio().paused());
  tap(Vec2(40, 40));
  EXPECT_FALSE(world.scene().findPath("Marker")->activeSelf()) << "the game takes touches again";
}

TEST_F(RewardedVideo, WatchedToTheEndItAnswersTheNewestRequest) {
  world.engine->audio().setPaused(true);  // paused by the game before: stays paused after
  publisher().showDialogsIn(&world.scene());
  askForVideo("izlendimi_free");
  // The video has to count real time, because the game's own time stands still under it. Two of
  // its five seconds are gone, so the label shows 3 and the bar 2/5 = 0.4.
  world.frames(60, 1.0f / 30.0f);  // two seconds of real time
  EXPECT_EQ(countdown(), "3");
  const float bar = world.scene().find("PublisherVideoOverlay/Track/Played")->getComponent<Image>()->fillAmount;
  EXPECT_NEAR(bar, 2.0f / PublisherVideoOverlay::kSeconds, 0.02f);

  // The new request replaces the key to be answered but does not start the video again. Had it
  // restarted, the overlay would still be up after the three seconds below.
  publisher().request("TestADShowVideo", "izlendimi_drift");  // asked again while it plays
  world.frames(1);
  EXPECT_EQ(world.scene().findAll("PublisherVideoOverlay").size(), 1u) << "one video at a time";

  world.frames(3 * 30, 1.0f / 30.0f);
  ASSERT_EQ(overlay(), nullptr) << "the video ends after its five seconds";
  EXPECT_TRUE(answers.empty()) << "the answer comes in the next frame";
  world.frames(1);
  // One answer for two requests, carrying the later key.
  EXPECT_EQ(answers, std::vector<std::string>{"callMsg izlendimi_drift"});
  EXPECT_TRUE(world.logged("publisher: rewarded video watched to the end"));
  EXPECT_EQ(world.engine->time().timeScale(), 1.0f);
  EXPECT_TRUE(world.engine->audio().paused());
}

TEST_F(RewardedVideo, EscapeClosesItAndItOutlivesASceneLoad) {
  publisher().showDialogsIn(&world.scene());
  askForVideo();
  // The load takes effect in the following frame, so the name is checked after it. An overlay lost
  // with the old scene would leave the request unanswered.
  world.scene().load("other");
  world.frames(1);
  ASSERT_EQ(world.scene().name(), "other");
  ASSERT_NE(overlay(), nullptr) << "the service's video is not the game's scene";
  // The frame inside pressKey closes the overlay; the one after it brings the answer.
  pressKey(Key::Escape);
  world.frames(1);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(answers, std::vector<std::string>{"callFail "});
  EXPECT_EQ(world.engine->time().timeScale(), 1.0f);
}

TEST_F(RewardedVideo, DestroyedUnansweredItCountsAsClosed) {
  publisher().showDialogsIn(&world.scene());
  askForVideo();
  // Removed without a button or key. The pause must still be undone and the request answered, or
  // the game would stay at scale 0 waiting for a reply.
  world.scene().destroy(overlay());
  world.frames(2);
  EXPECT_FALSE(publisher().videoShown());
  EXPECT_EQ(answers, std::vector<std::string>{"callFail "});
  EXPECT_EQ(world.engine->time().timeScale(), 1.0f);
  EXPECT_FALSE(world.engine->audio().paused());
}

}  // namespace
}  // namespace bay::test
