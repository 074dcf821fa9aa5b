// The stunt park's pieces: ramps, quarter-pipes (also the wall ride, on their side) and a loop. Their shapes are
// plain formulas so the map's colliders (written by the map generator) follow the same surfaces.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/builders.h"
#include "platform/mesh_builder.h"

namespace bay {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kPipeLip = 0.3f;        // the flat top behind a quarter-pipe's edge
constexpr float kLoopThickness = 0.3f;  // of the loop's track
}  // namespace

SlotList rampSlots(const MeshParams&) {
  return {matte(palette::hex(0xF2C230)), matte(palette::hex(0x23262B)), matte(palette::hex(0x7A7F87))};
}

namespace {
constexpr float kRampToe = 0.4f;  // share of the length that curves up from the ground
constexpr int kRampToeSteps = 6;  // as the map's colliders, piece for piece
}  // namespace

MeshData buildRamp(const MeshParams& p) {
  // A wedge rising along +Z from the ground at z = -length/2 to `size.y` at z = +length/2. Its
  // foot curves up from the ground rather than meeting it at a kink, which a fast car's body
  // would run into before its wheels lift it. The face is striped yellow and black across, a
  // black band at the lip; size: width, height, length.
  const float w = p.size.x, h = p.size.y, len = p.size.z;
  MeshBuilder b(rampSlots(p));
  const float hx = w / 2, toe = kRampToe * len, slope = h / (len - toe / 2);
  std::vector<Vec2> prof;  // (z, y) along the face
  for (int i = 0; i <= kRampToeSteps; ++i) {
    const float s = toe * float(i) / float(kRampToeSteps);
    prof.push_back({s - len / 2, slope * s * s / (2 * toe)});
  }
  prof.push_back({len / 2, h});
  // Cut the face into stripes about a metre long, each lying on the profile.
  auto heightAt = [&](float z) {
    for (std::size_t i = 1; i < prof.size(); ++i)
      if (z <= prof[i].x) {
        const float f = (z - prof[i - 1].x) / std::max(prof[i].x - prof[i - 1].x, 1e-4f);
        return prof[i - 1].y + f * (prof[i].y - prof[i - 1].y);
      }
    return h;
  };
  std::vector<float> cuts;
  for (const Vec2& q : prof) cuts.push_back(q.x);
  const int stripes = std::max(2, int(std::round(len / 1.0f)));
  for (int i = 1; i < stripes; ++i) cuts.push_back(-len / 2 + len * float(i) / float(stripes));
  std::sort(cuts.begin(), cuts.end());
  const float lipFrom = len / 2 - std::min(0.5f, len * 0.1f);
  cuts.push_back(lipFrom);
  std::sort(cuts.begin(), cuts.end());
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float z0 = cuts[i], z1 = cuts[i + 1];
    if (z1 - z0 < 1e-3f) continue;
    const float mid = (z0 + z1) / 2;
    const bool dark = mid >= lipFrom || int(std::floor((mid + len / 2) / (len / float(stripes)))) % 2 == 1;
    b.slot(dark ? 1 : 0);
    const float y0 = heightAt(z0), y1 = heightAt(z1);
    b.quad({hx, y0, z0}, {-hx, y0, z0}, {-hx, y1, z1}, {hx, y1, z1});
  }
  b.slot(2);
  b.quad({-hx, 0, len / 2}, {hx, 0, len / 2}, {hx, h, len / 2}, {-hx, h, len / 2});  // back wall
  for (float x : {hx, -hx}) {  // sides: a fan from the back foot, which sees the whole profile
    const Vec3 corner{x, 0, len / 2};
    for (std::size_t i = 0; i + 1 < prof.size(); ++i) {
      const Vec3 a{x, prof[i].y, prof[i].x}, c{x, prof[i + 1].y, prof[i + 1].x};
      if (x > 0)
        b.polygon({corner, a, c});
      else
        b.polygon({corner, c, a});
    }
  }
  b.quad({hx, 0, -len / 2}, {hx, 0, len / 2}, {-hx, 0, len / 2}, {-hx, 0, -len / 2});  // underside
  return b.finish();
}

SlotList quarterPipeSlots(const MeshParams&) {
  return {matte(palette::hex(0xF2F4F7)), matte(palette::hex(0x2E7BE6)), matte(palette::hex(0x1E56A8))};
}

MeshData buildQuarterPipe(const MeshParams& p) {
  // A quarter circle of `size.y` radius from the ground at z = 0 to a vertical face at
  // z = radius, a blue coping and a short deck behind; `size.x` wide. The white face has a
  // blue band across every third segment, so its curve reads from a distance.
  const float w = p.size.x, r = p.size.y;
  const int n = std::max(p.segments, 4);
  MeshBuilder b(quarterPipeSlots(p));
  const float hx = w / 2;
  auto arc = [&](int i) {
    const float t = float(i) / float(n) * kPi / 2;
    return Vec2(r * std::sin(t), r - r * std::cos(t));  // (z, y)
  };
  for (int i = 0; i < n; ++i) {
    const Vec2 a = arc(i), c = arc(i + 1);
    b.slot(i % 3 == 2 ? 1 : 0);
    b.quad({hx, a.y, a.x}, {-hx, a.y, a.x}, {-hx, c.y, c.x}, {hx, c.y, c.x});
  }
  b.slot(1);
  b.quad({hx, r, r}, {-hx, r, r}, {-hx, r, r + kPipeLip}, {hx, r, r + kPipeLip});
  b.slot(2);
  b.quad({-hx, 0, r + kPipeLip}, {hx, 0, r + kPipeLip}, {hx, r, r + kPipeLip}, {-hx, r, r + kPipeLip});
  b.quad({hx, 0, 0}, {hx, 0, r + kPipeLip}, {-hx, 0, r + kPipeLip}, {-hx, 0, 0});  // underside
  for (float x : {hx, -hx}) {
    std::vector<Vec3> side;
    for (int i = 0; i <= n; ++i) side.push_back({x, arc(i).y, arc(i).x});
    side.push_back({x, r, r + kPipeLip});
    side.push_back({x, 0, r + kPipeLip});
    // The side is concave along the arc: fan it from the back corner, which sees every point.
    const Vec3 corner = side.back();
    for (std::size_t i = 0; i + 2 < side.size(); ++i) {
      if (x > 0)
        b.polygon({corner, side[i], side[i + 1]});
      else
        b.polygon({corner, side[i + 1], side[i]});
    }
  }
  return b.finish();
}

SlotList loopSlots(const MeshParams&) {
  return {matte(palette::hex(0x8C9096)), matte(palette::hex(0xE5484D)), matte(palette::hex(0x5A6068))};
}

MeshData buildLoop(const MeshParams& p) {
  // A full vertical loop of `radius` entered at the origin going +Z: the track climbs round a
  // circle centred `radius` above the entry while it moves sideways by `size.z`, so it leaves
  // `size.z` along +X from where it came in. size.x is the track's width.
  const float r = p.radius, w = p.size.x, shift = p.size.z;
  const int n = std::max(p.segments, 16);
  MeshBuilder b(loopSlots(p));
  auto centre = [&](float t) { return Vec3(shift * t / (2 * kPi), r - r * std::cos(t), r * std::sin(t)); };
  auto inward = [&](float t) { return Vec3(0, std::cos(t), -std::sin(t)); };  // towards the loop's axis
  for (int i = 0; i < n; ++i) {
    const float t0 = 2 * kPi * float(i) / float(n), t1 = 2 * kPi * float(i + 1) / float(n);
    const Vec3 a = centre(t0), c = centre(t1), na = inward(t0), nc = inward(t1);
    const Vec3 side(w / 2, 0, 0);
    const Vec3 ao = a - na * kLoopThickness, co = c - nc * kLoopThickness;
    b.slot(0);
    b.quad(a + side, a - side, c - side, c + side);  // the riding face, seen from inside
    b.slot(2);
    b.quad(ao - side, ao + side, co + side, co - side);  // the outside
    b.slot(1);
    b.quad(a + side, c + side, co + side, ao + side);  // red edges
    b.quad(a - side, ao - side, co - side, c - side);
  }
  return b.finish();
}

}  // namespace bay
