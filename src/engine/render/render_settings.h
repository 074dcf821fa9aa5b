// How the 3D scene is drawn: its resolution, shadows, smoothing and the automatic scale.
#pragma once

#include "platform/render.h"

namespace bay {

struct RenderSettings {
  float renderScale = 1.0f;  // resolution of the 3D pass relative to the target (0.25 .. 1)
  bool shadows = true;
  int shadowMapSize = 2048;
  bool softShadows = true;                        // four filtered samples per pixel instead of one
  int msaa = 0;                                   // samples of the 3D pass (0 or 4), at any render scale
  int screenshotMsaa = 4;                         // screenshots are always smoothed this much
  bool fxaa = true;                               // without multisampling, one edge-smoothing pass over the 3D pass
  bool autoScale = kAutoRenderScaleDefault != 0;  // the render scale follows the frame rate
  bool timePasses = false;                        // benchmarks: finish and time each pass (slower, serialises the GPU)
};

}  // namespace bay
