#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/access.h"
#include "engine/render/frustum.h"
#include "engine/render/gpu/shaders.h"
#include "engine/render/mesh/mesh_catalog.h"
#include "engine/render/render_slot.h"
#include "engine/render/text/font_library.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace bay {

namespace {

// Light that a scene without lights gets: a warm sun 40 degrees up, a cool sky light.
const Vec3 kDefaultToSun = glm::normalize(Vec3(-0.629f, 0.643f, 0.437f));
const Color kDefaultSun(1.0f, 0.95f, 0.86f, 1.0f);
const Color kDefaultSky(0.60f, 0.66f, 0.76f, 1.0f);
const Color kDefaultGround(0.45f, 0.43f, 0.40f, 1.0f);
constexpr int kLabelPixels = 64;  // glyph size of 3D text in the atlas
// A mesh goes to its low-detail version when its radius on screen falls below the first, and
// back only above the second: one sitting on the edge does not flicker between the two.
constexpr float kLowDetailPixels = 110.0f, kFullDetailPixels = 130.0f;
constexpr std::uint64_t kStillFrames = 30;  // frames without moving before a caster counts as still

Vec3 linear(Color c, float intensity = 1.0f) { return Vec3(c) * Vec3(c) * intensity; }

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

float maxScale(const Mat4& m) {
  return std::sqrt(
      std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])), glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

Instance instanceOf(const Mat4& m, const Material& mat) {
  Instance in;
  in.row0 = Vec4(m[0][0], m[1][0], m[2][0], m[3][0]);
  in.row1 = Vec4(m[0][1], m[1][1], m[2][1], m[3][1]);
  in.row2 = Vec4(m[0][2], m[1][2], m[2][2], m[3][2]);
  in.color = mat.color();
  in.emission = Vec4(Vec3(mat.color(Material::kEmission)), mat.smoothness());
  return in;
}

struct ShadowSphere {
  Vec3 center;
  float radius;
};

// A sphere around the view out to `reach`, cut to the heights where shadows fall (the sky needs
// none). Its radius moves in steps of 1/8 octave, so turning the camera rarely changes the map's
// scale.
ShadowSphere shadowSphere(const Mat4& proj, const Mat4& view, Vec3 cameraPos, float reach) {
  Mat4 toWorld = glm::inverse(proj * view);
  float depthAtReach = (proj * Vec4(0, 0, -reach, 1)).z / (proj * Vec4(0, 0, -reach, 1)).w;
  Vec3 corners[8];
  int n = 0;
  for (float z : {-1.0f, depthAtReach})
    for (float y : {-1.0f, 1.0f})
      for (float x : {-1.0f, 1.0f}) {
        Vec4 w = toWorld * Vec4(x, y, z, 1.0f);
        Vec3 p = Vec3(w) / w.w;
        p.y = glm::clamp(p.y, cameraPos.y - 40.0f, std::max(cameraPos.y, 0.0f) + 25.0f);
        corners[n++] = p;
      }
  Vec3 focus(0.0f);
  for (Vec3 c : corners) focus += c / 8.0f;
  float radius = 1.0f;
  for (Vec3 c : corners) radius = std::max(radius, glm::length(c - focus));
  radius = std::exp2(std::ceil(std::log2(radius) * 8.0f) / 8.0f);
  return {focus, radius};
}

}  // namespace

PassTimer::PassTimer(bool on, RenderStats& stats) : on_(on), stats_(stats) {
  if (!on_) return;
  glFinish();
  last_ = std::chrono::steady_clock::now();
}

void PassTimer::lap(Pass pass) {
  if (!on_) return;
  glFinish();
  auto now = std::chrono::steady_clock::now();
  stats_.passMs[int(pass)] += std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
}

struct SceneRenderer::Environment {
  Camera* camera = nullptr;
  Mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  Vec3 cameraPos{0.0f}, cameraForward{0.0f, 0.0f, 1.0f};
  Frustum frustum;
  float nearClip = 0.3f, farClip = 1000.0f;
  Vec3 toSun = kDefaultToSun;
  Vec3 sunColor = linear(kDefaultSun);
  bool sunShadows = true;
  float shadowDistance = 50.0f;
  Vec3 skyLight = linear(kDefaultSky), groundLight = linear(kDefaultGround);
  Color skyTop{0.498f, 0.722f, 0.902f, 1.0f}, skyHorizon{0.894f, 0.945f, 0.980f, 1.0f};
  float fogStart = 0.3f;
  glm::ivec2 size{1};
  float pixelsPerRadian = 1.0f;  // screen pixels per unit of size over distance
  std::vector<MeshRenderer*> renderers;
  std::vector<TextLabel3D*> labels;
};

SceneRenderer::SceneRenderer(MeshCatalog& meshes, TextureStore& textures, FontLibrary& fonts, Log& log)
    : meshes_(meshes), textures_(textures), fonts_(fonts), log_(log) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::buildLit(int v, std::string& error) {
  std::string defines = std::string(v & 1 ? "#define TEXTURED\n" : "") + (v & 2 ? "#define SHADOWS\n" : "") +
                        (v & 4 ? "#define GLOSSY\n" : "") + (v & 8 ? "#define SOFT_SHADOWS\n" : "") +
                        (v & 16 ? "#define DECAL\n" : "");
  return lit_[v].build(shaders::kLitVertex, shaders::kLitFragment, defines, error);
}

bool SceneRenderer::warmUp() {
  if (litFailed_) return false;
  for (int v = 0; v < kLitVariants; ++v) {
    if (((v & 8) && !(v & 2)) || lit_[v].id()) continue;  // soft shadows only with shadows
    std::string error;
    if (!buildLit(v, error)) {
      litFailed_ = true;
      log_.error("can't build a lit shader: " + error);
      return false;
    }
    return true;
  }
  return false;
}

bool SceneRenderer::init(std::string& error) {
  // Only the plainest lit variant now, to learn early that the driver takes the shaders; the
  // others are built over the next frames (warmUp) or when first drawn with.
  if (!buildLit(0, error)) return false;
  if (!depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, "", error) ||
      !sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, "", error) ||
      !label_.build(shaders::kLabelVertex, shaders::kLabelFragment, "", error) ||
      !edgeSmooth_.build(shaders::kEdgeSmoothVertex, shaders::kEdgeSmoothFragment, "", error))
    return false;
  glGenVertexArrays(1, &emptyVao_);
  glVertexAttrib2f(8, 0.0f, 0.0f);  // the spread of meshes without one: never widened
  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &shadowBuffer_);
  // The sky dome: rings packed near the horizon, where the gradient changes fastest.
  std::vector<Vec3> dome;
  std::vector<std::uint16_t> domeIndices;
  const float rings[] = {-90, -30, -8, 0, 2, 5, 9, 14, 21, 30, 42, 56, 72, 90};
  const int around = 32, ringCount = int(std::size(rings));
  for (float e : rings)
    for (int a = 0; a <= around; ++a) {
      float el = glm::radians(e), az = 6.2831853f * float(a) / around;
      dome.push_back({std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)});
    }
  for (int r = 0; r + 1 < ringCount; ++r)
    for (int a = 0; a < around; ++a) {
      auto at = [&](int rr, int aa) { return std::uint16_t(rr * (around + 1) + aa); };
      domeIndices.insert(domeIndices.end(),
                         {at(r, a), at(r + 1, a), at(r + 1, a + 1), at(r, a), at(r + 1, a + 1), at(r, a + 1)});
    }
  skyIndices_ = GLsizei(domeIndices.size());
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glGenBuffers(1, &skyIbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dome.size() * sizeof(Vec3)), dome.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(domeIndices.size() * sizeof(std::uint16_t)), domeIndices.data(),
               GL_STATIC_DRAW);
  glGenVertexArrays(1, &labelVao_);
  glGenBuffers(1, &labelVbo_);
  glBindVertexArray(labelVao_);
  glBindBuffer(GL_ARRAY_BUFFER, labelVbo_);
  const GLsizei stride = sizeof(LabelVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LabelVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LabelVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LabelVertex, color)));
  glBindVertexArray(0);
  ready_ = true;
  return true;
}

void SceneRenderer::releaseGpu() {
  meshes_.releaseGpu();
  for (ShaderProgram& p : lit_) p.release();
  for (ShaderProgram* p : {&depth_, &sky_, &label_, &edgeSmooth_}) p->release();
  shadowMap_.release();
  GLuint buffers[] = {instanceBuffer_, shadowBuffer_, skyVbo_, skyIbo_, labelVbo_};
  glDeleteBuffers(5, buffers);
  GLuint arrays[] = {skyVao_, labelVao_, emptyVao_};
  glDeleteVertexArrays(3, arrays);
  GLuint fbos[] = {sceneFbo_, resolveFbo_};
  glDeleteFramebuffers(2, fbos);
  GLuint rbs[] = {sceneColor_, sceneDepth_, resolveColor_};
  glDeleteRenderbuffers(3, rbs);
  if (sceneTexture_) glDeleteTextures(1, &sceneTexture_);
  instanceBuffer_ = shadowBuffer_ = skyVbo_ = skyIbo_ = labelVbo_ = skyVao_ = labelVao_ = emptyVao_ = 0;
  sceneFbo_ = sceneColor_ = sceneDepth_ = resolveFbo_ = resolveColor_ = sceneTexture_ = 0;
  sceneSize_ = resolveSize_ = glm::ivec2(0);
  ready_ = false;
}

std::uint32_t SceneRenderer::surfaceId(TextureId texture, Vec2 tiling, bool worldUv, bool receive, bool glossy) {
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    const Surface& s = surfaces_[i];
    if (s.texture == texture && s.tiling == tiling && s.worldUv == worldUv && s.receive == receive &&
        s.glossy == glossy)
      return std::uint32_t(i);
  }
  surfaces_.push_back({texture, tiling, worldUv, receive, glossy});
  return std::uint32_t(surfaces_.size() - 1);
}

ShaderProgram& SceneRenderer::useLit(int variant) {
  ShaderProgram& p = lit_[variant];
  if (!p.id() && !litFailed_) {
    std::string error;
    if (!buildLit(variant, error)) {
      litFailed_ = true;
      log_.error("can't build a lit shader: " + error);
    }
  }
  p.use();
  if (litFrame_[variant] == frameNumber_) return p;
  litFrame_[variant] = frameNumber_;
  p.set("uViewProj", frame_.viewProj);
  p.set("uShadowMatrix", frame_.shadowMatrix);
  p.set("uNormalOffset", frame_.normalOffset);
  p.set("uSunDir", frame_.sunDir);
  p.set("uSunColor", frame_.sunColor);
  p.set("uSkyLight", frame_.skyLight);
  p.set("uGroundLight", frame_.groundLight);
  p.set("uSkyTop", frame_.skyTop);
  p.set("uSkyHorizon", frame_.skyHorizon);
  p.set("uCamera", frame_.camera);
  p.set("uFog", frame_.fog);
  if (variant & 16) p.set("uViewport", frame_.viewport);
  p.set("uTexture", 0);
  p.set("uShadowMap", 1);
  return p;
}

// The frame as its steps; each one sets the GL state it needs, so only their order matters.
void SceneRenderer::render(Scene& scene, const RenderSettings& settings, unsigned fbo, glm::ivec2 size,
                           RenderStats& stats) {
  stats = RenderStats{};
  if (!ready_ || size.x <= 0 || size.y <= 0) return;
  Environment env = readScene(scene, size);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (!env.camera) return clearWithoutCamera(env, size);
  aimCamera(env);
  placeShadows(env, settings);
  gather(env, stats);
  PassTimer timer(settings.timePasses, stats);
  if (shadowsOn_) drawShadows(stats);
  timer.lap(Pass::Shadows);
  const SceneTarget target = beginScenePass(settings, fbo, size);
  stats.renderScale = float(target.size.y) / float(size.y);
  const FrameBatches drawn = batchAndUpload();
  setLighting(env);
  frame_.viewport = Vec2(target.size);
  drawOpaque(drawn.opaque, stats);
  timer.lap(Pass::Opaque);
  drawDecals(drawn.decals, stats);
  timer.lap(Pass::Decals);
  drawSky(env, stats);
  timer.lap(Pass::Sky);
  drawLabels(env, stats);
  drawTransparent(drawn.transparent, stats);
  timer.lap(Pass::Transparent);
  finishScenePass(target, fbo, size, stats);
  timer.lap(Pass::Finish);
}

// One pass over the scene's components for everything the frame needs.
SceneRenderer::Environment SceneRenderer::readScene(Scene& scene, glm::ivec2 size) {
  Environment env;
  env.size = size;
  Light* sun = nullptr;
  Light* ambient = nullptr;
  Sky* sky = nullptr;
  for (Component* c : SceneAccess(scene).components()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    const std::type_info& t = typeid(*c);
    if (t == typeid(MeshRenderer))
      env.renderers.push_back(static_cast<MeshRenderer*>(c));
    else if (t == typeid(TextLabel3D))
      env.labels.push_back(static_cast<TextLabel3D*>(c));
    else if (t == typeid(Camera)) {
      auto* cam = static_cast<Camera*>(c);
      if (!env.camera || cam->depth > env.camera->depth) env.camera = cam;
    } else if (t == typeid(Light)) {
      auto* l = static_cast<Light*>(c);
      if (l->directional() && !sun) sun = l;
      if (!l->directional() && !ambient) ambient = l;
    } else if (t == typeid(Sky) && !sky) {
      sky = static_cast<Sky*>(c);
    }
  }
  if (sun) {
    env.toSun = -glm::normalize(sun->transform().forward());
    env.sunColor = linear(sun->color, sun->intensity);
    env.sunShadows = sun->shadows;
    env.shadowDistance = sun->shadowDistance;
  }
  if (ambient) {
    env.skyLight = linear(ambient->color, ambient->intensity);
    env.groundLight = linear(ambient->groundColor, ambient->intensity);
  }
  if (sky) {
    env.skyTop = sky->topColor;
    env.skyHorizon = sky->horizonColor;
    env.fogStart = glm::clamp(sky->fogStart, 0.0f, 0.99f);
  }
  return env;
}

// Without a camera there is nothing to look through: the frame is the horizon's colour.
void SceneRenderer::clearWithoutCamera(const Environment& env, glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The view the frame is drawn from, and how many pixels a unit of size over distance covers
// (for the choice of detail).
void SceneRenderer::aimCamera(Environment& env) {
  Camera& cam = *env.camera;
  env.nearClip = std::max(cam.nearClip, 0.001f);
  env.farClip = std::max(cam.farClip, env.nearClip * 1.01f);
  env.view = cam.viewMatrix();
  env.proj = cam.projectionMatrix(float(env.size.x) / float(env.size.y));
  env.viewProj = env.proj * env.view;
  env.frustum = Frustum::fromMatrix(env.viewProj);
  env.cameraPos = cam.transform().position();
  env.cameraForward = cam.transform().forward();
  env.pixelsPerRadian =
      float(env.size.y) / (2.0f * std::tan(glm::radians(glm::clamp(cam.fieldOfView, 1.0f, 179.0f)) / 2));
}

// Where the shadow map's square sits this frame: around what the camera sees out to the shadow
// distance, so the casters gathered next are the ones in its reach.
void SceneRenderer::placeShadows(const Environment& env, const RenderSettings& settings) {
  shadowsOn_ = settings.shadows && env.sunShadows && env.shadowDistance > 0 && env.toSun.y > 0.02f;
  softShadows_ = settings.softShadows;
  if (!shadowsOn_) return;
  const float reach = std::min(env.shadowDistance, env.farClip);
  const ShadowSphere sphere = shadowSphere(env.proj, env.view, env.cameraPos, reach);
  shadowFade_ = Vec2(reach * 0.8f, 1.0f / std::max(reach * 0.2f, 0.01f));
  shadowReach_ = reach;
  if (!shadowMap_.ensure(settings.shadowMapSize))
    shadowsOn_ = false;
  else
    placement_ = ShadowMap::place(env.toSun, sphere.center, sphere.radius, settings.shadowMapSize);
}

// Where the map looks from: the still layer is drawn again whenever this changes.
std::uint64_t SceneRenderer::placementSignature() const {
  std::uint64_t h = mix(mix(0, std::uint64_t(placement_.halfExtent * 1000)),
                        std::uint64_t(std::llround(placement_.center.x * 100)) ^
                            (std::uint64_t(std::llround(placement_.center.y * 100)) << 21) ^
                            (std::uint64_t(std::llround(placement_.center.z * 100)) << 42));
  return mix(h, std::uint64_t(std::llround(placement_.toSun.x * 1e5)) ^
                    (std::uint64_t(std::llround(placement_.toSun.z * 1e5)) << 32));
}

// A caster inside the map's square joins the still layer (and its signature) or, while it
// moves, the ones drawn every frame.
void SceneRenderer::addCaster(const MeshAsset& low, const Mat4& world, MeshRenderer& mr, const RenderSlot& slot,
                              Vec3 center, float radius, bool moving) {
  // In the map's reach: inside its square seen from the sun (the depth range takes anything).
  Vec4 c = placement_.viewProj * Vec4(center, 1.0f);
  float r = radius / placement_.halfExtent;
  if (!(std::abs(c.x) <= 1.0f + r && std::abs(c.y) <= 1.0f + r && c.z >= -1.0f - r && c.z <= 1.0f + r)) return;
  // Shadows never need the fine detail.
  Caster caster{&low, instanceOf(world, mr.material(0)), center, radius};
  if (moving) {
    movingCasters_.push_back(caster);
  } else {
    casters_.push_back(caster);
    casterSignature_ = mix(mix(casterSignature_, low.id), reinterpret_cast<std::uintptr_t>(&slot));
  }
}

// The 3D pass goes to an intermediate target when it runs at a lower resolution or multisampled.
SceneRenderer::SceneTarget SceneRenderer::beginScenePass(const RenderSettings& settings, unsigned fbo,
                                                         glm::ivec2 size) {
  SceneTarget target;
  float scale = glm::clamp(settings.renderScale, 0.25f, 1.0f);
  target.size = glm::max(glm::ivec2(glm::round(Vec2(size) * scale)), glm::ivec2(1));
  target.samples = settings.msaa;
  target.smooth = settings.fxaa && target.samples == 0;
  const bool resolve = target.samples > 0 || (target.smooth && target.size != size);
  target.offscreen = (target.size != size || target.samples > 0 || target.smooth) &&
                     ensureSceneTarget(target.size, target.samples, resolve);
  if (!target.offscreen) {
    target.size = size;
    target.smooth = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.offscreen ? sceneFbo_ : fbo);
  glViewport(0, 0, target.size.x, target.size.y);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The sky dome covers every pixel nothing else does: the old colours need no clearing, only
  // forgetting (free on a tiled phone GPU, and a software one skips a full-screen write).
  const GLenum window[] = {GL_COLOR}, attachment[] = {GL_COLOR_ATTACHMENT0};
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, target.offscreen || fbo ? attachment : window);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  return target;
}

// Sorted into instanced batches, all three lists' instances in one upload.
SceneRenderer::FrameBatches SceneRenderer::batchAndUpload() {
  upload_.clear();
  FrameBatches drawn;
  drawn.opaque = batches(opaque_, false, upload_);
  drawn.decals = batches(decals_, false, upload_);
  drawn.transparent = batches(transparent_, true, upload_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(Instance)), upload_.data(), GL_STREAM_DRAW);
  return drawn;
}

// The light, fog and shadow map every lit draw of the frame shares (set once per program).
void SceneRenderer::setLighting(const Environment& env) {
  frame_.viewProj = env.viewProj;
  frame_.shadowMatrix = placement_.sample;
  frame_.normalOffset = shadowsOn_ ? placement_.texelWorld * 1.5f : 0.0f;
  frame_.sunDir = env.toSun;
  frame_.sunColor = env.sunColor;
  frame_.skyLight = env.skyLight;
  frame_.groundLight = env.groundLight;
  frame_.skyTop = linear(env.skyTop);
  frame_.skyHorizon = linear(env.skyHorizon);
  frame_.camera = env.cameraPos;
  float fogFrom = env.farClip * env.fogStart;
  frame_.fog = Vec2(fogFrom, 1.0f / std::max(env.farClip - fogFrom, 0.01f));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadowMap_.texture() : 0);
  glActiveTexture(GL_TEXTURE0);
}

// Solid meshes first: the depth they leave hides what the later passes would draw behind them.
void SceneRenderer::drawOpaque(const std::vector<Batch>& list, RenderStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  drawBatches(list, stats);
}

// Paint on the ground: pulled towards the camera in depth so it never fights the surface, and
// blended, as lines far away are widened to a pixel and faded to match.
void SceneRenderer::drawDecals(const std::vector<Batch>& list, RenderStats& stats) {
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawBatches(list, stats);
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// See-through meshes last and blended, far to near, over everything solid.
void SceneRenderer::drawTransparent(const std::vector<Batch>& list, RenderStats& stats) {
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawBatches(list, stats);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// A smaller, smoothed or multisampled 3D pass is resolved and scaled into the target.
void SceneRenderer::finishScenePass(const SceneTarget& target, unsigned fbo, glm::ivec2 size, RenderStats& stats) {
  glBindVertexArray(0);
  if (target.offscreen && target.smooth && target.size == size) {
    smoothEdges(target, fbo, stats);  // straight into the target: nothing to scale
  } else if (target.offscreen) {
    GLuint from = sceneFbo_;
    if (target.smooth) {
      smoothEdges(target, resolveFbo_, stats);  // at the pass's resolution, before scaling up
      from = resolveFbo_;
    } else if (target.samples > 0) {
      // A multisampled blit must keep the format, which a window's own buffer may not share.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
      glBlitFramebuffer(0, 0, target.size.x, target.size.y, 0, 0, target.size.x, target.size.y, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
      from = resolveFbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, target.size.x, target.size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      target.size == size ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  }
  glViewport(0, 0, size.x, size.y);
}

// Culling and the choice of detail: what each renderer and label adds to the frame's lists.
void SceneRenderer::gather(const Environment& env, RenderStats& stats) {
  opaque_.clear();
  decals_.clear();
  transparent_.clear();
  casters_.clear();
  movingCasters_.clear();
  surfaces_.clear();
  labelVertices_.clear();
  labels_.clear();
  casterSignature_ = placementSignature();
  ++frameNumber_;
  for (MeshRenderer* mr : env.renderers) addRenderer(*mr, env, stats);
  for (TextLabel3D* l : env.labels) addLabel(*l, env);
}

// One renderer: its mesh (built again when its parameters change), its shadow, and when in view
// its parts at the detail its size on screen calls for.
void SceneRenderer::addRenderer(MeshRenderer& mr, const Environment& env, RenderStats& stats) {
  if (mr.mesh().empty()) return;
  ++stats.renderers;
  auto& slotPtr = RenderAccess::slot(mr);
  if (!slotPtr) slotPtr = std::make_shared<RenderSlot>();
  RenderSlot& slot = *slotPtr;
  if (slot.meshVersion != mr.meshVersion() || !slot.mesh) {
    slot.mesh = meshes_.get(mr.mesh(), mr.meshParams());
    const MeshBuilderInfo* b = findMeshBuilder(mr.mesh());
    slot.scaled = b && b->unitScale;
    slot.unitScale = slot.scaled ? b->unitScale(resolveMeshParams(*b, mr.meshParams())) : Vec3(1.0f);
    slot.meshVersion = mr.meshVersion();
  }
  const MeshAsset& full = *slot.mesh;
  if (full.indexCount == 0) return;
  Mat4 world = mr.transform().localToWorld();
  if (slot.scaled) world = world * glm::scale(Mat4(1.0f), slot.unitScale);
  if (slot.seen && world != slot.lastWorld) slot.movedFrame = frameNumber_;
  slot.seen = true;
  slot.lastWorld = world;
  bool moving = slot.movedFrame != 0 && frameNumber_ - slot.movedFrame < kStillFrames;

  Vec3 center = Vec3(world * Vec4(full.data.bounds.center(), 1.0f));
  float radius = glm::length(full.data.bounds.extent()) * maxScale(world);
  const MeshAsset& low = full.low ? *full.low : full;

  if (shadowsOn_ && mr.castShadows && !full.data.decal) addCaster(low, world, mr, slot, center, radius, moving);

  if (!env.frustum.intersects(center, radius)) return;
  ++stats.visible;
  float distance = glm::length(center - env.cameraPos);
  // Wholly past the shadows' reach, it skips the shadow lookups (they would find full light).
  const bool receives = mr.receiveShadows && distance - radius < shadowReach_;
  const float screenRadius = radius * env.pixelsPerRadian / std::max(distance, 1e-3f);
  slot.lowDetail = slot.lowDetail ? screenRadius < kFullDetailPixels : screenRadius < kLowDetailPixels;
  const MeshAsset& mesh = slot.lowDetail ? low : full;
  for (std::uint32_t s = 0; s < mesh.data.submeshes.size(); ++s) {
    if (mesh.data.submeshes[s].indexCount == 0) continue;
    Material& mat = mr.material(s);
    Item item;
    item.distance = distance;
    item.mesh = &mesh;
    item.submesh = s;
    item.texture = mat.texture().empty() ? 0 : textures_.named(mat.texture());
    item.tiling = mat.tiling();
    item.worldUv = mat.worldMapped();
    item.receiveShadows = receives;
    item.reach = distance + radius;
    item.instance = instanceOf(world, mat);
    item.key = surfaceId(item.texture, item.tiling, item.worldUv, item.receiveShadows, mat.smoothness() > 0.0f);
    if (mat.transparent())
      transparent_.push_back(item);
    else if (mesh.data.decal)
      decals_.push_back(item);
    else
      opaque_.push_back(item);
  }
}

// A label's glyphs as quads in the world, in runs that share an atlas page and a distance.
void SceneRenderer::addLabel(TextLabel3D& label, const Environment& env) {
  if (label.text.empty() || !fonts_.available()) return;
  const Mat4& m = label.transform().localToWorld();
  Vec3 origin = Vec3(m[3]);
  if (glm::length(origin - env.cameraPos) > env.farClip) return;
  Vec2 block;
  std::vector<PlacedGlyph> glyphs = fonts_.layout(label.text, kLabelPixels, &block, true);
  if (glyphs.empty()) return;
  float k = label.characterSize / fonts_.lineHeight(kLabelPixels);
  float shift = label.anchor == "left" ? 0.0f : label.anchor == "right" ? block.x : block.x / 2;
  // Reading runs along the object's right (-X), lines go down -Y; the block is centred in height.
  auto local = [&](Vec2 p) { return Vec3(-(p.x - shift) * k, (block.y / 2 - p.y) * k, 0.0f); };
  Vec4 color(label.color.r, label.color.g, label.color.b, label.color.a);
  for (const PlacedGlyph& g : glyphs) {
    std::size_t first = labelVertices_.size();
    Vec2 p0 = g.position, p1 = g.position + g.glyph->size;
    Vec2 uv0 = g.glyph->uv0, uv1 = g.glyph->uv1;
    Vec3 corners[4] = {local({p0.x, p1.y}), local({p1.x, p1.y}), local({p1.x, p0.y}), local({p0.x, p0.y})};
    Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    for (int i : {0, 1, 2, 0, 2, 3}) labelVertices_.push_back({Vec3(m * Vec4(corners[i], 1.0f)), uvs[i], color});
    float distance = glm::length(origin - env.cameraPos);
    if (!labels_.empty() && labels_.back().page == g.glyph->page &&
        labels_.back().first + labels_.back().count == first && labels_.back().distance == distance)
      labels_.back().count += 6;
    else
      labels_.push_back({distance, g.glyph->page, first, 6});
  }
}

std::vector<SceneRenderer::Batch> SceneRenderer::batches(std::vector<Item>& items, bool backToFront,
                                                         std::vector<Instance>& upload) {
  // Opaque: grouped by surface, mesh and part, near ones first within a group (less overdraw).
  // Transparent: strictly far to near; neighbours that share everything still merge.
  auto order = [backToFront](const Item& a, const Item& b) {
    if (backToFront) return a.distance > b.distance;
    if (a.key != b.key) return a.key < b.key;
    if (a.mesh->id != b.mesh->id) return a.mesh->id < b.mesh->id;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    return a.distance < b.distance;
  };
  std::sort(items.begin(), items.end(), order);
  std::vector<Batch> out;
  for (const Item& it : items) {
    if (!out.empty()) {
      Batch& b = out.back();
      const Item& f = *b.first;
      if (f.key == it.key && f.mesh == it.mesh && f.submesh == it.submesh) {
        ++b.count;
        b.reach = std::min(b.reach, it.reach);
        upload.push_back(it.instance);
        continue;
      }
    }
    out.push_back({&it, 1, upload.size() * sizeof(Instance), it.reach});
    upload.push_back(it.instance);
  }
  // Near and small first, large and far (the ground, buildings) last: what is already covered
  // fails the depth test before any shading.
  if (!backToFront)
    std::stable_sort(out.begin(), out.end(), [](const Batch& a, const Batch& b) { return a.reach < b.reach; });
  return out;
}

void SceneRenderer::drawBatches(const std::vector<Batch>& list, RenderStats& stats) {
  std::uint32_t lastSurface = ~0u;
  for (const Batch& b : list) {
    const Item& it = *b.first;
    const MeshAsset& mesh = *it.mesh;
    const_cast<MeshAsset&>(mesh).uploaded();
    if (it.key != lastSurface) {
      const Surface& s = surfaces_[it.key];
      bool shadowed = shadowsOn_ && s.receive;
      int variant = (s.texture ? 1 : 0) | (shadowed ? 2 : 0) | (s.glossy ? 4 : 0) | (shadowed && softShadows_ ? 8 : 0) |
                    (mesh.data.decal ? 16 : 0);
      ShaderProgram& p = useLit(variant);
      glBindTexture(GL_TEXTURE_2D, textures_.gpu(s.texture));
      p.set("uTiling", s.tiling);
      p.set("uWorldUv", s.worldUv ? 1.0f : 0.0f);
      p.set("uShadow", Vec4(1.0f / float(std::max(shadowMap_.size(), 1)), shadowFade_.x, shadowFade_.y, 1.0f));
      lastSurface = std::uint32_t(it.key);
    }
    const Submesh& sub = mesh.data.submeshes[it.submesh];
    glBindVertexArray(mesh.gpu->vao);
    GpuMesh::bindInstances(instanceBuffer_, b.offset);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(std::uintptr_t(sub.firstIndex) * sizeof(std::uint32_t)),
                            GLsizei(b.count));
    ++stats.drawCalls;
    stats.instances += int(b.count);
    stats.triangles += long(sub.indexCount / 3) * long(b.count);
  }
}

// The shadow pass: the still casters when the map is stale, then the moving ones' rectangle.
void SceneRenderer::drawShadows(RenderStats& stats) {
  stats.shadowCasters = int(casters_.size() + movingCasters_.size());
  stats.movingCasters = int(movingCasters_.size());
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  depth_.use();
  depth_.set("uViewProj", placement_.viewProj);
  const int size = shadowMap_.size();
  glViewport(0, 0, size, size);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer());
  glClearDepthf(1.0f);
  // What stands still: drawn again only when it or the map's placement changed.
  if (!shadowMap_.valid || shadowMap_.signature != casterSignature_) {
    stats.shadowRedrawn = true;
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(casters_, stats);
    shadowMap_.valid = true;
    shadowMap_.signature = casterSignature_;
    shadowMap_.moving = {};
  }

  // What moves: the rectangle where they were and where they are is cleared and drawn again,
  // with the still casters that reach into it, inside it only. No copy of a second layer: the
  // map is only ever drawn into, never read back.
  TexelRect now;
  for (const Caster& c : movingCasters_) now = now.united(ShadowMap::texels(placement_, size, c.center, c.radius));
  const TexelRect dirty = shadowMap_.moving.united(now);
  shadowMap_.moving = now;
  if (!dirty.empty()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0);
    glClear(GL_DEPTH_BUFFER_BIT);
    nearCasters_.clear();
    for (const Caster& c : casters_)
      if (dirty.overlaps(ShadowMap::texels(placement_, size, c.center, c.radius))) nearCasters_.push_back(c);
    nearCasters_.insert(nearCasters_.end(), movingCasters_.begin(), movingCasters_.end());
    drawCasters(nearCasters_, stats);
    glDisable(GL_SCISSOR_TEST);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

// Sorted by mesh, so each mesh is one instanced call.
void SceneRenderer::drawCasters(std::vector<Caster>& casters, RenderStats& stats) {
  if (casters.empty()) return;
  std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) { return a.mesh->id < b.mesh->id; });
  upload_.clear();
  for (const Caster& c : casters) upload_.push_back(c.instance);
  glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(Instance)), upload_.data(), GL_STREAM_DRAW);
  // Each mesh is drawn whole, all its parts in one call.
  for (std::size_t i = 0; i < casters.size();) {
    std::size_t j = i;
    while (j < casters.size() && casters[j].mesh == casters[i].mesh) ++j;
    const MeshAsset& mesh = *casters[i].mesh;
    const_cast<MeshAsset&>(mesh).uploaded();
    glBindVertexArray(mesh.gpu->vao);
    GpuMesh::bindInstances(shadowBuffer_, i * sizeof(Instance));
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.indexCount), GL_UNSIGNED_INT, nullptr, GLsizei(j - i));
    ++stats.shadowDrawCalls;
    i = j;
  }
}

// After the solid passes: the depth test leaves it only the pixels nothing else covers.
void SceneRenderer::drawSky(const Environment& env, RenderStats& stats) {
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sky_.use();
  sky_.set("uViewProj", env.viewProj);
  sky_.set("uCamera", env.cameraPos);
  sky_.set("uSunDir", env.toSun);
  sky_.set("uSkyTop", Vec3(env.skyTop));
  sky_.set("uSkyHorizon", Vec3(env.skyHorizon));
  sky_.set("uSunColor", env.sunColor);
  glBindVertexArray(skyVao_);
  glDrawElements(GL_TRIANGLES, skyIndices_, GL_UNSIGNED_SHORT, nullptr);
  ++stats.drawCalls;
  glEnable(GL_CULL_FACE);
}

// 3D text over the solid scene, blended for its smooth glyph edges, farthest first.
void SceneRenderer::drawLabels(const Environment& env, RenderStats& stats) {
  if (labels_.empty()) return;
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  std::stable_sort(labels_.begin(), labels_.end(),
                   [](const LabelDraw& a, const LabelDraw& b) { return a.distance > b.distance; });
  for (auto& l : labels_) textures_.gpu(l.page);
  glBindVertexArray(labelVao_);
  glBindBuffer(GL_ARRAY_BUFFER, labelVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(labelVertices_.size() * sizeof(LabelVertex)), labelVertices_.data(),
               GL_STREAM_DRAW);
  label_.use();
  label_.set("uViewProj", env.viewProj);
  label_.set("uCamera", env.cameraPos);
  float fogFrom = env.farClip * env.fogStart;
  label_.set("uFog", Vec2(fogFrom, 1.0f / std::max(env.farClip - fogFrom, 0.01f)));
  label_.set("uSkyHorizon", linear(env.skyHorizon));
  label_.set("uAtlas", 0);
  // Text sits on its plate: pulled forward in depth like paint.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  for (const LabelDraw& l : labels_) {
    glBindTexture(GL_TEXTURE_2D, textures_.gpu(l.page));
    glDrawArrays(GL_TRIANGLES, GLint(l.first), GLsizei(l.count));
    ++stats.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
}

// The pass's colour read back through the edge-smoothing program into `into`, at its size.
void SceneRenderer::smoothEdges(const SceneTarget& target, unsigned into, RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, into);
  glViewport(0, 0, target.size.x, target.size.y);
  const GLenum window[] = {GL_COLOR}, attachment[] = {GL_COLOR_ATTACHMENT0};
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, into ? attachment : window);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  edgeSmooth_.use();
  edgeSmooth_.set("uScene", 0);
  edgeSmooth_.set("uTexel", Vec2(1.0f) / Vec2(target.size));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++stats.drawCalls;
}

bool SceneRenderer::ensureSceneTarget(glm::ivec2 size, int samples, bool resolve) {
  if (sceneFbo_ && sceneSize_ == size && sceneSamples_ == samples && (!resolve || resolveSize_ == size)) return true;
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    glGenTextures(1, &sceneTexture_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  if (samples > 0) {
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  } else {
    // A texture, so the edge-smoothing pass can read it (filtered: its taps fall between pixels).
    glBindTexture(GL_TEXTURE_2D, sceneTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture_, 0);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  sceneSize_ = size;
  sceneSamples_ = samples;
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && resolve && resolveSize_ != size) {
    if (!resolveFbo_) {
      glGenFramebuffers(1, &resolveFbo_);
      glGenRenderbuffers(1, &resolveColor_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    resolveSize_ = ok ? size : glm::ivec2(0);
  }
  if (!ok) {
    sceneSize_ = glm::ivec2(0);
    log_.warn("the 3D pass can't use its own framebuffer; drawing at full size");
    return false;
  }
  return true;
}

}  // namespace bay
