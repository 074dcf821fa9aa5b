// Every bilingual label of every shipped scene, in both languages, at a 16:9 and a 20:9 screen:
// laid out by the real UI layout and measured with the game's font, its text must stay inside
// its rectangle (Chinese wraps between characters, so it must fit by wrapping, never overflow).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ui_canvas_painter.h"
#include "engine/services/publisher_quit_dialog.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_layout.h"
#include "language/bilingual_text.h"
#include "language/language_manager.h"
#include "modes/park/park_level_label.h"
#include "support/shipped_game.h"
#include "support/source_tree.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// What does not fit: "" or a line naming the label, the language, the screen and the sizes.
std::string overflow(const UiNode& node, const Text& t, const std::string& text, const FontMetrics& font,
                     const std::string& where) {
  const float px = std::round(t.fontSize * node.pixelsPerUnit);
  const Rect& r = node.screen;
  std::vector<TextLine> lines = layoutText(text, px, t.wrap ? r.w : 0.0f, font);
  float widest = 0.0f;
  for (auto& l : lines) widest = std::max(widest, l.width);
  const float high = font.lineHeight(px) * t.lineSpacing * float(lines.size());
  bool cutWord = false;  // a word wider than the line is cut inside: that overflows too
  if (t.wrap)
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const std::string& a = lines[i].text;
      const std::string& b = lines[i + 1].text;
      if (!a.empty() && !b.empty() && std::isalnum(static_cast<unsigned char>(a.back())) &&
          std::isalnum(static_cast<unsigned char>(b.front())) && text.find(a + b.substr(0, 1)) != std::string::npos)
        cutWord = true;
    }
  if (widest <= r.w + 0.5f && high <= r.h + 0.5f && !cutWord) return "";
  return where + " \"" + text + "\": " + std::to_string(int(widest)) + "x" + std::to_string(int(high)) +
         " px of text in a " + std::to_string(int(r.w)) + "x" + std::to_string(int(r.h)) + " px box" +
         (cutWord ? " (a word is cut)" : "");
}

class BilingualLayout : public ShippedGame {
protected:
  BilingualLayout() : ShippedGame({.parts = {.renderer = Renderer::Options{}, .ui = true}}) {}
  ~BilingualLayout() override { LanguageManager::mLanguage = 0; }

  // Shows every panel of the scene, so that what the player sees only later is laid out too.
  void showEverything() {
    std::vector<Object*> hidden;
    world.scene().forEachObject([&](Object& o) {
      if (!o.activeSelf()) hidden.push_back(&o);
    });
    for (Object* o : hidden) o->setActive(true);
  }

  // The problems of every bilingual label of the loaded scene.
  std::vector<std::string> problems(const std::string& scene, const FontMetrics& font) {
    std::vector<std::string> out;
    for (Vec2 screen : {Vec2(1280, 720), Vec2(2400, 1080)}) {
      UiLayout layout;
      layoutUi(world.scene(), screen, layout);
      for (const UiNode& node : layout.nodes) {
        if (!node.object) continue;
        Text* t = node.object->getComponent<Text>();
        if (!t) continue;
        const std::string size = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        const std::string where = scene + " " + node.object->path() + " at " + size;
        if (auto* label = node.object->getComponent<BilingualText>()) {
          ++labels;
          for (Language l : {Language::English, Language::Chinese}) {
            std::string p = overflow(node, *t, bilingualText(label->ChineseText, label->EnglishText, l), font,
                                     where + (l == Language::Chinese ? " in Chinese" : " in English"));
            if (!p.empty()) out.push_back(p);
          }
        }
        if (auto* level = node.object->getComponent<ParkLevelLabel>())
          for (const std::string& format : {level->format, level->formatChinese}) {
            std::string s = format;
            if (auto at = s.find("{n}"); at != std::string::npos) s.replace(at, 3, "40");
            if (auto p = overflow(node, *t, s, font, where); !p.empty()) out.push_back(p);
          }
      }
    }
    return out;
  }

  int labels = 0;
};

TEST_F(BilingualLayout, NoLabelOfAnyShippedSceneOverflowsInEitherLanguage) {
  Renderer& renderer = *world.subsystems->renderer();
  ASSERT_TRUE(renderer.fonts().available()) << "the game's font is not installed";
  UiCanvasPainter font(renderer.canvas(), renderer.textures(), renderer.fonts());

  std::vector<std::string> all;
  for (const auto& entry : fs::directory_iterator(shippedContent() / "scenes")) {
    const std::string scene = entry.path().stem().string();
    session.mode = GameMode::Park;  // the gameplay scene builds a Park level
    session.levels.park = 39;
    ASSERT_TRUE(world.engine->loadScene(scene)) << scene;
    showEverything();
    for (auto& p : problems(scene, font)) all.push_back(p);
  }
  EXPECT_GT(labels, 100) << "the scenes' bilingual labels were not found";
  std::string said;
  for (auto& p : all) said += p + "\n";
  EXPECT_TRUE(all.empty()) << said;
}

// The publisher's quit dialog alone, on an empty scene of the test's own.
class QuitDialogLayout : public ShippedGame {
protected:
  QuitDialogLayout() : ShippedGame({.ownScenes = true, .parts = {.renderer = Renderer::Options{}, .ui = true}}) {}
};

TEST_F(QuitDialogLayout, ThePublishersQuitDialogFitsInBothLanguages) {
  Renderer& renderer = *world.subsystems->renderer();
  UiCanvasPainter font(renderer.canvas(), renderer.textures(), renderer.fonts());
  for (const char* locale : {"en", "zh-CN"}) {
    world.engine->setLocales(std::make_unique<FixedLocales>(std::vector<std::string>{locale}));
    ASSERT_TRUE(world.engine->loadScene("empty"));
    Object* dialog = buildQuitDialog(world.scene(), [](bool) {});
    for (Vec2 screen : {Vec2(1280, 720), Vec2(2400, 1080)}) {
      UiLayout layout;
      layoutUi(world.scene(), screen, layout);
      for (const UiNode& node : layout.nodes)
        if (Text* t = node.object ? node.object->getComponent<Text>() : nullptr) {
          EXPECT_EQ(overflow(node, *t, t->text, font, node.object->path() + " " + locale), "");
        }
    }
    world.scene().destroy(dialog);
  }
}

}  // namespace
}  // namespace bay::test
