#include "art/mesh_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bay {

namespace {

constexpr int kSamples = 3;          // per pixel along each side
constexpr float kMargin = 0.08f;     // of the picture on each side
constexpr float kAmbient = 0.42f;    // light on a face turned away from the lamp
const Vec3 kLight = glm::normalize(Vec3(-0.45f, 0.8f, 0.4f));  // in view space: upper left, in front
const Vec3 kHalfway = glm::normalize(kLight + Vec3(0.0f, 0.0f, 1.0f));

float edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Moves groups of triangles that stand apart across the view (tips at both corners of a bumper)
// towards each other, until the empty space between two groups is a quarter of the widest one.
void closeGaps(const MeshData& mesh, std::vector<Vec3>& v) {
  std::vector<Vec2> spans;  // x from .. to, one a triangle, then merged
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const float a = v[mesh.indices[t]].x, b = v[mesh.indices[t + 1]].x, c = v[mesh.indices[t + 2]].x;
    spans.push_back({std::min({a, b, c}), std::max({a, b, c})});
  }
  std::sort(spans.begin(), spans.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  std::vector<Vec2> groups;
  for (Vec2 s : spans)
    if (!groups.empty() && s.x <= groups.back().y)
      groups.back().y = std::max(groups.back().y, s.y);
    else
      groups.push_back(s);
  if (groups.size() < 2) return;
  float widest = 0.0f;
  for (Vec2 g : groups) widest = std::max(widest, g.y - g.x);
  const float keep = widest * 0.25f;
  std::vector<float> shift(groups.size(), 0.0f);
  for (std::size_t i = 1; i < groups.size(); ++i)
    shift[i] = shift[i - 1] + std::max(0.0f, groups[i].x - groups[i - 1].y - keep);
  for (Vec3& p : v)
    for (std::size_t i = groups.size(); i-- > 0;)
      if (p.x >= groups[i].x) {
        p.x -= shift[i];
        break;
      }
}

}  // namespace

Picture drawMeshPicture(const MeshData& mesh, Vec3 towardsViewer, int size) {
  Picture out;
  out.width = out.height = size;
  out.rgba.assign(std::size_t(size) * size * 4, 0);
  if (mesh.vertices.empty() || size <= 0) return out;

  // View space: x to the right, y up, z towards the viewer.
  const Vec3 back = glm::normalize(towardsViewer);
  const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), back));
  const Vec3 up = glm::cross(back, right);
  std::vector<Vec3> v(mesh.vertices.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vec3 p = mesh.vertices[i].position;
    v[i] = Vec3(glm::dot(p, right), glm::dot(p, up), glm::dot(p, back));
  }
  closeGaps(mesh, v);
  Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Vec3& p : v) lo = glm::min(lo, Vec2(p)), hi = glm::max(hi, Vec2(p));
  const int n = size * kSamples;
  const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
  const float scale = float(n) * (1.0f - 2.0f * kMargin) / std::max(span.x, span.y);
  const Vec2 mid = (lo + hi) * 0.5f;
  for (Vec3& p : v) p = Vec3((p.x - mid.x) * scale + n * 0.5f, (mid.y - p.y) * scale + n * 0.5f, p.z);

  std::vector<float> depth(std::size_t(n) * n, -std::numeric_limits<float>::max());
  std::vector<Color> colour(std::size_t(n) * n, Color(0.0f));
  for (std::size_t s = 0; s < mesh.submeshes.size(); ++s) {
    const Material::Defaults slot = s < mesh.slotDefaults.size() ? mesh.slotDefaults[s] : Material::Defaults{};
    const Submesh& sub = mesh.submeshes[s];
    for (std::uint32_t t = sub.firstIndex; t + 2 < sub.firstIndex + sub.indexCount; t += 3) {
      const Vec3 a = v[mesh.indices[t]], b = v[mesh.indices[t + 1]], c = v[mesh.indices[t + 2]];
      // Screen y points down, so a front face (counter-clockwise seen from outside) turns negative.
      const float area = edge(Vec2(a), Vec2(b), Vec2(c));
      if (area >= 0.0f) continue;
      // The face's normal in view space, for flat light as the low-poly look has it.
      const Vec3 pa = mesh.vertices[mesh.indices[t]].position, pb = mesh.vertices[mesh.indices[t + 1]].position,
                 pc = mesh.vertices[mesh.indices[t + 2]].position;
      Vec3 world = glm::cross(pb - pa, pc - pa);
      if (glm::length(world) < 1e-12f) continue;
      world = glm::normalize(world);
      const Vec3 normal(glm::dot(world, right), glm::dot(world, up), glm::dot(world, back));
      const float diffuse = std::max(0.0f, glm::dot(normal, kLight));
      // A highlight where the face turns the lamp towards the eye: it is what sets a black rim's
      // spokes apart from the black tyre behind them.
      const float shine = slot.smoothness * std::pow(std::max(0.0f, glm::dot(normal, kHalfway)), 12.0f);
      Color lit = Color(Vec3(slot.color) * (kAmbient + (1.0f - kAmbient) * diffuse) + Vec3(shine * 0.5f) +
                            Vec3(slot.emission),
                        1.0f);
      lit = glm::clamp(lit, Color(0.0f), Color(1.0f));
      const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x})))),
                x1 = std::min(n - 1, int(std::ceil(std::max({a.x, b.x, c.x})))),
                y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y})))),
                y1 = std::min(n - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
          const float wa = edge(Vec2(b), Vec2(c), p) / area, wb = edge(Vec2(c), Vec2(a), p) / area,
                      wc = edge(Vec2(a), Vec2(b), p) / area;
          if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
          const float z = wa * a.z + wb * b.z + wc * c.z;
          const std::size_t k = std::size_t(y) * n + x;
          if (z <= depth[k]) continue;
          depth[k] = z;
          colour[k] = lit;
        }
    }
  }

  // Down to the picture's size: the average colour of what was drawn, its share as alpha.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vec3 sum(0.0f);
      float covered = 0.0f;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Color& c = colour[std::size_t(y * kSamples + sy) * n + x * kSamples + sx];
          sum += Vec3(c) * c.a, covered += c.a;
        }
      std::uint8_t* px = &out.rgba[(std::size_t(y) * size + x) * 4];
      if (covered <= 0.0f) continue;
      const Vec3 mean = sum / covered;
      for (int i = 0; i < 3; ++i) px[i] = std::uint8_t(std::lround(mean[i] * 255.0f));
      px[3] = std::uint8_t(std::lround(covered / float(kSamples * kSamples) * 255.0f));
    }
  return out;
}

}  // namespace bay
