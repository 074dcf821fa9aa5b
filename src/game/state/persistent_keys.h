// The game's saved data: every key of the settings store, with its type and the default its
// readers supply, written once here and used everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render.h"
#include "platform/store.h"

namespace bay::keys {

struct IntKey {
  std::string_view name;
  std::int32_t fallback;
  std::int32_t read(const Store& s) const { return s.getInt(name, fallback); }
  void write(Store& s, std::int32_t v) const { s.setInt(name, v); }
};

struct FloatKey {
  std::string_view name;
  float fallback;
  float read(const Store& s) const { return s.getFloat(name, fallback); }
  void write(Store& s, float v) const { s.setFloat(name, v); }
};

struct StringKey {
  std::string_view name;
  std::string_view fallback;
  std::string read(const Store& s) const { return s.getString(name, fallback); }
  void write(Store& s, std::string_view v) const { s.setString(name, v); }
  bool present(const Store& s) const { return s.hasKey(name); }
};

// Level progress, by level index 0..39: Park stars 1..3, Career and Checkpoint 1 = done.
inline std::string parkStarsKey(int level) { return "p_" + std::to_string(level); }
inline std::string careerDoneKey(int level) { return "career_" + std::to_string(level); }
inline std::string checkpointDoneKey(int level) { return "cp_" + std::to_string(level); }
inline constexpr std::int32_t kLevelProgressFallback = 0;

// Bests, beside the design's keys and clashing with none: the shortest winning time of a level
// in seconds ("best_time_park_3"), and the best Drift total and Stunt jump score of a map.
inline std::string bestParkTimeKey(int level) { return "best_time_park_" + std::to_string(level); }
inline std::string bestCareerTimeKey(int level) { return "best_time_career_" + std::to_string(level); }
inline std::string bestCheckpointTimeKey(int level) { return "best_time_cp_" + std::to_string(level); }
inline std::string bestDriftTotalKey(std::string_view map) { return "best_drift_" + std::string(map); }
inline std::string bestStuntScoreKey(std::string_view map) { return "best_stunt_" + std::string(map); }

// Settings.
inline constexpr IntKey control{"control", 0};        // 0 wheel left, 1 wheel right, 2 arrows, 3 tilt
inline constexpr FloatKey sound{"sound", 0.5f};       // master volume 0..1
inline constexpr IntKey manuelGear{"manuelGear", 0};  // 0 automatic, 1 manual
// 1: the 3D resolution follows the frame rate (the renderer reads it too).
inline constexpr IntKey autoRenderScale{kAutoRenderScaleKey, kAutoRenderScaleDefault};
// Steering feel, per scheme ("wheel", "arrows", "tilt", "keys") and part ("sens", "dead",
// "curve", "lock", "return"): "steer_wheel_sens" (controls/steering_feel.h).
inline std::string steeringFeelKey(std::string_view scheme, std::string_view part) {
  return "steer_" + std::string(scheme) + "_" + std::string(part);
}
inline constexpr FloatKey tiltCentre{"tilt_centre", 0.0f};  // g sideways held straight ahead
inline constexpr FloatKey tiltRange{"tilt_range", 1.0f};    // g sideways from the centre to full lock
// Navigation aids, 1 on: none changes a rule, so all start on.
inline constexpr IntKey navEdgeArrow{"nav_edge_arrow", 1};      // the arrow to the next gate or the finish
inline constexpr IntKey navGateNumbers{"nav_gate_numbers", 1};  // Checkpoint's gates numbered
inline constexpr IntKey navTurnHold{"nav_turn_hold", 1};        // Career's turn arrow kept until the turn
inline constexpr IntKey navLevelCard{"nav_level_card", 1};      // the card that opens each level

// Car customisation (table indices).
inline constexpr StringKey plaka{"plaka", "-------"};
inline constexpr IntKey renk{"renk", 0};        // paint 0..10
inline constexpr IntKey renkCam{"renkCam", 0};  // window tint 0..10
inline constexpr IntKey jant{"jant", 0};        // rims 0..10
inline constexpr IntKey spoyler{"spoyler", 0};  // spoiler 0..10
inline constexpr IntKey egzoz{"egzoz", 0};      // exhaust 0..4
// The rear suspension slider; the menu and the gameplay car read it with different defaults.
inline constexpr FloatKey susArkaMenu{"sus_arka", 0.2f};
inline constexpr FloatKey susArkaCar{"sus_arka", 0.15f};

// Unlocks by rewarded video: "1" once unlocked; "unlock" lists item indices as "2,0,5".
inline constexpr StringKey izlendimiFree{"izlendimi_free", ""};
inline constexpr StringKey izlendimiDrift{"izlendimi_drift", ""};
inline constexpr StringKey izlendimiStunt{"izlendimi_stunt", ""};
inline constexpr StringKey unlock{"unlock", ""};

// The more-games cache: each key is the base, "_" and the controller's SecondKey.
inline constexpr std::string_view kLatestGamesXml = "KEY_LGS_XML";
inline constexpr std::string_view kLastCheck = "KEY_LGS_LastCheck";
inline constexpr std::string_view kLastGameIndex = "KEY_LGS_GameIndex";
inline constexpr std::string_view kLastGamePictureIndex = "KEY_LGS_GamePictureIndex";
inline std::string moreGamesKey(std::string_view base, std::string_view secondKey) {
  return std::string(base) + "_" + std::string(secondKey);
}

// Whether `key` is one of the keys above or could be one (it begins as a family of them does),
// or is empty: a name from a download that is stored beside them must not be one.
inline bool isGameKey(std::string_view key) {
  constexpr std::string_view exact[] = {
      control.name,      sound.name,         manuelGear.name,     autoRenderScale.name, plaka.name,
      renk.name,         renkCam.name,       jant.name,           spoyler.name,         egzoz.name,
      susArkaMenu.name,  izlendimiFree.name, izlendimiDrift.name, izlendimiStunt.name,  unlock.name,
      tiltCentre.name,   tiltRange.name,     navEdgeArrow.name,   navGateNumbers.name,  navTurnHold.name,
      navLevelCard.name,
  };
  // "steer_": the steering feel of each scheme; "best_": the best runs; "window_": the desktop
  // window's remembered size and place, stored by the program.
  constexpr std::string_view prefixes[] = {"career_",  "cp_",    "p_",    "izlendimi_",
                                           "KEY_LGS_", "steer_", "best_", "window_"};
  if (key.empty()) return true;
  for (std::string_view k : exact)
    if (key == k) return true;
  for (std::string_view p : prefixes)
    if (key.starts_with(p)) return true;
  return false;
}

}  // namespace bay::keys
