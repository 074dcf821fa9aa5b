// The gameplay scene's assembler: starts the run (RunSession::startRun) and builds the chosen
// mode's map and level when "free" loads, places the car, sets the camera's far clip and leaves
// only that mode's manager running.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/template_ref.h"

namespace bay {

class GameplayAssembler : public Component {
public:
  Object* car = nullptr;
  std::vector<Template> lvl_park;
  std::vector<Template> lvl_checkpoint;
  std::vector<Template> lvl_career;
  Template cp_icon;
  Template map_0, map_1, map_park, Drift_Map, Stunt_Map;
  Object* spawner = nullptr;
  Object* gameManager_cp = nullptr;
  Object* gameManager_park = nullptr;
  Object* gameManager_career = nullptr;
  Object* gameManager_free = nullptr;
  Object* gameManager_Drift = nullptr;
  Object* gameManager_Stunt = nullptr;
  Object* VehicleRespawn = nullptr;
  int r_num = 0;   // Free drive's map draw: 0 or 1
  int r_num2 = 0;  // Free drive's start-point draw
  Camera* cam = nullptr;

  static void describe(Describe<GameplayAssembler>& d);

  // Everything happens here, so the level exists before any component of the scene starts.
  void onCreated() override;

private:
  void buildCheckpoint();
  void buildPark();
  void buildCareer();
  void buildFree();
  void buildDrift();
  void buildStunt();
  // The level template of index i, or none (logged) when the list has no such entry.
  const Template* level(const std::vector<Template>& list, int i, const char* mode);
  void spawn(const Template& t);
  void setFarClip(float metres);
  static void switchOn(Object* o, bool on);
};

}  // namespace bay
