// The player's horn as the traffic hears it: the control panel counts each blast.
#pragma once

#include <cstdint>

namespace bay {

struct TrafficHorn {
  static inline std::uint64_t blasts = 0;
};

}  // namespace bay
