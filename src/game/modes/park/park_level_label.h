// A text that names the Park level being played ("LEVEL 7"): `format` with {n} for its number,
// `formatChinese` in Chinese.
#pragma once

#include <string>

#include "language/language_manager.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/run_session.h"

namespace bay {

class ParkLevelLabel : public Component {
public:
  std::string format = "LEVEL {n}";
  std::string formatChinese = "第{n}关";

  static void describe(Describe<ParkLevelLabel>& d) {
    d.field("format", &ParkLevelLabel::format).field("formatChinese", &ParkLevelLabel::formatChinese);
  }

  void onStart() override {
    Text* text = object().getComponent<Text>();
    const int level = session.levels.park;
    if (!text || level < 0) return;
    text->text = numberInLanguage(format, formatChinese, "{n}", static_cast<long long>(level) + 1);
  }
};

}  // namespace bay
