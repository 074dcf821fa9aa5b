// Where the game's own files are, for tests that run on them: the tests' data folder sits in
// tests/ of the source tree, beside content/ and tools/.
#pragma once

#include <filesystem>

namespace bay::test {

inline std::filesystem::path sourceRoot() {
  return std::filesystem::path(BAYLINE_TEST_DATA).parent_path().parent_path();
}
inline std::filesystem::path shippedContent() { return sourceRoot() / "content"; }

}  // namespace bay::test
