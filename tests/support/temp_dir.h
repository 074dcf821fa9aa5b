// A temporary folder, removed with everything in it when the test ends.
#pragma once

#include <string>

namespace bay::test {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes `text` to `name` inside the folder, creating subfolders.
  void write(const std::string& name, const std::string& text) const;

private:
  std::string path_;
};

}  // namespace bay::test
