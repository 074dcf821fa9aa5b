// A moment as ISO 8601 local time with its offset from UTC ("2024-05-01T14:03:22+02:00"): one
// fixed text form that reads back the same whatever the device's language or region.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace bay {

using WallClock = std::chrono::system_clock;

// `t` in the device's local time, to the second, with the offset in force at that moment.
std::string formatLocalTime(WallClock::time_point t);
// The moment a text of that form names ("Z" for UTC is read too); nullopt for anything else.
std::optional<WallClock::time_point> parseLocalTime(std::string_view text);

}  // namespace bay
