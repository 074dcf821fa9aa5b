#include "promo/simple_wiggle_animation.h"

#include "platform/math.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace bay::MoreGames {

void SimpleWiggleAnimation::onStart() { startRoutine(wiggle()); }

Routine SimpleWiggleAnimation::wiggle() {
  for (;;) {
    // Uniform inside the sphere: points of the cube outside it are drawn again.
    Vec3 p;
    do {
      p = Vec3(random().range(-1.0f, 1.0f), random().range(-1.0f, 1.0f), random().range(-1.0f, 1.0f));
    } while (glm::dot(p, p) > 1.0f);
    transform().setLocalPosition(p * wiggleAmount);
    co_await WaitSeconds{wait};
  }
}

}  // namespace bay::MoreGames
