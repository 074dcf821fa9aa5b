// Picks the 3D pass's resolution scale from the frame times, to hold a frame rate: down a step
// soon after frames run slow, up a small step only after a long run of frames on time, waiting
// longer each time a step up proved too much (so it settles instead of swinging). A device that
// can't hold 60 fps even at the lowest scale is held to 30.
#pragma once

#include <cstddef>
#include <vector>

namespace bay {

class RenderScaleController {
public:
  struct Tuning {
    float minScale = 0.5f, maxScale = 1.0f;
    float stepDown = 0.1f, stepUp = 0.05f;
    double fastFps = 60.0, weakFps = 30.0;
    int window = 10;       // frames whose median decides a step down
    int upAfter = 120;     // frames on time before trying a step up
    int maxUpAfter = 960;  // the longest wait after failed steps up
    int settle = 4;        // frames ignored after a change (the new target being made)
    float slack = 1.15f;   // a frame this much over the target's time counts as slow
  };
  RenderScaleController() : RenderScaleController(Tuning{}) {}
  explicit RenderScaleController(Tuning t);

  // One frame's time (from the start of one frame to the start of the next); the scale to draw
  // the next one at.
  float update(double frameMs);
  float scale() const { return scale_; }
  double targetFps() const { return targetFps_; }
  // Back to full scale and the fast target, forgetting what was learnt (a new scene, or turned on).
  void reset();

private:
  void change(float to);

  Tuning t_;
  float scale_ = 1.0f;
  double targetFps_ = 60.0;
  std::vector<double> recent_;  // the last `window` frame times
  std::size_t next_ = 0;
  int settling_ = 0;
  int onTime_ = 0;       // frames in a row within the target
  int upAfter_ = 0;      // the wait before the next step up
  int sinceUp_ = -1;     // frames since the last step up (-1: none pending)
  int slowAtFloor_ = 0;  // slow windows in a row at the lowest scale
};

}  // namespace bay
