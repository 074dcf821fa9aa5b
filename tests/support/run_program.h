// Runs programs from tests: the game's binary with arguments, or a shell command.
#pragma once

#include <string>
#include <vector>

namespace bay::test {

struct ProgramRun {
  int code = -1;  // -1: did not exit normally
  std::string out, err;
};

// Runs `args` (args[0] is the program's path) with no input; what it printed is captured.
ProgramRun runProgram(std::vector<std::string> args);
// Runs a shell command; its exit code, with what it printed (both streams) in `output`.
int runShell(const std::string& command, std::string* output = nullptr);

}  // namespace bay::test
