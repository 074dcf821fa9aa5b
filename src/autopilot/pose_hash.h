// The car's final pose as the autopilot reports it, and a 64-bit hash of it that changes when
// the pose changes by a single bit: a golden value for replays.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/field_codec.h"
#include "platform/math.h"

namespace bay {

// FNV-1a over the floats' bit patterns, low byte first.
inline std::uint64_t fnv1a(std::initializer_list<float> values) {
  std::uint64_t h = 14695981039346656037ull;
  for (float v : values) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
  }
  return h;
}

// The hash of a pose: of the position and the rotation (W X Y Z), seven floats in that order,
// in 16 hex digits.
inline std::string poseHash(Vec3 p, Quat q) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(fnv1a({p.x, p.y, p.z, q.w, q.x, q.y, q.z})));
  return hash;
}

// "at X Y Z rotation W X Y Z hash H": the position, the rotation as a quaternion, and the hash.
inline std::string poseText(Vec3 p, Quat q) {
  return "at " + FieldCodec<Vec3>::toText(p) + " rotation " + FieldCodec<Vec4>::toText(Vec4(q.w, q.x, q.y, q.z)) +
         " hash " + poseHash(p, q);
}

}  // namespace bay
