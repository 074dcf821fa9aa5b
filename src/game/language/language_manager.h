// The display language: 1 Simplified Chinese, anything else English. Decided once per run from
// the system's preferred languages by the first language manager, which then stays through
// every scene load and, after each, switches every bilingual picture, label and 3D text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

enum class Language { English = 0, Chinese = 1 };

class LanguageManager : public Component {
public:
  static inline int mLanguage = 0;  // game code reads it and tests it for 1

  static void describe(Describe<LanguageManager>&) {}

  // The language for a system whose preferred languages are `locales`, most wanted first: the
  // first one decides, and only Chinese (any script or region) is not English.
  static Language languageFor(const std::vector<std::string>& locales);
  // Applies `language` to every bilingual picture, then label, then 3D text of `scene`,
  // inactive objects included.
  static void applyTo(const Scene& scene, Language language);

  void onCreated() override;
  void onSceneLoaded() override;
  void onDestroyed() override;

private:
  static inline LanguageManager* instance_ = nullptr;  // the one that decided
  static inline bool decided_ = false;                 // once a manager has woken in this run
};

// The text of a bilingual element for `language`, with its line breaks: "\n" written as a
// backslash and an n, and "*", each become one.
std::string bilingualText(std::string_view chinese, std::string_view english, Language language);
// The format of the display language (`mLanguage`) with its first `slot` ("{n}") replaced by `n`.
std::string numberInLanguage(const std::string& english, const std::string& chinese, std::string_view slot,
                             long long n);

}  // namespace bay
