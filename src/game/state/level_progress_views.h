// What a level button shows of the player's progress: its stars and its lock.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

// The stars of a Park button whose parent is named with the level number 1..40.
class LevelStar : public Component {
public:
  Image* theImage = nullptr;  // the picture on this object, found at start
  std::string levelName;
  std::string lvl;                   // the key read
  std::vector<std::string> starTex;  // pictures for 0, 1, 2 and 3 stars
  int i = 0;

  static void describe(Describe<LevelStar>& d) {
    d.field("levelName", &LevelStar::levelName)
        .field("lvl", &LevelStar::lvl)
        .field("starTex", &LevelStar::starTex)
        .field("i", &LevelStar::i);
  }
  void onStart() override;
};

// The same for a button whose parent is named with the level index 0..39; a name that does not
// read is logged and counts as 0.
class LevelStars : public Component {
public:
  Image* theImage = nullptr;  // set in the scene
  std::string levelName;
  std::string lvl;
  std::vector<std::string> starTex;
  int i = 0;
  int str_i = 0;  // the stars read

  static void describe(Describe<LevelStars>& d) {
    d.field("theImage", &LevelStars::theImage)
        .field("levelName", &LevelStars::levelName)
        .field("lvl", &LevelStars::lvl)
        .field("starTex", &LevelStars::starTex)
        .field("i", &LevelStars::i)
        .field("str_i", &LevelStars::str_i);
  }
  void onStart() override;
};

// A lock over a level button: gone once the level before has been won, else the button is not
// pressable. `str` is the mode's progress key prefix ("p_", "career_", "cp_").
class LevelLock : public Component {
public:
  std::string str = "p_";
  std::string levelName;
  std::string lvl;
  int i = 0;
  Button* go = nullptr;  // the parent's button, when locked

  static void describe(Describe<LevelLock>& d) {
    d.field("str", &LevelLock::str)
        .field("levelName", &LevelLock::levelName)
        .field("lvl", &LevelLock::lvl)
        .field("i", &LevelLock::i);
  }
  void onStart() override;
};

}  // namespace bay
