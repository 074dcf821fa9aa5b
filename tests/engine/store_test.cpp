// The settings store: what the game saves must come back after a restart or a crash, a damaged
// file must never cost the player the file itself, and the game must always start.
#include "engine/store/sqlite_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "support/immutable_file.h"
#include "support/small_disk.h"

namespace bay {
namespace {

namespace fs = std::filesystem;
using test::ImmutableFile;

// A private folder under the system temp dir, removed with everything in it.
class TempDir {
public:
  TempDir() {
    // mkdtemp replaces the six X characters in this buffer with a unique suffix, so the string
    // must be writable.
    std::string pattern = (fs::temp_directory_path() / "bayline-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code overloads keep filesystem failures from throwing out of the destructor.
    std::error_code ec;
    // Tests may have made folders read-only; give them back before removing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // A folder gets its rights back before the iterator's next increment tries to enter it, so
    // nested read-only folders can be walked too.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it); it.increment(ec)) {
      if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, possibly while the other owner still uses
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

// Gives an empty string when the file can't be opened, so callers that need the file to exist must
// check that themselves.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same count and seed give the same bytes on each run, so a failing damage case can be
// repeated.
std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(gen());
  return bytes;
}

// Comparing bits instead of values lets a NaN match itself and tells -0.0 from 0.0.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// The parts must occur together in a single Error line, in any order; parts spread over several
// lines do not count.
bool loggedError(const Log& log, std::initializer_list<std::string> parts) {
  for (const Log::Line& line : log.lines()) {
    if (line.level != Log::Level::Error) continue;
    bool all = true;
    for (const std::string& part : parts) all = all && line.text.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

bool anyError(const Log& log) {
  for (const Log::Line& line : log.lines()) {
    if (line.level == Log::Level::Error) return true;
  }
  return false;
}

// The files a damaged settings.db was moved to (not their -wal/-shm companions).
std::vector<std::string> keptAside(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
    if (name.rfind("settings.db.damaged-", 0) != 0) continue;
    bool companion = false;
    for (std::string suffix : {"-wal", "-shm", "-journal"}) {
      // The length check comes first because the subtraction after it would wrap around for a name
      // shorter than the suffix.
      companion = companion || (name.size() > suffix.size() &&
                                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
    }
    if (!companion) found.push_back(entry.path().string());
  }
  return found;
}

// Runs `body` in a forked child and returns its exit code (-1 if it died from a signal).
int runInChild(const std::function<int()>& body) {
  pid_t pid = fork();
  // _exit ends the child without running the exit handlers and flushing the stdio buffers it
  // inherited from the test process. Objects local to the body are already destroyed by then, so a
  // store opened there has been closed.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs SQL on a raw connection, for building files the game did not write.
void rawExec(const std::string& path, const std::string& sql, bool keepWal = false) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper alone; the calling test goes on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The last connection to close normally copies the -wal into the main file and deletes it; this
  // setting leaves the committed changes in the -wal.
  if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message is allocated by SQLite and must be released by it; freeing null does nothing.
  sqlite3_free(error);
  sqlite3_close(db);
}

class StoreTest : public ::testing::Test {
protected:
  StoreTest() { log.setEchoToStderr(false); }
  // Each call opens the same path anew, so a second call after the first store is gone acts as a
  // restart.
  std::unique_ptr<SqliteStore> openStore() { return SqliteStore::open(dbPath, log); }

  // dbPath is built from dir, so dir must stay declared first. Stores are locals of the tests and
  // thus close before this folder is removed.
  TempDir dir;
  std::string dbPath = dir.path() + "/settings.db";
  Log log;
};

// --- Types and values -------------------------------------------------------------------------

constexpr std::int32_t kIntFallback = -77;
// The fallbacks differ from the values the tests save, so a getter that returns its fallback can't
// pass for one that found the key.
constexpr float kFloatFallback = -7.5f;
const std::string kStringFallback = "fallback";

// An empty tag that lets a deletion stand in a list of writes.
struct Delete {};
using Write = std::variant<std::int32_t, float, std::string, Delete>;

// A variant holds one alternative at a time, so exactly one of these branches runs.
void apply(Store& store, std::string_view key, const Write& write) {
  if (auto* i = std::get_if<std::int32_t>(&write)) store.setInt(key, *i);
  if (auto* f = std::get_if<float>(&write)) store.setFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&write)) store.setString(key, *s);
  if (std::holds_alternative<Delete>(write)) store.deleteKey(key);
}

// Writes are applied in order and the last one decides the result. For {1, 2.5f} the key must end
// up as a float: getFloat gives 2.5, while getInt and getString give their fallbacks.
struct TypeCase {
  const char* key;
  std::vector<Write> writes;
  std::optional<std::int32_t> asInt;  // empty: that getter must return its fallback
  std::optional<float> asFloat;
  std::optional<std::string> asString;
};

// clang-format off
const std::vector<TypeCase> kTypeCases = {
    {"absent",            {},                            {},        {},    {}},
    {"int",               {42},                          42,        {},    {}},
    {"zero int",          {0},                           0,         {},    {}},
    {"int min",           {INT32_MIN},                   INT32_MIN, {},    {}},
    {"int max",           {INT32_MAX},                   INT32_MAX, {},    {}},
    {"whole float",       {42.0f},                       {},        42.0f, {}},
    {"float",             {0.35f},                       {},        0.35f, {}},
    {"digits string",     {"42"},                        {},        {},    "42"},
    {"empty string",      {""},                          {},        {},    ""},
    {"int then int",      {1, 2},                        2,         {},    {}},
    {"int then float",    {1, 2.5f},                     {},        2.5f,  {}},
    {"string then int",   {"a", -3},                     -3,        {},    {}},
    {"float then string", {1.0f, "b"},                   {},        {},    "b"},
    {"deleted",           {5, Delete{}},                 {},        {},    {}},
    {"deleted then set",  {"x", Delete{}, 0.5f},         {},        0.5f,  {}},
    {"delete absent",     {Delete{}},                    {},        {},    {}},
};
// clang-format on

void expectTypeCase(const Store& store, const TypeCase& c) {
  SCOPED_TRACE(c.key);
  EXPECT_EQ(store.getInt(c.key, kIntFallback), c.asInt.value_or(kIntFallback));
  // The float is compared by its bits, so a value that was rounded on the way through the file
  // would fail.
  EXPECT_EQ(bitsOf(store.getFloat(c.key, kFloatFallback)), bitsOf(c.asFloat.value_or(kFloatFallback)));
  EXPECT_EQ(store.getString(c.key, kStringFallback), c.asString.value_or(kStringFallback));
  // The key must exist exactly when one of the three typed results is expected, so "deleted" and
  // "absent" must both report no key.
  EXPECT_EQ(store.hasKey(c.key), c.asInt || c.asFloat || c.asString);
}

// All cases share one store, so a write leaking into another key shows up too.
TEST_F(StoreTest, EachKeyHoldsOneTypedValueAcrossReopen) {
  {
    auto store = openStore();
    ASSERT_TRUE(store->persistent());
    for (const TypeCase& c : kTypeCases) {
      for (const Write& write : c.writes) apply(*store, c.key, write);
    }
    // Checked in a second pass, after the writes of all cases are done; checking inside the first
    // loop would miss a later case overwriting an earlier key.
    for (const TypeCase& c : kTypeCases) expectTypeCase(*store, c);
  }
  // The first store closed at the end of the block above, so these values come from the file.
  auto reopened = openStore();
  for (const TypeCase& c : kTypeCases) expectTypeCase(*reopened, c);
  EXPECT_FALSE(anyError(log));
  EXPECT_TRUE(keptAside(dir.path()).empty());
}

// Closing as the system ends the app: the write-ahead log is folded into the file, so the file
// alone (as a copy or a backup would take it) holds every setting; the store opens it again on
// the next use and loses nothing.
TEST_F(StoreTest, CloseLeavesEverythingInTheFileAndTheNextUseOpensItAgain) {
  auto store = openStore();
  store->setInt("coins", 250);
  store->setString("plate", "B 12");
  ASSERT_TRUE(std::filesystem::exists(dbPath + "-wal"));
  store->close();
  EXPECT_TRUE(store->closed());
  EXPECT_FALSE(std::filesystem::exists(dbPath + "-wal"));
  {
    TempDir copyDir;
    std::filesystem::copy_file(dbPath, copyDir.path() + "/settings.db");
    auto copy = SqliteStore::open(copyDir.path() + "/settings.db", log);
    EXPECT_EQ(copy->getInt("coins"), 250);
    EXPECT_EQ(copy->getString("plate"), "B 12");
  }
  EXPECT_EQ(store->getInt("coins"), 250);
  EXPECT_FALSE(store->closed());
  store->close();
  store->setInt("coins", 300);
  store.reset();
  EXPECT_EQ(openStore()->getInt("coins"), 300);
  EXPECT_FALSE(anyError(log));
}

TEST_F(StoreTest, FloatsComeBackBitForBit) {
  using Limits = std::numeric_limits<float>;
  // clang-format off
  const std::vector<float> values = {
      0.1f, 1.0f / 3.0f, 0.0f, -0.0f, 16777217.0f, Limits::denorm_min(), Limits::min(),
      Limits::max(), Limits::lowest(), Limits::epsilon(), Limits::infinity(), -Limits::infinity(),
      Limits::quiet_NaN(), std::bit_cast<float>(0x7fc12345u), std::bit_cast<float>(0xffc00001u)};
  // clang-format on
  auto key = [](std::size_t i) { return "f" + std::to_string(i); };
  {
    auto store = openStore();
    // SQLite turns a NaN bound as a double into NULL, and a NaN's payload bits are easily lost in
    // conversion, so the NaN values test how the store encodes floats.
    for (std::size_t i = 0; i < values.size(); ++i) store->setFloat(key(i), values[i]);
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(bitsOf(store->getFloat(key(i), 9.0f)), bitsOf(values[i])) << "value " << i;
    }
  }
  auto reopened = openStore();
  for (std::size_t i = 0; i < values.size(); ++i) {
    // 9.0 is not among the values, so a missing key shows up as a mismatch.
    EXPECT_EQ(bitsOf(reopened->getFloat(key(i), 9.0f)), bitsOf(values[i])) << "value " << i;
  }
}

// Each text is used as the key and (doubled) as the value: neither may be read as SQL, cut short
// or re-encoded.
TEST_F(StoreTest, TextIsStoredVerbatimAsKeyAndValue) {
  std::string allBytes;
  // Bytes 1 to 255 in a row are not valid UTF-8. Zero is left to the "before\0after" text, whose
  // explicit length of 12 (6 + 1 + 5) keeps the string from ending at the zero byte.
  for (int b = 1; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
  std::string longText;
  // The character takes three bytes in UTF-8, so the key is 150,000 bytes long and its doubled
  // value 300,000.
  for (int i = 0; i < 50000; ++i) longText += "长";
  const std::vector<std::string> texts = {"",
                                          "粤B·D12345",
                                          "京A·88888 新能源",
                                          "O'Neil said \"park here\"",
                                          "''''",
                                          "'); DROP TABLE settings; --",
                                          "x' OR '1'='1",
                                          "?1 :key @v $x %s \\n",
                                          allBytes,
                                          std::string("before\0after", 12),
                                          longText};
  {
    auto store = openStore();
    for (const std::string& t : texts) store->setString(t, t + t);
    // A default-constructed view has no data pointer; it is still the empty text.
    store->setString("null view", std::string_view{});
    // A null view as key must find the entry saved under the empty text, whose doubled value is
    // also empty; the fallback here would mean the two were told apart.
    EXPECT_EQ(store->getString(std::string_view{}, kStringFallback), "");
  }
  auto reopened = openStore();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(reopened->getString(texts[i], kStringFallback), texts[i] + texts[i]) << "text " << i;
  }
  EXPECT_TRUE(reopened->hasKey("null view"));
  EXPECT_EQ(reopened->getString("null view", kStringFallback), "");
  EXPECT_FALSE(anyError(log));
}

// --- Restarts and crashes -----------------------------------------------------------------------

TEST_F(StoreTest, ValuesWrittenByAnEarlierProcessAreReadBack) {
  // The child opens the store itself, as an SQLite connection must not be carried across a fork.
  int code = runInChild([&] {
    Log childLog;
    childLog.setEchoToStderr(false);
    auto store = SqliteStore::open(dbPath, childLog);
    store->setInt("laps", 12);
    store->setFloat("volume", 0.35f);
    store->setString("plate", "沪C·5R2D1");
    // Reports through the exit code that the values went to a file and not just to memory.
    return store->persistent() ? 0 : 1;
  });
  ASSERT_EQ(code, 0);
  auto store = openStore();
  EXPECT_EQ(store->getInt("laps", kIntFallback), 12);
  EXPECT_EQ(bitsOf(store->getFloat("volume", kFloatFallback)), bitsOf(0.35f));
  EXPECT_EQ(store->getString("plate", kStringFallback), "沪C·5R2D1");
}

// The value the writer stores for index i, cycling through the three types.
void writeIndexed(Store& store, int i) {
  // The value follows from the index alone, so the reader can work out what to expect: k0 is the
  // int 1, k1 the float 1.25, k2 a string and k3 the int 22.
  std::string key = "k" + std::to_string(i);
  switch (i % 3) {
    case 0: store.setInt(key, i * 7 + 1); break;
    case 1: store.setFloat(key, static_cast<float>(i) + 0.25f); break;
    default: store.setString(key, "車位 " + std::to_string(i)); break;
  }
}

void expectIndexed(const Store& store, int i) {
  std::string key = "k" + std::to_string(i);
  // Must use the same cases and formulas as writeIndexed, or sound data would be reported as lost.
  switch (i % 3) {
    case 0: EXPECT_EQ(store.getInt(key, kIntFallback), i * 7 + 1) << key; break;
    case 1: EXPECT_EQ(store.getFloat(key, kFloatFallback), static_cast<float>(i) + 0.25f) << key; break;
    default: EXPECT_EQ(store.getString(key, kStringFallback), "車位 " + std::to_string(i)) << key; break;
  }
}

TEST_F(StoreTest, KilledWriterKeepsEveryWriteThatReturned) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child keeps just the writing end of the pipe, and the parent closes its own copy of that
    // end below.
    close(pipeFds[0]);
    Log childLog;
    childLog.setEchoToStderr(false);
    auto store = SqliteStore::open(dbPath, childLog);
    // The count is far beyond what the parent waits for, so the writer is still busy when it is
    // killed.
    for (int i = 0; i < 10'000'000; ++i) {
      writeIndexed(*store, i);
      // An int is small enough for a pipe write to be atomic, so even a killed writer leaves no
      // half index behind. Once the pipe is full this call blocks until the parent reads.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);  // reported only once saved
    }
    _exit(2);
  }
  // Without this the parent would hold a writing end itself, and the draining loop after the kill
  // would wait forever instead of reaching end of file.
  close(pipeFds[1]);

  auto readIndex = [&](int& index) { return read(pipeFds[0], &index, sizeof index) == sizeof index; };
  int last = -1;
  // Waiting for 300 reports makes sure there are plenty of finished writes before the kill.
  for (int i = 0; i < 300; ++i) {
    int index = 0;
    ASSERT_TRUE(readIndex(index)) << "writer stopped early";
    last = index;
  }
  // SIGKILL can't be caught, so the child's store gets no chance to close or flush.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // A writer that had ended by itself would not show anything about a crash.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The pipe still holds indexes reported between the last read and the kill; those writes had
  // returned too and must be checked.
  for (int index = 0; readIndex(index);) last = index;  // reported before it died
  close(pipeFds[0]);

  auto store = openStore();
  ASSERT_TRUE(store->persistent());
  // The write after last may have been saved without being reported, so nothing is expected of it
  // either way.
  for (int i = 0; i <= last; ++i) expectIndexed(*store, i);
  EXPECT_FALSE(anyError(log));
}

// --- Damaged files ----------------------------------------------------------------------------

// Writes a healthy settings file with enough rows to span many pages.
void writeHealthyStore(const std::string& path) {
  Log quiet;
  quiet.setEchoToStderr(false);
  auto store = SqliteStore::open(path, quiet);
  // 400 values of 100 bytes come to 40,000 bytes, enough for the garbled range below, which ends
  // at byte 24,576.
  for (int i = 0; i < 400; ++i) store->setString("coins" + std::to_string(i), std::string(100, 'c'));
}

void garble(const std::string& path, std::size_t from, std::size_t count) {
  std::string bytes = readBytes(path);
  // Stops before anything is written if the range runs past the end, so the damage can't silently
  // be smaller than intended.
  ASSERT_GE(bytes.size(), from + count);
  // Overwrites in place, so the file keeps its length and just its content is wrong.
  bytes.replace(from, count, randomBytes(count, 7));
  writeBytes(path, bytes);
}

// A healthy file with `sql` run on it afterwards.
std::function<void(const std::string&)> healthyStoreWith(std::string sql) {
  return [sql](const std::string& p) {
    writeHealthyStore(p);
    rawExec(p, sql);
  };
}

// Each function builds its file from nothing at the given path and leaves it damaged or foreign,
// ready for the store to open.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> damage;
};

const std::vector<DamageCase> kDamageCases = {
    {"random bytes", [](const std::string& p) { writeBytes(p, randomBytes(8192, 1)); }},
    {"random bytes with companions",
     [](const std::string& p) {
       writeBytes(p, randomBytes(8192, 2));
       writeBytes(p + "-wal", randomBytes(5000, 3));
       writeBytes(p + "-shm", randomBytes(32768, 4));
     }},
    {"garbled pages",
     [](const std::string& p) {
       writeHealthyStore(p);
       garble(p, 4096 * 2, 4096 * 4);
     }},
    {"truncated",
     [](const std::string& p) {
       writeHealthyStore(p);
       fs::resize_file(p, fs::file_size(p) / 2 + 100);
     }},
    // Pages garbled in the main file while its -wal still holds committed changes: closing
    // such a file normally would checkpoint into it and delete the -wal.
    {"garbled with live wal",
     [](const std::string& p) {
       rawExec(p,
               "PRAGMA journal_mode = WAL; CREATE TABLE t (x);"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
               " INSERT INTO t SELECT randomblob(200) FROM n;");
       rawExec(p, "INSERT INTO t VALUES (randomblob(5000));", /*keepWal=*/true);
       ASSERT_TRUE(fs::exists(p + "-wal"));
       garble(p, 4096 * 3, 4096 * 5);
     }},
    {"another program's database",
     [](const std::string& p) { rawExec(p, "CREATE TABLE cars (id INTEGER, model TEXT);"); }},
    {"settings table of the wrong shape",
     [](const std::string& p) { rawExec(p, "CREATE TABLE settings (name TEXT, v); PRAGMA user_version = 1;"); }},
    // Files that pass a quick look but lose or change every save.
    {"a trigger that refuses every save",
     healthyStoreWith("CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;")},
    {"a trigger that rewrites every save", healthyStoreWith("CREATE TRIGGER rewrite AFTER INSERT ON settings BEGIN "
                                                            "UPDATE settings SET value = 0 WHERE key = new.key; END;")},
    {"a view", healthyStoreWith("CREATE VIEW everything AS SELECT * FROM settings;")},
    {"another table beside the settings", healthyStoreWith("CREATE TABLE extra (x);")},
    // Stored in descending key order under a schema that says ascending: quick_check passes it,
    // and every lookup misses.
    {"keys out of order",
     [](const std::string& p) {
       rawExec(p,
               "CREATE TABLE settings (key TEXT NOT NULL, type TEXT NOT NULL, value NOT NULL,"
               " PRIMARY KEY (key DESC)) WITHOUT ROWID;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
               " INSERT INTO settings SELECT 'coins' || i, 'int', i FROM n;"
               "PRAGMA user_version = 1; PRAGMA writable_schema = ON;"
               "UPDATE sqlite_schema SET sql = 'CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
               " type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID' WHERE name = 'settings';");
     }},
};

TEST_F(StoreTest, DamagedFileIsKeptAsideAndAFreshOneStarts) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps files set aside by one case from being counted in the next.
    TempDir folder;
    const std::string path = folder.path() + "/settings.db";
    c.damage(path);
    // The bytes are taken before the store opens the file, as opening is what moves it away.
    const std::string original = readBytes(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string originalWal = hadWal ? readBytes(path + "-wal") : "";
    Log damageLog;
    damageLog.setEchoToStderr(false);
    {
      auto store = SqliteStore::open(path, damageLog);
      ASSERT_TRUE(store->persistent());
      // Some cases start from a file that holds "coins0"; the new store must begin empty and not
      // carry over rows from the damaged one.
      EXPECT_FALSE(store->hasKey("coins0"));
      store->setInt("coins", 5);
    }
    std::vector<std::string> aside = keptAside(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), original);
    // The -wal can hold committed changes that the main file lacks, so it must move along under
    // the matching name with its bytes unchanged.
    if (hadWal) {
      EXPECT_EQ(readBytes(aside[0] + "-wal"), originalWal);
    }
    EXPECT_NE(aside[0].find("settings.db.damaged-"), std::string::npos);
    // One error line must name both the old and the new path, so that the player's file can be
    // found again.
    EXPECT_TRUE(loggedError(damageLog, {path, aside[0]}));

    // The fresh file is sound: it keeps what was saved and is not moved aside again.
    auto reopened = SqliteStore::open(path, damageLog);
    EXPECT_EQ(reopened->getInt("coins", kIntFallback), 5);
    EXPECT_EQ(keptAside(folder.path()).size(), 1u);
  }
}

TEST_F(StoreTest, EachDamagedFileGetsItsOwnName) {
  // Different seeds make the two files distinguishable by content after they have been renamed.
  const std::string first = randomBytes(4096, 11), second = randomBytes(4096, 12);
  writeBytes(dbPath, first);
  // Opening moves the damaged file aside and puts a fresh one in its place; the reset closes it at
  // once, so the next writeBytes damages a file that nobody has open.
  openStore().reset();
  writeBytes(dbPath, second);
  openStore().reset();

  std::vector<std::string> kept;
  for (const std::string& path : keptAside(dir.path())) kept.push_back(readBytes(path));
  ASSERT_EQ(kept.size(), 2u);
  // A directory listing has no fixed order, so both orders are accepted. Two files with the same
  // content would mean that one was overwritten.
  EXPECT_TRUE((kept[0] == first && kept[1] == second) || (kept[0] == second && kept[1] == first));
}

// --- Files the store must leave alone ---------------------------------------------------------

void expectMemoryFallback(const std::string& path, Log& log) {
  auto store = SqliteStore::open(path, log);
  // A caller gets a working store even when the file can't be used; persistent() tells the two
  // kinds apart.
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(loggedError(log, {path, "not be saved"}));
  // Without a file the store must still hold both values for as long as it lives.
  store->setInt("laps", 3);
  store->setString("plate", "粤B·D12345");
  EXPECT_EQ(store->getInt("laps", kIntFallback), 3);
  EXPECT_EQ(store->getString("plate", kStringFallback), "粤B·D12345");
}

TEST_F(StoreTest, PathThroughAFileFallsBackToMemory) {
  const std::string notAFolder = dir.path() + "/not-a-folder";
  // A regular file stands where a folder is needed, which stops even a superuser from creating the
  // database.
  writeBytes(notAFolder, "x");
  expectMemoryFallback(notAFolder + "/settings.db", log);
}

TEST_F(StoreTest, ReadOnlyFolderFallsBackToMemory) {
  // Reading and entering stay allowed and just creating files is refused; TempDir gives the rights
  // back when it is destroyed.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // A superuser passes the access check in spite of the permissions, and the fallback would then
  // not happen.
  if (access(dir.path().c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore folder permissions";
  expectMemoryFallback(dbPath, log);
  EXPECT_FALSE(fs::exists(dbPath));
}

// A file this run may not write is read for the player's progress, and never written.
TEST_F(StoreTest, ReadOnlyFileIsReadIntoMemoryAndLeftAlone) {
  // The temporary store is destroyed at the end of this statement, so the file is closed before
  // its rights change.
  openStore()->setInt("laps", 7);
  fs::permissions(dbPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Leaves the main file as the single source of the saved value; removing a companion that does
  // not exist is no error.
  for (const char* companion : {"-wal", "-shm"}) fs::remove(dbPath + companion);
  ImmutableFile lock(dbPath);  // permissions alone do not stop a superuser
  if (access(dbPath.c_str(), W_OK) == 0 && !lock.held()) GTEST_SKIP() << "can't make a file read-only here";
  const std::string original = readBytes(dbPath);
  auto store = openStore();
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(loggedError(log, {dbPath, "read-only", "not be saved"}));
  EXPECT_EQ(store->getInt("laps", kIntFallback), 7) << "the saved progress still shows";
  store->setInt("laps", 9);
  EXPECT_EQ(store->getInt("laps", kIntFallback), 9);
  // Closing comes before the comparison, so a write made on closing would be caught as well.
  store.reset();
  EXPECT_EQ(readBytes(dbPath), original);
}

TEST_F(StoreTest, FileFromANewerVersionIsLeftUntouched) {
  rawExec(dbPath,
          "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)"
          " WITHOUT ROWID; INSERT INTO settings VALUES ('laps', 'int', 9); PRAGMA user_version = 2;");
  // The helper below saves "laps" as 3 over the stored 9, so unchanged bytes show that its writes
  // stayed in memory.
  const std::string original = readBytes(dbPath);
  expectMemoryFallback(dbPath, log);
  EXPECT_TRUE(loggedError(log, {dbPath, "newer"}));
  EXPECT_EQ(readBytes(dbPath), original);
  EXPECT_TRUE(keptAside(dir.path()).empty());
}

// A second copy of the game in the middle of a write must not make this one start in memory.
TEST_F(StoreTest, OpensWhileAnotherConnectionHoldsAWrite) {
  openStore()->setInt("laps", 4);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, and the DELETE stays uncommitted, so the store
  // opened next must still see "laps" as 4.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM settings;", nullptr, nullptr, nullptr), SQLITE_OK);
  auto store = openStore();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->getInt("laps", kIntFallback), 4);
  // The write lock has to be released before the store can save the 5 below.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->setInt("laps", 5);
  EXPECT_EQ(openStore()->getInt("laps", kIntFallback), 5);
  EXPECT_FALSE(anyError(log));
  EXPECT_TRUE(keptAside(dir.path()).empty());
}

// A copy that keeps the file locked past the wait is not damage: the file must stay where it is.
TEST_F(StoreTest, FileLockedByAnotherCopyIsLeftInPlace) {
  openStore()->setInt("laps", 4);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
  // The INSERT commits by itself, but exclusive locking mode keeps the file locked after the
  // commit, until the connection closes.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode = EXCLUSIVE; INSERT INTO settings VALUES "
                         "('coins', 'int', 20);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  expectMemoryFallback(dbPath, log);
  EXPECT_TRUE(loggedError(log, {dbPath, "locked"}));
  // Closing releases the lock, so the next open must succeed with the same file.
  sqlite3_close(other);

  EXPECT_TRUE(keptAside(dir.path()).empty());
  auto store = openStore();
  EXPECT_EQ(store->getInt("laps", kIntFallback), 4);
  // The other connection's committed row must be there as well, which shows that the file was
  // neither replaced nor reset.
  EXPECT_EQ(store->getInt("coins", kIntFallback), 20);
}

// A link or a special file where the store or a companion should be is never opened: SQLite
// would write through the link, or block on the FIFO.
TEST_F(StoreTest, LinksAndSpecialFilesAreLeftAloneAndTheRunKeepsToMemory) {
  TempDir outside;
  const std::string target = outside.path() + "/target";
  struct Case {
    const char* name;
    std::function<void(const std::string& db)> make;
  };
  const Case cases[] = {
      {"the file is a link", [&](const std::string& db) { fs::create_symlink(target, db); }},
      {"the file is a dangling link", [&](const std::string& db) { fs::create_symlink(outside.path() + "/none", db); }},
      {"the -wal is a link",
       [&](const std::string& db) {
         writeHealthyStore(db);
         fs::create_symlink(target, db + "-wal");
       }},
      {"the file is a FIFO", [](const std::string& db) { ASSERT_EQ(mkfifo(db.c_str(), 0644), 0); }},
      {"the file is a folder", [](const std::string& db) { fs::create_directory(db); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const std::string db = folder.path() + "/settings.db";
    writeBytes(target, "not the game's");
    c.make(db);
    Log caseLog;
    caseLog.setEchoToStderr(false);
    expectMemoryFallback(db, caseLog);
    EXPECT_EQ(readBytes(target), "not the game's");
    EXPECT_TRUE(keptAside(folder.path()).empty());
    EXPECT_FALSE(fs::exists(outside.path() + "/none"));
  }
}

// The disk is full: the file can't even be opened for writing, but the player's progress still
// shows, the save notice can say why, and the file is left as it was.
TEST_F(StoreTest, FullDiskReadsTheSavedProgressIntoMemory) {
  auto code = test::onSmallDisk(512 * 1024, [](const std::string& disk) {
    const std::string db = disk + "/settings.db";
    Log childLog;
    childLog.setEchoToStderr(false);
    {
      auto store = SqliteStore::open(db, childLog);
      store->setInt("stars_3", 2);
      store->setString("plate", "BAY 123");
    }
    const std::string original = readBytes(db);
    test::fillDisk(disk);
    auto store = SqliteStore::open(db, childLog);
    if (store->persistent()) return 1;
    if (!loggedError(childLog, {db, "full", "not be saved"})) return 2;
    if (store->getInt("stars_3", kIntFallback) != 2 || store->getString("plate") != "BAY 123") return 3;
    store->setInt("stars_4", 1);
    if (store->getInt("stars_4", kIntFallback) != 1) return 4;
    store.reset();
    if (readBytes(db) != original || !keptAside(disk).empty()) return 5;
    // No file yet: nothing to read, and a fresh game in memory.
    Log freshLog;
    freshLog.setEchoToStderr(false);
    auto fresh = SqliteStore::open(disk + "/new.db", freshLog);
    if (fresh->persistent() || !loggedError(freshLog, {"new.db", "not be saved"}) ||
        loggedError(freshLog, {"could not read"})) {
      for (const Log::Line& line : freshLog.lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
      return 6;
    }
    return 0;
  });
  if (!code) GTEST_SKIP() << "can't mount a small disk here";
  EXPECT_EQ(*code, 0);
}

// A file size limit stands in for a full disk: the failed write is logged, earlier values stay,
// and later writes still work.
TEST_F(StoreTest, FailedWriteIsLoggedAndLosesNothingElse) {
  // The limit applies to the whole process, and lowering the hard limit can't be undone without
  // special rights, so the test runs in a child.
  int code = runInChild([&] {
    signal(SIGXFSZ, SIG_IGN);  // fail the write() instead of killing the process
    Log childLog;
    childLog.setEchoToStderr(false);
    auto store = SqliteStore::open(dbPath, childLog);
    store->setInt("kept", 7);
    // 256 KiB leaves room for the small values, while the "huge" value of 4 MiB is sixteen times
    // the limit.
    rlimit limit{256 * 1024, 256 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    store->setString("huge", std::string(4 << 20, 'x'));
    // The child answers with a different code for each failed step, since a failed expectation
    // inside it would not reach the parent's test result.
    if (!loggedError(childLog, {"huge", dbPath})) return 11;
    // The failed value must not show up in the running store either, so that the game and the file
    // agree.
    if (store->hasKey("huge")) return 12;
    if (store->getInt("kept", kIntFallback) != 7) return 13;
    // A small write after the failure shows that the store did not stay stuck in a failed
    // transaction.
    store->setInt("after", 8);
    if (store->getInt("after", kIntFallback) != 8) return 14;
    return 0;
  });
  ASSERT_EQ(code, 0);
  // The parent is not under the limit and reads the file afresh, so these checks cover what really
  // reached the disk.
  auto store = openStore();
  EXPECT_EQ(store->getInt("kept", kIntFallback), 7);
  EXPECT_EQ(store->getInt("after", kIntFallback), 8);
  EXPECT_FALSE(store->hasKey("huge"));
}

}  // namespace
}  // namespace bay
