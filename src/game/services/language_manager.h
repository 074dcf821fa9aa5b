// The display language: 1 Simplified Chinese, anything else English. Decided once per run.
#pragma once

namespace bay {

enum class Language { English = 0, Chinese = 1 };

class LanguageManager {
public:
  static inline int mLanguage = 0;
};

}  // namespace bay
