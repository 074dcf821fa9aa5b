/*
 * Shows the latest jump or wall ride in two shared text lines and the best score in a third.
 * Showing a result overwrites both lines, turns them on and sets the age to zero. The frame
 * handler then adds frame time until the show time is reached and hides them, so a later result
 * gets its full time.
 */
#include "modes/untimed/stunt_jump_hud.h"

#include <cstdio>
#include <string>

#include "language/language_manager.h"
#include "platform/object.h"
#include "platform/time.h"

namespace bay {

namespace {
// A number too long for the buffer is cut short, not written past its end.
std::string fixed(double v, int decimals) {
  char out[32];
  std::snprintf(out, sizeof out, "%.*f", decimals, v);
  return out;
}
}  // namespace

void StuntJumpHud::showJump(const Jump& j, bool newBest) {
  const bool chinese = LanguageManager::mLanguage == 1;
  age_ = 0.0f;
  showLines(true);
  if (jump)
    jump->text = chinese ? "滞空 " + fixed(j.airtime, 2) + " 秒   距离 " + fixed(j.distance, 1) + " 米   高度 " +
                               fixed(j.height, 1) + " 米"
                         : "AIR " + fixed(j.airtime, 2) + " s   DISTANCE " + fixed(j.distance, 1) + " m   HEIGHT " +
                               fixed(j.height, 1) + " m";
  if (landing) {
    std::string line =
        chinese ? (j.clean ? "完美落地 +" : "落地不稳 +") : (j.clean ? "CLEAN LANDING +" : "ROUGH LANDING +");
    // Rolls are named only for a clean landing, since jumpScore pays for them only then.
    if (j.clean && j.rolls > 0) line = (chinese ? "翻滚 x" : "ROLL x") + std::to_string(j.rolls) + "   " + line;
    line += std::to_string(j.score);
    if (newBest) line += chinese ? "   新纪录！" : "   NEW BEST!";
    landing->text = line;
    landing->color = j.clean ? Color{0.224f, 0.827f, 0.325f, 1.0f} : Color{1.0f, 0.541f, 0.239f, 1.0f};
  }
}

void StuntJumpHud::showWallRide(const WallRide& r) {
  const bool chinese = LanguageManager::mLanguage == 1;
  age_ = 0.0f;
  showLines(true);
  if (jump)
    jump->text = chinese ? "飞檐走壁 " + fixed(r.seconds, 2) + " 秒   高度 " + fixed(r.topHeight, 1) + " 米"
                         : "WALL RIDE " + fixed(r.seconds, 2) + " s   HEIGHT " + fixed(r.topHeight, 1) + " m";
  if (landing) {
    landing->text = "+" + std::to_string(r.score);
    landing->color = Color{0.180f, 0.608f, 1.0f, 1.0f};
  }
}

void StuntJumpHud::showBest(int bestScore) {
  if (best) best->text = numberInLanguage("BEST JUMP {n}", "最佳跳跃 {n}", "{n}", bestScore);
}

// The age starts at the full show time, so the lines begin hidden, unless a result came in before
// this start and set it to zero.
void StuntJumpHud::onStart() { showLines(age_ < kShowSeconds); }

void StuntJumpHud::onFrame() {
  // Once the time is up, later frames leave the lines alone.
  if (age_ >= kShowSeconds) return;
  age_ += time().frameTime();
  if (age_ >= kShowSeconds) showLines(false);
}

void StuntJumpHud::showLines(bool on) {
  if (jump) jump->object().setActive(on);
  if (landing) landing->object().setActive(on);
}

}  // namespace bay
