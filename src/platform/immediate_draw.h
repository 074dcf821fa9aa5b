// The immediate drawing pass: components draw from their onImmediateDraw() handler, every
// frame, over the UI. Coordinates are screen pixels with the origin at the top left, y down.
// Everything drawn goes through the drawing transform, which starts each frame as identity:
// save it, rotate it about a pivot, draw, and put the saved one back.
#pragma once

#include <memory>
#include <string_view>

#include "platform/math.h"
#include "platform/picture.h"
#include "platform/rect.h"

namespace bay {

// A 2D affine transform of drawing coordinates (column-major 3x3, as glm).
using DrawTransform = glm::mat3;

class ImmediateDraw {
public:
  virtual ~ImmediateDraw() = default;

  Vec2 screenSize() const { return screenSize_; }  // pixels

  const DrawTransform& transform() const { return transform_; }
  void setTransform(const DrawTransform& t) { transform_ = t; }
  // Rotates the transform by `degrees` about `pivot` (drawing coordinates); with y down a
  // positive angle turns clockwise on the screen.
  void rotateAround(float degrees, Vec2 pivot);

  // A named picture (see docs/ui.md for the names) stretched over `rect`, multiplied by `tint`.
  virtual void drawTexture(const Rect& rect, std::string_view sprite, Color tint = Color(1.0f)) = 0;
  // A picture made at run time; the drawing keeps a reference until the frame is drawn.
  virtual void drawPicture(const Rect& rect, std::shared_ptr<const Picture> picture, Color tint = Color(1.0f)) = 0;
  virtual void fillRect(const Rect& rect, Color color) = 0;

protected:
  void setScreenSize(Vec2 s) { screenSize_ = s; }

  DrawTransform transform_{1.0f};
  Vec2 screenSize_{1920.0f, 1080.0f};
};

}  // namespace bay
