// The golden replay: the autopilot drives Park level 1 with the controls' statics, written before
// every frame, and reports the car's final pose (position and rotation, as floats) with a hash of
// it. The physics, the car's tuning, the level and the autopilot all feed that hash, so any change
// to how the car drives shows here. Being written before every frame, the inputs reach the
// physics whatever the control panel's components do with the statics after it.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <string>

#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

constexpr const char* kGoldenHash = "b443609e64049e0c";

// The hash of the final pose in one run of the replay, with a fresh data folder.
std::string replayHash() {
  TempDir data;
  ProgramRun o = runProgram({BAYLINE_BINARY, "--headless", "--autoplay", "park", "1", "--content",
                             shippedContent().string(), "--data-dir", data.path()});
  EXPECT_EQ(o.code, 0) << o.out << o.err;
  std::ifstream in(data.file("bayline.log"), std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch m;
  if (!std::regex_search(log, m, std::regex("autoplay: Car_0 at .* rotation .* hash ([0-9a-f]{16})\n"))) {
    ADD_FAILURE() << "no final pose in the log:\n" << log;
    return "";
  }
  std::cout << m[0].str();
  return m[1].str();
}

TEST(ParkReplay, EndsInTheGoldenPoseOnEveryRun) {
  const std::string first = replayHash();
  const std::string second = replayHash();
  EXPECT_EQ(first, second) << "the same drive ended in two poses: the game is not deterministic";
  EXPECT_EQ(first, kGoldenHash) << "the replay's final pose changed (hash " << first
                                << "): a change that alters "
                                   "this hash must say why in its commit message, and set kGoldenHash to the new value";
}

}  // namespace
}  // namespace bay::test
