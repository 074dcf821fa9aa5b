/*
 * Keeps files in folders directly under one data root. A folder or file name becomes part of a
 * path only after refusal accepts it; a refused name is logged, and the call returns false, an
 * empty result or nullopt. Writing goes to a partial file in the same folder, which is then
 * renamed to its final name. Both refusal and list know the prefix of such files, so callers can
 * neither name nor see them.
 */
#include "engine/files/data_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace bay {

namespace fs = std::filesystem;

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

bool DataFiles::makeFolder(std::string_view folder) {
  if (!allowed(folder, "the folder " + quoted(folder), "make")) return false;
  const std::string path = root_ + "/" + std::string(folder);
  std::error_code ec;
  // Makes one level only, so the root must exist. For a folder that is already there it returns
  // false without an error, which is why the next line tests what is on disk instead.
  fs::create_directory(path, ec);
  if (fs::is_directory(path, ec)) return true;
  log_.error("data folder: can't make the folder " + path + (ec ? ": " + ec.message() : ""));
  return false;
}

std::vector<std::string> DataFiles::list(std::string_view folder) const {
  std::vector<std::string> names;
  if (!allowed(folder, "the folder " + quoted(folder), "list")) return names;
  std::error_code ec;
  // A missing folder sets ec at once, so the loop is skipped and the list comes back empty, with
  // nothing logged.
  for (fs::directory_iterator it(root_ + "/" + std::string(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Has its own error code, so an entry whose type can't be read is left out without ending the
    // loop, which watches ec.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && !name.starts_with(kPartialPrefix)) names.push_back(std::move(name));
  }
  // The directory gives its entries in no set order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool DataFiles::exists(std::string_view folder, std::string_view name) const {
  std::string path = pathOf(folder, name, "look for");
  std::error_code ec;
  // A missing file or a folder of that name gives false without a log line.
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::vector<std::uint8_t>> DataFiles::read(std::string_view folder, std::string_view name) const {
  std::string path = pathOf(folder, name, "read");
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  // Unlike in exists, a missing file is logged as an error here. An empty file is no failure and
  // gives an empty vector.
  if (!in) {
    log_.error("data folder: can't open " + path + " to read it");
    return std::nullopt;
  }
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    log_.error("data folder: can't read " + path);
    return std::nullopt;
  }
  return bytes;
}

bool DataFiles::write(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) {
  std::string path = pathOf(folder, name, "write");
  if (path.empty()) return false;
  // Written aside and renamed over the old file, so a crash never leaves a truncated one.
  const std::string partial = root_ + "/" + std::string(folder) + "/" + std::string(kPartialPrefix) + std::string(name);
  {
    // The stream lives only in this block, so it is flushed and closed before the rename; Windows
    // may refuse to rename a file that is still open.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      log_.error("data folder: can't write " + path);
      std::error_code ec;
      fs::remove(partial, ec);
      return false;
    }
  }
  std::error_code ec;
  // Both names are in the same folder, so the rename stays on one file system and replaces an
  // existing file in one step.
  fs::rename(partial, path, ec);
  if (ec) {
    log_.error("data folder: can't write " + path + ": " + ec.message());
    fs::remove(partial, ec);
    return false;
  }
  return true;
}

bool DataFiles::remove(std::string_view folder, std::string_view name) {
  std::string path = pathOf(folder, name, "delete");
  if (path.empty()) return false;
  std::error_code ec;
  // Needed because fs::remove would also delete an empty folder. A file that isn't there gives
  // false without a log line.
  if (!fs::is_regular_file(path, ec)) return false;
  if (fs::remove(path, ec)) return true;
  log_.error("data folder: can't delete " + path + (ec ? ": " + ec.message() : ""));
  return false;
}

}  // namespace bay
