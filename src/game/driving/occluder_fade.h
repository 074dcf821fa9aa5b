// Buildings and trees standing between the camera and the car turn see-through, so the car stays
// in sight where the camera cannot get round them (a canopy has no collider to pull the camera
// in front of, a corner can hide the car's body from a camera that sees its roof). A faded one
// eases to kFadedAlpha and back to its own colours once the view is clear. Only the materials'
// alpha changes: the renderer draws a mesh with alpha below 1 after the opaque ones, blended.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace bay {

class Object;
class Scene;

class OccluderFade {
public:
  static constexpr float kFadedAlpha = 0.3f;
  static constexpr float kRate = 4.0f;     // alpha per second, out and back
  static constexpr float kMargin = 0.25f;  // metres round each box
  static constexpr float kSkip = 0.6f;     // metres of the line next to the camera left out

  // Fades what the line from `eye` to `at` passes through; `car` is never faded.
  void update(Scene& scene, const Object* car, Vec3 eye, Vec3 at, float dt);
  // Gives every faded one its colours back at once.
  void clear();
  // The renderers faded now, even a little.
  std::vector<const MeshRenderer*> faded() const;

private:
  struct Candidate {
    MeshRenderer* renderer;
    std::array<Vec3, 4> box;  // up to two local boxes, each low and high corner
    int boxes;
  };
  struct Faded {
    MeshRenderer* renderer;
    std::vector<Color> colours;  // its own, per slot
    float alpha = 1.0f;
  };
  void gather(Scene& scene, const Object* car);
  static void apply(Faded& f);

  std::vector<Candidate> candidates_;
  std::vector<Faded> faded_;
  std::uint64_t seenStructure_ = ~std::uint64_t(0);
  const Scene* seenScene_ = nullptr;
};

}  // namespace bay
