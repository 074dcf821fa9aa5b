/*
 * Runs other programs and collects what they print by sending their output to files in a scratch
 * folder, which are read back once the program has ended. Going through files rather than pipes
 * means a program with a lot to say can't stall on a full pipe.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace bay::test {

namespace {
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

ProgramRun runProgram(std::vector<std::string> args) {
  TempDir scratch;
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must stay unchanged until execv has used
  // them.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = scratch.file("stdout"), errPath = scratch.file("stderr");
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child leaves by _exit so that it doesn't flush output buffers copied from the test
    // process; 126 means the redirection failed, 127 that the program couldn't be started.
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  // A failed fork or a death by signal leaves the code at -1.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.code = WEXITSTATUS(status);
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

int runShell(const std::string& command, std::string* output) {
  TempDir scratch;
  const std::string log = scratch.file("out");
  int status = std::system((command + " >" + log + " 2>&1").c_str());
  if (output) *output = readFile(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bay::test
