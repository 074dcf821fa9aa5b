// The Checkpoint autopilot (--autoplay checkpoint N): drives a Checkpoint level along the drive
// its template lists, through every gate in turn and over the time pickups on the way (see
// route_drive.h), until the game calls the run won or the time runs out.
#pragma once

#include <iosfwd>

namespace bay {

class Engine;

// Prints one line of the result to `out` (with the seconds left on the bar); 0 for a win.
int runCheckpointAutoplay(Engine& engine, int level, std::ostream& out);

}  // namespace bay
