// The card that opens each level of Park, Career and Checkpoint: the mode, the level's number and
// what to do, in the display language. It stays 2 s, or until the first touch, key or gamepad
// button, then fades out. It catches no touches. Shown only with the setting on
// (keys::navLevelCard).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class LevelCard : public Component {
public:
  Object* card = nullptr;     // the card itself, hidden once faded
  Text* title = nullptr;      // "CHECKPOINT · LEVEL 3"
  Text* objective = nullptr;  // what the level asks
  float hold = 2.0f;          // seconds before it fades by itself
  float fade = 0.4f;          // seconds the fade takes

  static void describe(Describe<LevelCard>& d) {
    d.field("card", &LevelCard::card)
        .field("title", &LevelCard::title)
        .field("objective", &LevelCard::objective)
        .field("hold", &LevelCard::hold)
        .field("fade", &LevelCard::fade);
  }

  void onStart() override;
  void onFrame() override;

private:
  bool anyInput() const;
  void setOpacity(float a);

  bool fading_ = false;
  float age_ = 0.0f;  // seconds since the card came up or since the fade began
  // The card's picture and texts with their alphas as the scene gives them, to fade from.
  Image* back_ = nullptr;
  float backAlpha_ = 1.0f;
  struct FadingText {
    Text* text;
    Color colour, outline;
  };
  std::vector<FadingText> texts_;
};

}  // namespace bay
