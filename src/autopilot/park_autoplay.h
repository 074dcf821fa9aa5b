// The autopilot (--autoplay park N): plays Park level N in the real game, on its physics and its
// gameplay scene, through nothing but the statics a player's controls write (the pedals and the
// steering wheel), until the Park manager shows its result.
#pragma once

#include <iosfwd>

namespace bay {

class Engine;

// `level` is the button's number, 1..40. Prints one line of the result to `out`; returns 0 for a
// win, 1 for a loss, no drive found or no result in time. With `tracePoses`, first prints
// "frame N hash H" after every frame: the car's pose hash (pose_hash.h), for finding the first
// frame in which two builds' drives differ.
int runParkAutoplay(Engine& engine, int level, std::ostream& out, bool tracePoses = false);

}  // namespace bay
