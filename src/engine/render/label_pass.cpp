/*
 * Turns text labels into world-space glyph triangles and draws them blended over the scene. A
 * frame calls beginGather, then add for its labels, then draw: add appends to vertices_ and runs_,
 * and draw sorts the runs, uploads the vertices once and issues one call per run. A run names its
 * vertices by index, so the two lists are cleared together and vertices_ must keep its order until
 * it is drawn. The program and buffers have to be built before draw.
 */
#include "engine/render/label_pass.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/gpu/shaders.h"
#include "engine/render/text/font_library.h"

namespace bay {

namespace {
constexpr int kLabelPixels = 64;  // glyph size of 3D text in the atlas
}

bool LabelPass::buildProgram(std::string& error) {
  return program_.build(shaders::kLabelVertex, shaders::kLabelFragment, "", error);
}

void LabelPass::createBuffers() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

void LabelPass::release() {
  program_.release();
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = 0;
}

void LabelPass::beginGather() {
  vertices_.clear();
  runs_.clear();
}

void LabelPass::add(TextLabel3D& label, const SceneEnvironment& env) {
  if (label.text.empty() || !fonts_.available()) return;
  const Mat4& m = label.transform().localToWorld();
  Vec3 origin = Vec3(m[3]);
  // Only the label's origin is tested, so a long label vanishes as a whole once that point is
  // beyond the far clip distance.
  if (glm::length(origin - env.cameraPos) > env.farClip) return;
  Vec2 block;
  std::vector<PlacedGlyph> glyphs = fonts_.layout(label.text, kLabelPixels, &block, true);
  if (glyphs.empty()) return;
  // World units per atlas pixel, which makes characterSize the height of one line: 0.5 with a line
  // height of 80 pixels gives 0.00625.
  float k = label.characterSize / fonts_.lineHeight(kLabelPixels);
  // The x in the block that lands on the object's origin. For a block 200 pixels wide it is 0 for
  // "left", 200 for "right" and 100 for any other anchor value.
  float shift = label.anchor == "left" ? 0.0f : label.anchor == "right" ? block.x : block.x / 2;
  // Reading runs along the object's right (-X), lines go down -Y; the block is centred in height.
  auto local = [&](Vec2 p) { return Vec3(-(p.x - shift) * k, (block.y / 2 - p.y) * k, 0.0f); };
  Vec4 color(label.color.r, label.color.g, label.color.b, label.color.a);
  for (const PlacedGlyph& g : glyphs) {
    std::size_t first = vertices_.size();
    Vec2 p0 = g.position, p1 = g.position + g.glyph->size;
    Vec2 uv0 = g.glyph->uv0, uv1 = g.glyph->uv1;
    Vec3 corners[4] = {local({p0.x, p1.y}), local({p1.x, p1.y}), local({p1.x, p0.y}), local({p0.x, p0.y})};
    Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    // Two triangles share the diagonal from corner 0 to corner 2, so each glyph adds six vertices.
    // They are put in world space here, which lets labels with different transforms share a draw
    // call.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({Vec3(m * Vec4(corners[i], 1.0f)), uvs[i], color});
    float distance = glm::length(origin - env.cameraPos);
    // Exact float equality works because a label's glyphs all measure from the same origin. Five
    // glyphs on one page become one run of 30 vertices; a change of page starts another.
    if (!runs_.empty() && runs_.back().page == g.glyph->page && runs_.back().first + runs_.back().count == first &&
        runs_.back().distance == distance)
      runs_.back().count += 6;
    else
      runs_.push_back({distance, g.glyph->page, first, 6});
  }
}

void LabelPass::draw(const SceneEnvironment& env, RenderStats& stats) {
  if (runs_.empty()) return;
  // Without depth writes, the clear parts of a glyph's quad can't hide what is drawn after it.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blending needs far text first. The stable sort keeps runs at equal distance, such as one
  // label's runs on two pages, in the order they were gathered.
  std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.distance > b.distance; });
  for (auto& r : runs_) textures_.gpu(r.page);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  program_.use();
  program_.set("uViewProj", env.viewProj);
  program_.set("uCamera", env.cameraPos);
  program_.set("uFog", env.fog());
  program_.set("uSkyHorizon", linearLight(env.skyHorizon));
  program_.set("uAtlas", 0);
  // Text sits on its plate: pulled forward in depth like paint.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  for (const Run& r : runs_) {
    glBindTexture(GL_TEXTURE_2D, textures_.gpu(r.page));
    glDrawArrays(GL_TRIANGLES, GLint(r.first), GLsizei(r.count));
    ++stats.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
}

}  // namespace bay
