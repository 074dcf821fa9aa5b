/*
 * Ties a levelled mode to its finish marker: the car's body and the marker are looked up once at
 * the start, then each measurement refreshes the distances that the stop test builds on.
 */
#include "modes/shared/finish_area_manager.h"

#include "language/bilingual_text.h"
#include "language/language_manager.h"
#include "modes/shared/level_result.h"
#include "platform/scene.h"

namespace bay {

void FinishAreaManager::startChecks() {
  engineRpm = car ? car->getComponent<Rigidbody>() : nullptr;
  checking = true;
  finish = scene().find("finish");
  startClock();
}

void FinishAreaManager::measure(bool& inside) {
  if (!finish || !car) return;
  const auto t = level_result::targetTest(car->transform().position(), finish->transform().position(), degree);
  deltaX = t.deltaX;
  deltaZ = t.deltaZ;
  inside = t.inside;
}

// A car without a body never counts as at rest, so it can't win.
bool FinishAreaManager::stoppedIn(bool inside) const { return inside && level_result::atRest(engineRpm); }

void FinishAreaManager::giveReason(const LossReason& why) {
  // Language 1 is Chinese; every other value falls back to English.
  if (reason) reason->text = LanguageManager::mLanguage == 1 ? why.chinese : why.english;
  if (hint) BilingualText::setTexts(*hint, why.hintChinese, why.hintEnglish);
}

}  // namespace bay
