// The game's own content, made by code: its mesh builders and its sound clips.
#pragma once

#include "platform/audio.h"

namespace bay {

// Registers the game's mesh builders with the engine's catalogue and adds its clips to `audio`.
// Call it once at start, before the first scene loads; calling it again changes nothing.
void registerGameArt(Audio& audio);
// The mesh builders alone (for tools and tests that play no sound).
void registerGameMeshes();

}  // namespace bay
