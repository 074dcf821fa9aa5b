// The scenarios beside this file, each played by the real program on the game's own content with
// a fresh data folder, as a tester would run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

fs::path scenarioFolder() { return sourceRoot() / "tests" / "scenarios"; }

std::vector<std::string> scenarioFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scenarioFolder()))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The lines that say what went wrong, without the run's ordinary chatter.
std::string problems(const std::string& err) {
  std::istringstream in(err);
  std::string line, out;
  while (std::getline(in, line))
    if (line.find("error") != std::string::npos || line.find(".txt:") != std::string::npos) out += line + "\n";
  return out.empty() ? err : out;
}

// The language a scenario's first line names, "# locale: TAG" ("" for a system with none):
// passed on as --locale. Without one the run is headless English.
std::optional<std::string> localeOf(const std::string& script) {
  std::ifstream in(script);
  std::string first;
  std::getline(in, first);
  const std::string mark = "# locale:";
  if (first.rfind(mark, 0) != 0) return std::nullopt;
  std::string tag = first.substr(mark.size());
  tag.erase(0, tag.find_first_not_of(' '));
  tag.erase(tag.find_last_not_of(" \r") + 1);
  if (tag == "\"\"") tag.clear();
  return tag;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, PlaysThroughOnTheShippedContent) {
  TempDir data;
  const std::string script = (scenarioFolder() / GetParam()).string();
  std::vector<std::string> args = {BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path(),
                                   "--script", script};
  if (auto locale = localeOf(script)) args.insert(args.end(), {"--locale", *locale});
  ProgramRun o = runProgram(args);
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
