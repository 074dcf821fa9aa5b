#include "engine/files/data_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/files/regular_file.h"
#include "engine/files/whole_file_write.h"

namespace bay {

namespace {

// The name in quotes, with control characters written as \xNN so a log line stays one line.
std::string quoted(std::string_view name) {
  std::string s = "\"";
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this cast.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      s += buf;
    } else {
      s += c;
    }
  }
  return s + "\"";
}

// Half-written files carry this name until they are complete, and are not listed.
constexpr std::string_view kPartialPrefix = ".writing-";

// A sub-folder is opened as a folder and never through a link.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The data folder itself may be a link: the player or the system chose where it lies.
UniqueFd openRoot(const std::string& root) {
  return UniqueFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Calls `visit(name, info)` for each entry of the open folder but "." and "..", with what the
// entry itself is (a link is seen as a link).
template <typename Visit>
void forEachEntry(int folderFd, Visit visit) {
  UniqueFd copy(::dup(folderFd));  // the stream takes its own descriptor
  DIR* dir = copy ? ::fdopendir(copy.get()) : nullptr;
  if (!dir) return;
  copy.release();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    struct stat info {};
    if (name == "." || name == ".." || ::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    visit(std::string(name), info);
  }
  ::closedir(dir);
}

}  // namespace

std::string DataFiles::refusal(std::string_view name) {
  if (name.empty()) return "an empty name";
  // Only these two exact names are refused here; "..a" is an ordinary name, as separators are
  // refused below.
  if (name == "." || name == "..") return "the name " + quoted(name) + " leaves its folder";
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return quoted(name) + " holds a path separator";
    if (u < 0x20 || u == 0x7f) return quoted(name) + " holds a control character";
  }
  if (name.starts_with(kPartialPrefix)) return quoted(name) + " is kept for files being written";
  // "c:save" is refused, while "ab:c" passes. Windows would read the first as a path on drive C,
  // outside the root.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
    return quoted(name) + " starts with a drive prefix";
  // An empty string means accepted; allowed relies on this.
  return {};
}

// The last two parameters only word the log line, as in: refused to read the file "saves" / "..":
// the name ".." leaves its folder.
bool DataFiles::allowed(std::string_view name, std::string_view what, const char* action) const {
  std::string why = refusal(name);
  if (why.empty()) return true;
  log_.error(std::string("data folder: refused to ") + action + " " + std::string(what) + ": " + why);
  return false;
}

std::string DataFiles::pathOf(std::string_view folder, std::string_view name, const char* action) const {
  std::string what = quoted(folder) + " / " + quoted(name);
  // The folder is checked first and ends the test when refused, so one call logs at most one
  // refusal.
  if (!allowed(folder, "the folder of " + what, action) || !allowed(name, "the file " + what, action)) return {};
  return root_ + "/" + std::string(folder) + "/" + std::string(name);
}

std::string DataFiles::folderPath(std::string_view folder) const {
  if (!allowed(folder, "the folder " + quoted(folder), "name")) return {};
  return root_ + "/" + std::string(folder);
}

void DataFiles::logLink(const std::string& path, const char* action) const {
  log_.warn("data folder: " + quoted(path) + " is a symbolic link; refused to " + action +
            " through it (it is treated as absent and left as it is)");
}

UniqueFd DataFiles::openFolder(std::string_view folder, const char* action, bool missingIsError) const {
  const std::string path = root_ + "/" + std::string(folder);
  UniqueFd rootFd = openRoot(root_);
  UniqueFd fd;
  if (rootFd) fd = UniqueFd(::openat(rootFd.get(), std::string(folder).c_str(), kFolderFlags));
  if (fd) return fd;
  const int err = errno;
  struct stat info {};
  if (rootFd && ::fstatat(rootFd.get(), std::string(folder).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(info.st_mode)) {
    logLink(path, action);
  } else if (err != ENOENT || missingIsError) {
    log_.error(std::string("data folder: can't ") + action + " in " + path + ": " + std::strerror(err));
  }
  return {};
}

bool DataFiles::makeFolder(std::string_view folder) {
  if (!allowed(folder, "the folder " + quoted(folder), "make")) return false;
  const std::string path = root_ + "/" + std::string(folder);
  UniqueFd rootFd = openRoot(root_);
  const std::string name(folder);
  int err = 0;
  if (!rootFd) {
    err = errno;
  } else if (::mkdirat(rootFd.get(), name.c_str(), 0755) != 0 && errno != EEXIST) {
    err = errno;
  } else {
    struct stat info {};
    if (::fstatat(rootFd.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      err = errno;
    } else if (S_ISLNK(info.st_mode)) {
      logLink(path, "make a folder");
      return false;
    } else if (S_ISDIR(info.st_mode)) {
      return true;
    } else {
      err = ENOTDIR;
    }
  }
  log_.error("data folder: can't make the folder " + path + ": " + std::strerror(err));
  return false;
}

std::vector<std::string> DataFiles::list(std::string_view folder) const {
  std::vector<std::string> names;
  if (!allowed(folder, "the folder " + quoted(folder), "list")) return names;
  UniqueFd fd = openFolder(folder, "list", false);
  if (!fd) return names;
  forEachEntry(fd.get(), [&](std::string name, const struct stat& info) {
    if (S_ISREG(info.st_mode) && !name.starts_with(kPartialPrefix)) names.push_back(std::move(name));
  });
  std::sort(names.begin(), names.end());
  return names;
}

bool DataFiles::exists(std::string_view folder, std::string_view name) const {
  std::string path = pathOf(folder, name, "look for");
  if (path.empty()) return false;
  UniqueFd fd = openFolder(folder, "look for a file", false);
  struct stat info {};
  return fd && ::fstatat(fd.get(), std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> DataFiles::read(std::string_view folder, std::string_view name,
                                                         std::size_t maxBytes) const {
  std::string path = pathOf(folder, name, "read");
  if (path.empty()) return std::nullopt;
  UniqueFd fd = openFolder(folder, "read", true);
  if (!fd) return std::nullopt;
  FileRead got = readRegularFileAt(fd.get(), std::string(name), maxBytes);
  if (!got.bytes) {
    if (got.link)
      logLink(path, "read");
    else
      log_.error("data folder: can't read " + path + ": it " + got.error);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(got.bytes->begin(), got.bytes->end());
}

bool DataFiles::write(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) {
  std::string path = pathOf(folder, name, "write");
  if (path.empty()) return false;
  UniqueFd fd = openFolder(folder, "write", true);
  if (!fd) return false;
  const std::string why =
      writeWholeFileAt(fd.get(), std::string(name), std::string(kPartialPrefix) + std::string(name), bytes);
  if (why.empty()) return true;
  log_.error("data folder: can't write " + path + ": " + why);
  return false;
}

bool DataFiles::remove(std::string_view folder, std::string_view name) {
  std::string path = pathOf(folder, name, "delete");
  if (path.empty()) return false;
  UniqueFd fd = openFolder(folder, "delete", false);
  if (!fd) return false;
  const std::string file(name);
  struct stat info {};
  if (::fstatat(fd.get(), file.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (S_ISLNK(info.st_mode)) {
    logLink(path, "delete");
    return false;
  }
  if (!S_ISREG(info.st_mode)) return false;
  if (::unlinkat(fd.get(), file.c_str(), 0) == 0) return true;
  log_.error("data folder: can't delete " + path + ": " + std::strerror(errno));
  return false;
}

void DataFiles::removeLeftovers() {
  UniqueFd rootFd = openRoot(root_);
  if (!rootFd) return;
  forEachEntry(rootFd.get(), [&](const std::string& folder, const struct stat& folderInfo) {
    if (!S_ISDIR(folderInfo.st_mode)) return;  // files and links are no cache folders
    UniqueFd fd(::openat(rootFd.get(), folder.c_str(), kFolderFlags));
    if (!fd) return;
    forEachEntry(fd.get(), [&](const std::string& name, const struct stat& info) {
      if (!name.starts_with(kPartialPrefix) || !S_ISREG(info.st_mode)) return;
      const std::string path = root_ + "/" + folder + "/" + name;
      if (::unlinkat(fd.get(), name.c_str(), 0) == 0)
        log_.info("data folder: removed " + quoted(path) + ", a file an interrupted run was writing");
      else
        log_.error("data folder: can't remove the half-written " + quoted(path) + ": " + std::strerror(errno));
    });
  });
}

}  // namespace bay
