#include "engine/files/whole_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files/unique_fd.h"

namespace bay {

namespace {

std::string failed(const char* step, int err) { return std::string(step) + " failed (" + std::strerror(err) + ")"; }

std::string writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return failed("writing", errno);
    if (put == 0) return failed("writing", ENOSPC);
    done += std::size_t(put);
  }
  return {};
}

std::string writePartial(int folderFd, const std::string& partialName, std::span<const std::uint8_t> bytes) {
  // A partial file left by a killed run goes first; unlinking a link removes the link only.
  if (::unlinkat(folderFd, partialName.c_str(), 0) != 0 && errno != ENOENT)
    return failed("clearing the old partial file", errno);
  UniqueFd fd(::openat(folderFd, partialName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd) return failed("creating the partial file", errno);
  if (std::string why = writeAll(fd.get(), bytes); !why.empty()) return why;
  if (::fsync(fd.get()) != 0) return failed("syncing", errno);
  if (!fd.close()) return failed("closing", errno);
  return {};
}

}  // namespace

std::string writeWholeFileAt(int folderFd, const std::string& name, const std::string& partialName,
                             std::span<const std::uint8_t> bytes) {
  struct stat info {};
  if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link, left as it is";
    if (!S_ISREG(info.st_mode)) return "something that is not a file has that name, left as it is";
  }
  std::string why = writePartial(folderFd, partialName, bytes);
  if (why.empty() && ::renameat(folderFd, partialName.c_str(), folderFd, name.c_str()) != 0)
    why = failed("renaming the partial file", errno);
  if (!why.empty()) {
    ::unlinkat(folderFd, partialName.c_str(), 0);
    return why + "; the old file, if any, is left as it was";
  }
  if (std::string sync = syncFolder(folderFd); !sync.empty()) return "the new file is in place, but " + sync;
  return {};
}

std::string syncFolder(int folderFd) {
  if (::fsync(folderFd) != 0 && errno != EINVAL) return failed("syncing the folder", errno);
  return {};
}

std::string syncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return failed("opening the folder to sync it", errno);
  return syncFolder(fd.get());
}

}  // namespace bay
