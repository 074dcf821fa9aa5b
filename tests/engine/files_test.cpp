// The data folder as the game's caches see it: plain names inside sub-folders, and nothing a
// name can do reaches outside.
#include "engine/files/data_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/regular_file.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// Runs DataFiles, which keeps files by folder and name under one data folder, and readRegularFile,
// which reads a single path, against real files in temporary directories. Most tests act through
// the class and then look at the disk with std::filesystem, so that a wrong answer and a wrong
// effect both show. The log is checked as well, because refusals are reported there. The fixture
// places the data folder one level inside its temporary directory, and the full-disk test mounts a
// small disk of its own.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Every file and folder under `dir`, as paths relative to it, sorted.
std::vector<std::string> everything(const std::string& dir) {
  // The iterator does not descend into linked directories by default. The sort is needed because
  // the order of a directory walk is unspecified.
  std::vector<std::string> all;
  for (auto& e : fs::recursive_directory_iterator(dir)) all.push_back(fs::relative(e.path(), dir).string());
  std::sort(all.begin(), all.end());
  return all;
}

// The names in `dir` itself, links included as links, sorted.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DataFolder : public ::testing::Test {
protected:
  // The members are built before this body runs, so `files` is constructed while its folder does
  // not exist yet.
  DataFolder() {
    log.setEchoToStderr(false);
    fs::create_directory(outer.file("data"));
  }
  TempDir outer;  // the data folder sits inside, so a file that escaped it would show here
  // Declared before `files`, which is given it: members are built in this order and destroyed in
  // reverse.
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
  // The length is spelled out because the bytes hold NULs; taken as a C string the text would end
  // after the first 8.
  const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  EXPECT_TRUE(files.write("LatestGamesImages", "park-0_menu.png", binary));
  EXPECT_TRUE(files.write("LatestGamesImages", "drift-1_menu.png", "second"));
  EXPECT_TRUE(files.write("LatestGamesImages", "drift-1_menu.png", "replaced"));
  EXPECT_TRUE(files.write("Torvane Games", "Bayline Drift.jpg", "jpeg"));
  fs::create_directory(outer.file("data/LatestGamesImages/sub"));  // folders are not files

  // "park" was written first, yet "drift" comes first: the list is in name order. The folder "sub"
  // is left out.
  EXPECT_EQ(files.list("LatestGamesImages"), (std::vector<std::string>{"drift-1_menu.png", "park-0_menu.png"}));
  EXPECT_EQ(files.read("LatestGamesImages", "park-0_menu.png"), bytesOf(binary));
  EXPECT_EQ(files.read("LatestGamesImages", "drift-1_menu.png"), bytesOf("replaced"));
  EXPECT_TRUE(files.exists("Torvane Games", "Bayline Drift.jpg"));
  EXPECT_FALSE(files.exists("Torvane Games", "Other.jpg"));
  EXPECT_FALSE(files.exists("LatestGamesImages", "sub"));
  EXPECT_EQ(files.read("Torvane Games", "Other.jpg"), std::nullopt);
  EXPECT_EQ(files.folderPath("Torvane Games"), outer.file("data") + "/Torvane Games");

  EXPECT_TRUE(files.remove("LatestGamesImages", "park-0_menu.png"));
  EXPECT_FALSE(files.remove("LatestGamesImages", "park-0_menu.png"));  // already gone
  EXPECT_EQ(files.list("LatestGamesImages"), (std::vector<std::string>{"drift-1_menu.png"}));
  // The whole tree is compared, so a partial file left by a write, or anything that landed beside
  // "data", would fail here.
  EXPECT_EQ(everything(outer.path()),
            (std::vector<std::string>{"data", "data/LatestGamesImages", "data/LatestGamesImages/drift-1_menu.png",
                                      "data/LatestGamesImages/sub", "data/Torvane Games",
                                      "data/Torvane Games/Bayline Drift.jpg"}));
}

TEST_F(DataFolder, NamesThatWouldLeaveTheirFolderAreRefusedAndLogged) {
  ASSERT_TRUE(files.makeFolder("cache"));
  // Used as a folder name, "../secret" would lead from the data folder to this file.
  std::ofstream(outer.file("secret")) << "outside";
  // Backslashes and drive letters are refused here too, though they are ordinary characters in a
  // POSIX name. The last entry has the prefix that partial files carry while they are written.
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
    // Each name is tried in both places: as a file in a good folder, then as the folder of a good
    // file.
    for (bool asFolder : {false, true}) {
      const std::string folder = asFolder ? name : "cache";
      const std::string file = asFolder ? "x.png" : name;
      // Marks where the log stands, so that the lines read below are those of this round.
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
      // Four calls take a file name: write, read, exists and remove. A folder name also goes
      // through makeFolder, list and folderPath, which makes seven.
      ASSERT_EQ(lines.size(), asFolder ? 7u : 4u) << name;  // one error for each refusal
      for (auto& l : lines) {
        EXPECT_EQ(l.rfind("data folder: refused to ", 0), 0u) << l;
        // The name "line\nbreak" would otherwise split its error in two and could pass for a
        // separate log line.
        EXPECT_EQ(l.find('\n'), std::string::npos) << "a control character reached the log: " << l;
      }
    }
  }
  EXPECT_EQ(everything(outer.path()), (std::vector<std::string>{"data", "data/cache", "secret"}));
  std::ifstream in(outer.file("secret"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "outside");
}

TEST_F(DataFolder, NamesThatOnlyLookOddAreFiles) {
  ASSERT_TRUE(files.makeFolder("cache"));
  // Dots count as a step up only when they are the whole name, and a colon is refused after a
  // single drive letter but not in "12:30". Percent signs are not decoded, so "%2F%2E%2E" is a
  // name like the rest.
  for (std::string name :
       {"..hidden", "a..b", ".dot", "Torvane Games", "%2F%2E%2E", "\xc3\xa9t\xc3\xa9.png", "time 12:30"})
    EXPECT_TRUE(files.write("cache", name, name)) << name;
  EXPECT_EQ(files.list("cache").size(), 7u);
}

std::string contentsOf(const std::string& path) {
  // A path that can't be opened reads as an empty string, so compare with text that is not empty.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool logged(const Log& log, const std::string& part) {
  for (const Log::Line& line : log.lines())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

// A link in the data folder is never followed: not to list, write, read or delete. The folder
// of photos a link points at keeps every photo.
TEST_F(DataFolder, LinksWhereFilesOrFoldersShouldBeAreLeftAlone) {
  TempDir photos;
  for (int i = 0; i < 55; ++i) photos.write("photo" + std::to_string(i) + ".jpg", "photo");
  photos.write("secret", "outside");
  // The names are remembered here and compared at the end; a few contents are checked as well,
  // since an overwritten photo would keep its name.
  const auto before = everything(photos.path());
  const std::string data = outer.file("data");
  fs::create_directory_symlink(photos.path(), data + "/LatestGamesImages");
  fs::create_directory(data + "/cache");
  fs::create_symlink(photos.file("secret"), data + "/cache/pic.png");
  // write() puts its bytes under ".writing-" plus the name before the file takes its real name.
  // This link waits exactly where "new.png" will be prepared, and following it would overwrite
  // photo0.jpg.
  fs::create_symlink(photos.file("photo0.jpg"), data + "/cache/.writing-new.png");

  EXPECT_TRUE(files.list("LatestGamesImages").empty());
  // A real folder that is already there counts as success, but a link to one does not, even though
  // a directory can be reached through it.
  EXPECT_FALSE(files.makeFolder("LatestGamesImages"));
  EXPECT_FALSE(files.exists("LatestGamesImages", "photo1.jpg"));
  EXPECT_EQ(files.read("LatestGamesImages", "photo1.jpg"), std::nullopt);
  EXPECT_FALSE(files.write("LatestGamesImages", "photo1.jpg", "overwritten"));
  EXPECT_FALSE(files.write("LatestGamesImages", "new.png", "new"));
  EXPECT_FALSE(files.remove("LatestGamesImages", "photo2.jpg"));

  // The folder has two entries at this point, and both are links.
  EXPECT_TRUE(files.list("cache").empty());
  EXPECT_FALSE(files.exists("cache", "pic.png"));
  EXPECT_EQ(files.read("cache", "pic.png"), std::nullopt);
  EXPECT_FALSE(files.write("cache", "pic.png", "overwritten"));
  EXPECT_FALSE(files.remove("cache", "pic.png"));
  EXPECT_TRUE(fs::is_symlink(data + "/cache/pic.png"));
  // A link where the partial file goes is replaced, not written through.
  EXPECT_TRUE(files.write("cache", "new.png", "new"));
  // Reading refuses links, so getting the bytes back also shows that "new.png" became a file of
  // its own.
  EXPECT_EQ(files.read("cache", "new.png"), bytesOf("new"));

  EXPECT_EQ(everything(photos.path()), before);
  EXPECT_EQ(contentsOf(photos.file("secret")), "outside");
  EXPECT_EQ(contentsOf(photos.file("photo0.jpg")), "photo");
  EXPECT_EQ(contentsOf(photos.file("photo1.jpg")), "photo");
  EXPECT_TRUE(logged(log, "LatestGamesImages\" is a symbolic link"));
  EXPECT_TRUE(logged(log, "pic.png\" is a symbolic link"));
}

// What can't be read whole is refused at once: it never hangs the game or grows it.
TEST_F(DataFolder, OnlyRegularFilesWithinTheLimitAreRead) {
  const std::string cache = outer.file("data/cache");
  ASSERT_TRUE(files.makeFolder("cache"));
  ASSERT_TRUE(files.write("cache", "hundred", std::string(100, 'x')));
  // Opening a FIFO for reading normally waits until somebody writes to it, so a plain open would
  // hang here; /dev/zero below would deliver bytes without end.
  ASSERT_EQ(::mkfifo((cache + "/fifo").c_str(), 0644), 0);
  fs::create_directory(cache + "/folder");
  fs::create_symlink("/dev/zero", cache + "/zero");
  struct Case {
    const char* name;
    std::size_t limit;
    bool read;
    const char* logged;
  };
  // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99. The link to
  // /dev/zero is reported as a link, before what it points at matters.
  const Case cases[] = {
      {"hundred", 100, true, ""},
      {"hundred", 99, false, "over the limit of 99 bytes"},
      {"fifo", 100, false, "not a regular file"},
      {"folder", 100, false, "not a regular file"},
      {"zero", 100, false, "symbolic link"},
      {"missing", 100, false, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.limit));
    std::size_t before = log.writtenCount();
    auto bytes = files.read("cache", c.name, c.limit);
    EXPECT_EQ(bytes.has_value(), c.read);
    if (!c.read) {
      // One refusal gives one log line, so a failed read is neither silent nor reported twice.
      ASSERT_EQ(log.textsSince(before).size(), 1u);
      EXPECT_NE(log.textsSince(before)[0].find(c.logged), std::string::npos) << log.textsSince(before)[0];
    }
  }
  // A cached file is never larger than the largest download: a 3 GiB one is refused, not read.
  std::ofstream(cache + "/huge.png").close();
  // Resizing sets the length without writing 3 GiB of data. The cast comes before the shift
  // because 3 << 30 is 3221225472, more than a 32-bit int holds.
  fs::resize_file(cache + "/huge.png", std::uintmax_t(3) << 30);
  EXPECT_EQ(files.read("cache", "huge.png"), std::nullopt);
  EXPECT_NE(log.lines().back().text.find("over the limit of " + std::to_string(Files::kCachedFileLimit)),
            std::string::npos);
  // Listing goes by the kind of entry and not by size, so "huge.png" appears although it can't be
  // read; the FIFO, the folder and the link do not.
  EXPECT_EQ(files.list("cache"), (std::vector<std::string>{"huge.png", "hundred"}));
}

// Files the game was pointed at (content, the command line) may be links, but what they lead
// to must be a regular file within the limit.
TEST(RegularFile, ReadsOnlyARegularFileWithinTheLimit) {
  TempDir dir;
  dir.write("text", "twelve bytes");
  fs::create_symlink(dir.file("text"), dir.file("link"));
  fs::create_symlink("/dev/zero", dir.file("zero"));
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  struct Case {
    const char* name;
    std::size_t limit;
    const char* error;  // "" when it reads
    // Rows that leave this out follow links, as content files may; the last three rows name
    // Refuse.
    AtLink links = AtLink::Follow;
  };
  // The same link to /dev/zero fails for two reasons. When followed, its target is not a regular
  // file; when links are refused, the link itself is the error.
  const Case cases[] = {
      {"text", 12, ""},
      {"link", 12, ""},
      {"text", 11, "is 12 bytes, over the limit of 11 bytes"},
      {"zero", 1 << 20, "is not a regular file"},
      {"fifo", 100, "is not a regular file"},
      {".", 100, "is not a regular file"},
      {"missing", 100, "does not exist"},
      {"text", 12, "", AtLink::Refuse},
      {"link", 12, "is a symbolic link", AtLink::Refuse},
      {"zero", 12, "is a symbolic link", AtLink::Refuse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.links == AtLink::Refuse ? ", links refused" : ""));
    FileRead got = readRegularFile(dir.file(c.name), c.limit, c.links);
    EXPECT_EQ(got.error, c.error);
    // Bytes and error exclude each other: a result has one or the other.
    EXPECT_EQ(got.bytes.has_value(), std::string(c.error).empty());
    if (got.bytes) {
      EXPECT_EQ(*got.bytes, "twelve bytes");
    }
  }
  // A file that is not there has a flag of its own, so a caller can tell it from one that exists
  // but can't be read without comparing messages.
  EXPECT_TRUE(readRegularFile(dir.file("missing"), 1).missing);
}

// A full disk leaves the old file whole and no partial file behind, and says so, whatever the
// size: a small write fails only when its buffer is flushed at the close.
TEST(DataFolderOnAFullDisk, AFailedWriteKeepsTheOldFile) {
  // The body reports by number, one for each step that can fail, and 0 when everything held. The
  // result is empty when no disk could be mounted, which skips the test.
  auto code = onSmallDisk(256 * 1024, [](const std::string& disk) {
    Log log;
    log.setEchoToStderr(false);
    DataFiles files(disk, log);
    // The old picture has to be written before the disk is filled, or there would be nothing for
    // the failed writes to preserve.
    if (!files.makeFolder("cache") || !files.write("cache", "a.png", "old picture")) return 1;
    fillDisk(disk);
    // Even the largest size is below the disk's 256 KiB, so it is the filling that makes the
    // writes fail.
    for (std::size_t size : {std::size_t(100), std::size_t(4096), std::size_t(200 * 1024)}) {
      std::size_t before = log.writtenCount();
      if (files.write("cache", "a.png", std::string(size, 'n'))) return 2;
      const auto said = log.textsSince(before);
      if (said.size() != 1 || said[0].find("can't write") == std::string::npos ||
          said[0].find("the old file, if any, is left as it was") == std::string::npos)
        return 3;
      if (contentsOf(disk + "/cache/a.png") != "old picture") return 4;
      // Looks at the directory itself instead of asking list(), so that a leftover partial file
      // would be seen.
      if (namesIn(disk + "/cache") != std::vector<std::string>{"a.png"}) return 5;
    }
    return 0;
  });
  if (!code) GTEST_SKIP() << "can't mount a small disk here";
  EXPECT_EQ(*code, 0);
}

// A run killed while writing leaves its partial files; the next start removes them, and only them.
TEST_F(DataFolder, HalfWrittenFilesOfAKilledRunAreRemovedAtStart) {
  TempDir elsewhere;
  elsewhere.write("victim", "kept");
  const std::string data = outer.file("data");
  ASSERT_TRUE(files.makeFolder("LatestGamesImages"));
  ASSERT_TRUE(files.write("LatestGamesImages", "a.png", "whole"));
  // Of the four files and links with the partial prefix, this is the one that should go: a regular
  // file directly inside a cache folder.
  std::ofstream(data + "/LatestGamesImages/.writing-b.png") << std::string(3000, 'p');
  std::ofstream(data + "/.writing-top") << "not a cache";  // the data folder itself holds no cache files
  fs::create_symlink(elsewhere.file("victim"), data + "/LatestGamesImages/.writing-c.png");
  // Cleaning that walked through this link would delete the partial file in the other directory.
  fs::create_directory_symlink(elsewhere.path(), data + "/linked");
  std::ofstream(elsewhere.file(".writing-d.png")) << "outside";

  // A second object on the same folder plays the next start of the game. The cleaning is a call of
  // its own, made before anything is written.
  DataFiles next(data, log);
  next.removeLeftovers();
  // The link with the partial prefix stays, and so does the finished picture.
  EXPECT_EQ(namesIn(data + "/LatestGamesImages"), (std::vector<std::string>{".writing-c.png", "a.png"}));
  EXPECT_TRUE(fs::exists(data + "/.writing-top"));
  EXPECT_TRUE(fs::exists(elsewhere.file(".writing-d.png")));
  EXPECT_EQ(contentsOf(elsewhere.file("victim")), "kept");
  EXPECT_TRUE(logged(log, ".writing-b.png"));
}

TEST(DataFolderService, TheWorldServesItsDataFolderTheLinksAndTheWeb) {
  TestWorld world;
  const Services& s = world.scene().services();
  ASSERT_NE(s.files, nullptr);
  ASSERT_NE(s.links, nullptr);
  ASSERT_NE(s.web, nullptr);
  EXPECT_EQ(s.files->dataPath(), world.data.path());
  // The scene outlives its subsystems here, so anything that asks it for a service afterwards must
  // get null and not a pointer to a destroyed object.
  world.subsystems.reset();
  EXPECT_EQ(world.scene().services().files, nullptr);  // nothing points at what went
  EXPECT_EQ(world.scene().services().web, nullptr);
}

}  // namespace
}  // namespace bay::test
