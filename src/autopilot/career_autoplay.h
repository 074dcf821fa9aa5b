// The Career autopilot (--autoplay career N): drives a Career level along the route its template
// lists and parks in its bay (see route_drive.h).
#pragma once

#include <iosfwd>
#include <string>

namespace bay {

class Engine;

// As the level list starts a level: the Career flag alone, the level's index (button 1..40), the
// gameplay scene, one frame. "" or why not.
std::string startCareerLevel(Engine& engine, int level);

// Prints one line of the result to `out`; returns 0 for a win, 1 otherwise.
int runCareerAutoplay(Engine& engine, int level, std::ostream& out);

}  // namespace bay
