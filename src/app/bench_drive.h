// The drive `--bench-level` (and `--bench-park`) times: a mode's level entered as its button
// enters it, its clock stopped, the car driven a second forwards and a second back through the
// drive statics.
#pragma once

#include <string>

namespace bay {

class Engine;
class Registry;

class BenchDrive {
public:
  // Before the engine is made: the level's clock never runs out.
  static void stopTheClock(Registry& registry);
  // Loads level `level` of `mode` ("park", "career", "checkpoint": 1..40; "free", "drift",
  // "stunt": 1); "" or why not.
  std::string start(Engine& engine, const std::string& mode, int level);
  // The controls for the next frame.
  void step();

private:
  long frame_ = 0;
};

}  // namespace bay
