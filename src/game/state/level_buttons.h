// The level buttons of the three level lists. A button's object is named with its level
// number 1..40; pressing it selects that level and starts the gameplay scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

// "12" reads as 12; blanks around it and a leading sign are allowed; anything else reads as none.
std::optional<int> levelNumber(std::string_view name);

// What the three level lists share; each mode's class names its mode and its selected level.
class LevelButton : public Component {
public:
  Object* loading = nullptr;  // the list's loading overlay
  std::string levelName;      // the button's name as last read

  void onStart() override;
  void Bas();

protected:
  LevelButton(GameMode mode, int SelectedLevels::*level) : mode_(mode), level_(level) {}
  template <class T>
  static void describeButton(Describe<T>& d) {
    d.field("loading", &T::loading).field("levelName", &T::levelName).op("Bas", &T::Bas);
  }

private:
  GameMode mode_;               // the mode its list chooses
  int SelectedLevels::*level_;  // the level its presses choose
};

class ParkLevelButton : public LevelButton {
public:
  static inline int& selectedLeveL_park = session.levels.park;  // 0..39, -1 = none chosen
  ParkLevelButton() : LevelButton(GameMode::Park, &SelectedLevels::park) {}
  static void describe(Describe<ParkLevelButton>& d) {
    describeButton(d);
    d.staticField("selectedLeveL_park", &selectedLeveL_park);
  }
};

class CareerLevelButton : public LevelButton {
public:
  static inline int& selectedLeveL_career = session.levels.career;
  CareerLevelButton() : LevelButton(GameMode::Career, &SelectedLevels::career) {}
  static void describe(Describe<CareerLevelButton>& d) {
    describeButton(d);
    d.staticField("selectedLeveL_career", &selectedLeveL_career);
  }
};

class CheckpointLevelButton : public LevelButton {
public:
  static inline int& selectedLeveL_cp = session.levels.checkpoint;
  CheckpointLevelButton() : LevelButton(GameMode::Checkpoint, &SelectedLevels::checkpoint) {}
  static void describe(Describe<CheckpointLevelButton>& d) {
    describeButton(d);
    d.staticField("selectedLeveL_cp", &selectedLeveL_cp);
  }
};

}  // namespace bay
