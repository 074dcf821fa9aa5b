/*
 * Holds the table of mesh builders and answers questions about it. A request starts with
 * findMeshBuilder(), is checked against that builder by checkMeshParams(), which fills zeros with
 * the builder's defaults first, and gets its cache name from meshKey(). The checks report through
 * strings: empty means no problem, otherwise the text says what is wrong. The table lives inside
 * builders() and is filled on the first call, so registering during static initialisation already
 * finds the primitives in it.
 */
#include "engine/assets/mesh_builder_registry.h"

#include "engine/assets/primitive_meshes.h"
#include "platform/field_codec.h"

namespace bay {

namespace {

std::string num(double v) { return detail::formatNumber(v); }

std::string segments(const MeshParams& p, int lo, int hi) { return checkMeshRange("segments", p.segments, lo, hi); }
std::string heightIn(const MeshParams& p, double lo, double hi) { return checkMeshRange("height", p.height, lo, hi); }

Vec3 sizeScale(const MeshParams& p) { return p.size; }
// The unit mesh has radius 0.5 and height 1, so x and z scale by the diameter: radius 0.25 and
// height 2 give (0.5, 2, 0.5).
Vec3 roundScale(const MeshParams& p) { return Vec3(2 * p.radius, p.height, 2 * p.radius); }
Vec3 sphereScale(const MeshParams& p) { return Vec3(2 * p.radius); }
// A plane has no thickness, so size.y is ignored here, as it is in the plane's check.
Vec3 planeScale(const MeshParams& p) { return Vec3(p.size.x, 1.0f, p.size.z); }

std::deque<MeshBuilderInfo>& builders() {
  // The last entry of a row turns parameters into the scale of a shared unit mesh. It is null for
  // rounded_box, because stretching would distort the rounded edges; that mesh is built at its
  // real size, and meshKey() then includes size and radius.
  static std::deque<MeshBuilderInfo> list = {
      {"box", kSize, {Vec3(1.0f), 0, 0, 0, 0, 0}, buildBox, plainSlots, checkPositiveSize, sizeScale},
      {"rounded_box",
       kSize | kRadius | kSegments,
       {Vec3(1.0f), 0.1f, 0, 3, 0, 0},
       buildRoundedBox,
       plainSlots,
       [](const MeshParams& p) {
         return firstMeshProblem({checkPositiveSize(p), checkMeshRange("radius", p.radius, 0, 10), segments(p, 1, 8)});
       },
       nullptr},
      {"cylinder",
       kRadius | kHeight | kSegments,
       {Vec3(1.0f), 0.5f, 1.0f, 24, 0, 0},
       buildCylinder,
       plainSlots,
       [](const MeshParams& p) {
         return firstMeshProblem(
             {checkMeshRange("radius", p.radius, 0.001, 1000), heightIn(p, 0.001, 1000), segments(p, 3, 64)});
       },
       roundScale},
      {"cone",
       kRadius | kHeight | kSegments,
       {Vec3(1.0f), 0.5f, 1.0f, 24, 0, 0},
       buildCone,
       plainSlots,
       [](const MeshParams& p) {
         return firstMeshProblem(
             {checkMeshRange("radius", p.radius, 0.001, 1000), heightIn(p, 0.001, 1000), segments(p, 3, 64)});
       },
       roundScale},
      {"sphere",
       kRadius | kSegments,
       {Vec3(1.0f), 0.5f, 0, 24, 0, 0},
       buildSphere,
       plainSlots,
       [](const MeshParams& p) {
         return firstMeshProblem({checkMeshRange("radius", p.radius, 0.001, 1000), segments(p, 6, 64)});
       },
       sphereScale},
      {"plane",
       kSize,
       {Vec3(1.0f), 0, 0, 0, 0, 0},
       buildPlane,
       plainSlots,
       [](const MeshParams& p) {
         return p.size.x > 0 && p.size.z > 0
                    ? std::string()
                    : "size must be above 0 in x and z, found " + FieldCodec<Vec3>::toText(p.size);
       },
       planeScale},
  };
  return list;
}

}  // namespace

std::string checkMeshRange(std::string_view what, double v, double lo, double hi) {
  // Both bounds are allowed. NaN fails both comparisons and is reported as out of range.
  if (v >= lo && v <= hi) return {};
  return std::string(what) + " is " + num(lo) + " to " + num(hi) + ", found " + num(v);
}

std::string checkPositiveSize(const MeshParams& p) {
  if (p.size.x > 0 && p.size.y > 0 && p.size.z > 0) return {};
  return "size must be above 0 in every axis, found " + FieldCodec<Vec3>::toText(p.size);
}

// `styles` is a count, so 3 allows 0 to 2.
std::string checkMeshStyle(const MeshParams& p, int styles) { return checkMeshRange("style", p.style, 0, styles - 1); }

// The arguments are all evaluated before the call; their order decides which problem is reported
// when there are several.
std::string firstMeshProblem(std::initializer_list<std::string> problems) {
  for (const std::string& s : problems)
    if (!s.empty()) return s;
  return {};
}

// A known name is overwritten in place: it keeps its position, and pointers from findMeshBuilder()
// stay valid but now show the new builder. Appending to a deque does not move the other entries
// either.
void registerMeshBuilder(MeshBuilderInfo builder) {
  for (MeshBuilderInfo& known : builders())
    if (known.name == builder.name) {
      known = std::move(builder);
      return;
    }
  builders().push_back(std::move(builder));
}

const std::deque<MeshBuilderInfo>& meshBuilders() { return builders(); }

const MeshBuilderInfo* findMeshBuilder(std::string_view name) {
  for (auto& b : builders())
    if (name == b.name) return &b;
  return nullptr;
}

std::string meshParamNames(unsigned bits) {
  static const std::pair<unsigned, const char*> names[] = {{kSize, "size"},     {kRadius, "radius"},
                                                           {kHeight, "height"}, {kSegments, "segments"},
                                                           {kStyle, "style"},   {kCount, "count"}};
  std::string s;
  for (auto& [bit, name] : names)
    if (bits & bit) s += (s.empty() ? "" : ", ") + std::string(name);
  return s.empty() ? "none" : s;
}

// Zero means "not set", axis by axis for size: a box of (2, 0, 0) becomes (2, 1, 1). Style is left
// alone because 0 is a valid style.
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
  // A parameter counts as set when it differs from a default-constructed MeshParams, so writing
  // out the default value goes unnoticed. This must look at `given`, since resolving would fill in
  // values the caller never set. A height on a box leaves kHeight in `extra` and is refused.
  unsigned set = (given.size != d.size ? kSize : 0u) | (given.radius != d.radius ? kRadius : 0u) |
                 (given.height != d.height ? kHeight : 0u) | (given.segments != d.segments ? kSegments : 0u) |
                 (given.style != d.style ? kStyle : 0u) | (given.count != d.count ? kCount : 0u);
  if (unsigned extra = set & ~b.params)
    return "mesh \"" + b.name + "\" has no " + meshParamNames(extra) + " (it takes: " + meshParamNames(b.params) + ")";
  MeshParams p = resolveMeshParams(b, given);
  // Checked after resolving, so an unset 0 is not reported as out of range.
  std::string why = b.check(p);
  return why.empty() ? why : "mesh \"" + b.name + "\": " + why;
}

// Expects resolved parameters: segments 0 and 24 would otherwise give two keys for the same
// cylinder. Cylinders of any radius and height share "cylinder|seg=24", while every box is just
// "box".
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

}  // namespace bay
