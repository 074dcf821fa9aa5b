// The Career autopilot (--autoplay career N): drives the real car through a Career level with a
// player's controls only (the pedals and the steering wheel), along the level's route through the
// city's lane graph: under the limit, slower into turns, stopping at red (and at amber when it
// can), behind traffic in its lane, and into the bay at the end.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace bay {

class Engine;

struct CareerDrive {
  bool won = false;
  std::string result;       // "won" or why not: "lost (red light)", "no route", ...
  double seconds = 0.0;     // game time driven
  double metres = 0.0;      // the car's path
  double redWait = 0.0;     // seconds spent stopped at lights
  int lightsStoppedAt = 0;  // stop lines it came to rest at
};

// As the level list starts a level: the Career flag alone, the level's index (button 1..40), the
// gameplay scene, one frame. "" or why not.
std::string startCareerLevel(Engine& engine, int level);

// Drives the level built in the running scene until it is won, lost or `maxSeconds` pass;
// `afterFrame` runs after every frame (for tests that watch the drive).
CareerDrive driveCareer(Engine& engine, double maxSeconds, const std::function<void()>& afterFrame = {});

// Prints one line of the result to `out`; returns 0 for a win, 1 otherwise.
int runCareerAutoplay(Engine& engine, int level, std::ostream& out);

}  // namespace bay
