/*
 * Gives a test body a disk of limited size by running it in a forked child that mounts a tmpfs
 * over a temporary folder. The child detaches its mounts first, then mounts, runs the body and
 * hands its result back as an exit code. The parent waits, removes the folder and turns the code
 * into the answer.
 */
#include "support/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace bay::test {

namespace {

// Reserved as the child's sign that mounting failed: a body that returns 77 is taken for a machine
// that can't mount.
constexpr int kCantMount = 77;

bool writeText(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // One write for the whole text, as the kernel wants for id maps; a short write counts as
  // failure.
  bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  return ::close(fd) == 0 && ok;
}

// A private mount namespace: directly when we may, else inside a user namespace of our own.
bool ownMounts() {
  if (::unshare(CLONE_NEWNS) == 0) return true;
  // Read before unshare: inside a new user namespace with no map yet, both would come back as the
  // overflow id.
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // Without privileges, the kernel refuses a gid_map until setgroups is denied. For uid 1000 the
  // map below reads "0 1000 1": root inside is that user outside.
  writeText("/proc/self/setgroups", "deny");
  return writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

}  // namespace

std::optional<int> onSmallDisk(std::size_t bytes, const std::function<int(const std::string& folder)>& body) {
  std::string folder = (std::filesystem::temp_directory_path() / "bayline-disk-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return std::nullopt;
  // Empties the stdio buffers so the child doesn't inherit pending text and print it a second
  // time.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Mounts are made private first, or the tmpfs could spread to the parent's namespace where
    // mounts are shared.
    if (!ownMounts() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) != 0)
      ::_exit(kCantMount);
    ::_exit(body(folder));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The tmpfs was mounted only in the child's namespace, so here the folder is just the bare mount
  // point.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kCantMount) return std::nullopt;
  return code;
}

void fillDisk(const std::string& folder) {
  int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  static const char block[4096] = {};
  while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {}
  // The last partial page too, byte by byte.
  while (fd >= 0 && ::write(fd, block, 1) > 0) {}
  if (fd >= 0) ::close(fd);
}

}  // namespace bay::test
