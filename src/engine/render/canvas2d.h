// The 2D layer drawn over the 3D scene: coloured and textured quads, rounded rectangles, text
// and clipping, in screen pixels with the origin at the top left and y down. The UI and the
// immediate drawing pass draw through it; everything drawn between the 3D pass and the end of
// the frame shows in call order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/render/canvas_atlas.h"
#include "engine/render/texture/texture_store.h"
#include "platform/math.h"
#include "platform/rect.h"

namespace bay {

class FontLibrary;
class ShaderProgram;

enum class TextAlign { Left, Center, Right };

class Canvas2D {
public:
  Canvas2D(TextureStore& textures, FontLibrary& fonts);
  ~Canvas2D();

  // The frame's size in pixels. In headless frames that draw nothing, drawing() is false and
  // drawing calls return at once (measuring text still works).
  Vec2 size() const { return size_; }
  bool drawing() const { return drawing_; }

  // The drawing transform applied to everything drawn after it (translation, rotation, scale).
  const glm::mat3& transform() const { return transform_; }
  void setTransform(const glm::mat3& m) { transform_ = m; }
  void pushTransform() { transforms_.push_back(transform_); }
  void popTransform();
  void translate(Vec2 by);
  // Rotates by `degrees` about `pivot` (pixels); positive turns clockwise on screen.
  void rotateAround(float degrees, Vec2 pivot);
  void scaleAround(Vec2 factor, Vec2 pivot);

  // Clips following drawing to a screen rectangle (inside the current clip); not transformed.
  void pushClip(Rect r);
  void popClip();

  void fillRect(Rect r, Color c);
  void fillRoundedRect(Rect r, float radius, Color c);
  void fillCircle(Vec2 center, float radius, Color c) {
    fillRoundedRect({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius, c);
  }
  // A ring along the edge of a rounded rectangle, `width` pixels wide inside it.
  void strokeRoundedRect(Rect r, float radius, float width, Color c);
  // A convex polygon or a fan of triangles around points[0] (stars, arrows).
  void fillPolygon(const std::vector<Vec2>& points, Color c);
  // A texture stretched over `r`; `uv` picks the part of the texture (0..1, top-left origin).
  void drawImage(TextureId texture, Rect r, Color tint = Color(1.0f), Rect uv = {0, 0, 1, 1});
  // Text whose top-left corner is at `at` (or its top centre / top right, by `align`).
  void drawText(std::string_view utf8, Vec2 at, float pixelSize, Color c, TextAlign align = TextAlign::Left);
  Vec2 measureText(std::string_view utf8, float pixelSize);

  // --- For the renderer ---
  void beginFrame(Vec2 size, bool drawing);
  // Draws what was recorded into the bound framebuffer and clears the record.
  void flush(ShaderProgram& program);
  void releaseGpu();
  std::size_t vertexCount() const { return vertices_.size(); }
  const CanvasAtlas& atlas() const { return atlas_; }

private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    std::uint8_t color[4];
    float sharpness;  // 1: the texture's alpha as it is; more: a distance tile's (see CanvasAtlas)
  };
  struct Batch {
    TextureId texture;
    Rect clip;
    bool clipped;
    std::size_t first, count;
  };
  void quad(const Vec2 corners[4], const Vec2 uvs[4], Color c, TextureId texture, float sharpness = 1.0f);
  void roundedRect(Rect r, float radius, float stroke, Color c);
  void push(const Vertex& v, TextureId texture);
  Vec2 apply(Vec2 p) const;

  TextureStore& textures_;
  FontLibrary& fonts_;
  CanvasAtlas atlas_;
  Vec2 size_{0.0f};
  bool drawing_ = false;
  glm::mat3 transform_{1.0f};
  std::vector<glm::mat3> transforms_;
  std::vector<Rect> clips_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace bay
