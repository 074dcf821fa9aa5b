#include "driving/occluder_fade.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace bay {

namespace {

bool under(const Object* o, const Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// The local boxes a fading mesh fills, from its builder's parameters: a building's shell (roof
// plant included) and its entrance canopy, a tree with its crown. None for the meshes that never
// fade.
int fadingBoxes(const MeshRenderer& r, std::array<Vec3, 4>& box) {
  const MeshParams& p = r.meshParams();
  if (r.mesh() == "building") {
    const Vec3 s = glm::max(p.size, Vec3(2.0f));
    box[0] = Vec3(-s.x / 2, 0.0f, -s.z / 2);
    box[1] = Vec3(s.x / 2, s.y + 1.6f, s.z / 2);
    const float w = std::min(3.2f, s.x * 0.5f) / 2;
    box[2] = Vec3(-w, 2.5f, s.z / 2);
    box[3] = Vec3(w, 2.7f, s.z / 2 + 1.0f);
    return 2;
  }
  if (r.mesh() == "tree") {
    const float h = p.height > 0.0f ? p.height : 5.0f;
    box[0] = Vec3(-0.36f * h, 0.0f, -0.36f * h);
    box[1] = Vec3(0.36f * h, h, 0.36f * h);
    return 1;
  }
  return 0;
}

// Whether the segment a..b meets the box low..high (slabs).
bool segmentMeetsBox(Vec3 a, Vec3 b, Vec3 low, Vec3 high) {
  float t0 = 0.0f, t1 = 1.0f;
  const Vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-6f) {
      if (a[i] < low[i] || a[i] > high[i]) return false;
      continue;
    }
    float u = (low[i] - a[i]) / d[i], v = (high[i] - a[i]) / d[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

void OccluderFade::gather(Scene& scene, const Object* car) {
  candidates_.clear();
  std::vector<Faded> kept;
  for (MeshRenderer* r : scene.findComponents<MeshRenderer>()) {
    Candidate c{r, {}, 0};
    if (under(&r->object(), car) || (c.boxes = fadingBoxes(*r, c.box)) == 0) continue;
    candidates_.push_back(c);
    for (Faded& f : faded_)
      if (f.renderer == r) kept.push_back(std::move(f));
  }
  // The ones not found any more are gone with their objects: nothing to give back.
  faded_ = std::move(kept);
}

void OccluderFade::update(Scene& scene, const Object* car, Vec3 eye, Vec3 at, float dt) {
  if (&scene != seenScene_ || scene.structureVersion() != seenStructure_) {
    if (&scene != seenScene_) faded_.clear();
    seenScene_ = &scene;
    seenStructure_ = scene.structureVersion();
    gather(scene, car);
  }
  // From a little in front of the camera: the wall it was pulled in front of is behind it.
  const float length = glm::distance(eye, at);
  if (length > kSkip) eye += (at - eye) / length * kSkip;
  const Vec3 mid = (eye + at) * 0.5f;
  const float half = glm::distance(eye, at) * 0.5f + kMargin;
  for (const Candidate& c : candidates_) {
    if (!c.renderer->object().activeInHierarchy()) continue;
    const Transform& t = c.renderer->object().transform();
    // A sphere round the box first: most of the map is far from the line.
    const Vec3 centre = t.transformPoint((c.box[0] + c.box[1]) * 0.5f);
    if (glm::distance(centre, mid) > half + glm::length(c.box[1] - c.box[0]) + 1.0f) continue;
    const Vec3 a = t.inverseTransformPoint(eye), b = t.inverseTransformPoint(at);
    bool meets = false;
    for (int i = 0; i < c.boxes && !meets; ++i)
      meets = segmentMeetsBox(a, b, c.box[std::size_t(2 * i)] - Vec3(kMargin),
                              c.box[std::size_t(2 * i + 1)] + Vec3(kMargin));
    if (!meets) continue;
    // In the way: fade it (or keep it fading).
    auto it = std::find_if(faded_.begin(), faded_.end(), [&](const Faded& f) { return f.renderer == c.renderer; });
    if (it == faded_.end()) {
      Faded f{c.renderer, {}, 1.0f};
      for (std::size_t i = 0; i < c.renderer->materialCount(); ++i)
        f.colours.push_back(c.renderer->material(i).color());
      faded_.push_back(std::move(f));
      it = faded_.end() - 1;
    }
    it->alpha = -it->alpha;  // marked: in the way this frame
  }
  const float step = kRate * std::max(dt, 0.0f);
  for (std::size_t i = 0; i < faded_.size();) {
    Faded& f = faded_[i];
    const bool inTheWay = f.alpha < 0.0f;
    const float alpha = std::fabs(f.alpha);
    f.alpha = inTheWay ? std::max(kFadedAlpha, alpha - step) : std::min(1.0f, alpha + step);
    apply(f);
    if (f.alpha >= 1.0f)
      faded_.erase(faded_.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }
}

void OccluderFade::apply(Faded& f) {
  for (std::size_t i = 0; i < f.colours.size() && i < f.renderer->materialCount(); ++i) {
    Color c = f.colours[i];
    if (f.alpha < 1.0f) c.a *= f.alpha;
    f.renderer->material(i).setColor(c);
  }
}

void OccluderFade::clear() {
  for (Faded& f : faded_) {
    f.alpha = 1.0f;
    apply(f);
  }
  faded_.clear();
}

std::vector<const MeshRenderer*> OccluderFade::faded() const {
  std::vector<const MeshRenderer*> out;
  for (const Faded& f : faded_) out.push_back(f.renderer);
  return out;
}

}  // namespace bay
