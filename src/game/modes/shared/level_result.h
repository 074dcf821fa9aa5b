// What the modes' managers do alike: the target-area test and stopping the car at a result (the
// levelled modes), and the ways out of a run (all of them).
#pragma once

#include <string_view>

#include "platform/math.h"

namespace bay {

class Object;
class Rigidbody;
class Scene;

namespace level_result {

struct TargetTest {
  float deltaX = 0.0f, deltaZ = 0.0f;  // horizontal distances, metres
  bool inside = false;
};

// The car is inside when it is less than `halfWidth` from the target on both horizontal axes;
// height and heading don't count.
TargetTest targetTest(Vec3 car, Vec3 target, float halfWidth);

// At rest: the body's speed is below 0.1 m/s. No body is never at rest.
bool atRest(const Rigidbody* body);

// Lets go of the wheel, the pedals and the handbrake and hides the controls, so the car coasts
// to rest behind the result panel. The brake and the gear stay as they are.
void stopDriving(Object* control);

// The menu, reporting the way home.
void toMenu(Scene& scene);
// A level-selection scene, reporting the choice.
void toLevelSelect(Scene& scene, std::string_view levelScene);
// The same scene again: the assembler builds the run anew from the session's mode and level.
void restart(Scene& scene);
// The next level of `selected` in the same scene, or the menu after the last one.
void nextLevel(Scene& scene, int& selected);

}  // namespace level_result
}  // namespace bay
