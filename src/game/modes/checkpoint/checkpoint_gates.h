// A Checkpoint level's gate controller: the level's gates in order, its time limit and the start.
// Its figures are the run's (RunSession::checkpoint): the limit and gate count written as the
// level is built, the count of gates passed since the run started.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class CheckpointGates : public Component {
public:
  std::vector<Object*> pt;          // the gates, in the order they are passed
  Object* current_point = nullptr;  // the marker, found by its tag "cp"
  int levelTime = 90;               // the level's time limit, seconds
  Object* car = nullptr;            // the player's car, "Car_0"
  Object* carPos = nullptr;         // the start: its position and rotation go to the car

  static void describe(Describe<CheckpointGates>& d);

  // Creation hands the time limit and gate count to the manager before anything starts.
  void onCreated() override;
  void onStart() override;

  // Sends the marker to the gate the run's next-gate index names (back to the first after the last).
  void NextPoint();

private:
  void moveMarkerTo(std::size_t gate);
};

}  // namespace bay
