// The city autopilot's driving: the real car through a level with a player's controls only (the
// pedals and the steering wheel), along a chain of lanes of the city's lane graph: under the
// limit, slower into turns, stopping at red (and at amber when it can), behind traffic in its
// lane, and at the end into a bay if the level has one. The game's own manager says when the
// level is won or lost.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace bay {

class Engine;
class Object;

struct RouteDrive {
  bool won = false;
  std::string result;       // "won" or why not: "lost (red light)", "no route", ...
  double seconds = 0.0;     // game time driven
  double metres = 0.0;      // the car's path
  double redWait = 0.0;     // seconds spent stopped at lights
  int lightsStoppedAt = 0;  // stop lines it came to rest at
};

struct RouteGoal {
  std::vector<int> lanes;   // the lanes in order; empty: the shortest route to the bay
  std::optional<Vec3> bay;  // pull into a bay at the end of the last lane
  float bayHeading = 0.0f;
  // After every frame: "" while the level runs, "won", or "lost (why)".
  std::function<std::string()> verdict;
};

// The lanes a level template lists, in order, as the children "Lane_<id>" of its "Route" child.
std::vector<int> routeOf(const Object& level);

// Drives until the verdict is given or `maxSeconds` pass; `afterFrame` runs after every frame.
RouteDrive driveRoute(Engine& engine, const RouteGoal& goal, double maxSeconds,
                      const std::function<void()>& afterFrame = {});

std::string oneDecimal(double v);

}  // namespace bay
