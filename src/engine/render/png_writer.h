// Screenshots as PNG files.
#pragma once

#include <string>

#include "platform/picture.h"

namespace bay {

// Writes `picture` as a PNG; "" or what went wrong.
std::string writePng(const std::string& path, const Picture& picture);
// Reads a PNG (or any picture stb reads) as RGBA; an invalid picture if it can't.
Picture readPng(const std::string& path);

}  // namespace bay
