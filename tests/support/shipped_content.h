// The shipped content as the game reads it: through the engine's content reader, on content/ of
// the source tree. A file that can't be read fails the test that asked for it.
#pragma once

#include <string>

namespace bay::test {

// `name` under content/ ("scenes/free.json"); "" (and a test failure) if it can't be read.
std::string readShippedContent(const std::string& name);

}  // namespace bay::test
