// The publisher stand-in's quit dialog: shown over the game in a window and worked through the
// real UI pass, answered from a setting headless, and the end of the game it leads to.
#include <gtest/gtest.h>

#include "engine/core/access.h"
#include "engine/services/publisher_quit_dialog.h"
#include "engine/ui/ui_system.h"
#include "platform/ui.h"
#include "support/covered_game.h"

namespace bay::test {
namespace {

// Under the panel, CoveredGame's screen: a press that leaks through would hide its marker.
class QuitDialog : public ::testing::Test, public CoveredGame {
protected:
  QuitDialog() {
    EXPECT_TRUE(loaded);
    world.frames(1);
  }
  PublisherStandIn& publisher() { return world.engine->publisher(); }
  Object* dialog() { return world.scene().find("PublisherQuitDialog"); }
  void askToQuit() {
    publisher().request("ADShowQuit", "");
    world.frames(1);  // the service's answer comes in the next frame
  }
};

TEST_F(QuitDialog, HeadlessRunsAnswerItFromTheSetting) {
  askToQuit();
  EXPECT_TRUE(publisher().quitRequested());
  EXPECT_FALSE(publisher().gameEnded()) << "staying is the default answer";
  EXPECT_EQ(dialog(), nullptr) << "nothing is shown without a window";
  EXPECT_TRUE(world.logged("publisher: quit dialog answered headless: stay"));

  publisher().setQuitAnswer(true);
  publisher().request("ADShowQuit", "");
  EXPECT_FALSE(publisher().gameEnded()) << "the answer is not given while the request is made";
  world.frames(1);
  EXPECT_TRUE(publisher().gameEnded());
  EXPECT_TRUE(world.logged("publisher: the game ends after this frame"));
}

TEST_F(QuitDialog, InAWindowItCoversTheGameUntilThePlayerAnswers) {
  publisher().showDialogsIn(&world.scene());
  askToQuit();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(publisher().quitDialogShown());
  EXPECT_EQ(dialog()->getComponent<Canvas>()->sortOrder, PublisherQuitDialog::kSortOrder);
  EXPECT_EQ(world.scene().find("PublisherQuitDialog/Card/Title/Label")->getComponent<Text>()->text, "EXIT BAYLINE?");

  askToQuit();  // asked again while it is up: still one dialog
  EXPECT_EQ(world.scene().findAll("PublisherQuitDialog").size(), 1u);

  tap(Vec2(40, 40));  // on the shade, over the game's button
  EXPECT_TRUE(world.scene().findPath("Marker")->activeSelf()) << "the shade keeps touches from the game";
  EXPECT_NE(dialog(), nullptr);

  tap(centreOf("PublisherQuitDialog/Card/STAY"));
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FALSE(publisher().quitDialogShown());
  EXPECT_FALSE(publisher().gameEnded());
  EXPECT_TRUE(world.logged("publisher: quit dialog: stay"));
  tap(Vec2(40, 40));
  EXPECT_FALSE(world.scene().findPath("Marker")->activeSelf()) << "the game takes touches again";

  askToQuit();
  tap(centreOf("PublisherQuitDialog/Card/QUIT"));
  EXPECT_TRUE(publisher().gameEnded());
  EXPECT_TRUE(world.logged("publisher: quit dialog: quit"));
}

TEST_F(QuitDialog, KeysAnswerItAndItOutlivesASceneLoad) {
  struct Case {
    Key key;
    bool ends;
  };
  for (Case c : {Case{Key::Escape, false}, Case{Key::Return, true}}) {
    publisher().showDialogsIn(&world.scene());
    askToQuit();
    world.scene().load("other");
    world.frames(1);
    ASSERT_EQ(world.scene().name(), "other");
    ASSERT_NE(dialog(), nullptr) << "the service's dialog is not the game's scene";
    InputFeed(world.engine->input()).setKey(c.key, true);
    world.frames(1);
    InputFeed(world.engine->input()).setKey(c.key, false);
    world.frames(1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(publisher().gameEnded(), c.ends) << "key " << int(c.key);
  }
}

}  // namespace
}  // namespace bay::test
