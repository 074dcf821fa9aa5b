// Star ratings as the player sees them: a row of stars drawn by code, gold for the stars earned
// and grey outlines for the rest.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/picture.h"
#include "platform/registry.h"

namespace bay {

// The picture of `earned` gold stars out of `total` in a row (made once per pair, then shared).
std::shared_ptr<const Picture> starRowPicture(int earned, int total);

// Shows a star row on the RawImage of its object. When the object's Image names a count as
// "stars_N" (as a level button's LevelStar does when it reads the saved stars), that count is
// shown; otherwise `earned`.
class StarRow : public Component {
public:
  int earned = 0;
  int total = 3;

  static void describe(Describe<StarRow>& d) { d.field("earned", &StarRow::earned).field("total", &StarRow::total); }

  void onStart() override { show(); }
  void onLateFrame() override { show(); }

private:
  void show();
  int shown_ = -1;
};

}  // namespace bay
