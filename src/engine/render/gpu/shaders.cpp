#include "engine/render/gpu/shaders.h"

namespace bay::shaders {

// Colours arrive as display values and are squared into linear light; the result is brought
// back with a square root. Cheap on a phone, and a flat surface in full sun keeps its colour.

const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
#ifdef DECAL
layout(location = 8) in vec2 aSpread;
uniform vec2 uViewport;
#endif
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec2 uTiling;
uniform float uWorldUv;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec3 vShadow;
out float vCover;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  // Normals by the inverse transpose, from cross products of the matrix columns.
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  vec3 n = aNormal.x * cross(c1, c2) + aNormal.y * cross(c2, c0) + aNormal.z * cross(c0, c1);
  n = normalize(n * sign(dot(c0, cross(c1, c2))));
  vCover = 1.0;
#ifdef DECAL
  // A paint line narrower than about a pixel on screen breaks into dots: widen it there to that
  // width (aSpread goes from the line's middle to this edge) and fade it by as much, so it keeps
  // its weight and reads as one thin, faint line.
  vec3 across = c0 * aSpread.x + c2 * aSpread.y;
  vec4 edge = uViewProj * vec4(world, 1.0), middle = uViewProj * vec4(world - across, 1.0);
  if (edge.w > 0.0 && middle.w > 0.0 && dot(across, across) > 0.0) {
    float halfWidth = length((edge.xy / edge.w - middle.xy / middle.w) * uViewport) * 0.5;
    float grow = clamp(0.6 / max(halfWidth, 1e-4), 1.0, 16.0);
    world += across * (grow - 1.0);
    vCover = 1.0 / grow;
  }
#endif
  vWorld = world;
  vNormal = n;
  if (uWorldUv > 0.5) {
    vec3 a = abs(n);
    vec2 plane = (a.y >= a.x && a.y >= a.z) ? world.xz : (a.x >= a.z ? world.zy : world.xy);
    vUv = plane * uTiling;
  } else {
    vUv = aUv * uTiling;
  }
  vColor = vec4(iColor.rgb * iColor.rgb, iColor.a);
  vEmission = vec4(iEmission.rgb * iEmission.rgb, iEmission.w);
#ifdef SHADOWS
  vShadow = (uShadowMatrix * vec4(world + n * uNormalOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec3 vShadow;
in float vCover;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uCamera;
uniform vec2 uFog;
uniform vec4 uShadow;
out vec4 fragColor;

float sunShadow(float dist) {
  vec3 s = vShadow;
  if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
  // Two bilinear comparisons a texel and a half apart on a diagonal: an edge about three texels
  // wide for half the price of four.
  vec3 t = vec3(uShadow.x * 0.75, uShadow.x * 0.75, 0.0);
  float lit = 0.5 * (texture(uShadowMap, s + t) + texture(uShadowMap, s - t));
#else
  float lit = texture(uShadowMap, s);  // one bilinear comparison: a one-texel edge
#endif
  float fade = clamp((dist - uShadow.y) * uShadow.z, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}

// Variants by define, not branches: a software rasterizer runs both sides of a branch.
void main() {
#ifdef TEXTURED
  vec4 tex = texture(uTexture, vUv);
#else
  vec4 tex = vec4(1.0);
#endif
  vec3 albedo = vColor.rgb * tex.rgb * tex.rgb;
  float alpha = vColor.a * tex.a * vCover;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = uCamera - vWorld;
  float dist = length(toCamera);
  vec3 v = toCamera / max(dist, 1e-4);
  float sun = max(dot(n, uSunDir), 0.0);
#ifdef SHADOWS
  float lit = sunShadow(dist);
#else
  float lit = 1.0;
#endif
  vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
  vec3 diffuse = albedo * (ambient + uSunColor * (sun * lit));
  // Light given off is added whole, so a faint glowing surface still glows.
  vec3 extra = vEmission.rgb;
#ifdef GLOSSY
  float smoothness = vEmission.w;
  {
    vec3 h = normalize(uSunDir + v);
    float specular = pow(max(dot(n, h), 0.0), mix(10.0, 220.0, smoothness)) * smoothness * lit;
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 r = reflect(-v, n);
    vec3 env = r.y > 0.0 ? mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.6, r.y)) : uGroundLight * 0.6;
    extra += uSunColor * specular + env * ((0.03 + 0.45 * fresnel) * smoothness);
  }
#endif
#ifdef DECAL
  extra *= vCover;
#endif
  // Premultiplied alpha, so glass keeps its reflections.
  vec3 color = diffuse * (alpha * alpha) + extra;
  float fog = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0);
  fog = fog * fog * (3.0 - 2.0 * fog);
  color = mix(color, uSkyHorizon * alpha, fog);
  fragColor = vec4(sqrt(color), alpha);
}
)";

const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProj;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The sky: a dome around the camera at the far plane, its gradient and the sun's halo worked
// out per vertex, so the pixels only copy a colour.
const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProj;
uniform vec3 uCamera;
uniform vec3 uSunDir;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
  vec3 dir = normalize(aDirection);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(uSkyHorizon, uSkyTop, sqrt(up));
  float toSun = max(dot(dir, uSunDir), 0.0);
  float halo = toSun * toSun;
  halo *= halo;
  halo *= halo;
  sky += sqrt(uSunColor) * (halo * halo * 0.2 + halo * 0.04);
  vColor = min(sky, vec3(1.0));
  vec4 p = uViewProj * vec4(uCamera + dir * 10.0, 1.0);
  gl_Position = p.xyww;
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

const char* const kLabelVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kLabelFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uAtlas;
uniform vec3 uCamera;
uniform vec2 uFog;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
  float a = texture(uAtlas, vUv).a * vColor.a;
  float fog = clamp((length(uCamera - vWorld) - uFog.x) * uFog.y, 0.0, 1.0);
  vec3 c = mix(vColor.rgb, sqrt(uSkyHorizon), fog);
  fragColor = vec4(c * a, a);
}
)";

// Edge smoothing of the finished 3D pass, after FXAA cut to what a software GPU affords: the
// luma steps to the right and upwards give an edge's direction, and the pixel becomes the mean of
// two taps along the edge, up to a few pixels apart where the edge is long and shallow (which
// melts its stair steps). Flat areas come out as they were. Five taps: the nine of the usual
// form cost a two-core phone twice as much, and any full-screen pass there costs a fifth.
const char* const kEdgeSmoothVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  // One triangle over the whole screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kEdgeSmoothFragment = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
uniform sampler2D uScene;
uniform highp vec2 uTexel;
out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  float l = dot(texelFetch(uScene, at, 0).rgb, kLuma);
  vec2 g = vec2(dot(texelFetch(uScene, at + ivec2(1, 0), 0).rgb, kLuma),
                dot(texelFetch(uScene, at + ivec2(0, 1), 0).rgb, kLuma)) - l;
  vec2 along = vec2(-g.y, g.x);
  // Scaled so the shorter axis of the direction is one pixel; a faint step is left alone.
  float k = 1.0 / (min(abs(along.x), abs(along.y)) + max(l * (1.0 / 16.0), 1.0 / 128.0));
  highp vec2 step = clamp(along * k, -8.0, 8.0) * (uTexel / 6.0);
  fragColor = vec4(0.5 * (textureLod(uScene, vUv - step, 0.0).rgb + textureLod(uScene, vUv + step, 0.0).rgb), 1.0);
}
)";

const char* const kCanvasVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSharpness;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vSharpness;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSharpness = aSharpness;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Rounded shapes come as distances to their edge in the canvas's atlas (alpha, 0.5 on the edge):
// vSharpness stretches that into a one-pixel smoothed edge; at 1 the alpha is used as it is
// (text, pictures, plain fills). One texture read and no branch per fragment.
const char* const kCanvasFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vSharpness;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  t.a = clamp(0.5 + (t.a - 0.5) * vSharpness, 0.0, 1.0);
  fragColor = t * vColor;
}
)";

}  // namespace bay::shaders
