/*
 * Ties each mesh name to the functions that shape it, list its materials and check its parameters,
 * then hands the whole table to the engine's catalogue. An entry also holds flags for the
 * parameters it takes and their default values, in the order size, radius, height, segments,
 * style, count. Five entries end with a cheaper low-detail builder; the others leave that field
 * out. Bounds here must agree with the builders: some clamp their input again, while others, such
 * as the ramp, use it as given.
 */
#include "art/game_art.h"

#include "art/builders.h"
#include "art/clip_synth.h"
#include "platform/mesh_builders.h"
#include "traffic/traffic_car_look.h"

namespace bay {

namespace {

// Used by the entries whose flags are 0: they take no parameters, so there is nothing to check.
std::string none(const MeshParams&) { return {}; }
// Shared by the lamp post, traffic light and tree, each with its own bounds in metres.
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
       // The lower bound of 2 matches the builder, which raises smaller sizes to 2 m. The upper
       // bound limits the geometry: at 300 m each way there are 100 floors with 374 boxes each,
       // about 37,400 in all.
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
       // The builder clamps an out-of-range style to the nearest valid one, so without this check
       // a wrong number would still give a tree. Trunk thickness scales with height / 5.
       return firstMeshProblem({checkMeshStyle(p, kTreeStyles), heightIn(p, 1, 40)});
     },
     nullptr},
    {"bay_lines",
     kSize | kCount,
     {Vec3(2.6f, 1.0f, 5.2f), 0, 0, 0, 0, 1},
     buildBayLines,
     whitePaintSlots,
     [](const MeshParams& p) {
       // Size y is left out because the builder never reads it. Neighbouring bays share a line, so
       // 3 bays of 2.6 m get four, at x = -3.9, -1.3, 1.3 and 3.9.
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
       // The border is 0.16 m wide on each side, so sizes must stay above 0.32 m for the strips
       // not to cross.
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
       // Length sets the number of dashes in style 1, one every 4 m: 10 m gives three, starting at
       // z = -5, -1 and 3.
       return firstMeshProblem({checkMeshStyle(p, kMarkingStyles),
                                checkMeshRange("size x (width)", p.size.x, 0.05, 100),
                                checkMeshRange("size z (length)", p.size.z, 0.1, 1000)});
     },
     nullptr},
    {"marker", 0, {}, buildMarker, markerSlots, none, nullptr},
    {"ramp",
     kSize,
     {Vec3(6.0f, 1.5f, 8.0f), 0, 0, 0, 0, 0},
     buildRamp,
     rampSlots,
     [](const MeshParams& p) {
       // The builder does not clamp these, and it divides by 0.8 of the length, so the length must
       // stay above zero. With the defaults the curved foot is 3.2 m long and reaches 0.375 m of
       // the 1.5 m height.
       return firstMeshProblem({checkMeshRange("size x (width)", p.size.x, 1, 60),
                                checkMeshRange("size y (height)", p.size.y, 0.1, 20),
                                checkMeshRange("size z (length)", p.size.z, 1, 100)});
     },
     nullptr},
    {"quarter_pipe",
     kSize | kSegments,
     {Vec3(10.0f, 5.0f, 1.0f), 0, 0, 12, 0, 0},
     buildQuarterPipe,
     quarterPipeSlots,
     [](const MeshParams& p) {
       // The radius travels in size y, so the entry has no radius flag. The minimum of 4 segments
       // equals the builder's own; the default 12 makes steps of 7.5 degrees.
       return firstMeshProblem({checkMeshRange("size x (width)", p.size.x, 1, 60),
                                checkMeshRange("size y (radius)", p.size.y, 1, 30),
                                checkMeshRange("segments", p.segments, 4, 64)});
     },
     nullptr},
    {"loop",
     kSize | kRadius | kSegments,
     {Vec3(5.0f, 1.0f, 6.0f), 8.0f, 0, 48, 0, 0},
     buildLoop,
     loopSlots,
     [](const MeshParams& p) {
       // A shift smaller than the width makes the exit overlap the entry. The defaults, 6 m
       // against 5 m, leave a 1 m gap between them.
       return firstMeshProblem({checkMeshRange("radius", p.radius, 3, 30),
                                checkMeshRange("size x (width)", p.size.x, 2, 20),
                                checkMeshRange("size z (sideways shift)", p.size.z, 0, 40),
                                checkMeshRange("segments", p.segments, 16, 128)});
     },
     nullptr},
    {"checkpoint_gate", 0, {}, buildCheckpointGate, checkpointGateSlots, none, nullptr},
    {"time_pickup", 0, {}, buildTimePickup, timePickupSlots, none, nullptr},
    {"road_arc",
     kSize | kRadius | kCount | kSegments,
     {Vec3(7.0f, 1.0f, 1.0f), 40.0f, 0, 0, 0, 90},
     buildRoadArc,
     roadArcSlots,
     [](const MeshParams& p) {
       // The radius has a lower bound that depends on the width: 3.5 m for the default 7 m road,
       // 30 m for one of 60 m. Zero segments is accepted here and is the default.
       return firstMeshProblem(
           {checkMeshRange("size x (width)", p.size.x, 1, 60), checkMeshRange("radius", p.radius, p.size.x / 2, 1000),
            checkMeshRange("count (degrees)", p.count, 1, 360), checkMeshRange("segments", p.segments, 0, 1000)});
     },
     nullptr},
    {"roundabout_island",
     kRadius,
     {Vec3(0.0f), 8.0f, 0, 0, 0, 0},
     buildRoundaboutIsland,
     roundaboutIslandSlots,
     [](const MeshParams& p) { return checkMeshRange("radius", p.radius, 2, 100); },
     nullptr},
    {"bench", 0, {}, buildBench, benchSlots, none, nullptr},
};

}  // namespace

// The table has static storage, so its entries outlive this call. Nothing here guards against a
// second call; that rests on registerMeshBuilder.
void registerGameMeshes() {
  for (const MeshBuilderInfo& b : kGameBuilders) registerMeshBuilder(b);
}

// Neither step uses the other's result.
void registerGameArt(Audio& audio) {
  registerGameMeshes();
  addGameClips(audio);
}

}  // namespace bay
