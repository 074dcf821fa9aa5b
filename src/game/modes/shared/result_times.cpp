/*
 * Formats a run's time and writes it with the record, or the news of one, into the text on the
 * same object.
 */
#include "modes/shared/result_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "language/language_manager.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace bay {

std::string formatRunTime(double seconds) {
  // Rounding to whole hundredths before splitting carries properly: 59.999 s becomes 6000 and
  // reads 1:00.00, not 0:60.00. Negative times read as zero.
  const long long hundredths = std::llround(std::max(seconds, 0.0) * 100.0);
  char out[32];
  std::snprintf(out, sizeof out, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return out;
}

void ResultTimes::show(double runSeconds, std::optional<double> best, bool newBest) {
  Text* label = object().getComponent<Text>();
  if (!label) return;
  const bool chinese = LanguageManager::mLanguage == 1;
  std::string line = (chinese ? "用时 " : "TIME ") + formatRunTime(runSeconds) + "   ";
  if (newBest)
    line += chinese ? "新纪录！" : "NEW BEST!";
  else
    line += (chinese ? "最佳 " : "BEST ") + (best ? formatRunTime(*best) : std::string("--"));
  label->text = line;
}

}  // namespace bay
