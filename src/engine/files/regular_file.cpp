#include "engine/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files/unique_fd.h"

namespace bay {

namespace {

// Non-blocking, so opening a FIFO returns at once and is refused by its type.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

FileRead refused(std::string why) { return {std::nullopt, std::move(why)}; }

FileRead openFailed(int err) {
  FileRead got = refused(std::string("can't be opened (") + std::strerror(err) + ")");
  if (err == ELOOP) got = {std::nullopt, "is a symbolic link", false, true};
  if (err == ENOENT) got = {std::nullopt, "does not exist", true, false};
  return got;
}

FileRead readOpened(int fd, std::size_t maxBytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refused(std::string("can't be read (") + std::strerror(errno) + ")");
  if (!S_ISREG(info.st_mode)) return refused("is not a regular file");
  const std::string limit = "over the limit of " + std::to_string(maxBytes) + " bytes";
  if (std::uint64_t(info.st_size) > maxBytes) return refused("is " + std::to_string(info.st_size) + " bytes, " + limit);

  std::string bytes;
  bytes.reserve(std::size_t(info.st_size));
  char chunk[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refused(std::string("can't be read (") + std::strerror(errno) + ")");
    if (got == 0) break;
    if (bytes.size() + std::size_t(got) > maxBytes) return refused("grew " + limit + " while it was read");
    bytes.append(chunk, std::size_t(got));
  }
  return {std::move(bytes), {}};
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, AtLink links) {
  UniqueFd fd(::open(path.c_str(), kReadFlags | (links == AtLink::Refuse ? O_NOFOLLOW : 0)));
  if (!fd) return openFailed(errno);
  return readOpened(fd.get(), maxBytes);
}

FileRead readRegularFileAt(int folderFd, const std::string& name, std::size_t maxBytes) {
  UniqueFd fd(::openat(folderFd, name.c_str(), kReadFlags | O_NOFOLLOW));
  if (!fd) return openFailed(errno);
  return readOpened(fd.get(), maxBytes);
}

}  // namespace bay
