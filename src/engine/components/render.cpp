// The game-facing rendering components: cameras, materials, mesh renderers, lights, labels.
#include <charconv>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/mesh_builder_registry.h"
#include "engine/assets/procedural_textures.h"
#include "platform/render.h"
#include "platform/transform.h"

namespace bay {

// --- Camera ---------------------------------------------------------------------------------

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  Vec3 p = t.position();
  // lookAt wants a point to look at, so the target is the position moved along the forward
  // direction.
  return glm::lookAt(p, p + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // The near plane stays above 0 and the far plane at least 1% beyond it, since the projection
  // divides by their difference. With both clips at 0 the planes become 0.001 and 0.00101.
  float nearC = std::max(nearClip, 0.001f);
  float farC = std::max(farClip, nearC * 1.01f);
  return glm::perspective(glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f)), std::max(aspect, 1e-3f), nearC, farC);
}

// Gives x and y in the units of `screen`, with y growing upwards, and in z the distance in front
// of the camera. A point in the middle of the view on an 800 by 600 screen gives 400, 300. A
// negative z means the point is behind the camera; x and y are then mirrored, so look at z before
// using them.
Vec3 Camera::worldToScreenPoint(Vec3 world, Vec2 screen) const {
  Vec4 view = viewMatrix() * Vec4(world, 1.0f);
  Vec4 clip = projectionMatrix(screen.x / std::max(screen.y, 1.0f)) * view;
  // The point lies in the camera's own plane, where dividing by w would give huge or infinite
  // coordinates.
  if (std::abs(clip.w) < 1e-6f) return Vec3(0.0f, 0.0f, -view.z);
  Vec2 ndc = Vec2(clip) / clip.w;
  return Vec3((ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y, -view.z);
}

// --- Material -------------------------------------------------------------------------------

Color Material::color(std::string_view property) const {
  // The two built-in properties have their own members; others are searched by name. One that was
  // never set reads as Color(0.0f), and hasColor tells it from one set to that value.
  if (property == kColor) return color_;
  if (property == kEmission) return emission_;
  for (auto& [name, c] : others_)
    if (name == property) return c;
  return Color(0.0f);
}

void Material::setColor(std::string_view property, Color c) {
  // Raised before the branches, so the early return below counts as a change too. It goes up even
  // when the new colour equals the old one.
  ++version_;
  if (property == kColor) {
    color_ = c;
    // The bit marks the value as chosen, which keeps applyDefaults from replacing it.
    set_ |= kColorSet;
  } else if (property == kEmission) {
    emission_ = c;
    set_ |= kEmissionSet;
  } else {
    for (auto& [name, v] : others_)
      if (name == property) {
        v = c;
        return;
      }
    others_.emplace_back(std::string(property), c);
  }
}

bool Material::hasColor(std::string_view property) const {
  if (property == kColor || property == kEmission) return true;
  for (auto& [name, c] : others_)
    if (name == property) return true;
  return false;
}

void Material::setSmoothness(float s) {
  // Values outside 0 to 1 are pulled to the nearer end: 1.5 is kept as 1.
  smoothness_ = glm::clamp(s, 0.0f, 1.0f);
  set_ |= kSmoothnessSet;
  ++version_;
}

void Material::setTexture(std::string name) {
  texture_ = std::move(name);
  set_ |= kTextureSet;
  ++version_;
}

void Material::setTiling(Vec2 t) {
  tiling_ = t;
  set_ |= kTilingSet;
  ++version_;
}

void Material::setWorldMapped(bool on) {
  worldMapped_ = on;
  set_ |= kWorldSet;
  ++version_;
}

// Fills in only what nobody has set. If a colour was set before the mesh was known, it stays, and
// the emission, smoothness, texture, tiling and world mapping come from the mesh's defaults. All
// bits are set afterwards, so a second call changes nothing but the version.
void Material::applyDefaults(const Defaults& d) {
  if (!(set_ & kColorSet)) color_ = d.color;
  if (!(set_ & kEmissionSet)) emission_ = d.emission;
  if (!(set_ & kSmoothnessSet)) smoothness_ = d.smoothness;
  if (!(set_ & kTextureSet)) texture_ = d.texture;
  if (!(set_ & kTilingSet)) tiling_ = d.tiling;
  if (!(set_ & kWorldSet)) worldMapped_ = d.worldMapped;
  // Whoever fills a material first wins: a renderer sharing it later keeps these values.
  set_ = kColorSet | kEmissionSet | kSmoothnessSet | kTextureSet | kTilingSet | kWorldSet;
  ++version_;
}

// Slot 0 is written as the bare object path and later ones with their number: "Car", then "Car#2"
// for slot 2. The path names the renderer that created the material, also when others share it.
std::string Material::path() const {
  if (!owner_) return "none";
  std::string p = objectPath(&owner_->object());
  return slot_ == 0 ? p : p + "#" + std::to_string(slot_);
}

Material* FieldCodec<Material*>::fromText(std::string_view t, RefResolver& r) {
  if (t.empty() || t == "null" || t == "none") return nullptr;
  std::string_view path = t;
  std::size_t slot = 0;
  // Splits at the last "#", so an earlier one stays part of the object's path. Without any, the
  // slot is 0.
  if (auto hash = t.rfind('#'); hash != std::string_view::npos) {
    path = t.substr(0, hash);
    std::string_view n = t.substr(hash + 1);
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), slot);
    // The number must use up the whole rest: "Car#" and "Car#2x" are both refused. The upper limit
    // matters because material() creates every slot up to the one asked for.
    if (ec != std::errc() || p != n.data() + n.size() || slot > 31)
      throw FieldError("expected a material number 0 to 31 after \"#\", found \"" + std::string(t) + "\"");
  }
  Object* o = r.object(path);
  auto* mr = o->getComponent<MeshRenderer>();
  if (!mr) throw FieldError("object \"" + std::string(path) + "\" has no MeshRenderer component");
  // Creates the slot if the renderer has not got it yet, so a reference may be read before the
  // mesh or colours that fill it.
  return &mr->material(slot);
}

// --- MeshRenderer ---------------------------------------------------------------------------

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
  // Properties go through setters, which can refuse a value or update the materials; the two
  // shadow flags are written straight to their members.
  d.property<std::string>("mesh", &MeshRenderer::meshField, &MeshRenderer::setMeshField)
      .property<Vec3>("size", &MeshRenderer::sizeField, &MeshRenderer::setSizeField)
      .property<float>("radius", &MeshRenderer::radiusField, &MeshRenderer::setRadiusField)
      .property<float>("height", &MeshRenderer::heightField, &MeshRenderer::setHeightField)
      .property<int>("segments", &MeshRenderer::segmentsField, &MeshRenderer::setSegmentsField)
      .property<int>("style", &MeshRenderer::styleField, &MeshRenderer::setStyleField)
      .property<int>("count", &MeshRenderer::countField, &MeshRenderer::setCountField)
      .property<Color>("color", &MeshRenderer::colorField, &MeshRenderer::setColorField)
      .property<std::vector<Color>>("colors", &MeshRenderer::colorsField, &MeshRenderer::setColorsField)
      .property<Color>("emission", &MeshRenderer::emissionField, &MeshRenderer::setEmissionField)
      .property<float>("smoothness", &MeshRenderer::smoothnessField, &MeshRenderer::setSmoothnessField)
      .property<std::string>("texture", &MeshRenderer::textureField, &MeshRenderer::setTextureField)
      .property<Vec2>("tiling", &MeshRenderer::tilingField, &MeshRenderer::setTilingField)
      .property<bool>("worldMapped", &MeshRenderer::worldMappedField, &MeshRenderer::setWorldMappedField)
      .property<std::vector<Material*>>("materials", &MeshRenderer::materialsField, &MeshRenderer::setMaterialsField)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("receiveShadows", &MeshRenderer::receiveShadows);
}

std::vector<std::string> MeshRenderer::meshBuilders() {
  std::vector<std::string> names;
  // The namespace is needed: inside the class the plain name would find this very method.
  for (auto& b : bay::meshBuilders()) names.push_back(b.name);
  return names;
}

void MeshRenderer::checkParams(const std::string& builder, const MeshParams& p) const {
  if (builder.empty()) return;  // parameters are checked once the mesh is known
  const MeshBuilderInfo* b = findMeshBuilder(builder);
  if (!b) {
    std::string names;
    for (auto& n : meshBuilders()) names += (names.empty() ? "" : ", ") + n;
    throw FieldError("unknown mesh \"" + builder + "\" (meshes: " + names + ")");
  }
  // An empty text means that the parameters fit the mesh.
  std::string why = checkMeshParams(*b, p);
  if (!why.empty()) throw FieldError(why);
}

void MeshRenderer::setMesh(std::string builder, const MeshParams& params) {
  // Checked before anything is assigned: when this throws, the renderer keeps its old mesh and
  // parameters.
  checkParams(builder, params);
  mesh_ = std::move(builder);
  params_ = params;
  ++meshVersion_;
  applyMeshDefaults();
}

void MeshRenderer::applyMeshDefaults() {
  const MeshBuilderInfo* b = findMeshBuilder(mesh_);
  if (!b) return;
  // The builder says how many materials the mesh uses and what each starts with, after the
  // parameters are resolved, so the count can depend on them.
  std::vector<Material::Defaults> slots = b->slots(resolveMeshParams(*b, params_));
  ensureSlots(slots.size());
  // A slot takes defaults only once. Going from a mesh with one slot to one with three leaves slot
  // 0 as it was and fills slots 1 and 2. Slots are never removed here, so a mesh with fewer leaves
  // the extra ones in place.
  for (std::size_t i = 0; i < slots.size(); ++i) materials_[i]->applyDefaults(slots[i]);
}

void MeshRenderer::ensureSlots(std::size_t n) {
  while (materials_.size() < n) {
    auto m = std::make_shared<Material>();
    m->owner_ = this;
    // Read before the push, so the size is the index the new material is about to get.
    m->slot_ = materials_.size();
    materials_.push_back(std::move(m));
  }
}

Material& MeshRenderer::material(std::size_t i) {
  // Asking for a slot creates it and all before it: material(3) on a renderer without materials
  // makes four. The returned reference survives later growth, since the list holds pointers.
  ensureSlots(i + 1);
  return *materials_[i];
}

void MeshRenderer::shareMaterial(std::size_t i, Material& shared) {
  ensureSlots(i + 1);
  // Both renderers now hold the same object, so a change through one shows in both. The material
  // must already be owned by a shared_ptr for shared_from_this to work. Its owner and slot number
  // stay those of its creator.
  materials_[i] = shared.shared_from_this();
}

// Parameters set one by one from data: each is checked against the mesh once both are known.
void MeshRenderer::setMeshField(std::string name) {
  // Parameters that came before the mesh were stored unchecked, so they are checked together with
  // it here.
  checkParams(name, params_);
  mesh_ = std::move(name);
  ++meshVersion_;
  applyMeshDefaults();
}

// Makes a setter that tries the new value on a copy and stores it only if the check passes, so a
// refused value leaves the old ones. While no mesh is set the check passes at once; afterwards
// each change also applies the defaults again, because the number of slots may have grown.
#define BAY_MESH_PARAM(Setter, member, Type) \
  void MeshRenderer::Setter(Type v) {        \
    MeshParams p = params_;                  \
    p.member = v;                            \
    checkParams(mesh_, p);                   \
    params_ = p;                             \
    ++meshVersion_;                          \
    if (!mesh_.empty()) applyMeshDefaults(); \
  }
BAY_MESH_PARAM(setSizeField, size, Vec3)
BAY_MESH_PARAM(setRadiusField, radius, float)
BAY_MESH_PARAM(setHeightField, height, float)
BAY_MESH_PARAM(setSegmentsField, segments, int)
BAY_MESH_PARAM(setStyleField, style, int)
BAY_MESH_PARAM(setCountField, count, int)
#undef BAY_MESH_PARAM

Color MeshRenderer::colorField() const { return materials_.empty() ? Color(1.0f) : materials_[0]->color(); }
// Creates slot 0 when needed, so a colour may come before the mesh; it counts as set, and the
// mesh's defaults do not replace it.
void MeshRenderer::setColorField(Color c) { material(0).setColor(c); }

std::vector<Color> MeshRenderer::colorsField() const {
  std::vector<Color> out;
  for (auto& m : materials_) out.push_back(m->color());
  return out;
}
void MeshRenderer::setColorsField(std::vector<Color> colors) {
  // A list longer than the materials adds slots; a shorter one leaves the remaining slots alone.
  for (std::size_t i = 0; i < colors.size(); ++i) material(i).setColor(colors[i]);
}

Color MeshRenderer::emissionField() const {
  // Reading does not create a slot, unlike the setter; a renderer without materials reports a
  // fixed value.
  return materials_.empty() ? Color(0, 0, 0, 1) : materials_[0]->color(Material::kEmission);
}
void MeshRenderer::setEmissionField(Color c) { material(0).setColor(Material::kEmission, c); }

float MeshRenderer::smoothnessField() const { return materials_.empty() ? 0.0f : materials_[0]->smoothness(); }
void MeshRenderer::setSmoothnessField(float s) { material(0).setSmoothness(s); }

std::string MeshRenderer::textureField() const { return materials_.empty() ? "" : materials_[0]->texture(); }
void MeshRenderer::setTextureField(std::string t) {
  // An empty name is accepted without a lookup. An unknown one throws before slot 0 is touched.
  if (!t.empty() && !isProceduralTexture(t)) {
    std::string names;
    for (auto& n : proceduralTextureNames()) names += (names.empty() ? "" : ", ") + n;
    throw FieldError("unknown texture \"" + t + "\" (textures: " + names + ")");
  }
  material(0).setTexture(std::move(t));
}

Vec2 MeshRenderer::tilingField() const { return materials_.empty() ? Vec2(1.0f) : materials_[0]->tiling(); }
void MeshRenderer::setTilingField(Vec2 t) { material(0).setTiling(t); }

bool MeshRenderer::worldMappedField() const { return !materials_.empty() && materials_[0]->worldMapped(); }
void MeshRenderer::setWorldMappedField(bool on) { material(0).setWorldMapped(on); }

std::vector<Material*> MeshRenderer::materialsField() const {
  std::vector<Material*> out;
  // Plain pointers that own nothing: the materials live only as long as some renderer holds them.
  for (auto& m : materials_) out.push_back(m.get());
  return out;
}
void MeshRenderer::setMaterialsField(std::vector<Material*> shared) {
  for (std::size_t i = 0; i < shared.size(); ++i) {
    Material* m = shared[i];
    // An empty entry leaves its slot as it is, and so does the material already there. Writing
    // back the list just read therefore changes nothing.
    if (!m || (i < materials_.size() && materials_[i].get() == m)) continue;
    shareMaterial(i, *m);
  }
}

// --- Light and TextLabel3D ------------------------------------------------------------------

void Light::setKindField(std::string k) {
  // Refused before the assignment, so a wrong word leaves the old kind in place.
  if (k != "directional" && k != "hemisphere")
    throw FieldError("expected \"directional\" or \"hemisphere\", found \"" + k + "\"");
  kind = std::move(k);
}

void TextLabel3D::setAnchorField(std::string a) {
  // Only these exact lower-case words are taken; on any other the old anchor stays.
  if (a != "left" && a != "center" && a != "right")
    throw FieldError("expected \"left\", \"center\" or \"right\", found \"" + a + "\"");
  anchor = std::move(a);
}

}  // namespace bay
