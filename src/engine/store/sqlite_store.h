// The settings store on SQLite: one database file in the data folder, one row per key.
//
// File layout (this is the saved-data format; change it only with a migration):
//   PRAGMA user_version = 1;   -- format version; 0 means "empty file, not set up yet"
//   CREATE TABLE settings (
//     key   TEXT PRIMARY KEY NOT NULL,  -- the setting's name, UTF-8
//     type  TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),
//     value NOT NULL                    -- int: INTEGER; float: INTEGER holding the IEEE-754 bit
//   ) WITHOUT ROWID;                    -- pattern (0..2^32-1), so every float comes back exact;
//                                       -- string: TEXT, stored byte for byte
// The file runs in WAL mode with synchronous=FULL; every write is its own transaction.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log.h"
#include "platform/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bay {

class SqliteStore final : public Store {
public:
  // Opens (or creates) the settings database at `path`. Never throws and never returns null:
  //  - a damaged file (not a database, fails integrity_check, unusable tables, or holds triggers,
  //    views or tables that are not the game's) is moved aside beside
  //    itself as "<path>.damaged-YYYYMMDD-HHMMSS[-N]" with its -wal/-shm/-journal companions,
  //    and a fresh database is started at `path`;
  //  - a file that can't be used right now (folder not writable, locked, written by a newer
  //    version, a symbolic link or another thing that is not a regular file) is left untouched
  //    and the store runs in memory for this session;
  //  - a file that is read-only, or on a full disk, is copied into the memory store, so the run
  //    shows the player's progress though it can't add to it.
  // Either case is logged as an error that names the file.
  static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const override;
  float getFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view fallback = "") const override;

  void setInt(std::string_view key, std::int32_t value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;

  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;

  // False when the store fell back to memory: changes are lost when the game quits.
  bool persistent() const override { return persistent_; }
  // Folds the write-ahead log into the file and closes it (the file alone then holds every
  // setting); the next read or write opens it again. A store in memory stays as it is.
  void close() override;
  bool closed() const { return closed_; }
  // The file this store was asked to open (also when it fell back to memory).
  const std::string& path() const { return path_; }

private:
  SqliteStore(std::string path, Log& log) : path_(std::move(path)), log_(&log) {}

  enum class Outcome { Ready, Damaged, Unavailable, Newer, ReadOnly, Full };
  struct Row {
    std::string type;  // 'int', 'float' or 'string'
    int storage = 0;   // SQLite's storage class of the value
    std::int64_t integer = 0;
    std::string text;
  };

  void start();
  void startInMemory();
  void copySavedSettings(bool immutable);
  Outcome connect(const std::string& target, bool inMemory, std::string& why);
  bool prepareStatements(std::string& why);
  void disconnect();
  void reopenIfClosed() const;

  // The row for `key`, or nothing when it is absent or can't be read (logged).
  std::optional<Row> read(std::string_view key) const;
  void write(std::string_view key, std::string_view type, std::int64_t intValue, const std::string_view* textValue);

  std::string path_;
  Log* log_;
  bool persistent_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* selectStmt_ = nullptr;
  sqlite3_stmt* upsertStmt_ = nullptr;
  sqlite3_stmt* deleteStmt_ = nullptr;
  bool closed_ = false;
};

}  // namespace bay
