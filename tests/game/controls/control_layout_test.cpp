// The gameplay scene's controls as a thumb meets them: in every steering scheme, with either
// gearbox, on a 16:9 screen small and large, on a 20:9 phone and a 4:3 tablet with 80 px kept
// clear at every edge (a cutout, rounded corners, system bars), nothing a finger can land on
// covers another such thing, and everything lies in the screen's safe area; the main menu's
// buttons keep to it too.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/steering_wheel.h"
#include "engine/core/access.h"
#include "engine/ui/ui_system.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

// Something a touch lands on: its object and its rectangle in touch pixels (origin bottom left).
struct Target {
  Object* object;
  std::string name;
  Rect rect;
};

bool isAncestor(const Object* a, const Object* b) {
  for (const Object* o = b ? b->parent() : nullptr; o; o = o->parent())
    if (o == a) return true;
  return false;
}

// Rectangles that share more than an edge.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string describe(const Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
  return s.str();
}

class ControlLayout : public ShippedGame {
protected:
  ControlLayout() : ShippedGame({.parts = {.ui = true}}) {}

  // Park level 1 with the settings a player chose, on a screen of `screen` pixels.
  void play(int control, int manuelGear, Vec2 screen, SafeAreaInsets insets = {}) {
    InputFeed(world.engine->input()).setScreenSize(screen);
    InputFeed(world.engine->input()).setSafeAreaInsets(insets);
    world.store->setInt("control", control);
    world.store->setInt("manuelGear", manuelGear);
    session.mode = GameMode::Park;
    session.levels.park = 0;
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(2);
    world.subsystems->ui()->layoutNow();
  }

  // Every widget that takes touches (once per object), and the touch wheel shown.
  std::vector<Target> targets(Vec2 screen) {
    std::vector<Target> out;
    std::set<const Object*> seen;
    for (Widget* w : world.scene().findComponents<Widget>()) {
      if (!w->catchesTouches() || !w->enabled()) continue;
      if (auto* s = dynamic_cast<Selectable*>(w); s && !s->interactable) continue;
      auto* r = w->object().getComponent<UiRect>();
      if (!r || !seen.insert(&w->object()).second) continue;  // a button's own picture
      out.push_back({&w->object(), w->object().path(), r->screenRect()});
    }
    for (SteeringWheel* wheel : world.scene().findComponents<SteeringWheel>()) {
      const Rect d = wheel->wheelPosition;  // drawing pixels, y down
      out.push_back({&wheel->object(), wheel->object().path() + " (wheel)", {d.x, screen.y - d.y - d.h, d.w, d.h}});
    }
    return out;
  }
};

struct Display {
  Vec2 screen;
  SafeAreaInsets insets;
  std::string name() const {
    return std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
           (insets == SafeAreaInsets{} ? "" : " inset by 80");
  }
};
const SafeAreaInsets kCutout{80, 80, 80, 80};
const Display kPhone{{2400, 1080}, kCutout}, kTablet{{2048, 1536}, kCutout};

bool inside(const Rect& r, const Rect& area) {
  return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
}

TEST_F(ControlLayout, NoControlCoversAnotherOrLeavesTheSafeArea) {
  const char* schemes[] = {"wheel left", "wheel right", "arrows", "tilt"};
  const Display displays[] = {{{1280, 720}, {}}, {{1920, 1080}, {}}, {{2400, 1080}, {}}, kPhone, kTablet};
  for (int control = 0; control < 4; ++control)
    for (int manual = 0; manual < 2; ++manual)
      for (const Display& d : displays) {
        const Vec2 screen = d.screen;
        play(control, manual, screen, d.insets);
        const Rect safe = safeAreaOf(screen, d.insets);
        const std::string setting =
            std::string(schemes[control]) + (manual ? ", manual" : ", automatic") + ", " + d.name();
        const std::vector<Target> all = targets(screen);
        ASSERT_FALSE(all.empty()) << setting;
        for (std::size_t i = 0; i < all.size(); ++i) {
          const Rect& r = all[i].rect;
          EXPECT_TRUE(inside(r, safe)) << setting << ": " << all[i].name << " " << describe(r)
                                       << " is not all in the safe area " << describe(safe);
          for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (isAncestor(all[i].object, all[j].object) || isAncestor(all[j].object, all[i].object)) continue;
            EXPECT_FALSE(overlap(r, all[j].rect)) << setting << ": " << all[i].name << " " << describe(r) << " and "
                                                  << all[j].name << " " << describe(all[j].rect) << " overlap";
          }
        }
      }
}

// The main menu's buttons on the screen (the panels waiting off to the side are not) keep to the
// safe area as well.
TEST_F(ControlLayout, TheMenuKeepsToTheSafeArea) {
  for (const Display& d : {kPhone, kTablet}) {
    InputFeed(world.engine->input()).setScreenSize(d.screen);
    InputFeed(world.engine->input()).setSafeAreaInsets(d.insets);
    ASSERT_TRUE(world.engine->loadScene("menu"));
    world.frames(2);
    world.subsystems->ui()->layoutNow();
    const Rect safe = safeAreaOf(d.screen, d.insets), screen{0, 0, d.screen.x, d.screen.y};
    int shown = 0;
    for (const Target& t : targets(d.screen)) {
      if (!overlap(t.rect, screen)) continue;
      ++shown;
      EXPECT_TRUE(inside(t.rect, safe)) << d.name() << ": " << t.name << " " << describe(t.rect)
                                        << " is not all in the safe area " << describe(safe);
    }
    EXPECT_GE(shown, 5) << d.name();
  }
}

}  // namespace
}  // namespace bay::test
