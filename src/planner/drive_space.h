// What the car may do in one level: where it may stand, and what a drive costs.
#pragma once

#include <vector>

#include "planner/car_model.h"
#include "planner/centre_grid.h"
#include "planner/collision_world.h"
#include "planner/drive_path.h"

namespace bay::levels {

struct ParkProblem;

class DriveSpace {
public:
  DriveSpace(const ParkProblem& problem, const CarSpec& car, double margin, double gridCell);

  // The body with its margin touches nothing and its centre is inside the search area.
  bool free(const Pose& rear) const;
  bool free(const Pose& rear, double cosH, double sinH) const;
  // Every sample of the moves from `from`, `spacing` or less apart, is free.
  bool clear(const Pose& from, const std::vector<Move>& moves, double spacing) const;
  bool touches(const Box& body) const { return world_.hits(body); }
  const CentreGrid& grid() const { return grid_; }

private:
  const CarSpec& car_;
  CollisionWorld world_;
  CentreGrid grid_;
  Vec2 bodyHalf_;
  double discRadius_;
};

// Seconds a careful player takes, plus a little for each change of steering so that among drives
// as quick the search keeps the one a player would steer.
struct DriveCost {
  const CarSpec& car;
  const DriverModel& driver;
  double steerChangeCost;

  // One move after a move in `fromDirection` (0 at rest) with curvature `fromCurvature`.
  double of(int fromDirection, double fromCurvature, const Move& m) const;
  // A run of moves after that one; with `next`, also the change into it.
  double of(int fromDirection, double fromCurvature, const std::vector<Move>& moves, const Move* next = nullptr) const;
};

}  // namespace bay::levels
