// What a frame of the 3D scene drew, for the benchmarks and tests that count it.
#pragma once

namespace bay {

// The passes timed with RenderSettings::timePasses.
enum class Pass { Shadows, Opaque, Decals, Sky, Transparent, Finish, Canvas, Count };

struct RenderStats {
  int renderers = 0;      // mesh renderers seen
  int visible = 0;        // of those, in view
  int drawCalls = 0;      // main pass, including the sky and text
  int instances = 0;      // mesh parts drawn
  int shadowCasters = 0;  // in the shadow map's reach
  int movingCasters = 0;  // of those, the ones drawn every frame
  int shadowDrawCalls = 0;
  bool shadowRedrawn = false;  // the still layer was drawn again
  int shadowRegions = 0;       // rectangles drawn again for what moves
  long shadowTexels = 0;       // the texels they cover
  long triangles = 0;
  float renderScale = 1.0f;              // the 3D pass's scale this frame
  double passMs[int(Pass::Count)] = {};  // with timePasses: wall time of each pass
};

}  // namespace bay
