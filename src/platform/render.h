// What the game sees of rendering: cameras, mesh renderers and their materials, lights, the sky
// and 3D text labels. Meshes are made by named builders at start-up (the game ships no model
// files); docs/rendering.md lists the builders, their parameters and the scene-data fields.
//
// Colours are RGBA in 0..1 as they appear on screen ("#RRGGBB" in data reads the same); lighting
// is computed in linear light, so a surface lit by the full sun shows its colour as authored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

// The settings store's switch for the automatic render scale (1: the 3D pass's resolution moves
// between half and full to hold the frame rate). On by default on phones.
inline constexpr std::string_view kAutoRenderScaleKey = "autoRenderScale";
#ifdef __ANDROID__
inline constexpr int kAutoRenderScaleDefault = 1;
#else
inline constexpr int kAutoRenderScaleDefault = 0;
#endif

// The camera the scene is seen through. The active, enabled camera with the highest depth
// draws; it looks along its transform's forward (+Z) with +Y up.
class Camera : public Component {
public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;      // metres
  float farClip = 1000.0f;    // metres; nothing beyond is drawn, and fog reaches the sky colour there
  int depth = 0;

  static void describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth);
  }

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;  // aspect = width / height
  // Screen pixels (origin bottom left, like touches) of a world point, and its distance in front
  // of the camera in z (negative: behind it).
  Vec3 worldToScreenPoint(Vec3 world, Vec2 screenSize) const;
};

// Surface properties of a mesh part. Several renderers may share one material: a change shows on
// all of them in the next frame.
class Material : public std::enable_shared_from_this<Material> {
public:
  static constexpr std::string_view kColor = "_Color";             // albedo; alpha < 1 is transparent
  static constexpr std::string_view kEmission = "_EmissionColor";  // light the surface gives off

  // A colour property by name; (0, 0, 0, 0) for one never set.
  Color color(std::string_view property = kColor) const;
  void setColor(std::string_view property, Color c);
  void setColor(Color c) { setColor(kColor, c); }
  bool hasColor(std::string_view property) const;
  bool transparent() const { return color_.a < 1.0f; }

  float smoothness() const { return smoothness_; }  // 0 matte .. 1 glossy (highlights, reflections)
  void setSmoothness(float s);
  // A procedural texture by name ("asphalt", "concrete", ...; "" for none), multiplied by the colour.
  const std::string& texture() const { return texture_; }
  void setTexture(std::string name);
  // Repeats of the texture per unit of the mesh's texture coordinates, or per metre when
  // world-mapped (projected on the world axis planes, for ground and walls of any size).
  Vec2 tiling() const { return tiling_; }
  void setTiling(Vec2 t);
  bool worldMapped() const { return worldMapped_; }
  void setWorldMapped(bool on);
  // Bumps on every change.
  std::uint32_t version() const { return version_; }

  // A mesh builder's look for each of its parts, used where scene data sets nothing.
  struct Defaults {
    Color color{1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    float smoothness = 0.0f;
    std::string texture;
    Vec2 tiling{1.0f};
    bool worldMapped = false;
  };
  // The renderer and slot that made this material, for messages and data text ("Car/Body#1").
  std::string path() const;

private:
  friend class MeshRenderer;
  // Sets the properties nobody has set yet.
  void applyDefaults(const Defaults& d);
  enum : unsigned {
    kColorSet = 1,
    kEmissionSet = 2,
    kSmoothnessSet = 4,
    kTextureSet = 8,
    kTilingSet = 16,
    kWorldSet = 32
  };
  Color color_{1.0f};
  Color emission_{0.0f, 0.0f, 0.0f, 1.0f};
  float smoothness_ = 0.0f;
  std::string texture_;
  Vec2 tiling_{1.0f};
  bool worldMapped_ = false;
  unsigned set_ = 0;
  std::vector<std::pair<std::string, Color>> others_;  // properties the renderer does not read
  std::uint32_t version_ = 0;
  const Component* owner_ = nullptr;
  std::size_t slot_ = 0;
};

// Parameters of a mesh builder; each builder reads the ones docs/rendering.md lists for it.
// 0 (or 0 in one axis of the size) stands for the builder's own value.
struct MeshParams {
  Vec3 size{0.0f};  // metres
  float radius = 0.0f;
  float height = 0.0f;
  int segments = 0;
  int style = 0;  // variant: rim style, spoiler shape, exhaust, building or tree kind
  int count = 0;  // repeated parts (parking bays in a row)
  bool operator==(const MeshParams&) const = default;
};

struct MeshAsset;   // the built mesh, shared by every renderer with the same builder and parameters
struct RenderSlot;  // the renderer's own bookkeeping per component

// Draws a procedurally built mesh at its object's transform. Each part (submesh) of the mesh has
// a material slot; material(i) is slot i.
class MeshRenderer : public Component {
public:
  bool castShadows = true;
  bool receiveShadows = true;

  static void describe(Describe<MeshRenderer>& d);

  // The builder ("box", "car_body", ...) and its parameters. An unknown builder or a parameter
  // out of the builder's range throws FieldError.
  const std::string& mesh() const { return mesh_; }
  const MeshParams& meshParams() const { return params_; }
  void setMesh(std::string builder, const MeshParams& params = {});
  static std::vector<std::string> meshBuilders();

  // Material of slot i (created with the builder's defaults if the slot is new).
  Material& material(std::size_t i = 0);
  std::size_t materialCount() const { return materials_.size(); }
  // Shorthand for material(0).setColor(property, c).
  void setColor(std::string_view property, Color c) { material(0).setColor(property, c); }
  // Makes slot i use `shared` (another renderer's material).
  void shareMaterial(std::size_t i, Material& shared);

  // Bumps when the mesh or its parameters change.
  std::uint32_t meshVersion() const { return meshVersion_; }

private:
  friend struct RenderAccess;  // the renderer's bookkeeping
  void checkParams(const std::string& builder, const MeshParams& p) const;
  void applyMeshDefaults();
  void ensureSlots(std::size_t n);
  // Scene-data fields that write straight into the mesh and the materials.
  std::string meshField() const { return mesh_; }
  void setMeshField(std::string name);
  Vec3 sizeField() const { return params_.size; }
  void setSizeField(Vec3 v);
  float radiusField() const { return params_.radius; }
  void setRadiusField(float v);
  float heightField() const { return params_.height; }
  void setHeightField(float v);
  int segmentsField() const { return params_.segments; }
  void setSegmentsField(int v);
  int styleField() const { return params_.style; }
  void setStyleField(int v);
  int countField() const { return params_.count; }
  void setCountField(int v);
  Color colorField() const;
  void setColorField(Color c);
  std::vector<Color> colorsField() const;
  void setColorsField(std::vector<Color> c);
  Color emissionField() const;
  void setEmissionField(Color c);
  float smoothnessField() const;
  void setSmoothnessField(float s);
  std::string textureField() const;
  void setTextureField(std::string t);
  Vec2 tilingField() const;
  void setTilingField(Vec2 t);
  bool worldMappedField() const;
  void setWorldMappedField(bool on);
  std::vector<Material*> materialsField() const;
  void setMaterialsField(std::vector<Material*> shared);

  std::string mesh_;
  MeshParams params_;
  std::uint32_t meshVersion_ = 0;
  std::vector<std::shared_ptr<Material>> materials_;
  mutable std::shared_ptr<RenderSlot> slot_;
};

// A light of the scene. Of kind "directional", the sun: it shines along its transform's forward
// and may cast shadows. Of kind "hemisphere", the ambient light: `color` from above,
// `groundColor` from below. A scene without lights gets a late-afternoon sun and a cool blue
// sky light.
class Light : public Component {
public:
  std::string kind = "directional";
  Color color{1.0f, 0.95f, 0.86f, 1.0f};
  Color groundColor{0.42f, 0.40f, 0.36f, 1.0f};  // hemisphere only
  float intensity = 1.0f;
  bool shadows = true;           // directional only
  float shadowDistance = 50.0f;  // metres from the camera that get shadows

  static void describe(Describe<Light>& d) {
    d.property<std::string>("kind", &Light::kindField, &Light::setKindField)
        .field("color", &Light::color)
        .field("groundColor", &Light::groundColor)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadowDistance", &Light::shadowDistance);
  }
  bool directional() const { return kind != "hemisphere"; }

private:
  std::string kindField() const { return kind; }
  void setKindField(std::string k);
};

// The sky gradient and the distance fog, which fades into the horizon colour at the camera's
// far clip. A scene without one gets the defaults below.
class Sky : public Component {
public:
  Color topColor{0.498f, 0.722f, 0.902f, 1.0f};      // #7FB8E6
  Color horizonColor{0.894f, 0.945f, 0.980f, 1.0f};  // #E4F1FA
  float fogStart = 0.3f;                             // fraction of the far clip distance where fog begins

  static void describe(Describe<Sky>& d) {
    d.field("topColor", &Sky::topColor).field("horizonColor", &Sky::horizonColor).field("fogStart", &Sky::fogStart);
  }
};

// Text drawn in the world (licence plates). It lies in its object's XY plane, reading along the
// object's right() with +Y up, and faces backwards: it reads correctly from behind the object.
class TextLabel3D : public Component {
public:
  std::string text;
  Color color{0.1f, 0.1f, 0.12f, 1.0f};
  float characterSize = 0.1f;     // height of a line in metres
  std::string anchor = "center";  // left, center or right of the text at the object's origin

  static void describe(Describe<TextLabel3D>& d) {
    d.field("text", &TextLabel3D::text)
        .field("color", &TextLabel3D::color)
        .field("characterSize", &TextLabel3D::characterSize)
        .property<std::string>("anchor", &TextLabel3D::anchorField, &TextLabel3D::setAnchorField);
  }
  void setText(std::string t) { text = std::move(t); }

private:
  std::string anchorField() const { return anchor; }
  void setAnchorField(std::string a);
};

// A material in scene data: the path of an object with a MeshRenderer, "#N" for its slot N.
template <>
struct FieldCodec<Material*> {
  static std::string expected() {
    return "the path of an object with a MeshRenderer, \"#N\" after it for material N (\"Car/Body#1\"), or null";
  }
  static Material* fromData(const DataValue& v, RefResolver& r) {
    if (v.isNull()) return nullptr;
    if (!v.isString()) detail::fieldMismatch(expected(), v.describe());
    return fromText(v.asString(), r);
  }
  static Material* fromText(std::string_view t, RefResolver& r);
  static std::string toText(const Material* m) { return m ? m->path() : "none"; }
};

}  // namespace bay
