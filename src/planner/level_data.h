// The Park levels as data (tools/content_gen/park_levels/levels.json, described in docs/levels.md): the shared
// lot, and for each level the car's start, the target bay, the time limit and the obstacles.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "planner/geometry.h"

namespace bay::levels {

enum class ObstacleKind { cone, barrier, parkedCar, wall, kerb, pillar, planter, bollard };

// How an obstacle kind takes its size: always the standard one, any size given, or the
// standard one unless a size is given.
enum class SizeRule { fixed, required, optional };

struct KindInfo {
  ObstacleKind kind;
  const char* name;  // as written in the file
  bool disc;         // round: size is [diameter, diameter]
  SizeRule sizeRule;
  Vec2 standardSize;  // [width, length]
};

const std::vector<KindInfo>& obstacleKinds();
const KindInfo& kindInfo(ObstacleKind kind);

// Sizes are [width, length]: the width across the heading, the length along it. Headings in
// the data are in degrees.
struct Obstacle {
  ObstacleKind kind = ObstacleKind::cone;
  Vec2 position;
  double heading = 0.0;
  Vec2 size;
  int entry = 0;  // its place in the file's list, which rows of copies make differ from ours
  Shape shape() const;
};

// The painted outline the player parks in. The game's win test is the car's centre within
// `winHalf` of the bay centre on both world axes, at rest.
struct Bay {
  Vec2 centre;
  double heading = 0.0;
  Vec2 size;
  Box outline() const;
};

struct Level {
  int index = 0;
  std::string title;
  std::string teaches;
  Vec2 carPos;  // the car's start on the ground; its height is left to the game
  double carHeight = 0.0;
  int rot = 0;          // start heading, whole degrees
  double timer = 90.0;  // time limit in seconds
  Bay bay;
  std::vector<Obstacle> obstacles;  // rows already spread into single obstacles
};

// The one Park map every level is played on: a square lot around the origin inside a wall.
struct Lot {
  double halfSize = 60.0;
  double wallThickness = 0.3;
  // The boundary wall as four boxes just outside the drivable square.
  std::vector<Shape> walls() const;
};

struct LevelSet {
  Lot lot;
  std::vector<Level> levels;
};

constexpr double kDefaultTimer = 90.0;
constexpr double kWinHalf = 0.8;

// Broken level data. The message names the source, the level and the field of every problem.
struct LevelDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `source` names the text in messages. Throws LevelDataError.
LevelSet parseLevelSet(const std::string& text, const std::string& source);
LevelSet loadLevelSet(const std::string& path);

// "level 4 (Left turn)", for messages.
std::string levelName(const Level& level);

}  // namespace bay::levels
