// Which mode the next gameplay scene builds. The menu's mode list and the level lists set them
// and the gameplay scene reads them; they live here, below both, so neither has to include the
// other. Scene data and scenarios know them as the menu's statics (Menu.Park), which are these.
#pragma once

namespace bay {

struct ModeFlags {
  // At most one is true in normal play; the gameplay scene builds the first true one in the
  // order checkpoint, Park, career, free, Drift, Stunt.
  static inline bool free = false;
  static inline bool drift = false;
  static inline bool stunt = false;
  static inline bool park = false;
  static inline bool career = false;
  static inline bool checkpoint = false;

  static void clear() { free = drift = stunt = park = career = checkpoint = false; }
};

}  // namespace bay
