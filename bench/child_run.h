// Runs this benchmark program again as a child process, for a measurement in a fresh process
// (its own GL context, its own peak memory, its own cores), and reads what it prints.
#pragma once

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bay {

struct ChildRun {
  std::string out;    // what the child wrote to its standard output
  int exitCode = -1;  // -1 when it did not exit normally
};

inline const std::string& selfPath() {
  static const std::string path = std::filesystem::canonical("/proc/self/exe").string();
  return path;
}

// The child runs this program with `args`, on the given cores only when `cpus` names any.
// Nullopt when no child could be started.
inline std::optional<ChildRun> runSelf(const std::vector<std::string>& args, const std::vector<int>& cpus = {}) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeFd[0]);
    close(pipeFd[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    if (!cpus.empty()) {
      cpu_set_t set;
      CPU_ZERO(&set);
      for (int c : cpus) CPU_SET(c, &set);
      sched_setaffinity(0, sizeof set, &set);
    }
    dup2(pipeFd[1], 1);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::vector<char*> argv{const_cast<char*>(selfPath().c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(selfPath().c_str(), argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  ChildRun run;
  char buf[4096];
  for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) run.out.append(buf, std::size_t(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace bay
