// The game's preferences: int and string values by key. Writes land in memory at once and reach
// <folder>/prefs.sqlite in one transaction at each Save(), at pause and at quit, so a crash loses
// only what was never flushed. Until Open() the store lives in memory only. Main thread only;
// destroying the store does not flush (just as a crash would not).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Subsystem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore : public Subsystem {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // One stored value, for dumps: an int when isInt, else the text.
  struct Entry {
    std::string key;
    bool isInt = false;
    int intValue = 0;
    std::string text;
  };

  explicit KeyValueStore(World& world);
  // Closes the database without flushing: unsaved changes are lost.
  ~KeyValueStore() override;

  // Opens (or creates, with the folder) <folder>/prefs.sqlite and loads it. Changes made before
  // Open stay on top of what was loaded and are written at the next flush. A file SQLite reports
  // as corrupt or not a database (or one holding another program's table) is logged, set aside
  // as prefs.sqlite.damaged-<stamp> and replaced by an empty one. Any other failure (no access,
  // a read-only file, a full disk, an I/O error) leaves the file as it is: false comes back with
  // an error line, the store keeps whatever values it could read and works in memory, and each
  // flush tries the file again. Opening again flushes to the previous file and switches to the
  // new one.
  [[nodiscard]] bool Open(const std::string& folder);
  bool IsOpen() const { return db_ != nullptr; }
  // The database path; empty while no database is open.
  std::string Path() const { return db_ ? path_ : std::string(); }

  // The int under `key`; `def` when absent or when the key holds a string.
  int GetInt(std::string_view key, int def = 0) const;
  // Sets an int; a string under the same key is replaced (the last write decides the type).
  void SetInt(std::string key, int value);
  // The string under `key`; `def` when absent or when the key holds an int.
  std::string GetString(std::string_view key, std::string def = "") const;
  // Sets a string; an int under the same key is replaced.
  void SetString(std::string key, std::string value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Changes with every write, delete and load: a reader that saw this number may keep what it
  // read while it stays the same.
  uint64_t Revision() const { return revision_; }

  // Writes every change since the last flush in one transaction, first opening the file again
  // when the last attempt failed. False (with an error line) when the write failed, in which
  // case the changes stay pending for the next flush; also false, silently, while the store is
  // in memory only (never opened). True when there was nothing to write. The failure is fully
  // handled here, so callers that only flush may ignore the result.
  bool Save();
  // True when some change has not reached the database yet.
  bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

  // Every key, sorted.
  std::vector<std::string> Keys() const;
  // Every entry with its type, sorted by key.
  std::vector<Entry> Entries() const;

  // Pausing (not resuming) and quitting flush.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  struct Value {
    bool isInt = false;
    int intValue = 0;
    std::string text;
  };
  using ValueMap = std::map<std::string, Value, std::less<>>;
  enum class OpenResult { Ok, Damaged, Failed };

  OpenResult OpenDatabase(const std::string& path, ValueMap& rows, std::string* why);
  // Opens path_ and merges its rows under the pending changes. An error line starts with
  // `context` and ends with `outcome`, what the store does about it.
  bool Connect(const std::string& context, const std::string& outcome);
  // Puts the rows read from the file under the pending changes; a `complete` read replaces the
  // values in memory, a partial one only adds to them.
  void Merge(ValueMap rows, bool complete);
  void CloseDatabase();
  bool SetAsideDamaged(const std::string& path);
  void MarkDirty(std::string_view key);

  ValueMap values_;
  uint64_t revision_ = 0;
  std::set<std::string, std::less<>> dirty_;  // keys written or deleted since the last flush
  bool clearAll_ = false;                     // DeleteAll since the last flush

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  // The file Open was asked for; kept while no database is open, for the flushes that retry.
  std::string path_;
};

}  // namespace engine
