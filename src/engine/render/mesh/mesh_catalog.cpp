#include "engine/render/mesh/mesh_catalog.h"

#include "engine/render/mesh/builders.h"
#include "platform/field_codec.h"

namespace bay {

namespace {

std::string num(double v) { return detail::formatNumber(v); }

std::string range(const char* what, double v, double lo, double hi) {
  if (v >= lo && v <= hi) return {};
  return std::string(what) + " is " + num(lo) + " to " + num(hi) + ", found " + num(v);
}

std::string positiveSize(const MeshParams& p) {
  if (p.size.x > 0 && p.size.y > 0 && p.size.z > 0) return {};
  return "size must be above 0 in every axis, found " + FieldCodec<Vec3>::toText(p.size);
}
std::string segments(const MeshParams& p, int lo, int hi) { return range("segments", p.segments, lo, hi); }
std::string styles(const MeshParams& p, int n) { return range("style", p.style, 0, n - 1); }
std::string heightIn(const MeshParams& p, double lo, double hi) { return range("height", p.height, lo, hi); }
template <class... S>
std::string first(S... s) {
  std::string out;
  ((out.empty() ? (void)(out = s) : (void)0), ...);
  return out;
}

std::string none(const MeshParams&) { return {}; }

Vec3 sizeScale(const MeshParams& p) { return p.size; }
Vec3 roundScale(const MeshParams& p) { return Vec3(2 * p.radius, p.height, 2 * p.radius); }
Vec3 sphereScale(const MeshParams& p) { return Vec3(2 * p.radius); }
Vec3 planeScale(const MeshParams& p) { return Vec3(p.size.x, 1.0f, p.size.z); }

const std::vector<MeshBuilderInfo> kBuilders = {
    {"box", kSize, {Vec3(1.0f), 0, 0, 0, 0, 0}, buildBox, plainSlots, positiveSize, sizeScale},
    {"rounded_box", kSize | kRadius | kSegments, {Vec3(1.0f), 0.1f, 0, 3, 0, 0}, buildRoundedBox, plainSlots,
     [](const MeshParams& p) { return first(positiveSize(p), range("radius", p.radius, 0, 10), segments(p, 1, 8)); },
     nullptr},
    {"cylinder", kRadius | kHeight | kSegments, {Vec3(1.0f), 0.5f, 1.0f, 24, 0, 0}, buildCylinder, plainSlots,
     [](const MeshParams& p) {
       return first(range("radius", p.radius, 0.001, 1000), heightIn(p, 0.001, 1000), segments(p, 3, 64));
     },
     roundScale},
    {"cone", kRadius | kHeight | kSegments, {Vec3(1.0f), 0.5f, 1.0f, 24, 0, 0}, buildCone, plainSlots,
     [](const MeshParams& p) {
       return first(range("radius", p.radius, 0.001, 1000), heightIn(p, 0.001, 1000), segments(p, 3, 64));
     },
     roundScale},
    {"sphere", kRadius | kSegments, {Vec3(1.0f), 0.5f, 0, 24, 0, 0}, buildSphere, plainSlots,
     [](const MeshParams& p) { return first(range("radius", p.radius, 0.001, 1000), segments(p, 6, 64)); }, sphereScale},
    {"plane", kSize, {Vec3(1.0f), 0, 0, 0, 0, 0}, buildPlane, plainSlots,
     [](const MeshParams& p) {
       return p.size.x > 0 && p.size.z > 0 ? std::string() : "size must be above 0 in x and z, found " + FieldCodec<Vec3>::toText(p.size);
     },
     planeScale},
    {"car_body", 0, {}, buildCarBody, carBodySlots, none, nullptr, buildCarBodyLow},
    {"wheel", kStyle, {}, buildWheel, wheelSlots, [](const MeshParams& p) { return styles(p, kRimStyles); }, nullptr,
     buildWheelLow},
    {"spoiler", kStyle, {}, buildSpoiler, spoilerSlots, [](const MeshParams& p) { return styles(p, kSpoilerStyles); }, nullptr},
    {"exhaust", kStyle, {}, buildExhaust, exhaustSlots, [](const MeshParams& p) { return styles(p, kExhaustStyles); }, nullptr},
    {"car", kStyle, {}, buildCar, carSlots, [](const MeshParams& p) { return styles(p, kRimStyles); }, nullptr, buildCarLow},
    {"traffic_cone", 0, {}, buildTrafficCone, trafficConeSlots, none, nullptr},
    {"barrier", kSize, {Vec3(2.0f, 1.0f, 1.0f), 0, 0, 0, 0, 0}, buildBarrier, barrierSlots, [](const MeshParams& p) { return range("size x (length)", p.size.x, 0.6, 20); },
     nullptr},
    {"kerb", kSize, {Vec3(1.0f), 0, 0, 0, 0, 0}, buildKerb, kerbSlots, [](const MeshParams& p) { return range("size x (length)", p.size.x, 0.2, 200); }, nullptr},
    {"lamp_post", kHeight, {Vec3(0.0f), 0, 6.0f, 0, 0, 0}, buildLampPost, lampPostSlots, [](const MeshParams& p) { return heightIn(p, 2, 20); }, nullptr},
    {"traffic_light", kHeight, {Vec3(0.0f), 0, 3.0f, 0, 0, 0}, buildTrafficLight, trafficLightSlots, [](const MeshParams& p) { return heightIn(p, 2, 8); }, nullptr},
    {"wall", kSize, {Vec3(4.0f, 2.0f, 0.3f), 0, 0, 0, 0, 0}, buildWall, wallSlots, positiveSize, nullptr},
    {"building", kSize | kStyle, {Vec3(20.0f, 9.0f, 12.0f), 0, 0, 0, 0, 0}, buildBuilding, buildingSlots,
     [](const MeshParams& p) {
       return first(range("size x", p.size.x, 2, 300), range("size y", p.size.y, 2, 300), range("size z", p.size.z, 2, 300),
                    styles(p, kBuildingStyles));
     },
     nullptr, buildBuildingLow},
    {"tree", kHeight | kStyle, {Vec3(0.0f), 0, 5.0f, 0, 0, 0}, buildTree, treeSlots,
     [](const MeshParams& p) { return first(styles(p, kTreeStyles), heightIn(p, 1, 40)); }, nullptr},
    {"bay_lines", kSize | kCount, {Vec3(2.6f, 1.0f, 5.2f), 0, 0, 0, 0, 1}, buildBayLines, whitePaintSlots,
     [](const MeshParams& p) {
       return first(range("count", p.count, 1, 100), range("size x (bay width)", p.size.x, 1, 20),
                    range("size z (bay depth)", p.size.z, 1, 40));
     },
     nullptr},
    {"bay_outline", kSize, {Vec3(2.6f, 1.0f, 5.2f), 0, 0, 0, 0, 0}, buildBayOutline, greenPaintSlots,
     [](const MeshParams& p) { return first(range("size x", p.size.x, 1, 100), range("size z", p.size.z, 1, 100)); },
     nullptr},
    {"marking", kSize | kStyle, {Vec3(0.12f, 1.0f, 3.0f), 0, 0, 0, 0, 0}, buildMarking, whitePaintSlots,
     [](const MeshParams& p) {
       return first(styles(p, kMarkingStyles), range("size x (width)", p.size.x, 0.05, 100),
                    range("size z (length)", p.size.z, 0.1, 1000));
     },
     nullptr},
    {"marker", 0, {}, buildMarker, markerSlots, none, nullptr},
};

}  // namespace

const std::vector<MeshBuilderInfo>& meshBuilders() { return kBuilders; }

const MeshBuilderInfo* findMeshBuilder(std::string_view name) {
  for (auto& b : kBuilders)
    if (name == b.name) return &b;
  return nullptr;
}

std::string meshParamNames(unsigned bits) {
  static const std::pair<unsigned, const char*> names[] = {{kSize, "size"},         {kRadius, "radius"}, {kHeight, "height"},
                                                           {kSegments, "segments"}, {kStyle, "style"},   {kCount, "count"}};
  std::string s;
  for (auto& [bit, name] : names)
    if (bits & bit) s += (s.empty() ? "" : ", ") + std::string(name);
  return s.empty() ? "none" : s;
}

MeshParams resolveMeshParams(const MeshBuilderInfo& b, MeshParams p) {
  for (int i = 0; i < 3; ++i)
    if (p.size[i] == 0) p.size[i] = b.defaults.size[i];
  if (p.radius == 0) p.radius = b.defaults.radius;
  if (p.height == 0) p.height = b.defaults.height;
  if (p.segments == 0) p.segments = b.defaults.segments;
  if (p.count == 0) p.count = b.defaults.count;
  return p;
}

std::string checkMeshParams(const MeshBuilderInfo& b, const MeshParams& given) {
  const MeshParams d;
  unsigned set = (given.size != d.size ? kSize : 0u) | (given.radius != d.radius ? kRadius : 0u) |
                 (given.height != d.height ? kHeight : 0u) | (given.segments != d.segments ? kSegments : 0u) |
                 (given.style != d.style ? kStyle : 0u) | (given.count != d.count ? kCount : 0u);
  if (unsigned extra = set & ~b.params)
    return std::string("mesh \"") + b.name + "\" has no " + meshParamNames(extra) + " (it takes: " + meshParamNames(b.params) + ")";
  MeshParams p = resolveMeshParams(b, given);
  std::string why = b.check(p);
  return why.empty() ? why : std::string("mesh \"") + b.name + "\": " + why;
}

std::string meshKey(const MeshBuilderInfo& b, const MeshParams& p) {
  // Stretchable shapes share one unit mesh: only their segments shape it.
  unsigned used = b.unitScale ? (b.params & kSegments) : b.params;
  std::string k = b.name;
  if (used & kSize) k += "|size=" + FieldCodec<Vec3>::toText(p.size);
  if (used & kRadius) k += "|r=" + num(p.radius);
  if (used & kHeight) k += "|h=" + num(p.height);
  if (used & kSegments) k += "|seg=" + std::to_string(p.segments);
  if (used & kStyle) k += "|style=" + std::to_string(p.style);
  if (used & kCount) k += "|n=" + std::to_string(p.count);
  return k;
}

std::shared_ptr<MeshAsset> MeshCatalog::get(const std::string& builder, const MeshParams& given) {
  const MeshBuilderInfo* b = findMeshBuilder(builder);
  assert(b && "mesh builders are checked when a renderer's mesh is set");
  const MeshParams params = resolveMeshParams(*b, given);
  std::string key = meshKey(*b, params);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  auto asset = std::make_shared<MeshAsset>();
  asset->key = key;
  asset->id = nextId_++;
  asset->data = b->build(params);
  if (b->buildLow) {
    asset->low = std::make_shared<MeshAsset>();
    asset->low->key = key + "|low";
    asset->low->id = nextId_++;
    asset->low->data = b->buildLow(params);
  }
  meshes_.emplace(key, asset);
  return asset;
}

void MeshCatalog::forEach(const std::function<void(MeshAsset&)>& fn) {
  for (auto& [key, asset] : meshes_) {
    fn(*asset);
    if (asset->low) fn(*asset->low);
  }
}

}  // namespace bay
