// A picture of the user interface that exists in both languages: the language manager switches
// the image on its object after every scene load. A picture made later keeps its sprite until
// the next load.
#pragma once

#include <string>

#include "language/language_manager.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class BilingualImage : public Component {
public:
  std::string ChineseSprite;  // sprite names, as an Image spells them
  std::string EnglishSprite;

  static void describe(Describe<BilingualImage>& d) {
    d.field("ChineseSprite", &BilingualImage::ChineseSprite).field("EnglishSprite", &BilingualImage::EnglishSprite);
  }

  void ChangLanguage(Language language) {
    if (!mImage) mImage = object().getComponent<Image>();
    if (mImage) mImage->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
  }

private:
  Image* mImage = nullptr;  // the image beside it, found on first use
};

}  // namespace bay
