/*
 * Polls the car audio's count of ended slides each frame and turns a change in it into a score, a
 * HUD update and, past the stored best, a store write. The score object lives here and the HUD
 * only reads it, so points are added before the HUD is told.
 */
#include "modes/untimed/drift_manager.h"

#include "platform/scene.h"
#include "platform/store.h"
#include "state/persistent_keys.h"

namespace bay {

void DriftManager::onStart() {
  vehicleController = scene().findComponent<VehicleController>();
  if (TCSoff) TCSoff->setActive(true);
  if (TCSon) TCSon->setActive(false);
  if (vehicleController) vehicleController->tractionControl = false;
  hideCountdown();

  if (services().store) best_ = store().getInt(keys::bestDriftTotalKey(kMapName), 0);
  carAudio_ = scene().findComponent<CarAudio>();
  // Slides that ended before this point are not scored.
  if (carAudio_) slidesSeen_ = carAudio_->slidesEnded();
  if (scoreHud) scoreHud->follow(&score_, carAudio_, best_);
}

void DriftManager::onFrame() {
  if (!carAudio_ || carAudio_->slidesEnded() == slidesSeen_) return;
  slidesSeen_ = carAudio_->slidesEnded();
  slideEnded(carAudio_->lastSlide());
}

void DriftManager::slideEnded(const CarAudio::SlideEnd& slide) {
  if (slide.onObstacle) {
    score_.breakChain();
    return;
  }
  score_.addSlide(slide.points, slide.startedAt, slide.endedAt);
  if (scoreHud) scoreHud->slideScored();
  // An equal total is no new best: with 500 stored, 500 stops here and 501 is saved at once.
  if (score_.total() <= best_) return;
  best_ = score_.total();
  if (services().store) store().setInt(keys::bestDriftTotalKey(kMapName), best_);
  if (scoreHud) scoreHud->showBest(best_);
}

}  // namespace bay
