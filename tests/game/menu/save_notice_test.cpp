// The "can't save" notice on the shipped menu: shown once per run, in the display language, for
// every way the settings store can end up in memory, and never when the settings are saved.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/store/sqlite_store.h"
#include "language/language_manager.h"
#include "menu/save_notice.h"
#include "platform/ui.h"
#include "support/immutable_file.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace bay::test {
namespace {

// Each GameRun starts the shipped game over a settings file prepared in a state of the test's
// choosing, then loads the menu and looks for the notice's banner. Whether it appears follows from
// store->persistent(), which is fixed when the world is built, so the file has to be ready by
// then. SaveNotice::shownThisRun is static and stands for one run of the program: the constructor
// clears it, and later loads within the same GameRun find it set.
constexpr const char* kEnglish = "Progress can't be saved this run";
constexpr const char* kChinese = "本次运行无法保存进度";

// sqlite3_exec runs all the statements in the string, so one call can both create a table and set
// the version.
void rawExec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The shipped game over a settings file that `prepare` sets up in a fresh data folder.
class GameRun {
public:
  using Prepare = std::function<std::string(const TempDir& data, GameRun& run)>;  // returns the settings path
  explicit GameRun(const Prepare& prepare)
      : world({.settingsFile = [&](const TempDir& data) { return settingsPath = prepare(data, *this); }}) {
    // Makes this object count as a new run. Without it, the banner shown in one test would keep it
    // hidden in the next.
    SaveNotice::shownThisRun = false;
  }
  ~GameRun() {
    LanguageManager::mLanguage = 0;
    lock.reset();  // released before the data folder is removed
  }
  void frames(int n) { world.frames(n); }
  Object* banner() { return world.scene().findPath("Canvas/SaveNotice/Banner"); }
  // A missing banner counts as not shown. The whole chain of parents is checked, since an inactive
  // parent hides the banner too.
  bool bannerShown() {
    Object* b = banner();
    return b && b->activeInHierarchy();
  }
  // Joins the error lines of the log, so a failed scene load says why in the test's output.
  std::string errors() const {
    std::string out;
    for (const auto& l : world.log.lines())
      if (l.level == Log::Level::Error) out += l.text + "\n";
    return out;
  }
  std::string bannerText() { return banner()->child("Label")->getComponent<Text>()->text; }

  // lock and settingsPath must stay declared before world. Members are built in this order, and
  // prepare, which fills both of them, runs while world is being built.
  std::unique_ptr<ImmutableFile> lock;
  std::string settingsPath;
  GameWorld world;
};

struct Fallback {
  const char* what;
  GameRun::Prepare prepare;
};

const Fallback kFallbacks[] = {
    {"a data folder that is a file",
     [](const TempDir& d, GameRun&) {
       // The settings path then leads through an ordinary file, so no folder can be made or opened
       // there.
       d.write("not-a-folder", "x");
       return d.file("not-a-folder/settings.db");
     }},
    {"a settings file from a newer version",
     [](const TempDir& d, GameRun&) {
       // The table is well formed. The version number alone makes this a file the store won't use.
       rawExec(d.file("settings.db"),
               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)"
               " WITHOUT ROWID; PRAGMA user_version = 2;");
       return d.file("settings.db");
     }},
    {"a settings file that is a link to another file",
     [](const TempDir& d, GameRun&) {
       d.write("photo.jpg", "not the game's");
       // The link's target exists and holds foreign data, so this case differs from a settings
       // file that is simply absent.
       fs::create_symlink(d.file("photo.jpg"), d.file("settings.db"));
       return d.file("settings.db");
     }},
};

TEST(SaveNotice, EveryInMemoryFallbackShowsTheBannerOnceInTheDisplayLanguage) {
  for (const Fallback& f : kFallbacks) {
    SCOPED_TRACE(f.what);
    GameRun run(f.prepare);
    // Checks the setup first: if the store could save after all, a missing banner would be
    // correct.
    ASSERT_FALSE(run.world.store->persistent());
    ASSERT_TRUE(run.world.engine->loadScene("menu")) << run.errors();
    run.frames(2);
    ASSERT_TRUE(run.bannerShown());
    EXPECT_EQ(run.bannerText(), kEnglish);
    // Switches the loaded scene directly, without going through the system's locales, and is then
    // set back to English.
    LanguageManager::applyTo(run.world.engine->scene(), Language::Chinese);
    EXPECT_EQ(run.bannerText(), kChinese);
    LanguageManager::applyTo(run.world.engine->scene(), Language::English);

    // With the two frames above, the banner is still up at frame 182 and gone by frame 302, so its
    // time ends between about three and five seconds.
    run.frames(60 * 3);
    EXPECT_TRUE(run.bannerShown()) << "up for a few seconds";
    run.frames(60 * 2);
    EXPECT_FALSE(run.bannerShown()) << "it goes away by itself";

    // Back to the menu later in the same run: the player was told already.
    ASSERT_TRUE(run.world.engine->loadScene("menu")) << run.errors();
    run.frames(2);
    EXPECT_FALSE(run.bannerShown());
  }
}

TEST(SaveNotice, SavedSettingsShowNoBanner) {
  GameRun run([](const TempDir& data, GameRun&) { return data.file("settings.db"); });
  ASSERT_TRUE(run.world.store->persistent());
  ASSERT_TRUE(run.world.engine->loadScene("menu")) << run.errors();
  // Looks four times over two seconds, so a banner that comes up late is caught as well.
  for (int i = 0; i < 4; ++i) {
    run.frames(30);
    // bannerShown() is also false when there is no banner at all, so its presence is checked
    // separately.
    ASSERT_NE(run.banner(), nullptr) << "the menu carries the notice";
    EXPECT_FALSE(run.bannerShown());
  }
}

// The file the store can't write, read for the player's progress: the same notice.
TEST(SaveNotice, AReadOnlySettingsFileShowsTheBanner) {
  GameRun run([](const TempDir& data, GameRun& r) {
    const std::string path = data.file("settings.db");
    Log quiet;
    quiet.setEchoToStderr(false);
    // The store is a temporary and closes at the end of this statement, so the coins are in the
    // file before it is made read-only.
    SqliteStore::open(path, quiet)->setInt("coins", 12);
    // SQLite may keep recent changes and shared state in these companion files. Removing them
    // leaves the settings file on its own.
    for (const char* companion : {"-wal", "-shm"}) fs::remove(path + companion);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Permission bits don't stop a privileged user from writing, so the file is locked as well.
    // The lock is kept in the run, because it must last as long as the game does.
    r.lock = std::make_unique<ImmutableFile>(path);
    return path;
  });
  // If the file can still be written and the lock was not obtained, the case can't be set up on
  // this machine, so the test is skipped.
  if (access(run.settingsPath.c_str(), W_OK) == 0 && !run.lock->held())
    GTEST_SKIP() << "can't make a file read-only here";
  ASSERT_FALSE(run.world.store->persistent());
  // The earlier progress is still read from the file, even though nothing new can be saved to it.
  EXPECT_EQ(run.world.store->getInt("coins"), 12);
  ASSERT_TRUE(run.world.engine->loadScene("menu")) << run.errors();
  run.frames(2);
  EXPECT_TRUE(run.bannerShown());
  EXPECT_EQ(run.bannerText(), kEnglish);
}

}  // namespace
}  // namespace bay::test
