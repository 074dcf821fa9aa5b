#include "engine/ui/immediate_draw_list.h"

#include <cmath>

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

void ImmediateDrawList::begin(Vec2 screen) {
  commands_.clear();
  transform_ = DrawTransform(1.0f);
  setScreenSize(screen);
}

void ImmediateDrawList::drawTexture(const Rect& rect, std::string_view sprite, Color tint) {
  UiDrawCommand c;
  c.kind = UiDrawCommand::Kind::Sprite;
  c.rect = rect;
  c.color = tint;
  c.sprite = std::string(sprite);
  c.transform = transform_;
  commands_.push_back(std::move(c));
}

void ImmediateDrawList::drawPicture(const Rect& rect, std::shared_ptr<const Picture> picture, Color tint) {
  UiDrawCommand c;
  c.kind = UiDrawCommand::Kind::Picture;
  c.rect = rect;
  c.color = tint;
  c.picture = std::move(picture);
  c.transform = transform_;
  commands_.push_back(std::move(c));
}

void ImmediateDrawList::fillRect(const Rect& rect, Color color) {
  UiDrawCommand c;
  c.rect = rect;
  c.color = color;
  c.transform = transform_;
  commands_.push_back(std::move(c));
}

}  // namespace bay
