// On a garage row of choices (paint, tint, rims, spoiler, exhaust): a mark stands over the tile
// of the stored choice, so the player sees what the car wears. It follows the store, whoever
// wrote it; a stored choice outside the row marks the first tile, which is what the car shows.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class ChoiceMark : public Component {
public:
  std::string key;         // the row's stored key: "renk", "renkCam", "jant", "spoyler" or "egzoz"
  Object* mark = nullptr;  // moved over the chosen tile, a child of this object named by its index

  static void describe(Describe<ChoiceMark>& d) {
    d.field("key", &ChoiceMark::key).field("mark", &ChoiceMark::mark);
  }

  void onCreated() override;
  void onLateFrame() override;

private:
  Object* tile(int i) const;  // the tile of choice i, or null
  int marked_ = -1;           // the choice the mark stands on
};

}  // namespace bay
