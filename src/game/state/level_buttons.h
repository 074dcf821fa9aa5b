// The level buttons of the three level lists. A button's object is named with its level
// number 1..40; pressing it selects that level and starts the gameplay scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

// "12" reads as 12; blanks around it and a leading sign are allowed; anything else reads as none.
std::optional<int> levelNumber(std::string_view name);

// What the three level lists share; each mode's class names its flag and selected level.
class LevelButton : public Component {
public:
  Object* loading = nullptr;  // the list's loading overlay
  std::string levelName;      // the button's name as last read

  void onStart() override;
  void Bas();

protected:
  template <class T>
  static void describeButton(Describe<T>& d) {
    d.field("loading", &T::loading).field("levelName", &T::levelName).op("Bas", &T::Bas);
  }
  virtual int& selectedLevel() const = 0;
  virtual bool& modeFlag() const = 0;  // the one flag its list turns on
};

class ParkLevelButton : public LevelButton {
public:
  static inline int selectedLeveL_park = -1;  // 0..39, -1 = none chosen
  static void describe(Describe<ParkLevelButton>& d) {
    describeButton(d);
    d.staticField("selectedLeveL_park", &selectedLeveL_park);
  }

protected:
  int& selectedLevel() const override { return selectedLeveL_park; }
  bool& modeFlag() const override;
};

class CareerLevelButton : public LevelButton {
public:
  static inline int selectedLeveL_career = -1;
  static void describe(Describe<CareerLevelButton>& d) {
    describeButton(d);
    d.staticField("selectedLeveL_career", &selectedLeveL_career);
  }

protected:
  int& selectedLevel() const override { return selectedLeveL_career; }
  bool& modeFlag() const override;
};

class CheckpointLevelButton : public LevelButton {
public:
  static inline int selectedLeveL_cp = -1;
  static void describe(Describe<CheckpointLevelButton>& d) {
    describeButton(d);
    d.staticField("selectedLeveL_cp", &selectedLeveL_cp);
  }

protected:
  int& selectedLevel() const override { return selectedLeveL_cp; }
  bool& modeFlag() const override;
};

}  // namespace bay
