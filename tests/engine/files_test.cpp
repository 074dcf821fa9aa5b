// The data folder as the game's caches see it: plain names inside sub-folders, and nothing a
// name can do reaches outside.
#include "engine/files/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// Goes by the string's length, so NUL bytes are carried over too.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Every file and folder under `dir`, as paths relative to it, sorted.
std::vector<std::string> everything(const std::string& dir) {
  std::vector<std::string> all;
  for (auto& e : fs::recursive_directory_iterator(dir)) all.push_back(fs::relative(e.path(), dir).string());
  // Directory iteration has no fixed order, so the paths are sorted before tests compare them with
  // a written list.
  std::sort(all.begin(), all.end());
  return all;
}

class DataFolder : public ::testing::Test {
protected:
  // The members are built before this body runs, so `files` gets the path of a folder that is
  // created just afterwards.
  DataFolder() {
    log.setEchoToStderr(false);
    fs::create_directory(outer.file("data"));
  }
  // The order of these members matters: `files` is built from the other two and must come last.
  TempDir outer;  // the data folder sits inside, so a file that escaped it would show here
  Log log;
  DataFiles files{outer.file("data"), log};
};

TEST_F(DataFolder, FilesAreWrittenReadListedAndDeletedInsideTheirSubFolder) {
  EXPECT_TRUE(files.list("LatestGamesImages").empty());          // a missing folder lists nothing
  EXPECT_FALSE(files.write("LatestGamesImages", "a.png", "x"));  // and takes no file
  EXPECT_TRUE(log.lines().back().text.find("can't write") != std::string::npos);
  ASSERT_TRUE(files.makeFolder("LatestGamesImages"));
  ASSERT_TRUE(files.makeFolder("LatestGamesImages"));  // again: it is there
  ASSERT_TRUE(files.makeFolder("Torvane Games"));
  // The length is given because the bytes hold NULs: without it the string would end after the
  // first 8 bytes, and the test would miss a write or read that stops at a NUL.
  const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  EXPECT_TRUE(files.write("LatestGamesImages", "park-0_menu.png", binary));
  EXPECT_TRUE(files.write("LatestGamesImages", "drift-1_menu.png", "second"));
  // Writing to a name in use replaces the content, and the listing below still shows the file
  // once.
  EXPECT_TRUE(files.write("LatestGamesImages", "drift-1_menu.png", "replaced"));
  EXPECT_TRUE(files.write("Torvane Games", "Bayline Drift.jpg", "jpeg"));
  // Made behind the back of `files`, to show that list() and exists() pass over folders.
  fs::create_directory(outer.file("data/LatestGamesImages/sub"));  // folders are not files

  EXPECT_EQ(files.list("LatestGamesImages"), (std::vector<std::string>{"drift-1_menu.png", "park-0_menu.png"}));
  EXPECT_EQ(files.read("LatestGamesImages", "park-0_menu.png"), bytesOf(binary));
  EXPECT_EQ(files.read("LatestGamesImages", "drift-1_menu.png"), bytesOf("replaced"));
  EXPECT_TRUE(files.exists("Torvane Games", "Bayline Drift.jpg"));
  EXPECT_FALSE(files.exists("Torvane Games", "Other.jpg"));
  EXPECT_FALSE(files.exists("LatestGamesImages", "sub"));
  // A missing file reads as nullopt, which keeps it apart from an empty one.
  EXPECT_EQ(files.read("Torvane Games", "Other.jpg"), std::nullopt);
  EXPECT_EQ(files.folderPath("Torvane Games"), outer.file("data") + "/Torvane Games");

  EXPECT_TRUE(files.remove("LatestGamesImages", "park-0_menu.png"));
  EXPECT_FALSE(files.remove("LatestGamesImages", "park-0_menu.png"));  // already gone
  EXPECT_EQ(files.list("LatestGamesImages"), (std::vector<std::string>{"drift-1_menu.png"}));
  // The whole tree is compared, so a leftover temporary file or anything written beside the data
  // folder would show.
  EXPECT_EQ(everything(outer.path()),
            (std::vector<std::string>{"data", "data/LatestGamesImages", "data/LatestGamesImages/drift-1_menu.png",
                                      "data/LatestGamesImages/sub", "data/Torvane Games",
                                      "data/Torvane Games/Bayline Drift.jpg"}));
}

TEST_F(DataFolder, NamesThatWouldLeaveTheirFolderAreRefusedAndLogged) {
  ASSERT_TRUE(files.makeFolder("cache"));
  // Sits next to the data folder, where "../secret" leads when it is given as the folder name.
  std::ofstream(outer.file("secret")) << "outside";
  // Empty and dot names, separators and drive letters of either platform style, control
  // characters, and the ".writing-" prefix. The NUL case needs its length, or it would shrink to a
  // plain "a".
  const std::string bad[] = {"",
                             ".",
                             "..",
                             "../secret",
                             "a/b",
                             "a\\b",
                             "/etc",
                             "C:",
                             "c:x",
                             "\\\\server",
                             std::string("a\0b", 3),
                             "line\nbreak",
                             "tab\tx",
                             "del\x7f",
                             ".writing-x"};
  for (const std::string& name : bad) {
    // Each name is tried as a file in a good folder and as a folder with a good file name, so the
    // bad name is the one reason for a refusal.
    for (bool asFolder : {false, true}) {
      const std::string folder = asFolder ? name : "cache";
      const std::string file = asFolder ? "x.png" : name;
      // Marks the log's position, so that just the lines of this round are counted below.
      std::size_t before = log.writtenCount();
      EXPECT_FALSE(files.write(folder, file, "evil")) << name;
      EXPECT_EQ(files.read(folder, file), std::nullopt) << name;
      EXPECT_FALSE(files.exists(folder, file)) << name;
      EXPECT_FALSE(files.remove(folder, file)) << name;
      if (asFolder) {
        EXPECT_FALSE(files.makeFolder(folder)) << name;
        EXPECT_TRUE(files.list(folder).empty()) << name;
        EXPECT_EQ(files.folderPath(folder), "") << name;
      }
      auto lines = log.textsSince(before);
      // Four calls take both names and three more take a folder alone, so 4 or 4 + 3 = 7 lines. A
      // silent refusal or a doubled message breaks the count.
      ASSERT_EQ(lines.size(), asFolder ? 7u : 4u) << name;  // one error for each refusal
      for (auto& l : lines) {
        EXPECT_EQ(l.rfind("data folder: refused to ", 0), 0u) << l;
        // The name "line\nbreak" would otherwise split one refusal into two log lines.
        EXPECT_EQ(l.find('\n'), std::string::npos) << "a control character reached the log: " << l;
      }
    }
  }
  // The listing shows that nothing was added or removed; the content of "secret" is read
  // separately, since a listing can't show an overwrite.
  EXPECT_EQ(everything(outer.path()), (std::vector<std::string>{"data", "data/cache", "secret"}));
  std::ifstream in(outer.file("secret"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "outside");
}

TEST_F(DataFolder, NamesThatOnlyLookOddAreFiles) {
  ASSERT_TRUE(files.makeFolder("cache"));
  // Dots are refused as a whole name, not as part of one, and percent codes are not decoded. A
  // colon is fine in "time 12:30", though "c:x" is refused above.
  for (std::string name :
       {"..hidden", "a..b", ".dot", "Torvane Games", "%2F%2E%2E", "\xc3\xa9t\xc3\xa9.png", "time 12:30"})
    EXPECT_TRUE(files.write("cache", name, name)) << name;
  // Seven separate files, those starting with a dot included.
  EXPECT_EQ(files.list("cache").size(), 7u);
}

TEST(DataFolderService, TheWorldServesItsDataFolderTheLinksAndTheWeb) {
  TestWorld world;
  const Services& s = world.scene().services();
  ASSERT_NE(s.files, nullptr);
  ASSERT_NE(s.links, nullptr);
  ASSERT_NE(s.web, nullptr);
  EXPECT_EQ(s.files->dataPath(), world.data.path());
  // The engine and its scene live on here without the subsystems, so the services are asked for
  // again and must have been cleared.
  world.subsystems.reset();
  EXPECT_EQ(world.scene().services().files, nullptr);  // nothing points at what went
  EXPECT_EQ(world.scene().services().web, nullptr);
}

}  // namespace
}  // namespace bay::test
