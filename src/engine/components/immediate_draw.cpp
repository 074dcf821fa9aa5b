#include <cmath>

#include "platform/immediate_draw.h"

namespace bay {

void ImmediateDraw::rotateAround(float degrees, Vec2 pivot) {
  float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
  // translate(pivot) * rotate * translate(-pivot); with y down this turns clockwise.
  DrawTransform rotate(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
  DrawTransform to(1.0f), back(1.0f);
  to[2] = Vec3(pivot, 1.0f);
  back[2] = Vec3(-pivot, 1.0f);
  transform_ = transform_ * to * rotate * back;
}

}  // namespace bay
