/*
 * Fills the card once at the start from the session's mode and chosen level, then runs it through
 * two phases, holding and fading. One age counter serves both phases and restarts between them.
 * Hiding the card ends the work, since the frame step returns early for an inactive card.
 */
#include "modes/shared/level_card.h"

#include <algorithm>
#include <string>

#include "language/language_manager.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/time.h"
#include "state/persistent_keys.h"
#include "state/run_session.h"

namespace bay {

namespace {

struct ModeCard {
  GameMode mode;
  const char* title;
  const char* titleChinese;
  const char* objective;
  const char* objectiveChinese;
};

// The objectives of Park and Checkpoint are their level lists' own lines.
constexpr ModeCard kCards[] = {
    {GameMode::Park, "PARK · LEVEL {n}", "停车 · 第{n}关", "Stop in the green bay before the time runs out",
     "在时间用完前停进绿色车位"},
    {GameMode::Career, "CAREER · LEVEL {n}", "生涯 · 第{n}关",
     "Drive to the finish and stop there, keeping to the lights", "开到终点并停下，不要闯红灯"},
    {GameMode::Checkpoint, "CHECKPOINT · LEVEL {n}", "检查点 · 第{n}关", "Reach every gate before the clock stops",
     "在倒计时结束前通过每一道关门"},
};

// The level's index from zero, or -1 for modes without levels, which onStart takes as no card to
// show.
int chosenLevel() {
  switch (session.mode) {
    case GameMode::Park: return session.levels.park;
    case GameMode::Career: return session.levels.career;
    case GameMode::Checkpoint: return session.levels.checkpoint;
    default: return -1;
  }
}

}  // namespace

void LevelCard::onStart() {
  const ModeCard* mode = nullptr;
  // A mode missing from the table leaves the pointer null, and the card stays hidden.
  for (const ModeCard& c : kCards)
    if (c.mode == session.mode) mode = &c;
  const bool wanted = keys::navLevelCard.read(store()) != 0;
  if (!card) return;
  if (!wanted || !mode || chosenLevel() < 0) {
    card->setActive(false);
    return;
  }
  const bool chinese = LanguageManager::mLanguage == 1;
  // The index counts from zero, so level 0 reads as level 1.
  if (title) title->text = numberInLanguage(mode->title, mode->titleChinese, "{n}", chosenLevel() + 1);
  if (objective) objective->text = chinese ? mode->objectiveChinese : mode->objective;
  back_ = card->getComponent<Image>();
  if (back_) backAlpha_ = back_->color.a;
  // Colours are copied before any fade touches them, as setOpacity scales from these copies.
  for (Text* t : {title, objective})
    if (t) texts_.push_back({t, t->color, t->outlineColor});
  card->setActive(true);
}

bool LevelCard::anyInput() const {
  const Input& in = input();
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began) return true;
  for (int k = 0; k < int(Key::Count); ++k)
    if (in.keyDown(Key(k))) return true;
  for (int b = 0; b < int(GamepadButton::Count); ++b)
    if (in.gamepadButtonDown(GamepadButton(b))) return true;
  return false;
}

// Multiplies the starting alphas, not the current ones; otherwise each frame's fade would compound
// on the last.
void LevelCard::setOpacity(float a) {
  if (back_) back_->color.a = backAlpha_ * a;
  for (const FadingText& t : texts_) {
    t.text->color.a = t.colour.a * a;
    t.text->outlineColor.a = t.outline.a * a;
  }
}

void LevelCard::onFrame() {
  if (!card || !card->activeSelf()) return;
  age_ += time().frameTime();
  if (!fading_ && (age_ >= hold || anyInput())) {
    fading_ = true;
    // From here the age measures the fade, not the hold.
    age_ = 0.0f;
  }
  if (!fading_) return;
  // With a fade of 0.4 s, an age of 0.1 s leaves 0.75 of the opacity. A fade of zero hides the
  // card at once and avoids the division.
  const float left = fade > 0.0f ? 1.0f - age_ / fade : 0.0f;
  if (left <= 0.0f) {
    card->setActive(false);
    return;
  }
  setOpacity(std::clamp(left, 0.0f, 1.0f));
}

}  // namespace bay
