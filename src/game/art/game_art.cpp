#include "art/game_art.h"

#include "art/builders.h"
#include "art/clip_synth.h"
#include "platform/mesh_builders.h"
#include "traffic/traffic_car_look.h"

namespace bay {

namespace {

std::string none(const MeshParams&) { return {}; }
std::string heightIn(const MeshParams& p, double lo, double hi) { return checkMeshRange("height", p.height, lo, hi); }

// In the order docs/rendering.md lists them, after the engine's primitives.
const MeshBuilderInfo kGameBuilders[] = {
    {"car_body", 0, {}, buildCarBody, carBodySlots, none, nullptr, buildCarBodyLow},
    {"car_cockpit", 0, {}, buildCarCockpit, carCockpitSlots, none, nullptr},
    {"wheel",
     kStyle,
     {},
     buildWheel,
     wheelSlots,
     [](const MeshParams& p) { return checkMeshStyle(p, kRimStyles); },
     nullptr,
     buildWheelLow},
    {"spoiler",
     kStyle,
     {},
     buildSpoiler,
     spoilerSlots,
     [](const MeshParams& p) { return checkMeshStyle(p, kSpoilerStyles); },
     nullptr},
    {"exhaust",
     kStyle,
     {},
     buildExhaust,
     exhaustSlots,
     [](const MeshParams& p) { return checkMeshStyle(p, kExhaustStyles); },
     nullptr},
    {"car",
     kStyle,
     {},
     buildCar,
     carSlots,
     [](const MeshParams& p) { return checkMeshStyle(p, kRimStyles); },
     nullptr,
     buildCarLow},
    {"traffic_car",
     kStyle,
     {},
     buildTrafficCar,
     trafficCarSlots,
     [](const MeshParams& p) { return checkMeshStyle(p, kTrafficCarStyles); },
     nullptr,
     buildTrafficCarLow},
    {"traffic_cone", 0, {}, buildTrafficCone, trafficConeSlots, none, nullptr},
    {"barrier",
     kSize,
     {Vec3(2.0f, 1.0f, 1.0f), 0, 0, 0, 0, 0},
     buildBarrier,
     barrierSlots,
     [](const MeshParams& p) { return checkMeshRange("size x (length)", p.size.x, 0.6, 20); },
     nullptr},
    {"kerb",
     kSize,
     {Vec3(1.0f), 0, 0, 0, 0, 0},
     buildKerb,
     kerbSlots,
     [](const MeshParams& p) { return checkMeshRange("size x (length)", p.size.x, 0.2, 200); },
     nullptr},
    {"lamp_post",
     kHeight,
     {Vec3(0.0f), 0, 6.0f, 0, 0, 0},
     buildLampPost,
     lampPostSlots,
     [](const MeshParams& p) { return heightIn(p, 2, 20); },
     nullptr},
    {"traffic_light",
     kHeight,
     {Vec3(0.0f), 0, 3.0f, 0, 0, 0},
     buildTrafficLight,
     trafficLightSlots,
     [](const MeshParams& p) { return heightIn(p, 2, 8); },
     nullptr},
    {"wall", kSize, {Vec3(4.0f, 2.0f, 0.3f), 0, 0, 0, 0, 0}, buildWall, wallSlots, checkPositiveSize, nullptr},
    {"building",
     kSize | kStyle,
     {Vec3(20.0f, 9.0f, 12.0f), 0, 0, 0, 0, 0},
     buildBuilding,
     buildingSlots,
     [](const MeshParams& p) {
       return firstMeshProblem({checkMeshRange("size x", p.size.x, 2, 300), checkMeshRange("size y", p.size.y, 2, 300),
                                checkMeshRange("size z", p.size.z, 2, 300), checkMeshStyle(p, kBuildingStyles)});
     },
     nullptr,
     buildBuildingLow},
    {"tree",
     kHeight | kStyle,
     {Vec3(0.0f), 0, 5.0f, 0, 0, 0},
     buildTree,
     treeSlots,
     [](const MeshParams& p) {
       return firstMeshProblem({checkMeshStyle(p, kTreeStyles), heightIn(p, 1, 40)});
     },
     nullptr},
    {"bay_lines",
     kSize | kCount,
     {Vec3(2.6f, 1.0f, 5.2f), 0, 0, 0, 0, 1},
     buildBayLines,
     whitePaintSlots,
     [](const MeshParams& p) {
       return firstMeshProblem({checkMeshRange("count", p.count, 1, 100),
                                checkMeshRange("size x (bay width)", p.size.x, 1, 20),
                                checkMeshRange("size z (bay depth)", p.size.z, 1, 40)});
     },
     nullptr},
    {"bay_outline",
     kSize,
     {Vec3(2.6f, 1.0f, 5.2f), 0, 0, 0, 0, 0},
     buildBayOutline,
     greenPaintSlots,
     [](const MeshParams& p) {
       return firstMeshProblem(
           {checkMeshRange("size x", p.size.x, 1, 100), checkMeshRange("size z", p.size.z, 1, 100)});
     },
     nullptr},
    {"marking",
     kSize | kStyle,
     {Vec3(0.12f, 1.0f, 3.0f), 0, 0, 0, 0, 0},
     buildMarking,
     whitePaintSlots,
     [](const MeshParams& p) {
       return firstMeshProblem({checkMeshStyle(p, kMarkingStyles),
                                checkMeshRange("size x (width)", p.size.x, 0.05, 100),
                                checkMeshRange("size z (length)", p.size.z, 0.1, 1000)});
     },
     nullptr},
    {"marker", 0, {}, buildMarker, markerSlots, none, nullptr},
};

}  // namespace

void registerGameMeshes() {
  for (const MeshBuilderInfo& b : kGameBuilders) registerMeshBuilder(b);
}

void registerGameArt(Audio& audio) {
  registerGameMeshes();
  addGameClips(audio);
}

}  // namespace bay
