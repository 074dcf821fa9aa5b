// The game's mesh builders, one function per named shape (registered in game_art.cpp).
#pragma once

#include <vector>

#include "platform/mesh.h"
#include "platform/mesh_materials.h"

namespace bay {

// The material slots of each builder, without building its geometry.
using SlotList = std::vector<Material::Defaults>;
SlotList carBodySlots(const MeshParams& p);
SlotList carCockpitSlots(const MeshParams& p);
SlotList wheelSlots(const MeshParams& p);
SlotList spoilerSlots(const MeshParams& p);
SlotList exhaustSlots(const MeshParams& p);
SlotList carSlots(const MeshParams& p);
SlotList trafficConeSlots(const MeshParams& p);
SlotList barrierSlots(const MeshParams& p);
SlotList kerbSlots(const MeshParams& p);
SlotList lampPostSlots(const MeshParams& p);
SlotList trafficLightSlots(const MeshParams& p);
SlotList wallSlots(const MeshParams& p);
SlotList buildingSlots(const MeshParams& p);
SlotList treeSlots(const MeshParams& p);
SlotList whitePaintSlots(const MeshParams& p);
SlotList greenPaintSlots(const MeshParams& p);
SlotList markerSlots(const MeshParams& p);
SlotList rampSlots(const MeshParams& p);
SlotList quarterPipeSlots(const MeshParams& p);
SlotList loopSlots(const MeshParams& p);
SlotList checkpointGateSlots(const MeshParams& p);
SlotList timePickupSlots(const MeshParams& p);
SlotList roadArcSlots(const MeshParams& p);
SlotList roundaboutIslandSlots(const MeshParams& p);
SlotList benchSlots(const MeshParams& p);
SlotList trafficCarSlots(const MeshParams& p);

// The car and its parts.
constexpr int kRimStyles = 11;
constexpr int kSpoilerStyles = 11;
constexpr int kExhaustStyles = 5;
MeshData buildCarBody(const MeshParams& p);
MeshData buildCarCockpit(const MeshParams& p);
MeshData buildWheel(const MeshParams& p);
MeshData buildSpoiler(const MeshParams& p);
MeshData buildExhaust(const MeshParams& p);
MeshData buildCar(const MeshParams& p);
// Low-detail versions with the same parts.
MeshData buildCarBodyLow(const MeshParams& p);
MeshData buildWheelLow(const MeshParams& p);
MeshData buildCarLow(const MeshParams& p);

// Traffic cars, one body style per `style` (traffic/traffic_car_look.h), and their distant version.
MeshData buildTrafficCar(const MeshParams& p);
MeshData buildTrafficCarLow(const MeshParams& p);

// Street furniture.
MeshData buildTrafficCone(const MeshParams& p);
MeshData buildBarrier(const MeshParams& p);
MeshData buildKerb(const MeshParams& p);
MeshData buildLampPost(const MeshParams& p);
MeshData buildTrafficLight(const MeshParams& p);
MeshData buildWall(const MeshParams& p);

// Scenery.
constexpr int kBuildingStyles = 4;
constexpr int kTreeStyles = 3;
MeshData buildBuilding(const MeshParams& p);
MeshData buildTree(const MeshParams& p);
MeshData buildBuildingLow(const MeshParams& p);

// Paint on the ground and markers.
constexpr int kMarkingStyles = 4;
MeshData buildBayLines(const MeshParams& p);
MeshData buildBayOutline(const MeshParams& p);
MeshData buildMarking(const MeshParams& p);
MeshData buildMarker(const MeshParams& p);
MeshData buildRamp(const MeshParams& p);
MeshData buildQuarterPipe(const MeshParams& p);
MeshData buildLoop(const MeshParams& p);

// Checkpoint mode: the gate and the time pickup.
MeshData buildCheckpointGate(const MeshParams& p);
MeshData buildTimePickup(const MeshParams& p);

// City pieces.
MeshData buildRoadArc(const MeshParams& p);
MeshData buildRoundaboutIsland(const MeshParams& p);
MeshData buildBench(const MeshParams& p);

// Parts shared by the car builders: the wheel (rim facing +X) and the body, added to `b`.
class MeshBuilder;
struct WheelSlots {
  int tyre, rim, hub;
};
// `low`: the version drawn at a distance and into the shadow map, with far fewer vertices.
void addWheel(MeshBuilder& b, int style, const WheelSlots& slots, bool low = false);
Material::Defaults rimMaterial(int style);
struct BodySlots {
  int paint, glass, trim, headlights, taillights, interior, plate;
};
void addCarBody(MeshBuilder& b, const BodySlots& slots, bool low = false);
// Where the car's wheels sit (x of the left wheels; right ones mirror), and their radius.
constexpr float kWheelX = 0.76f, kWheelZ = 1.30f, kWheelRadius = 0.31f, kWheelWidth = 0.205f;

}  // namespace bay
