// What the UI pass draws, in order, for a 2D painter (the renderer's UI layer) to put on the
// screen. Coordinates are screen pixels, origin at the top left, y down; each command carries
// the transform it is drawn through (the immediate pass rotates the wheel with it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text_layout.h"
#include "platform/immediate_draw.h"

namespace bay {

struct UiDrawCommand {
  enum class Kind { Fill, Sprite, Picture, Text };
  Kind kind = Kind::Fill;
  Rect rect;                               // Text: the line's box (width as measured, height of a line)
  Color color{1.0f};                       // multiplies sprites, pictures and text
  float cornerRadius = 0.0f;               // Fill and Sprite, pixels
  std::string sprite;                      // Sprite: a name from the sprite library
  std::shared_ptr<const Picture> picture;  // Picture
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};         // the part of the sprite or picture shown, 0..1, from the top left
  std::string text;                        // Text: one line, UTF-8
  float px = 0.0f;                         // Text: font size in pixels
  float baseline = 0.0f;                   // Text: y of the baseline
  DrawTransform transform{1.0f};
};

using UiDrawList = std::vector<UiDrawCommand>;

// Draws UI draw lists. The renderer implements it with its 2D layer (textured and coloured
// quads, glyph atlas); it also answers the font's metrics for line breaking.
class UiPainter : public FontMetrics {
public:
  virtual void paint(const UiDrawList& list, Vec2 screenSize) = 0;
  // False for a frame that puts nothing on a screen (headless): the UI pass then makes no draw
  // list, as nobody would paint or read it.
  virtual bool drawing() const { return true; }
};

// Metrics of a font whose Latin letters are half an em wide and whose Chinese characters are
// one em: line breaking without a font (headless runs without a renderer, tests).
class PlainMetrics final : public FontMetrics {
public:
  float advance(char32_t c, float px) const override { return isWideScript(c) ? px : px * 0.5f; }
  float lineHeight(float px) const override { return px * 1.25f; }
  float ascent(float px) const override { return px * 0.95f; }
};

}  // namespace bay
