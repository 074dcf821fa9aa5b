// The font is looked for among files the player or the system may have put anywhere: only a
// regular file is taken, so a FIFO or a folder in its place can't hang the start.
#include "engine/render/text/font_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/texture/texture_store.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

TEST(FontLibrary, OnlyARegularFileIsTakenAsTheFont) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo.ttc").c_str(), 0644), 0);
  std::filesystem::create_directories(dir.file("content/fonts/wqy-microhei.ttc"));
  Log log;
  log.setEchoToStderr(false);
  TextureStore textures;
  const char* before = std::getenv("BAYLINE_FONT");
  const std::string kept = before ? before : "";
  ::setenv("BAYLINE_FONT", dir.file("fifo.ttc").c_str(), 1);
  {
    FontLibrary fonts(textures, &log, dir.file("content"));
    EXPECT_NE(fonts.fontPath(), dir.file("fifo.ttc"));
    EXPECT_NE(fonts.fontPath(), dir.file("content/fonts/wqy-microhei.ttc"));
  }
  if (before)
    ::setenv("BAYLINE_FONT", kept.c_str(), 1);
  else
    ::unsetenv("BAYLINE_FONT");
}

}  // namespace
}  // namespace bay::test
