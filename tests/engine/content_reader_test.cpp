// The content reader: what the game reads its scenes, templates and font through, on SDL's file
// streams (the same code reads the APK's assets on Android). A folder or a missing file is no
// content, and the error names the path; the font is the content's own, never a system file.
#include "engine/files/content_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "engine/render/text/font_library.h"
#include "platform/log.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

TEST(ContentReader, ReadsFilesAndRefusesWhatIsNoFile) {
  TempDir dir;
  const std::string bytes("{\"objects\": []}\n\0tail\xff", 22);
  dir.write("scenes/a.json", bytes);
  dir.write("scenes/empty.json", "");
  std::filesystem::create_directories(dir.file("scenes/folder.json"));
  const ContentReader content(dir.path());
  struct Case {
    const char* name;
    bool exists;
    const char* text;  // null: can't be read
  };
  const Case cases[] = {{"scenes/a.json", true, nullptr},  // checked against `bytes` below
                        {"scenes/empty.json", true, ""},
                        {"scenes/folder.json", false, nullptr},
                        {"scenes/none.json", false, nullptr},
                        {"scenes", false, nullptr}};
  for (const Case& c : cases) {
    const std::string path = content.pathOf(c.name);
    EXPECT_EQ(path, dir.path() + "/" + c.name);
    EXPECT_EQ(content.exists(path), c.exists) << c.name;
    std::string error;
    std::optional<std::string> text = content.read(path, error);
    if (!c.exists) {
      EXPECT_FALSE(text) << c.name;
      EXPECT_EQ(error, "can't read " + path) << c.name;
      EXPECT_EQ(content.open(path), nullptr) << c.name;
      continue;
    }
    ASSERT_TRUE(text) << c.name << ": " << error;
    EXPECT_EQ(*text, c.text ? std::string(c.text) : bytes) << c.name << ": every byte, as it is";
    SDL_RWops* rw = content.open(path);
    ASSERT_NE(rw, nullptr) << c.name;
    EXPECT_EQ(SDL_RWsize(rw), Sint64(text->size())) << c.name;
    SDL_RWclose(rw);
  }
}

TEST(ContentReader, TheFontIsTheShippedContentsOwn) {
  ASSERT_EQ(std::getenv("BAYLINE_FONT"), nullptr) << "the test looks for the font where the game does";
  TextureStore textures;
  Log log;
  log.setEchoToStderr(false);
  const std::string shipped = shippedContent().string();
  FontLibrary fonts(textures, &log, shipped);
  EXPECT_TRUE(fonts.available()) << "configuring the build copies the font into content/fonts";
  EXPECT_EQ(fonts.fontPath(), shipped + "/fonts/wqy-microhei.ttc");

  // Content without the font draws no text, even on a system that has the font installed.
  TempDir bare;
  FontLibrary none(textures, &log, bare.path());
  EXPECT_FALSE(none.available());
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().text.find(bare.path() + "/fonts/wqy-microhei.ttc is missing"), std::string::npos)
      << log.lines().back().text;
}

}  // namespace
}  // namespace bay::test
