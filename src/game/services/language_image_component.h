// A picture of the user interface that exists in both languages: the language manager switches
// the image on its object after every scene load. A picture made later keeps its sprite until
// the next load.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "services/language_manager.h"

namespace bay {

class LanguageImageComponent : public Component {
public:
  std::string ChineseSprite;  // sprite names, as an Image spells them
  std::string EnglishSprite;

  static void describe(Describe<LanguageImageComponent>& d) {
    d.field("ChineseSprite", &LanguageImageComponent::ChineseSprite)
        .field("EnglishSprite", &LanguageImageComponent::EnglishSprite);
  }

  void ChangLanguage(Language language) {
    if (!mImage) mImage = object().getComponent<Image>();
    if (mImage) mImage->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
  }

private:
  Image* mImage = nullptr;  // the image beside it, found on first use
};

}  // namespace bay
