// The golden replay: the autopilot drives Park level 1 with the controls' statics, written before
// every frame, and reports the car's final pose (position and rotation, as floats) with a hash of
// it. The physics, the car's tuning, the level and the autopilot all feed that hash, so any change
// to how the car drives shows here. Being written before every frame, the inputs reach the
// physics whatever the control panel's components do with the statics after it. Where two
// builds end apart, --trace-poses shows the first frame in which their drives differ.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

constexpr const char* kGoldenHash = "b443609e64049e0c";

// The hash of the final pose in one run of the replay, with a fresh data folder. With `traced`,
// the run also prints its pose after every frame (--trace-poses): the trace must count its
// frames from 0 and end in the final pose.
std::string replayHash(bool traced) {
  TempDir data;
  std::vector<std::string> args{
      BAYLINE_BINARY, "--headless", "--autoplay", "park", "1", "--content", shippedContent().string(),
      "--data-dir",   data.path()};
  if (traced) args.push_back("--trace-poses");
  ProgramRun o = runProgram(args);
  EXPECT_EQ(o.code, 0) << o.out << o.err;
  std::ifstream in(data.file("bayline.log"), std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch m;
  if (!std::regex_search(log, m, std::regex("autoplay: Car_0 at .* rotation .* hash ([0-9a-f]{16})\n"))) {
    ADD_FAILURE() << "no final pose in the log:\n" << log;
    return "";
  }
  std::cout << m[0].str();
  const std::string hash = m[1].str();
  if (traced) {
    std::istringstream lines(o.out);
    std::string line, last;
    long frames = 0;
    while (std::getline(lines, line) && line.rfind("frame ", 0) == 0) {
      EXPECT_EQ(line.substr(0, line.find(" hash ")), "frame " + std::to_string(frames)) << line;
      last = line.substr(line.find(" hash ") + 6);
      ++frames;
    }
    EXPECT_GT(frames, 60) << o.out;
    EXPECT_EQ(last, hash) << "the trace's last frame is not the final pose";
    EXPECT_EQ(line.rfind("park 1: won", 0), 0u) << "the result follows the trace: " << line;
  } else {
    EXPECT_EQ(o.out.find("frame "), std::string::npos) << "a pose trace without --trace-poses";
  }
  return hash;
}

TEST(ParkReplay, EndsInTheGoldenPoseOnEveryRun) {
  const std::string first = replayHash(false);
  const std::string second = replayHash(true);
  EXPECT_EQ(first, second) << "the same drive ended in two poses (the second traced): the game is not deterministic";
  EXPECT_EQ(first, kGoldenHash) << "the replay's final pose changed (hash " << first
                                << "): a change that alters "
                                   "this hash must say why in its commit message, and set kGoldenHash to the new value";
}

}  // namespace
}  // namespace bay::test
