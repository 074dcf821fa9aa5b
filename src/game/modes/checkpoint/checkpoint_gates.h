// A Checkpoint level's gate controller: the level's gates in order, its time limit and the start.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class CheckpointGates : public Component {
public:
  static inline int time = 0;      // time limit of the level in seconds
  static inline int cp_total = 0;  // gates of the level
  static inline int cp_point = 0;  // gates passed so far

  std::vector<Object*> pt;          // the gates, in the order they are passed
  Object* current_point = nullptr;  // the marker, found by its tag "cp"
  int levelTime = 90;               // the level's time limit, seconds
  Object* car = nullptr;            // the player's car, "Car_0"
  Object* carPos = nullptr;         // the start: its position and rotation go to the car

  static void describe(Describe<CheckpointGates>& d);

  // Creation hands the time limit and gate count to the manager before anything starts.
  void onCreated() override;
  void onStart() override;

  // Sends the marker to the gate point::point_number names (back to the first after the last).
  void NextPoint();

private:
  void moveMarkerTo(std::size_t gate);
};

}  // namespace bay
