/*
 * Turns 2D drawing calls into one list of triangles on the CPU, then sends it to OpenGL in a
 * single upload. Points are transformed as they are recorded, so a later transform change leaves
 * earlier shapes alone. Batches mark runs of consecutive vertices that share a texture and a clip,
 * and flush draws them in the order recorded, which keeps later shapes on top. A frame goes
 * beginFrame, drawing calls, flush. Solid shapes sample a white texel of the atlas, so they take
 * the same path as images and text.
 */
#include "engine/render/canvas2d.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gpu/gl.h"
#include "engine/render/gpu/shader_program.h"
#include "engine/render/text/font_library.h"

namespace bay {

namespace {
// Clamped first so the cast stays in range; adding 0.5 rounds to the nearest step, so 0.5 becomes
// 128.
std::uint8_t byte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Canvas2D::Canvas2D(TextureStore& textures, FontLibrary& fonts) : textures_(textures), fonts_(fonts), atlas_(textures) {}

Canvas2D::~Canvas2D() = default;  // GL objects go in releaseGpu, with the context current

// Also drops transforms and clips left pushed by the last frame.
void Canvas2D::beginFrame(Vec2 size, bool drawing) {
  size_ = size;
  drawing_ = drawing;
  transform_ = glm::mat3(1.0f);
  transforms_.clear();
  clips_.clear();
  vertices_.clear();
  batches_.clear();
}

void Canvas2D::popTransform() {
  if (transforms_.empty()) return;
  transform_ = transforms_.back();
  transforms_.pop_back();
}

// Multiplies on the right, so the shift is in the current transform's units: under a scale of 2, a
// shift of 10 moves drawing by 20 pixels.
void Canvas2D::translate(Vec2 by) {
  glm::mat3 t(1.0f);
  t[2] = glm::vec3(by, 1.0f);
  transform_ = transform_ * t;
}

void Canvas2D::rotateAround(float degrees, Vec2 pivot) {
  // y points down, so a positive angle turns clockwise on screen.
  float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  glm::mat3 r(glm::vec3(c, s, 0), glm::vec3(-s, c, 0), glm::vec3(0, 0, 1));
  glm::mat3 to(1.0f), back(1.0f);
  to[2] = glm::vec3(pivot, 1.0f);
  back[2] = glm::vec3(-pivot, 1.0f);
  // Multiplies on the left, so the turn comes after the current transform and the pivot is a
  // screen position. Read from the right: back takes the pivot to the origin, r turns, to returns
  // it.
  transform_ = to * r * back * transform_;
}

void Canvas2D::scaleAround(Vec2 f, Vec2 pivot) {
  glm::mat3 sc(glm::vec3(f.x, 0, 0), glm::vec3(0, f.y, 0), glm::vec3(0, 0, 1));
  glm::mat3 to(1.0f), back(1.0f);
  to[2] = glm::vec3(pivot, 1.0f);
  back[2] = glm::vec3(-pivot, 1.0f);
  transform_ = to * sc * back * transform_;
}

void Canvas2D::pushClip(Rect r) {
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    // Keeps only the overlap with the enclosing clip. Rects that miss each other give a zero size,
    // which hides drawing until popClip, rather than a negative one that glScissor refuses.
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
}

void Canvas2D::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

Vec2 Canvas2D::apply(Vec2 p) const {
  glm::vec3 q = transform_ * glm::vec3(p, 1.0f);
  return {q.x, q.y};
}

// The clip's values are compared only while clipping is on. Shapes that alternate between two
// textures cost a batch, and so a draw call, at each switch.
void Canvas2D::push(const Vertex& v, TextureId texture) {
  bool clipped = !clips_.empty();
  Rect clip = clipped ? clips_.back() : Rect{};
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != clipped ||
      (clipped && (batches_.back().clip.x != clip.x || batches_.back().clip.y != clip.y ||
                   batches_.back().clip.w != clip.w || batches_.back().clip.h != clip.h)))
    batches_.push_back({texture, clip, clipped, vertices_.size(), 0});
  vertices_.push_back(v);
  ++batches_.back().count;
}

void Canvas2D::quad(const Vec2 corners[4], const Vec2 uvs[4], Color c, TextureId texture, float sharpness) {
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = apply(corners[i]);
    v[i].uv = uvs[i];
    v[i].color[0] = byte(c.r), v[i].color[1] = byte(c.g), v[i].color[2] = byte(c.b), v[i].color[3] = byte(c.a);
    v[i].sharpness = sharpness;
  }
  // The corners go round the edge, so both triangles share the diagonal from 0 to 2.
  for (int i : {0, 1, 2, 0, 2, 3}) push(v[i], texture);
}

void Canvas2D::fillRect(Rect r, Color c) {
  if (!drawing_ || c.a <= 0.0f) return;
  const Vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const Vec2 w = atlas_.whiteUv();
  const Vec2 uv[4] = {w, w, w, w};
  quad(p, uv, c, atlas_.whitePage());
}

void Canvas2D::fillRoundedRect(Rect r, float radius, Color c) { roundedRect(r, radius, 0.0f, c); }

void Canvas2D::strokeRoundedRect(Rect r, float radius, float width, Color c) {
  // A width of 0 must stop here, because roundedRect takes a stroke of 0 to mean filled.
  if (width > 0) roundedRect(r, radius, width, c);
}

void Canvas2D::roundedRect(Rect r, float radius, float stroke, Color c) {
  if (!drawing_ || c.a <= 0.0f || r.w <= 0 || r.h <= 0) return;
  // A radius above half the shorter side would make corners overlap: a 100 by 20 rect asked for 30
  // gets 10.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  const CanvasAtlas::Tile& tile = atlas_.corner(radius, stroke);
  // Nine pieces: the corners from the tile, mirrored; between them the straight edges, stretched
  // from the tile's last column or row; the middle (filled shapes only) from a covered texel. A
  // side shorter than two corners is split at its middle, where the quarters meet.
  const float margin = tile.scale, split = tile.split();
  struct Span {
    float from, to;      // pixels from the shape's near edge
    float uvFrom, uvTo;  // in the tile
  };
  auto spans = [&](float length, bool vertical, Span out[3]) {
    // With length 10 and split 8, s is 5: the outer spans meet at 5 and the middle one is empty,
    // so the loop below skips it. The outer spans reach margin pixels beyond the rect, and the
    // last runs its uv backwards to mirror the tile.
    const float s = std::min(split, length / 2);
    auto uv = [&](float u) { return vertical ? tile.uvY(u) : tile.uvX(u); };
    out[0] = {-margin, s, uv(-margin), uv(s)};
    out[1] = {s, length - s, uv(split), uv(split)};
    out[2] = {length - s, length + margin, uv(s), uv(-margin)};
  };
  Span xs[3], ys[3];
  spans(r.w, false, xs);
  spans(r.h, true, ys);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Span &x = xs[i], &y = ys[j];
      if (x.to <= x.from || y.to <= y.from || (i == 1 && j == 1 && stroke > 0)) continue;
      const Vec2 p[4] = {{r.x + x.from, r.y + y.from},
                         {r.x + x.to, r.y + y.from},
                         {r.x + x.to, r.y + y.to},
                         {r.x + x.from, r.y + y.to}};
      const Vec2 uv[4] = {{x.uvFrom, y.uvFrom}, {x.uvTo, y.uvFrom}, {x.uvTo, y.uvTo}, {x.uvFrom, y.uvTo}};
      quad(p, uv, c, tile.page, tile.sharpness());
    }
}

void Canvas2D::fillPolygon(const std::vector<Vec2>& pts, Color c) {
  if (!drawing_ || pts.size() < 3 || c.a <= 0.0f) return;
  Vertex v;
  v.uv = atlas_.whiteUv();
  v.sharpness = 1.0f;
  v.color[0] = byte(c.r), v.color[1] = byte(c.g), v.color[2] = byte(c.b), v.color[3] = byte(c.a);
  const TextureId white = atlas_.whitePage();
  // A fan of n points gives n - 2 triangles: 5 points make 3.
  for (std::size_t i = 1; i + 1 < pts.size(); ++i)
    for (Vec2 p : {pts[0], pts[i], pts[i + 1]}) {
      v.position = apply(p);
      push(v, white);
    }
}

void Canvas2D::drawImage(TextureId texture, Rect r, Color tint, Rect uv) {
  if (!drawing_) return;
  const Vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const Vec2 t[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  quad(p, t, tint, texture);
}

Vec2 Canvas2D::measureText(std::string_view utf8, float pixelSize) {
  // Rounds the size as drawText does, so both ask the fonts for the same size.
  return fonts_.measure(utf8, int(std::lround(pixelSize)));
}

void Canvas2D::drawText(std::string_view utf8, Vec2 at, float pixelSize, Color c, TextAlign align) {
  if (!drawing_ || utf8.empty()) return;
  Vec2 size;
  std::vector<PlacedGlyph> glyphs = fonts_.layout(utf8, int(std::lround(pixelSize)), &size);
  // Rounded so that centring moves the text by whole pixels: a width of 101 shifts it by 51.
  if (align == TextAlign::Center) at.x -= std::round(size.x / 2);
  if (align == TextAlign::Right) at.x -= size.x;
  for (const PlacedGlyph& g : glyphs) {
    Vec2 o = at + g.position;
    Vec2 s = g.glyph->size;
    const Vec2 p[4] = {o, {o.x + s.x, o.y}, o + s, {o.x, o.y + s.y}};
    const Vec2 t[4] = {g.glyph->uv0, {g.glyph->uv1.x, g.glyph->uv0.y}, g.glyph->uv1, {g.glyph->uv0.x, g.glyph->uv1.y}};
    quad(p, t, c, g.glyph->page);
  }
}

void Canvas2D::flush(ShaderProgram& program) {
  if (vertices_.empty()) return;
  // Made on the first flush that has something to draw. The VAO remembers the layout and the
  // buffer it reads, so this runs once until releaseGpu.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, sharpness)));
  }
  // Bind every texture first: uploading an atlas after its first draw would reorder nothing, but
  // uploads between draws would stall on a tiled phone GPU.
  for (auto& b : batches_) textures_.gpu(b.texture);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  program.use();
  program.set("uScreen", size_);
  program.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour uses plain alpha blending; alpha adds up as coverage, so 0.5 over 0.5 leaves 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (auto& b : batches_) {
    if (b.clipped) {
      // On a frame 720 high, a clip at y 100 with height 50 starts at row 570.
      glEnable(GL_SCISSOR_TEST);
      // GL counts scissor rows from the bottom.
      glScissor(GLint(std::floor(b.clip.x)), GLint(std::floor(size_.y - (b.clip.y + b.clip.h))),
                GLsizei(std::ceil(b.clip.w)), GLsizei(std::ceil(b.clip.h)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, textures_.gpu(b.texture));
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
  }
  // Left on, the scissor would also limit later clears and draws. Depth test, culling and blending
  // stay as set above.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  vertices_.clear();
  batches_.clear();
}

void Canvas2D::releaseGpu() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  // Zeroed names make the next flush build new objects, and a second release do nothing.
  vao_ = vbo_ = 0;
}

}  // namespace bay
