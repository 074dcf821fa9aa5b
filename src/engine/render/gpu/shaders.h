// GLSL ES 3.00 sources of the renderer's programs.
#pragma once

namespace bay::shaders {

// Lit meshes, instanced: per-instance affine rows, colour, emission and smoothness.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The sky behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Text in the world, from the glyph atlas.
extern const char* const kLabelVertex;
extern const char* const kLabelFragment;
// Edge smoothing of the 3D pass: one full-screen triangle over its colour.
extern const char* const kEdgeSmoothVertex;
extern const char* const kEdgeSmoothFragment;
// The 2D layer: textured, coloured quads with rounded, anti-aliased edges.
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

}  // namespace bay::shaders
