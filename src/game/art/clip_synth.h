// The game's sounds, made by code at start-up: the game ships no sound files.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"

namespace bay {

// Clips that loop ("engine", "skid", "wind", "signal", "menu_music") end where they begin, so a
// looping source has no click at the seam. The engine tone is recorded at 1500 rpm of a
// four-cylinder engine (firing at 50 Hz): a source's pitch of rpm / 1500 follows the engine.
AudioClip synthEngine(int sampleRate = 44100);
AudioClip synthSkid(int sampleRate = 44100);
AudioClip synthWind(int sampleRate = 44100);
AudioClip synthImpact(int sampleRate = 44100);
AudioClip synthHorn(int sampleRate = 44100);
AudioClip synthSignal(int sampleRate = 44100);  // one 0.8 s blink: a tick, then a tock at 0.4 s
AudioClip synthClick(int sampleRate = 44100);
AudioClip synthMenuMusic(int sampleRate = 44100);

// Every clip of the game with its name.
std::vector<std::pair<std::string, AudioClip>> gameClips(int sampleRate = 44100);
// Adds them to `audio`, unless it has them all already; audio that plays nothing gets only the
// names (with empty clips).
void addGameClips(Audio& audio);

}  // namespace bay
