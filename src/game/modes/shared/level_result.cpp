/*
 * Holds the stateless steps the mode managers share: testing the car against its target, releasing
 * the controls at a result, and leaving the run by loading a scene.
 */
#include "modes/shared/level_result.h"

#include <cmath>
#include <string>

#include "controls/control_panel.h"
#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "platform/object.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "publisher/ad_show.h"
#include "state/scene_names.h"

namespace bay::level_result {

TargetTest targetTest(Vec3 car, Vec3 target, float halfWidth) {
  TargetTest t;
  t.deltaX = std::abs(car.x - target.x);
  t.deltaZ = std::abs(car.z - target.z);
  // Both limits are strict: with a half-width of 0.8, offsets of 0.5 and 0.7 are inside, while 0.5
  // and 0.8 are not.
  t.inside = t.deltaZ < halfWidth && t.deltaX < halfWidth;
  return t;
}

bool atRest(const Rigidbody* body) { return body && glm::length(body->velocity()) < 0.1f; }

void stopDriving(Object* control) {
  // These inputs are static, so hiding the controls object doesn't by itself reset them.
  SteeringWheel::wheelAngle = 0;
  VehicleInput::gaz = 0;
  VehicleInput::fren = 0;
  VehicleInput::elFreni = 0;
  if (control) control->setActive(false);
  ControlPanel::ShowResult();  // nothing drives, pauses or brings the controls back from here on
}

void toMenu(Scene& scene) {
  AdShow::AdHome();
  scene.load(scenes::kMenu);
}

void toLevelSelect(Scene& scene, std::string_view levelScene) {
  AdShow::AdLevelChoose();
  scene.load(std::string(levelScene));
}

void restart(Scene& scene) { scene.load(scene.name()); }

void nextLevel(Scene& scene, int& selected) {
  if (selected >= scenes::kLevelCount - 1) {  // the last level, or none past it
    scene.load(scenes::kMenu);
    return;
  }
  // `selected` is the caller's own variable, raised before the load so that the rebuilt scene
  // starts on the new level.
  ++selected;
  scene.load(scene.name());
}

}  // namespace bay::level_result
