// A drive of the car: arcs and straights of its rear-axle centre, forwards and backwards.
#pragma once

#include <vector>

#include "planner/car_model.h"
#include "planner/geometry.h"

namespace bay::levels {

// `length` in metres, negative when reversing; `curvature` 1/radius, positive turning left
// (the heading grows when driving forwards), 0 straight.
struct Move {
  double curvature = 0.0;
  double length = 0.0;
};

struct DrivePath {
  Pose start;
  std::vector<Move> moves;
};

Pose advance(const Pose& p, double curvature, double length);
Pose endOf(const DrivePath& path);
// Moves in a row with the same curvature and direction joined into one.
std::vector<Move> merged(const std::vector<Move>& moves);
// The rear-axle pose every `spacing` metres or less along the path, both ends included.
std::vector<Pose> samplePoses(const DrivePath& path, double spacing);
// Where the car stops to change direction, and the end of the path.
std::vector<Pose> turningPoints(const DrivePath& path);

struct PathSummary {
  double length = 0.0;  // travelled by the car's centre
  double forwardLength = 0.0;
  double reverseLength = 0.0;
  int directionChanges = 0;
  double estimatedTime = 0.0;  // seconds for a careful player
};

PathSummary summarize(const std::vector<Move>& moves, const CarSpec& car, const DriverModel& driver);

}  // namespace bay::levels
