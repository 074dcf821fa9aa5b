/*
 * Turns a picture with time and draws it rotated about its own centre.
 */
#include "engine/ui/spinning_sprite.h"

#include <cmath>

#include "platform/time.h"

namespace bay {

void SpinningSprite::onFrame() {
  if (swing != 0.0f) {
    // Dividing by `swing` makes `speed` the fastest turn: at speed 90 and swing 30 the phase gains
    // 3 radians a second and the angle passes zero at 90 degrees a second.
    phase_ += time().frameTime() * speed / swing;
    angle = swing * std::sin(phase_);
  } else {
    angle = std::fmod(angle + speed * time().frameTime(), 360.0f);
  }
}

void SpinningSprite::onImmediateDraw() {
  ImmediateDraw& draw = immediateDraw();
  Vec2 screen = draw.screenSize();
  float side = widthFraction * screen.x;
  Vec2 room = glm::max(screen - Vec2(side + margin), Vec2(0.0f));
  Rect rect{anchor.x * room.x + (anchor.x > 0.5f ? margin : 0.0f),
            anchor.y * room.y + (anchor.y > 0.5f ? 0.0f : margin), side, side};
  DrawTransform saved = draw.transform();
  draw.rotateAround(angle, rect.center());
  draw.drawTexture(rect, sprite);
  draw.setTransform(saved);
}

}  // namespace bay
