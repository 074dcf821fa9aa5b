/*
 * Records drawing calls as commands appended in call order, each keeping its own copy of the
 * transform current at that moment. begin has to run before a frame's calls, because it empties
 * the list and puts the transform back to identity.
 */
#include "engine/ui/immediate_draw_list.h"

#include <cmath>

namespace bay {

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
  // The kind is not set here: a fill relies on the command's default.
  c.rect = rect;
  c.color = color;
  c.transform = transform_;
  commands_.push_back(std::move(c));
}

}  // namespace bay
