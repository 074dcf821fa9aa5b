#include "engine/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "engine/files/whole_file_write.h"

namespace bay {

namespace {

constexpr int kFormatVersion = 1;
// Long enough to ride out a second copy of the game writing, short enough not to hang a start.
constexpr int kBusyTimeoutMs = 3000;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    "  value NOT NULL"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

constexpr const char* kSelectSql = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kStrangerObjectsSql =
    "SELECT group_concat(type || ' ' || quote(name), ', ') FROM sqlite_schema"
    " WHERE NOT (type = 'table' AND (name = 'settings' OR name LIKE 'sqlite\\_stat%' ESCAPE '\\'))";

// Companion files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string sqliteMessage(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text.empty() ? sqlite3_errstr(rc) : text;
}

// Only a file whose contents are wrong is moved aside; a file we merely can't reach right now
// (locked, no permission, disk trouble) is left alone so nothing is lost once that passes.
bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A full disk shows as SQLITE_FULL, or as an I/O error when SQLite can't even make its -shm.
bool isDiskFull(sqlite3* db, int rc) {
  const int err = db ? sqlite3_system_errno(db) : 0;
  return (rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT;
}

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A default-constructed view has no data pointer, which SQLite would bind as NULL.
  const char* data = text.data() ? text.data() : "";
  return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a cached statement and drops its bindings (they point into the caller's strings).
struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// First column of the first row of `sql` as text ("" when there is no row).
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  out.clear();
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (text) out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

int queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  std::string text;
  int rc = queryText(db, sql, text);
  if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
  return rc;
}

bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;  // a dangling link still takes the name
}

// Renames without ever replacing an existing file. Returns 0 or an errno value.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // This filesystem can't refuse to overwrite, so look first.
  if (exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Why the database or one of its companions must not be opened: SQLite would follow a link,
// and would block on a FIFO. "" when every name holds a regular file or nothing.
std::string refusedPath(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string name = path + suffix;
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0) continue;
    if (S_ISLNK(info.st_mode)) return name + " is a symbolic link";
    if (!S_ISREG(info.st_mode)) return name + " is not a regular file";
  }
  return {};
}

// The file as a read-only URI that never writes or locks (ATTACH of a file on a full disk).
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += char(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?mode=ro&immutable=1";
}

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves a damaged database and its companions to a fresh name beside it, e.g.
// "settings.db.damaged-20261223-101500" (then "-2", "-3", ... when that is taken). The damaged
// file keeps its companions under the new name, so it can still be opened to recover from.
bool moveAside(const std::string& path, std::string& keptAs, std::string& why) {
  const std::string base = path + ".damaged-" + timeStamp();
  for (int attempt = 1; attempt < 1000; ++attempt) {
    std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    bool taken = exists(candidate);
    for (const char* suffix : kCompanions) taken = taken || exists(candidate + suffix);
    if (taken) continue;

    int err = renameNoReplace(path, candidate);
    if (err == EEXIST) continue;
    if (err != 0) {
      why = std::strerror(err);
      return false;
    }
    std::vector<const char*> moved;
    for (const char* suffix : kCompanions) {
      if (!exists(path + suffix)) continue;
      err = renameNoReplace(path + suffix, candidate + suffix);
      if (err == 0) {
        moved.push_back(suffix);
        continue;
      }
      // A stale -wal beside a fresh database would be replayed into it: put everything back.
      why = std::string("could not move ") + path + suffix + ": " + std::strerror(err);
      for (const char* back : moved) renameNoReplace(candidate + back, path + back);
      renameNoReplace(candidate, path);
      return false;
    }
    keptAs = candidate;
    // The new names should outlast a power cut, or the damaged file comes back as the store
    // (and is moved aside again, so this is best effort).
    syncFolderOf(path);
    return true;
  }
  why = "no free name to move it to";
  return false;
}

// integrity_check reports one problem per line, and names come from the file; the log wants a
// short single line.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  constexpr std::size_t kMaxLength = 200;
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

// SQLite reads some names ("file:...", ":memory:") as instructions; keep them plain file names.
std::string plainFileName(const std::string& path) {
  if (path.rfind("file:", 0) == 0 || path.rfind(':', 0) == 0) return "./" + path;
  return path;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(path, log));
  try {
    store->start();
  } catch (const std::exception& e) {
    store->disconnect();
    log.error("settings: could not open " + path + " (" + e.what() + "); progress will not be saved this run");
    store->startInMemory();
  }
  return store;
}

SqliteStore::~SqliteStore() { disconnect(); }

void SqliteStore::start() {
  std::string why = refusedPath(path_);
  if (!why.empty()) {
    log_->error("settings: " + why +
                "; it is treated as absent and left as it is, and progress will not be saved this run");
    startInMemory();
    return;
  }
  Outcome outcome = connect(path_, false, why);
  if (outcome == Outcome::Ready) {
    persistent_ = true;
    return;
  }
  disconnect();

  if (outcome == Outcome::ReadOnly) {
    log_->error("settings: " + path_ + " is read-only; its settings are read, but progress will not be saved this run");
    startInMemory();
    copySavedSettings(false);
    return;
  }
  if (outcome == Outcome::Full) {
    log_->error("settings: the disk holding " + path_ + " is full (" + why +
                "); its settings are read, but progress will not be saved this run");
    startInMemory();
    copySavedSettings(true);
    return;
  }
  if (outcome == Outcome::Newer) {
    log_->error("settings: " + path_ + " was written by a newer version of the game (" + why +
                "); it is left as it is and progress will not be saved this run");
  } else if (outcome == Outcome::Unavailable) {
    log_->error("settings: could not open " + path_ + " (" + why + "); progress will not be saved this run");
  } else {
    std::string keptAs, moveWhy;
    if (!moveAside(path_, keptAs, moveWhy)) {
      log_->error("settings: " + path_ + " is damaged (" + why + ") and could not be moved aside (" + moveWhy +
                  "); it is left as it is and progress will not be saved this run");
    } else {
      std::string freshWhy;
      if (connect(path_, false, freshWhy) == Outcome::Ready) {
        persistent_ = true;
        log_->error("settings: " + path_ + " was damaged (" + why + "); kept it as " + keptAs +
                    " and started with fresh settings");
        return;
      }
      disconnect();
      log_->error("settings: " + path_ + " was damaged (" + why + "); kept it as " + keptAs +
                  ", but a fresh file could not be created (" + freshWhy + "); progress will not be saved this run");
    }
  }
  startInMemory();
}

void SqliteStore::startInMemory() {
  persistent_ = false;
  std::string why;
  if (connect(":memory:", true, why) != Outcome::Ready) {
    disconnect();
    log_->error("settings: could not even keep settings in memory (" + why + "); every setting reads as its default");
  }
}

// The settings of a file that can't be written, copied into the in-memory store, so the run
// shows the player's progress even though it can't add to it.
// On a full disk SQLite can't make the companions a normal read needs, so the file is read as
// immutable: without its -wal, which only a killed run leaves behind.
void SqliteStore::copySavedSettings(bool immutable) {
  if (!db_) return;
  sqlite3_stmt* attach = nullptr;
  int rc = sqlite3_prepare_v2(db_, "ATTACH DATABASE ?1 AS saved", -1, &attach, nullptr);
  if (rc == SQLITE_OK) {
    const std::string name = immutable ? immutableUri(path_) : plainFileName(path_);
    sqlite3_bind_text(attach, 1, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(attach) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
  }
  sqlite3_finalize(attach);
  std::string check = "ok";
  if (rc == SQLITE_OK && immutable) rc = queryText(db_, "PRAGMA saved.integrity_check", check);
  if (rc == SQLITE_OK && check != "ok") {
    log_->error("settings: " + path_ + " fails its integrity_check (" + oneLine(check) +
                "); its settings are not read");
    sqlite3_exec(db_, "DETACH DATABASE saved", nullptr, nullptr, nullptr);
    return;
  }
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db_, "INSERT OR REPLACE INTO main.settings SELECT key, type, value FROM saved.settings", nullptr,
                      nullptr, nullptr);
  if (rc != SQLITE_OK) log_->error("settings: could not read " + path_ + " (" + sqliteMessage(db_, rc) + ")");
  sqlite3_exec(db_, "DETACH DATABASE saved", nullptr, nullptr, nullptr);
}

SqliteStore::Outcome SqliteStore::connect(const std::string& target, bool inMemory, std::string& why) {
  if (target.empty()) {
    why = "no file name given";
    return Outcome::Unavailable;
  }
  const std::string name = inMemory ? target : plainFileName(target);
  // The file itself is opened without following a link; the memory store reads files by URI.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_URI : SQLITE_OPEN_NOFOLLOW);
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  bool fresh = false;  // an empty file, with no progress to read on a full disk
  auto fail = [&](int code) {
    why = sqliteMessage(db_, code);
    if (isDiskFull(db_, code)) return fresh ? Outcome::Unavailable : Outcome::Full;
    return isDamage(code) ? Outcome::Damaged : Outcome::Unavailable;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file proves sound, closing must not checkpoint: that would write the -wal into a
  // damaged file and delete the -wal, changing what we keep aside.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Read-only checks first, so a file we end up moving aside or leaving alone is unchanged. The
  // full check: quick_check passes a file whose keys are out of order, where saves then vanish.
  std::string check;
  if ((rc = queryText(db_, "PRAGMA integrity_check", check)) != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    why = "integrity_check: " + oneLine(check);
    return Outcome::Damaged;
  }
  std::int64_t version = 0, objects = 0;
  if ((rc = queryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
  if ((rc = queryInt(db_, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) {
    return fail(rc);
  }
  if (version > kFormatVersion) {
    why = "format " + std::to_string(version) + ", this version reads " + std::to_string(kFormatVersion);
    return Outcome::Newer;
  }
  if (version < 0 || (version == 0 && objects > 0)) {
    why = "it does not hold the game's settings table";
    return Outcome::Damaged;
  }
  // A trigger could refuse or rewrite every save while the file looks sound; nothing but the
  // game's table belongs here (and SQLite's own statistics).
  std::string strangers;
  if ((rc = queryText(db_, kStrangerObjectsSql, strangers)) != SQLITE_OK) return fail(rc);
  if (!strangers.empty()) {
    why = "it holds more than the game's settings table: " + oneLine(strangers);
    return Outcome::Damaged;
  }
  // SQLite opens a file it may not write read-only without a word: every later write would fail.
  if (!inMemory && sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    return Outcome::ReadOnly;
  }
  fresh = version == 0;
  if (!fresh && !prepareStatements(why)) {
    why = "unusable settings table: " + why;
    return Outcome::Damaged;
  }

  if (!inMemory) {
    std::string mode;
    if ((rc = queryText(db_, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
      log_->warn("settings: " + target + " can't use WAL journaling (got '" + mode +
                 "'); saving stays safe but slower");
    }
  }
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(rc);
  }
  if (fresh) {
    if ((rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
      Outcome outcome = fail(rc);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      // We just made this file; whatever went wrong, its contents are not to blame.
      return outcome == Outcome::Damaged ? Outcome::Unavailable : outcome;
    }
    if (!prepareStatements(why)) return Outcome::Unavailable;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Outcome::Ready;
}

bool SqliteStore::prepareStatements(std::string& why) {
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {kSelectSql, &selectStmt_}, {kUpsertSql, &upsertStmt_}, {kDeleteSql, &deleteStmt_}};
  for (auto [sql, stmt] : statements) {
    if (*stmt) continue;
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) {
      why = sqliteMessage(db_, rc);
      return false;
    }
  }
  return true;
}

void SqliteStore::disconnect() {
  for (sqlite3_stmt** stmt : {&selectStmt_, &upsertStmt_, &deleteStmt_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteStore::close() {
  if (!persistent_ || closed_) return;
  disconnect();  // the last connection's close checkpoints the log into the file and removes it
  closed_ = true;
  log_->info("settings: " + path_ + " closed");
}

// Reads are const for the game; opening the file again changes only the connection.
void SqliteStore::reopenIfClosed() const {
  if (!closed_) return;
  auto* self = const_cast<SqliteStore*>(this);
  self->closed_ = false;
  self->start();
}

std::optional<SqliteStore::Row> SqliteStore::read(std::string_view key) const {
  reopenIfClosed();
  if (!selectStmt_) return std::nullopt;
  ResetOnExit reset{selectStmt_};
  int rc = bindText(selectStmt_, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(selectStmt_);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    log_->error("settings: could not read '" + std::string(key) + "' from " + path_ + " (" + sqliteMessage(db_, rc) +
                ")");
    return std::nullopt;
  }
  Row row;
  if (const unsigned char* type = sqlite3_column_text(selectStmt_, 0)) {
    row.type.assign(reinterpret_cast<const char*>(type), sqlite3_column_bytes(selectStmt_, 0));
  }
  row.storage = sqlite3_column_type(selectStmt_, 1);
  if (row.storage == SQLITE_INTEGER) {
    row.integer = sqlite3_column_int64(selectStmt_, 1);
  } else if (row.storage == SQLITE_TEXT) {
    const unsigned char* text = sqlite3_column_text(selectStmt_, 1);
    if (text) row.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(selectStmt_, 1));
  }
  return row;
}

void SqliteStore::write(std::string_view key, std::string_view type, std::int64_t intValue,
                        const std::string_view* textValue) {
  reopenIfClosed();
  if (!upsertStmt_) {
    log_->error("settings: could not save '" + std::string(key) + "' (no settings database)");
    return;
  }
  ResetOnExit reset{upsertStmt_};
  int rc = bindText(upsertStmt_, 1, key);
  if (rc == SQLITE_OK) rc = bindText(upsertStmt_, 2, type);
  if (rc == SQLITE_OK) {
    rc = textValue ? bindText(upsertStmt_, 3, *textValue) : sqlite3_bind_int64(upsertStmt_, 3, intValue);
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(upsertStmt_);
  if (rc != SQLITE_DONE) {
    log_->error("settings: could not save '" + std::string(key) + "' to " + path_ + " (" + sqliteMessage(db_, rc) +
                ")");
  }
}

std::int32_t SqliteStore::getInt(std::string_view key, std::int32_t fallback) const {
  auto row = read(key);
  if (!row || row->type != "int" || row->storage != SQLITE_INTEGER) return fallback;
  if (row->integer < std::numeric_limits<std::int32_t>::min() ||
      row->integer > std::numeric_limits<std::int32_t>::max()) {
    return fallback;
  }
  return static_cast<std::int32_t>(row->integer);
}

float SqliteStore::getFloat(std::string_view key, float fallback) const {
  auto row = read(key);
  if (!row || row->type != "float" || row->storage != SQLITE_INTEGER) return fallback;
  if (row->integer < 0 || row->integer > std::numeric_limits<std::uint32_t>::max()) return fallback;
  return std::bit_cast<float>(static_cast<std::uint32_t>(row->integer));
}

std::string SqliteStore::getString(std::string_view key, std::string_view fallback) const {
  auto row = read(key);
  if (!row || row->type != "string" || row->storage != SQLITE_TEXT) return std::string(fallback);
  return std::move(row->text);
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) { write(key, "int", value, nullptr); }

void SqliteStore::setFloat(std::string_view key, float value) {
  // The bit pattern, not a REAL: SQLite turns NaN into NULL and may fold -0.0 into 0.
  write(key, "float", std::bit_cast<std::uint32_t>(value), nullptr);
}

void SqliteStore::setString(std::string_view key, std::string_view value) { write(key, "string", 0, &value); }

bool SqliteStore::hasKey(std::string_view key) const { return read(key).has_value(); }

void SqliteStore::deleteKey(std::string_view key) {
  reopenIfClosed();
  if (!deleteStmt_) {
    log_->error("settings: could not delete '" + std::string(key) + "' (no settings database)");
    return;
  }
  ResetOnExit reset{deleteStmt_};
  int rc = bindText(deleteStmt_, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(deleteStmt_);
  if (rc != SQLITE_DONE) {
    log_->error("settings: could not delete '" + std::string(key) + "' from " + path_ + " (" + sqliteMessage(db_, rc) +
                ")");
  }
}

}  // namespace bay
