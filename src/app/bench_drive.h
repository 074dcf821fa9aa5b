// The drive `--bench-park` times: a Park level entered as its button enters it, its clock
// stopped, the car driven a second forwards and a second back through the drive statics.
#pragma once

#include <string>

namespace bay {

class Engine;
class Registry;

class BenchDrive {
public:
  // Before the engine is made: the level's clock never runs out.
  static void stopTheClock(Registry& registry);
  // Loads Park level `level` (1..40); "" or why not.
  std::string start(Engine& engine, int level);
  // The controls for the next frame.
  void step();

private:
  long frame_ = 0;
};

}  // namespace bay
