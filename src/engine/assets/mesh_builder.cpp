/*
 * Builds triangle meshes out of simple shapes, collecting vertices and indices separately for each
 * material slot until finish() joins them into one MeshData. The shapes work out positions,
 * normals and texture coordinates in local space, then pass through vertex(), which applies the
 * current transform, and triangle(), which settles the winding. The current slot and transform are
 * shared state, so slot() and setTransform() must come before the shapes they are meant for. The
 * free functions at the end work on flat outlines; extrudeX() uses two of them to orient and fill
 * its end caps.
 */
#include "platform/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

namespace bay {

namespace {

constexpr float kPi = 3.14159265358979f;

// A vector too short to have a direction gives the fallback instead of a division by almost zero,
// so empty edges and faces still get a finite normal.
Vec3 safeNormalize(Vec3 v, Vec3 fallback = Vec3(0, 1, 0)) {
  float l = glm::length(v);
  return l > 1e-8f ? v / l : fallback;
}

// The six faces of a box: outward normal n and the face's axes u, v. u x v = n, so corners taken
// in u, v order run counter-clockwise seen from outside; side faces keep v up.
struct BoxFace {
  Vec3 n, u, v;
};
const BoxFace kBoxFaces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                             {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                             {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};

}  // namespace

// An empty list still gives one slot with default material values, so slot_ has something to index
// and both vectors keep the same length. The size of slots_ is read from defaults_, which
// therefore has to be declared before it in the class.
MeshBuilder::MeshBuilder(std::vector<Material::Defaults> slots)
    : defaults_(std::move(slots)), slots_(std::max<std::size_t>(defaults_.size(), 1)) {
  if (defaults_.empty()) defaults_.push_back({});
}

void MeshBuilder::slot(int s) {
  // The assert vanishes in builds with NDEBUG, so the caller must pass a valid index.
  assert(s >= 0 && std::size_t(s) < slots_.size());
  slot_ = s;
}

void MeshBuilder::setTransform(const Mat4& m) {
  xf_ = m;
  // Normals need the inverse transpose to stay perpendicular to surfaces under uneven scaling. The
  // matrix must be invertible: a zero scale on one axis would leave no usable normals. Vertices
  // already added keep the transform they were made with.
  normalXf_ = glm::transpose(glm::inverse(glm::mat3(m)));
  flipWinding_ = glm::determinant(glm::mat3(m)) < 0.0f;
}

Vec3 MeshBuilder::xfNormal(Vec3 n) const { return safeNormalize(normalXf_ * n, n); }

// The returned index counts within the current slot only. Changing slot between vertex() and
// triangle() would make the triangle refer to the other slot's vertices.
std::uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n, Vec2 uv) {
  auto& g = slots_[slot_];
  g.vertices.push_back({xfPoint(p), xfNormal(n), uv});
  return std::uint32_t(g.vertices.size() - 1);
}

// Emits a triangle facing the way its vertex normals point, whatever order it was given in.
void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  auto& g = slots_[slot_];
  const Vertex &va = g.vertices[a], &vb = g.vertices[b], &vc = g.vertices[c];
  Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
  // Positions and normals are both transformed by now, so this also puts right the winding of a
  // mirrored transform. Shapes can list corners in either order as long as their normals are
  // correct.
  if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
  g.indices.insert(g.indices.end(), {a, b, c});
}

// The corners go round counter-clockwise seen from the front, since their order decides the
// normal. Texture coordinates are lengths from a, along ab and across it: a 4 by 2 rectangle runs
// from (0, 0) to (4, 2), measured before the transform.
void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Vec3 n = safeNormalize(glm::cross(b - a, c - a));
  // When a, b and c lie on one line the first half has no area, so the normal comes from the other
  // half.
  if (glm::length(glm::cross(b - a, c - a)) < 1e-10f) n = safeNormalize(glm::cross(c - a, d - a));
  Vec3 eu = safeNormalize(b - a, Vec3(1, 0, 0));
  Vec3 ev = glm::cross(n, eu);
  auto uv = [&](Vec3 p) { return Vec2(glm::dot(p - a, eu), glm::dot(p - a, ev)); };
  std::uint32_t ia = vertex(a, n, uv(a)), ib = vertex(b, n, uv(b)), ic = vertex(c, n, uv(c)), id = vertex(d, n, uv(d));
  triangle(ia, ib, ic);
  triangle(ia, ic, id);
}

// Cuts the outline into a fan from its first point, so the other corners must be visible from
// there, as in a convex outline.
void MeshBuilder::polygon(const std::vector<Vec3>& points) {
  if (points.size() < 3) return;
  Vec3 n(0.0f);
  // Each cross product is twice a fan triangle's area along its normal. The sum leans towards the
  // larger triangles and is not upset by a few points in line.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) n += glm::cross(points[i] - points[0], points[i + 1] - points[0]);
  n = safeNormalize(n);
  Vec3 eu = safeNormalize(points[1] - points[0], Vec3(1, 0, 0));
  Vec3 ev = glm::cross(n, eu);
  std::vector<std::uint32_t> ids;
  for (Vec3 p : points) ids.push_back(vertex(p, n, Vec2(glm::dot(p - points[0], eu), glm::dot(p - points[0], ev))));
  for (std::size_t i = 1; i + 1 < ids.size(); ++i) triangle(ids[0], ids[i], ids[i + 1]);
}

void MeshBuilder::box(Vec3 c, Vec3 s) {
  Vec3 h = s * 0.5f;
  for (const BoxFace& f : kBoxFaces) {
    // The face axes are unit axes, so each dot product just picks the half size along that axis.
    float hn = glm::dot(glm::abs(f.n), h), hu = glm::dot(glm::abs(f.u), h), hv = glm::dot(glm::abs(f.v), h);
    Vec3 o = c + f.n * hn;
    Vec3 corners[4] = {o - f.u * hu - f.v * hv, o + f.u * hu - f.v * hv, o + f.u * hu + f.v * hv,
                       o - f.u * hu + f.v * hv};
    Vec2 uvs[4] = {{0, 0}, {2 * hu, 0}, {2 * hu, 2 * hv}, {0, 2 * hv}};
    std::uint32_t id[4];
    // Corners are not shared between faces, because each face needs its own normal for a hard
    // edge: 24 vertices a box.
    for (int i = 0; i < 4; ++i) id[i] = vertex(corners[i], f.n, uvs[i]);
    triangle(id[0], id[1], id[2]);
    triangle(id[0], id[2], id[3]);
  }
}

void MeshBuilder::roundedBox(Vec3 c, Vec3 s, float radius, int segments) {
  Vec3 h = s * 0.5f;
  // A radius above the smallest half size would turn the inner box inside out. At exactly that
  // size the flat strip has no width and its triangles are empty.
  float r = std::min({radius, h.x, h.y, h.z});
  if (r <= 1e-4f) return box(c, s);
  segments = std::max(segments, 1);
  Vec3 inner = h - Vec3(r);
  // Grid coordinates along an axis: the flat part, then steps into the rounded edge (each face
  // covers half of the edge, up to 45 degrees, where it meets its neighbour exactly).
  auto nodes = [&](float ih) {
    std::vector<float> out;
    // sin / cos is the tangent, which spaces the steps at equal angles round the edge. With ih =
    // 1, r = 0.5 and two segments the nodes are -1.5, -1.207, -1, 1, 1.207 and 1.5.
    for (int k = segments; k >= 1; --k)
      out.push_back(-ih - r * std::sin(float(k) / segments * kPi / 4) / std::cos(float(k) / segments * kPi / 4));
    out.push_back(-ih);
    out.push_back(ih);
    for (int k = 1; k <= segments; ++k)
      out.push_back(ih + r * std::sin(float(k) / segments * kPi / 4) / std::cos(float(k) / segments * kPi / 4));
    return out;
  };
  for (const BoxFace& f : kBoxFaces) {
    float ihu = glm::dot(glm::abs(f.u), inner), ihv = glm::dot(glm::abs(f.v), inner);
    float hn = glm::dot(glm::abs(f.n), h);
    std::vector<float> us = nodes(ihu), vs = nodes(ihv);
    std::vector<std::uint32_t> ids;
    for (float b : vs)
      for (float a : us) {
        Vec3 q = f.n * hn + f.u * a + f.v * b;
        // The nearest point of the inner box is the centre of the rounding, and the vertex sits r
        // away from it towards q. In the flat middle only the n component differs, so q stays
        // where it is; near edges and corners it is drawn in onto a cylinder or sphere.
        Vec3 clamped = glm::clamp(q, -inner, inner);
        Vec3 dir = safeNormalize(q - clamped, f.n);
        Vec3 p = clamped + dir * r;
        float hu = glm::dot(glm::abs(f.u), h), hv = glm::dot(glm::abs(f.v), h);
        ids.push_back(vertex(c + p, dir, Vec2(glm::dot(p, f.u) + hu, glm::dot(p, f.v) + hv)));
      }
    std::size_t nu = us.size();
    for (std::size_t j = 0; j + 1 < vs.size(); ++j)
      for (std::size_t i = 0; i + 1 < nu; ++i) {
        std::uint32_t a = ids[j * nu + i], b = ids[j * nu + i + 1], cc = ids[(j + 1) * nu + i + 1],
                      d = ids[(j + 1) * nu + i];
        triangle(a, b, cc);
        triangle(a, cc, d);
      }
  }
}

// Turns a profile of (radius, y) points round the y axis. The outside must lie to the right of the
// direction of travel: going up, d = (0, 1) gives the normal (1, 0), away from the axis. Angle 0
// points along +z and grows towards +x.
void MeshBuilder::revolve(const std::vector<Vec2>& profile, int segments, float startAngle) {
  if (profile.size() < 2) return;
  segments = std::max(segments, 3);
  // Normal of each profile edge in (radius, y): perpendicular, pointing away from the axis side.
  std::vector<Vec2> edgeN;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    Vec2 d = profile[i + 1] - profile[i];
    Vec2 n(d.y, -d.x);
    float l = glm::length(n);
    edgeN.push_back(l > 1e-8f ? n / l : Vec2(1, 0));
  }
  const float smoothCos = std::cos(40.0f * kPi / 180.0f);
  // Neighbouring edges that turn by less than 40 degrees share an averaged normal and look smooth;
  // sharper bends keep separate normals. A cylinder's side and cap meet at 90 degrees, so their
  // rim stays hard. The two ends of the profile have no neighbour, even if they coincide.
  auto endNormal = [&](std::size_t e, bool atStart) {
    Vec2 n = edgeN[e];
    std::size_t other = atStart ? e - 1 : e + 1;
    if ((atStart && e == 0) || (!atStart && e + 1 >= edgeN.size())) return n;
    if (glm::dot(n, edgeN[other]) > smoothCos) return glm::normalize(n + edgeN[other]);
    return n;
  };
  for (std::size_t e = 0; e + 1 < profile.size(); ++e) {
    Vec2 p0 = profile[e], p1 = profile[e + 1];
    if (glm::length(p1 - p0) < 1e-7f) continue;
    Vec2 n0 = endNormal(e, true), n1 = endNormal(e, false);
    float vlen = glm::length(p1 - p0);
    std::vector<std::uint32_t> row0, row1;
    // One column more than there are segments: the last repeats the first position with u = 1, so
    // the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float a = startAngle + 2 * kPi * float(s) / segments;
      float sa = std::sin(a), ca = std::cos(a);
      float u = float(s) / segments;
      row0.push_back(vertex(Vec3(p0.x * sa, p0.y, p0.x * ca), Vec3(n0.x * sa, n0.y, n0.x * ca), Vec2(u, 0)));
      row1.push_back(vertex(Vec3(p1.x * sa, p1.y, p1.x * ca), Vec3(n1.x * sa, n1.y, n1.x * ca), Vec2(u, vlen)));
    }
    // A point on the axis makes one of the two triangles of each quad empty.
    for (int s = 0; s < segments; ++s) {
      if (p0.x > 1e-6f) triangle(row0[s], row0[s + 1], row1[s + 1]);
      if (p1.x > 1e-6f) triangle(row0[s], row1[s + 1], row1[s]);
    }
  }
}

void MeshBuilder::cylinder(float radius, float y0, float y1, int segments) {
  frustum(radius, radius, y0, y1, segments, true);
}

// The profile runs from y0 up to y1, so y0 must be the lower end for the normals to face outwards.
// A zero radius makes a cone tip, which needs no cap. With both caps, radius 1 and heights 0 to 2
// it is (0, 0), (1, 0), (1, 2), (0, 2).
void MeshBuilder::frustum(float r0, float r1, float y0, float y1, int segments, bool caps) {
  std::vector<Vec2> p;
  if (caps && r0 > 0) p.push_back({0, y0});
  p.push_back({r0, y0});
  p.push_back({r1, y1});
  if (caps && r1 > 0) p.push_back({0, y1});
  revolve(p, segments);
}

void MeshBuilder::tube(float outer, float inner, float y0, float y1, int segments) {
  // Goes down the inner wall first, so that its normals face the axis, then out along the bottom,
  // up the outer wall and back across the top.
  revolve({{inner, y1}, {inner, y0}, {outer, y0}, {outer, y1}, {inner, y1}}, segments);
}

void MeshBuilder::icosphere(Vec3 center, float radius, int subdivisions, float jitter, unsigned seed) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : v) p = glm::normalize(p);
  std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // Each round splits a triangle into four: 20 faces become 80, then 320.
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<int, int>, int> mid;
    auto midpoint = [&](int a, int b) {
      // The sorted pair is the same for both triangles on an edge, so they share one midpoint.
      // With two copies, the jitter below would move them apart and open a crack.
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(glm::normalize(v[a] + v[b]));
      return mid[key] = int(v.size() - 1);
    };
    std::vector<std::array<int, 3>> next;
    for (auto& tri : f) {
      int a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]), c = midpoint(tri[2], tri[0]);
      next.push_back({tri[0], a, c});
      next.push_back({tri[1], b, a});
      next.push_back({tri[2], c, b});
      next.push_back({a, b, c});
    }
    f = std::move(next);
  }
  // A small deterministic hash keeps the lumps the same from run to run.
  auto hash = [seed](unsigned i) {
    unsigned x = i * 747796405u + seed * 2891336453u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    return float(x & 0xFFFF) / 65535.0f;
  };
  // The hash is spread over -1 to 1, so radius 2 with jitter 0.1 puts points between 1.8 and 2.2
  // from the centre. Jitter must stay below 1, or points could reach the centre or pass through
  // it.
  for (std::size_t i = 0; i < v.size(); ++i) v[i] *= radius * (1.0f + jitter * (hash(unsigned(i)) * 2.0f - 1.0f));
  for (auto& tri : f) {
    Vec3 a = center + v[tri[0]], b = center + v[tri[1]], c = center + v[tri[2]];
    Vec3 n = safeNormalize(glm::cross(b - a, c - a));
    if (glm::dot(n, (a + b + c) / 3.0f - center) < 0) n = -n;
    // Each triangle gets three vertices of its own with the face normal, which gives flat facets.
    std::uint32_t ia = vertex(a, n, Vec2(a.x, a.z)), ib = vertex(b, n, Vec2(b.x, b.z)),
                  ic = vertex(c, n, Vec2(c.x, c.z));
    triangle(ia, ib, ic);
  }
}

// The outline's points are (z, y), not (y, z), and x1 must be greater than x0 for the caps to face
// outwards.
void MeshBuilder::extrudeX(const std::vector<Vec2>& zyIn, float x0, float x1) {
  if (zyIn.size() < 3) return;
  std::vector<Vec2> zy = zyIn;
  // The side normals below assume a counter-clockwise outline, so a clockwise one is turned round
  // first.
  if (signedArea(zy) < 0) std::reverse(zy.begin(), zy.end());
  std::vector<std::uint32_t> tris = triangulate(zy);
  for (float x : {x0, x1}) {
    Vec3 n(x == x1 ? 1.0f : -1.0f, 0, 0);
    std::vector<std::uint32_t> ids;
    for (Vec2 p : zy) ids.push_back(vertex(Vec3(x, p.y, p.x), n, Vec2(p.x, p.y)));
    // Both caps use the same index list; triangle() turns it over for the cap that faces the other
    // way.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) triangle(ids[tris[i]], ids[tris[i + 1]], ids[tris[i + 2]]);
  }
  for (std::size_t i = 0; i < zy.size(); ++i) {
    Vec2 a = zy[i], b = zy[(i + 1) % zy.size()];
    Vec2 d = b - a;
    if (glm::length(d) < 1e-7f) continue;
    Vec2 n2 = glm::normalize(Vec2(d.y, -d.x));  // outward for a counter-clockwise polygon
    Vec3 n(0, n2.y, n2.x);
    float len = glm::length(d);
    std::uint32_t ia = vertex(Vec3(x0, a.y, a.x), n, Vec2(0, 0)), ib = vertex(Vec3(x0, b.y, b.x), n, Vec2(0, len));
    std::uint32_t ic = vertex(Vec3(x1, b.y, b.x), n, Vec2(x1 - x0, len)),
                  id = vertex(Vec3(x1, a.y, a.x), n, Vec2(x1 - x0, 0));
    triangle(ia, ib, ic);
    triangle(ia, ic, id);
  }
}

void MeshBuilder::beam(Vec3 a, Vec3 b, float width, float height, Vec3 up) {
  Vec3 z = b - a;
  float len = glm::length(z);
  if (len < 1e-6f) return;
  z /= len;
  Vec3 x = glm::cross(up, z);
  // A beam parallel to up has no sideways direction from it, so the x axis is used instead, as for
  // an upright post with up along y.
  if (glm::length(x) < 1e-5f) x = glm::cross(Vec3(1, 0, 0), z);
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  Mat4 basis(Vec4(x, 0), Vec4(y, 0), Vec4(z, 0), Vec4((a + b) * 0.5f, 1));
  Mat4 saved = xf_;
  // The beam is a box centred between a and b, with its length along local z. Multiplying after
  // the saved transform keeps a and b in the caller's space, and restoring through setTransform()
  // brings the normal matrix back too.
  setTransform(saved * basis);
  box(Vec3(0), Vec3(width, height, len));
  setTransform(saved);
}

MeshData MeshBuilder::finish(bool decal) {
  MeshData m;
  m.decal = decal;
  m.slotDefaults = defaults_;
  bool first = true;
  // A slot without triangles still gets a submesh, so submesh i always goes with slotDefaults[i].
  // The bounds start from the first vertex, as starting from zero would stretch them to the
  // origin.
  for (auto& g : slots_) {
    Submesh sub;
    sub.firstIndex = std::uint32_t(m.indices.size());
    sub.indexCount = std::uint32_t(g.indices.size());
    std::uint32_t base = std::uint32_t(m.vertices.size());
    for (auto& v : g.vertices) {
      if (first) {
        m.bounds.min = m.bounds.max = v.position;
        first = false;
      }
      m.bounds.min = glm::min(m.bounds.min, v.position);
      m.bounds.max = glm::max(m.bounds.max, v.position);
      m.vertices.push_back(v);
    }
    // Slot indices start at 0, so they are shifted past the earlier slots' vertices: after a slot
    // with 24 vertices, index 0 becomes 24.
    for (std::uint32_t i : g.indices) m.indices.push_back(base + i);
    m.submeshes.push_back(sub);
  }
  return m;
}

// Positive for counter-clockwise outlines and negative for clockwise ones: the square (0, 0), (2,
// 0), (2, 2), (0, 2) gives 4, and reversed gives -4.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 &u = p[i], &v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Cuts off one ear at a time, a convex corner whose triangle holds no other corner, until three
// corners remain. A simple outline of 5 corners gives 3 triangles. The indices refer to poly as
// passed in, though the triangles come out counter-clockwise for either direction.
std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& poly) {
  std::vector<std::uint32_t> out;
  std::size_t n = poly.size();
  if (n < 3) return out;
  std::vector<std::uint32_t> idx(n);
  for (std::size_t i = 0; i < n; ++i) idx[i] = std::uint32_t(i);
  if (signedArea(poly) < 0) std::reverse(idx.begin(), idx.end());
  auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on the border count as inside, so a corner touching the triangle's edge also blocks
    // the ear.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
  };
  std::size_t guard = 0;
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      std::uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner: not an ear
      bool empty = true;
      for (std::uint32_t j : idx)
        if (j != ia && j != ib && j != ic && inside(poly[j], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + std::ptrdiff_t(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // a self-touching polygon: give up on the rest
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

// Moves the sides inwards by d for either winding; a negative d moves them outwards. Keep d below
// half the narrowest width, or opposite sides pass each other.
std::vector<Vec2> insetPolygon(const std::vector<Vec2>& p, float d) {
  std::size_t n = p.size();
  std::vector<Vec2> out(n);
  float sign = signedArea(p) >= 0 ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
    auto inward = [sign](Vec2 a, Vec2 b) {
      Vec2 e = b - a;
      float l = glm::length(e);
      if (l < 1e-8f) return Vec2(0);
      return Vec2(-e.y, e.x) / l * sign;
    };
    Vec2 n1 = inward(prev, cur), n2 = inward(cur, next);
    Vec2 m = n1 + n2;
    float ml = glm::length(m);
    // The two sides fold back on each other and their normals cancel, so there is no middle
    // direction to follow.
    if (ml < 1e-6f) {
      out[i] = cur + n1 * d;
      continue;
    }
    m /= ml;
    // k is the cosine between the corner's direction and a side's normal, so moving d / k shifts
    // both sides by d. At a square's corner k is 0.707: d = 1 moves it 1.414, from (0, 0) to (1,
    // 1). Below 0.3 the move is held to d / 0.3, which stops sharp corners from shooting far away.
    float k = glm::dot(m, n1);
    float len = k > 0.3f ? d / k : d / 0.3f;
    out[i] = cur + m * len;
  }
  return out;
}

}  // namespace bay
