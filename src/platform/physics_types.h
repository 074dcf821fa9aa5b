// Small value types of the physics and vehicle components, with how scene data spells them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/field_codec.h"

namespace bay {

// Which things a body meets. Scenery is static colliders and Default bodies; the player's car is
// Player; traffic cars are Traffic and pass through each other. Triggers notice every moving body.
enum class PhysicsLayer : std::uint8_t { Default, Player, Traffic };
constexpr std::uint32_t layerBit(PhysicsLayer l) { return 1u << unsigned(l); }
constexpr std::uint32_t kAllLayers = 0xffffffffu;

// What a wheel feels of the ground it rolls on: grip and rolling resistance. Hard is roads and
// kerbs; Grass and Sand are soft (less grip, more resistance, no skid marks or squeal).
enum class SurfaceType : std::uint8_t { Hard, Grass, Sand };

// The local axis along which a capsule or cylinder lies.
enum class Axis : std::uint8_t { X, Y, Z };

// How addForce and addTorque read their value: a force (N, N*m) over the next step, an impulse
// (N*s) now, or a velocity change (m/s, rad/s) now that ignores the mass.
enum class ForceMode : std::uint8_t { Force, Impulse, VelocityChange };

namespace detail {
template <class E, std::size_t N>
using EnumNames = std::array<std::pair<E, std::string_view>, N>;

// Reads an enum by its names; the message lists them all.
template <class E, const auto& Names>
struct EnumFieldCodec {
  static std::string expected() {
    std::string s = "one of";
    for (auto& [e, n] : Names) s += std::string(" \"") + std::string(n) + "\"";
    return s;
  }
  static E fromText(std::string_view t, RefResolver&) {
    for (auto& [e, n] : Names)
      if (n == t) return e;
    fieldMismatch(expected(), quoted(t));
  }
  static E fromData(const DataValue& v, RefResolver& r) {
    if (!v.isString()) fieldMismatch(expected(), v.describe());
    return fromText(v.asString(), r);
  }
  static std::string toText(E v) {
    for (auto& [e, n] : Names)
      if (e == v) return std::string(n);
    return "?";
  }
};

inline constexpr EnumNames<PhysicsLayer, 3> kLayerNames{
    {{PhysicsLayer::Default, "Default"}, {PhysicsLayer::Player, "Player"}, {PhysicsLayer::Traffic, "Traffic"}}};
inline constexpr EnumNames<SurfaceType, 3> kSurfaceNames{
    {{SurfaceType::Hard, "Hard"}, {SurfaceType::Grass, "Grass"}, {SurfaceType::Sand, "Sand"}}};
inline constexpr EnumNames<Axis, 3> kAxisNames{{{Axis::X, "X"}, {Axis::Y, "Y"}, {Axis::Z, "Z"}}};
}  // namespace detail

template <>
struct FieldCodec<PhysicsLayer> : detail::EnumFieldCodec<PhysicsLayer, detail::kLayerNames> {};
template <>
struct FieldCodec<SurfaceType> : detail::EnumFieldCodec<SurfaceType, detail::kSurfaceNames> {};
template <>
struct FieldCodec<Axis> : detail::EnumFieldCodec<Axis, detail::kAxisNames> {};

}  // namespace bay
