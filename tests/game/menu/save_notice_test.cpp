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

#include "support/immutable_file.h"
#include "app/subsystems.h"
#include "art/game_art.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/store/sqlite_store.h"
#include "game_registry.h"
#include "menu/main_menu.h"
#include "menu/save_notice.h"
#include "platform/ui.h"
#include "publisher/ad_show.h"
#include "language/language_manager.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace bay::test {
namespace {

constexpr const char* kEnglish = "Progress can't be saved this run";
constexpr const char* kChinese = "本次运行无法保存进度";

void rawExec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The shipped game over a settings file that `prepare` sets up in a fresh data folder.
class GameRun {
public:
  explicit GameRun(const std::function<std::string(GameRun&)>& prepare) {
    log.setEchoToStderr(false);
    fs::copy(shippedContent(), content.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    settingsPath = prepare(*this);
    registerEngineTypes(registry);
    registerGame(registry);
    store = SqliteStore::open(settingsPath, log);
    Engine::Options options;
    options.contentDir = content.path();
    engine = std::make_unique<Engine>(options, registry, log, store.get());
    Subsystems::Options parts;
    parts.physics = &physics;
    parts.dataDir = data.path();
    subsystems = std::make_unique<Subsystems>(*engine, parts);
    registerGameArt(engine->audio());
    startGame(engine->publisher());
    SaveNotice::shownThisRun = false;
  }
  ~GameRun() {
    AdShow::bind(nullptr);
    MainMenu::clearModeFlags();
    LanguageManager::mLanguage = 0;
    subsystems.reset();
    engine.reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }
  Object* banner() { return engine->scene().findPath("Canvas/SaveNotice/Banner"); }
  bool bannerShown() {
    Object* b = banner();
    return b && b->activeInHierarchy();
  }
  std::string errors() const {
    std::string out;
    for (const auto& l : log.lines())
      if (l.level == Log::Level::Error) out += l.text + "\n";
    return out;
  }
  std::string bannerText() { return banner()->child("Label")->getComponent<Text>()->text; }

  TempDir content, data;
  std::unique_ptr<ImmutableFile> lock;  // released before the data folder is removed
  Log log;
  Registry registry;
  std::string settingsPath;
  std::unique_ptr<SqliteStore> store;
  PhysicsWorld physics;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> subsystems;
};

struct Fallback {
  const char* what;
  std::function<std::string(GameRun&)> prepare;  // returns the settings path
};

const Fallback kFallbacks[] = {
    {"a data folder that is a file",
     [](GameRun& r) {
       const TempDir& d = r.data;
       d.write("not-a-folder", "x");
       return d.file("not-a-folder/settings.db");
     }},
    {"a settings file from a newer version",
     [](GameRun& r) {
       const TempDir& d = r.data;
       rawExec(d.file("settings.db"),
               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)"
               " WITHOUT ROWID; PRAGMA user_version = 2;");
       return d.file("settings.db");
     }},
};

TEST(SaveNotice, EveryInMemoryFallbackShowsTheBannerOnceInTheDisplayLanguage) {
  for (const Fallback& f : kFallbacks) {
    SCOPED_TRACE(f.what);
    GameRun run(f.prepare);
    ASSERT_FALSE(run.store->persistent());
    ASSERT_TRUE(run.engine->loadScene("menu")) << run.errors();
    run.frames(2);
    ASSERT_TRUE(run.bannerShown());
    EXPECT_EQ(run.bannerText(), kEnglish);
    LanguageManager::applyTo(run.engine->scene(), Language::Chinese);
    EXPECT_EQ(run.bannerText(), kChinese);
    LanguageManager::applyTo(run.engine->scene(), Language::English);

    run.frames(60 * 3);
    EXPECT_TRUE(run.bannerShown()) << "up for a few seconds";
    run.frames(60 * 2);
    EXPECT_FALSE(run.bannerShown()) << "it goes away by itself";

    // Back to the menu later in the same run: the player was told already.
    ASSERT_TRUE(run.engine->loadScene("menu")) << run.errors();
    run.frames(2);
    EXPECT_FALSE(run.bannerShown());
  }
}

TEST(SaveNotice, SavedSettingsShowNoBanner) {
  GameRun run([](GameRun& r) { return r.data.file("settings.db"); });
  ASSERT_TRUE(run.store->persistent());
  ASSERT_TRUE(run.engine->loadScene("menu")) << run.errors();
  for (int i = 0; i < 4; ++i) {
    run.frames(30);
    ASSERT_NE(run.banner(), nullptr) << "the menu carries the notice";
    EXPECT_FALSE(run.bannerShown());
  }
}

// The file the store can't write, read for the player's progress: the same notice.
TEST(SaveNotice, AReadOnlySettingsFileShowsTheBanner) {
  GameRun run([](GameRun& r) {
    const std::string path = r.data.file("settings.db");
    Log quiet;
    quiet.setEchoToStderr(false);
    SqliteStore::open(path, quiet)->setInt("coins", 12);
    for (const char* companion : {"-wal", "-shm"}) fs::remove(path + companion);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    r.lock = std::make_unique<ImmutableFile>(path);
    return path;
  });
  if (access(run.settingsPath.c_str(), W_OK) == 0 && !run.lock->held())
    GTEST_SKIP() << "can't make a file read-only here";
  ASSERT_FALSE(run.store->persistent());
  EXPECT_EQ(run.store->getInt("coins"), 12);
  ASSERT_TRUE(run.engine->loadScene("menu")) << run.errors();
  run.frames(2);
  EXPECT_TRUE(run.bannerShown());
  EXPECT_EQ(run.bannerText(), kEnglish);
}

}  // namespace
}  // namespace bay::test
