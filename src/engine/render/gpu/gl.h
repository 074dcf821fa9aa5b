// OpenGL ES 3.0, the one graphics API of the game on desktop and phone.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace bay::gl {

// The names of the GL errors raised since the last call ("" when there were none).
std::string takeErrors();

}  // namespace bay::gl
