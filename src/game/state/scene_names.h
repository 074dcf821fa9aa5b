// The names of the game's scenes (exact, case-sensitive).
#pragma once

namespace bay::scenes {

inline constexpr const char* kStart = "start";  // the publisher service's start screen
inline constexpr const char* kMenu = "menu";    // main menu, settings, garage, mode list
inline constexpr const char* kLevelPark = "level_park";
inline constexpr const char* kLevelCareer = "level_career";
inline constexpr const char* kLevelCp = "level_cp";
inline constexpr const char* kGameplay = "free";  // the one gameplay scene of all six modes

inline constexpr int kLevelCount = 40;  // Park, Career and Checkpoint levels each

}  // namespace bay::scenes
