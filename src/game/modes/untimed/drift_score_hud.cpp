/*
 * Animates a score it only reads. follow() supplies the pointers, slideScored() sets the counting
 * speed and raises the award line, and the frame handler moves both on. The score must already
 * hold the new slide when slideScored() runs, since the rate and the award text come from it.
 */
#include "modes/untimed/drift_score_hud.h"

#include <algorithm>

#include "language/language_manager.h"
#include "platform/object.h"
#include "platform/time.h"

namespace bay {

void DriftScoreHud::follow(const DriftScore* score, const CarAudio* car, int bestTotal) {
  score_ = score;
  car_ = car;
  shown_ = score ? float(score->total()) : 0.0f;
  showBest(bestTotal);
  writeTotal();
}

void DriftScoreHud::slideScored() {
  if (!score_) return;
  // The rate comes from the gap still to count: 300 points to go gives 500 a second.
  countRate_ = std::max(1.0f, (float(score_->total()) - shown_) / kCountUpSeconds);
  awardAge_ = 0.0f;
  if (!award) return;
  award->object().setActive(true);
  award->color.a = 1.0f;
  award->text = "+" + std::to_string(score_->lastAward());
  if (score_->multiplier() > 1) award->text += "  x" + std::to_string(score_->multiplier());
}

void DriftScoreHud::showBest(int bestTotal) {
  if (best) best->text = numberInLanguage("BEST {n}", "最佳 {n}", "{n}", bestTotal);
}

void DriftScoreHud::onStart() {
  if (award) award->object().setActive(false);
  if (combo) combo->object().setActive(false);
  writeTotal();
}

void DriftScoreHud::onFrame() {
  if (!score_) return;
  const float dt = time().frameTime();
  if (shown_ < float(score_->total())) {
    shown_ = std::min(shown_ + countRate_ * dt, float(score_->total()));
    writeTotal();
  }
  if (award && award->object().activeSelf()) {
    awardAge_ += dt;
    const float fade = 0.4f;
    // Opaque until 1.2 s, then fading: at 1.4 s alpha is 0.2 / 0.4 = 0.5.
    award->color.a = std::clamp((kAwardSeconds - awardAge_) / fade, 0.0f, 1.0f);
    if (awardAge_ >= kAwardSeconds) award->object().setActive(false);
  }
  if (combo) {
    const bool sliding = car_ && car_->driftFrames() > 0;
    // A slide under way is judged by its start, so the combo it earned does not lapse however long
    // it lasts.
    const int m = score_->multiplierFor(sliding ? car_->slideStartedAt() : time().gameTime());
    combo->object().setActive(m > 1);
    if (m > 1) combo->text = numberInLanguage("COMBO x{n}", "连击 x{n}", "{n}", m);
  }
}

void DriftScoreHud::writeTotal() {
  if (total) total->text = numberInLanguage("TOTAL {n}", "总分 {n}", "{n}", shownTotal());
}

}  // namespace bay
