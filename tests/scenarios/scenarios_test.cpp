// The scenarios beside this file, each played by the real program on the game's own content with
// a fresh data folder, as a tester would run them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// The tests' data folder sits in tests/ beside the game's content/.
fs::path sourceRoot() { return fs::path(BAYLINE_TEST_DATA).parent_path().parent_path(); }
fs::path scenarioFolder() { return sourceRoot() / "tests" / "scenarios"; }

std::vector<std::string> scenarioFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scenarioFolder()))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Outcome {
  int code = -1;  // -1: did not exit normally
  std::string err;
};

Outcome runProgram(std::vector<std::string> args, const std::string& errPath) {
  args.insert(args.begin(), BAYLINE_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    int out = open("/dev/null", O_WRONLY);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Outcome o;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) o.code = WEXITSTATUS(status);
  std::ifstream in(errPath);
  o.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return o;
}

// The lines that say what went wrong, without the run's ordinary chatter.
std::string problems(const std::string& err) {
  std::istringstream in(err);
  std::string line, out;
  while (std::getline(in, line))
    if (line.find("error") != std::string::npos || line.find(".txt:") != std::string::npos) out += line + "\n";
  return out.empty() ? err : out;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, PlaysThroughOnTheShippedContent) {
  TempDir data, scratch;
  const std::string script = (scenarioFolder() / GetParam()).string();
  Outcome o = runProgram({"--content", (sourceRoot() / "content").string(), "--data-dir", data.path(), "--script", script},
                         scratch.file("stderr"));
  EXPECT_EQ(o.code, 0) << problems(o.err);
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Game, Scenario, ::testing::ValuesIn(scenarioFiles()), testName);

}  // namespace
}  // namespace bay::test
