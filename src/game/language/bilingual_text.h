// Labels that exist in both languages: a UI text and a 3D text. Each shows its Chinese text
// when the display language is 1 and its English one otherwise, with "\n" and "*" as line
// breaks; the language manager applies the language after every scene load, and a label also
// applies it whenever it is enabled. A text the game sets from a download wins over both.
#pragma once

#include <optional>
#include <string>

#include "language/language_manager.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace bay {

template <class Label>
class BilingualLabel : public Component {
public:
  std::string ChineseText;
  std::string EnglishText;

  void ChangLanguage(Language language) {
    if (Label* label = object().template getComponent<Label>())
      label->text = downloaded_ ? *downloaded_ : bilingualText(ChineseText, EnglishText, language);
  }
  void onEnabled() override { ChangLanguage(Language(LanguageManager::mLanguage)); }

  // Shows `text` from now on in either language (a promotion's button text); an empty one
  // leaves the label's own texts.
  void showDownloadedText(std::string text) {
    if (text.empty()) return;
    downloaded_ = std::move(text);
    ChangLanguage(Language(LanguageManager::mLanguage));
  }

protected:
  template <class T>
  static void describeTexts(Describe<T>& d) {
    d.field("ChineseText", &T::ChineseText).field("EnglishText", &T::EnglishText);
  }

private:
  std::optional<std::string> downloaded_;
};

// On an object with a Text.
class BilingualText : public BilingualLabel<Text> {
public:
  static void describe(Describe<BilingualText>& d) { describeTexts(d); }
  // Gives `label` these two texts, through its bilingual text if it has one, so that the next
  // language change or enabling keeps them, and shows the one of the display language.
  static void setTexts(Text& label, std::string chinese, std::string english) {
    if (auto* bilingual = label.object().getComponent<BilingualText>()) {
      bilingual->ChineseText = std::move(chinese);
      bilingual->EnglishText = std::move(english);
      bilingual->ChangLanguage(Language(LanguageManager::mLanguage));
    } else {
      label.text = bilingualText(chinese, english, Language(LanguageManager::mLanguage));
    }
  }
  // Sets a downloaded text on `label`, through its bilingual text if it has one, so that the
  // next language change or enabling keeps it.
  static void setDownloadedText(Text& label, std::string text) {
    if (auto* bilingual = label.object().getComponent<BilingualText>())
      bilingual->showDownloadedText(std::move(text));
    else
      label.setText(std::move(text));
  }
};

// On an object with a TextLabel3D.
class BilingualText3D : public BilingualLabel<TextLabel3D> {
public:
  static void describe(Describe<BilingualText3D>& d) { describeTexts(d); }
};

}  // namespace bay
