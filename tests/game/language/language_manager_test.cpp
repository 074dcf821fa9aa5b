// The display language: decided once from the system's preferred languages, kept through scene
// loads, and applied after every load to the bilingual pictures, labels and 3D texts, inactive
// ones included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/sdl_locales.h"
#include "game_registry.h"
#include "language/bilingual_image.h"
#include "language/bilingual_text.h"
#include "language/language_manager.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "publisher/ad_show.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// The first two tests call languageFor and bilingualText directly, with no scene. The
// DisplayLanguage tests load scenes "one" and "two", which hold the same bilingual elements,
// through an engine in a TestWorld and read back the texts and sprites. The chosen language sits
// in the static LanguageManager::mLanguage, 0 for English and 1 for Chinese, so it outlives a
// world and the fixture has to reset it. The locales must be set with speak() before the first
// load, because that is when the manager decides.
TEST(LanguageFor, OnlyAChineseFirstChoiceGivesChinese) {
  struct Case {
    std::vector<std::string> locales;
    Language expected;
  };
  // The first entry alone counts, so {"fr", "zh-CN"} gives English. Letter case is ignored
  // ("ZH-tw"), and "zh" must end there or be followed by '-' or '_': "zhx" is English. An empty
  // list and an empty string both fall back to English.
  const Case cases[] = {
      {{"zh"}, Language::Chinese},    {{"zh-Hans"}, Language::Chinese},     {{"zh-Hant"}, Language::Chinese},
      {{"zh-CN"}, Language::Chinese}, {{"zh-TW"}, Language::Chinese},       {{"zh-HK"}, Language::Chinese},
      {{"zh_CN"}, Language::Chinese}, {{"ZH-tw"}, Language::Chinese},       {{"zh-TW", "en"}, Language::Chinese},
      {{"fr"}, Language::English},    {{"en-US"}, Language::English},       {{"ja-JP"}, Language::English},
      {{""}, Language::English},      {{"zhx"}, Language::English},         {{"z"}, Language::English},
      {{"x-zh"}, Language::English},  {{"fr", "zh-CN"}, Language::English}, {{}, Language::English},
  };
  for (const Case& c : cases) {
    std::string said;
    // The quotes keep an empty string visible in a failure message: {""} prints a pair of quotes,
    // {} prints nothing.
    for (auto& l : c.locales) said += "\"" + l + "\" ";
    EXPECT_EQ(LanguageManager::languageFor(c.locales), c.expected) << said;
  }
}

TEST(BilingualText, PicksByLanguageAndBreaksLinesAtBackslashNAndStar) {
  EXPECT_EQ(bilingualText("继续", "GO ON", Language::Chinese), "继续");
  EXPECT_EQ(bilingualText("继续", "GO ON", Language::English), "GO ON");
  // In the C++ literal "\\n" is two characters, a backslash and an n. Both that pair and the star
  // must come out as one real line break.
  EXPECT_EQ(bilingualText("", "one\\ntwo*three", Language::English), "one\ntwo\nthree");
  EXPECT_EQ(bilingualText("第一行\\n第二行", "", Language::Chinese), "第一行\n第二行");
  // A backslash before anything else, or at the end, stays as it is.
  EXPECT_EQ(bilingualText("", "a\\b\\", Language::English), "a\\b\\");
  // A real line break already in the text passes through unchanged.
  EXPECT_EQ(bilingualText("", "already\nbroken", Language::English), "already\nbroken");
}

// Scenes with a manager and bilingual elements, some on an inactive panel.
class DisplayLanguage : public ::testing::Test {
protected:
  // The "?" texts and "ring" sprites belong to neither language, so an element that was missed
  // shows up in the checks. In this raw string the JSON reader turns "Slowly\\nnow" into a
  // backslash and an n, which bilingualText then makes a line break. The text is a fragment of an
  // object list, and the constructor wraps it.
  static constexpr const char* kElements = R"(
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Title", "components": [{"type": "Text", "text": "?"},
          {"type": "LanguageTextComponent", "ChineseText": "暂停", "EnglishText": "PAUSED"}]},
        {"name": "Badge", "components": [{"type": "Image", "sprite": "ring"},
          {"type": "LanguageImageComponent", "ChineseSprite": "circle", "EnglishSprite": "arrow"}]},
        {"name": "Panel", "active": false, "children": [
          {"name": "Badge", "components": [{"type": "Image", "sprite": "ring"},
            {"type": "LanguageImageComponent", "ChineseSprite": "circle", "EnglishSprite": "arrow"}]},
          {"name": "Hint", "components": [{"type": "Text", "text": "?"},
            {"type": "LanguageTextComponent", "ChineseText": "慢一点*注意车角", "EnglishText": "Slowly\\nnow"}]}]}]},
      {"name": "Plate", "components": [{"type": "TextLabel3D", "text": "?"},
        {"type": "LanguageText3DComponent", "ChineseText": "京A", "EnglishText": "BL 1"}]})";

  DisplayLanguage() {
    LanguageManager::mLanguage = 0;
    // Both scenes carry a manager of their own, so loading "two" after "one" brings in a second
    // manager beside the kept one.
    world.writeScene(
        "one",
        std::string(R"({"objects": [{"name": "LanguageManager", "components": [{"type": "LanguageManager"}]},)") +
            kElements + "]}");
    world.writeScene(
        "two",
        std::string(R"({"objects": [{"name": "LanguageManager", "components": [{"type": "LanguageManager"}]},)") +
            kElements + "]}");
    // The templates are in neither scene. Tests instantiate them after a load, to see what happens
    // to elements that the load itself did not switch.
    world.writeTemplate("badge", R"({"object": {"name": "LateBadge", "components": [{"type": "Image", "sprite": "ring"},
        {"type": "LanguageImageComponent", "ChineseSprite": "circle", "EnglishSprite": "arrow"}]}})");
    world.writeTemplate("hint", R"({"object": {"name": "LateHint", "components": [{"type": "Text", "text": "?"},
        {"type": "LanguageTextComponent", "ChineseText": "继续", "EnglishText": "GO ON"}]}})");
  }
  ~DisplayLanguage() override {
    world.subsystems.reset();
    world.engine.reset();  // the deciding manager goes with its world
    // The static is reset last, once the engine is gone, so the next test in this process starts
    // from English.
    LanguageManager::mLanguage = 0;
  }
  // Replaces the engine's source of preferred languages. A call after the manager has decided
  // changes nothing for that run.
  void speak(std::vector<std::string> locales) {
    world.engine->setLocales(std::make_unique<FixedLocales>(std::move(locales)));
  }
  // The path must exist and its object must carry a Text: neither lookup is checked before it is
  // used.
  std::string text(const char* path) { return world.scene().findPath(path)->getComponent<Text>()->text; }
  std::string sprite(const char* path) { return world.scene().findPath(path)->getComponent<Image>()->sprite; }
  // An object marked for destruction can still be found in the scene, so those are left out and a
  // manager on its way out doesn't count.
  std::size_t managers() {
    std::size_t n = 0;
    for (auto* m : world.scene().findComponents<LanguageManager>(true))
      if (!m->object().destroyPending()) ++n;
    return n;
  }

  // As a member, the world is built before the constructor's body runs, so the game's component
  // types are registered by the time scenes are written.
  TestWorld world{[](Registry& r) { registerGame(r); }};
};

TEST_F(DisplayLanguage, TraditionalChineseGivesTheChineseOfEveryElementAfterTheLoad) {
  // The second choice, "en-US", must not weigh against the first.
  speak({"zh-TW", "en-US"});
  ASSERT_TRUE(world.engine->loadScene("one"));
  EXPECT_EQ(LanguageManager::mLanguage, 1);
  EXPECT_EQ(text("Canvas/Title"), "暂停");
  EXPECT_EQ(sprite("Canvas/Badge"), "circle");
  // The inactive panel's picture and label were switched as well, before anyone showed them.
  EXPECT_EQ(sprite("Canvas/Panel/Badge"), "circle");
  // The star in "慢一点*注意车角" has become the line break, so the element goes through the same text
  // rules as bilingualText.
  EXPECT_EQ(text("Canvas/Panel/Hint"), "慢一点\n注意车角");
  EXPECT_EQ(world.scene().findPath("Plate")->getComponent<TextLabel3D>()->text, "京A");
  // Showing the panel must not bring back the "ring" it was written with.
  world.scene().findPath("Canvas/Panel")->setActive(true);
  EXPECT_EQ(sprite("Canvas/Panel/Badge"), "circle");
}

TEST_F(DisplayLanguage, OtherOrNoLanguagesGiveEnglish) {
  for (auto locales : {std::vector<std::string>{"fr"}, std::vector<std::string>{"qx-ZZ"}, std::vector<std::string>{}}) {
    // A manager decides once per run, so each case needs a new engine. The old one is taken down
    // in the same order as in the destructor. The new one reads the same content folder, so the
    // scenes written by the fixture are still there.
    world.subsystems.reset();
    world.engine.reset();
    world.engine = std::make_unique<Engine>(Engine::Options{world.content.path()}, world.registry, world.log, nullptr);
    LanguageManager::mLanguage = 1;  // whatever a run before left: the manager starts from English
    // The locales belong to the engine just made, so they are set again for each case, before the
    // load.
    speak(locales);
    ASSERT_TRUE(world.engine->loadScene("one"));
    EXPECT_EQ(LanguageManager::mLanguage, 0) << (locales.empty() ? "none" : locales[0]);
    EXPECT_EQ(text("Canvas/Title"), "PAUSED");
    EXPECT_EQ(text("Canvas/Panel/Hint"), "Slowly\nnow");
    EXPECT_EQ(sprite("Canvas/Panel/Badge"), "arrow");
    EXPECT_EQ(world.scene().findPath("Plate")->getComponent<TextLabel3D>()->text, "BL 1");
  }
}

TEST_F(DisplayLanguage, DecidedOnceTheManagerStaysAndASecondOneRemovesItself) {
  speak({"zh-CN"});
  ASSERT_TRUE(world.engine->loadScene("one"));
  Object* first = world.scene().findPath("LanguageManager");
  speak({"fr"});  // the system changes its mind: this run does not
  ASSERT_TRUE(world.engine->loadScene("two"));
  // The frame gives the second manager time to go, so the lookups below meet the kept one.
  world.frames(1);
  EXPECT_EQ(managers(), 1u);
  EXPECT_EQ(world.scene().findComponents<LanguageManager>(true).front()->object().name(), "LanguageManager");
  // Comparing pointers shows that the first object itself survived. A name check alone would also
  // pass for the new scene's own manager.
  EXPECT_EQ(world.scene().findPath("LanguageManager"), first);
  EXPECT_EQ(LanguageManager::mLanguage, 1);
  EXPECT_EQ(text("Canvas/Title"), "暂停");  // the kept manager applied it to the new scene
  EXPECT_EQ(sprite("Canvas/Panel/Badge"), "circle");
}

TEST_F(DisplayLanguage, APictureMadeAfterTheLoadKeepsItsSpriteUntilTheNextLoad) {
  speak({"zh-HK"});
  ASSERT_TRUE(world.engine->loadScene("one"));
  // Made under the Canvas of scene "one", so this badge goes away with that scene.
  Object* late =
      world.scene().instantiate(Template{"badge"}, Vec3(0.0f), Quat(1, 0, 0, 0), world.scene().find("Canvas"));
  ASSERT_NE(late, nullptr);
  world.frames(2);
  // Pictures are switched after a load, not when they are created, so two frames later the sprite
  // is still the template's.
  EXPECT_EQ(late->getComponent<Image>()->sprite, "ring");
  // A second badge, kept across loads. The first one is gone with its scene by the time "two" is
  // up, so find("LateBadge") below reaches this one, and the switch after the load has changed it
  // to "circle".
  world.scene().keepAcrossLoads(world.scene().instantiate(Template{"badge"}));
  ASSERT_TRUE(world.engine->loadScene("two"));
  EXPECT_EQ(world.scene().find("LateBadge")->getComponent<Image>()->sprite, "circle");
}

TEST_F(DisplayLanguage, ALabelShowsTheLanguageFromTheMomentItIsEnabled) {
  speak({"zh-Hant"});
  ASSERT_TRUE(world.engine->loadScene("one"));
  Object* late =
      world.scene().instantiate(Template{"hint"}, Vec3(0.0f), Quat(1, 0, 0, 0), world.scene().find("Canvas"));
  ASSERT_NE(late, nullptr);
  // Unlike a picture, a label sets its text on being enabled. Instantiating it active is enough,
  // so no frame runs before this check.
  EXPECT_EQ(late->getComponent<Text>()->text, "继续");
  // Game code wrote over it; showing it again puts the label's text back.
  late->getComponent<Text>()->text = "x";
  // The text is written at the moment of enabling, so the label has to go off first for
  // setActive(true) to count as a change.
  late->setActive(false);
  late->setActive(true);
  EXPECT_EQ(late->getComponent<Text>()->text, "继续");
}

}  // namespace
}  // namespace bay::test
