#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/io/AtomicFile.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;

// Owns a statement used once while opening.
struct OneOff {
  sqlite3_stmt* stmt = nullptr;
  ~OneOff() { sqlite3_finalize(stmt); }
};

// Only these say something about the file's bytes. Every other failure (no access, a read-only
// file, a full disk, an I/O error, a lock) may pass, and setting a healthy file aside for one
// would throw the player's preferences away.
bool IsDamage(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs a constant statement to the end; `firstText` gets column 0 of the first row.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  OneOff s;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    if (first && firstText) {
      const unsigned char* text = sqlite3_column_text(s.stmt, 0);
      *firstText = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string_view ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(s, column))};
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

KeyValueStore::KeyValueStore(World& world) : Subsystem(world) {}

KeyValueStore::~KeyValueStore() {
  CloseDatabase();
}

void KeyValueStore::CloseDatabase() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  // Closing only ends the connection: whatever was committed stays committed, nothing new is
  // written, so this is the same as a crash from the file's point of view.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

KeyValueStore::OpenResult KeyValueStore::OpenDatabase(const std::string& path, ValueMap& rows,
                                                      std::string* why) {
  auto failWith = [&](int code, const std::string& text) {
    *why = text;
    return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
  };
  auto failDb = [&](int code) {
    return failWith(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
  };

  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return failDb(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);

  // Everything is read and checked before anything is written, so a file that turns out not
  // to be ours is set aside exactly as it was found.
  std::string check;
  if ((rc = Run(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return failDb(rc);
  if (check != "ok") return failWith(SQLITE_CORRUPT, "integrity check: " + check);
  // SQLite matches table names without regard to ASCII case, so "Prefs" is the table that
  // every statement below reads and writes: the check must find it under the same rule.
  std::string tables;
  rc = Run(db_,
           "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs' COLLATE "
           "NOCASE",
           &tables);
  if (rc != SQLITE_OK) return failDb(rc);
  if (tables != "0") {
    OneOff select;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM prefs", -1, &select.stmt,
                            nullptr);
    // A plain error here is a table without our columns: another program's file.
    if ((rc & 0xFF) == SQLITE_ERROR)
      return failWith(SQLITE_NOTADB, std::string("foreign prefs table: ") + sqlite3_errmsg(db_));
    if (rc != SQLITE_OK) return failDb(rc);
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
      std::string key(ColumnText(select.stmt, 0));
      const int kind = sqlite3_column_int(select.stmt, 1);
      const sqlite3_int64 number = sqlite3_column_int64(select.stmt, 2);
      Value value;
      if (kind == kKindInt && number >= INT_MIN && number <= INT_MAX) {
        value.isInt = true;
        value.intValue = static_cast<int>(number);
      } else if (kind == kKindString) {
        value.text = std::string(ColumnText(select.stmt, 3));
      } else {
        // One odd row is no reason to drop every other preference.
        GetWorld().GetLog().Error("KeyValueStore Open Error : key '" + key + "' in " + path +
                                  " has an unreadable value; ignored.");
        continue;
      }
      rows.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return failDb(rc);
  }

  // The rows are in, but a file that cannot take writes would fail every flush.
  if (sqlite3_db_readonly(db_, "main") == 1)
    return failWith(SQLITE_READONLY, "the file is read-only");

  // WAL with full sync: a flush is one append and one sync of the log, durable once Save
  // returns, and a crash at any point leaves the last committed state. A rollback journal needs
  // more syncs per flush and, at this sync level, can still undo the last commit after a power
  // loss (the journal's deletion is not synced).
  if ((rc = Run(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return failDb(rc);
  if ((rc = Run(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return failDb(rc);
  rc = Run(db_,
           "CREATE TABLE IF NOT EXISTS prefs ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " kind INTEGER NOT NULL,"
           " ival INTEGER NOT NULL DEFAULT 0,"
           " sval TEXT NOT NULL DEFAULT '')");
  if (rc != SQLITE_OK) return failDb(rc);

  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } prepared[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4)"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (auto& p : prepared) {
    rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr);
    if (rc != SQLITE_OK) return failDb(rc);
  }
  return OpenResult::Ok;
}

bool KeyValueStore::SetAsideDamaged(const std::string& path) {
  Log& log = GetWorld().GetLog();
  const std::string stamp = AtomicFile::StampText(GetWorld().Clock().Now());
  std::string newPath;
  std::string error;
  if (!AtomicFile::SetAside(path, stamp, &newPath, &error)) {
    log.Error("KeyValueStore Open Error : " + error);
    return false;
  }
  // The log and journal belong to the damaged file: replayed into a fresh database they would
  // corrupt it, so they go aside with it. The shared-memory index is rebuilt from the log.
  for (const char* sidecar : {"-wal", "-journal"}) {
    const std::string side = path + sidecar;
    if (Exists(side) && !AtomicFile::SetAside(side, stamp, nullptr, &error)) {
      log.Error("KeyValueStore Open Error : " + error);
      return false;
    }
  }
  const std::string shm = path + "-shm";
  if (Exists(shm) && ::unlink(shm.c_str()) != 0) {
    log.Error("KeyValueStore Open Error : cannot remove " + shm);
    return false;
  }
  log.Error("KeyValueStore Open Error : set the damaged store aside as " + newPath +
            "; starting empty.");
  return true;
}

bool KeyValueStore::Open(const std::string& folder) {
  if (db_) {
    Save();
    CloseDatabase();
  }
  path_ = (std::filesystem::path(folder) / kFileName).string();
  return Connect("KeyValueStore Open Error",
                 "keeping preferences in memory; the next save tries again.");
}

bool KeyValueStore::Connect(const std::string& context, const std::string& outcome) {
  Log& log = GetWorld().GetLog();
  const std::string& path = path_;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    log.Error(context + " : cannot create folder " + folder + ": " + ec.message() + "; " + outcome);
    return false;
  }

  const bool existed = Exists(path);
  ValueMap rows;
  std::string why;
  OpenResult result = OpenDatabase(path, rows, &why);
  if (result == OpenResult::Damaged && existed) {
    log.Error(context + " : " + path + " is damaged: " + why);
    CloseDatabase();
    rows.clear();
    if (SetAsideDamaged(path)) result = OpenDatabase(path, rows, &why);
  }
  // What could be read stays, even when the file then failed: the run goes on with it.
  Merge(std::move(rows), result == OpenResult::Ok);
  if (result != OpenResult::Ok) {
    log.Error(context + " : cannot open " + path + ": " + why + "; " +
              (existed && Exists(path) ? "the file is left as it is, " : "") + outcome);
    CloseDatabase();
    return false;
  }
  return true;
}

void KeyValueStore::Merge(ValueMap rows, bool complete) {
  // Rows still in the file are gone once a DeleteAll is pending.
  if (clearAll_) rows.clear();
  // A complete read replaces what is in memory; a partial one only adds to it, so values read
  // at an earlier attempt are not lost to a later one that read less.
  ValueMap merged = complete ? std::move(rows) : values_;
  if (!complete) {
    for (auto& [key, value] : rows) merged.insert_or_assign(key, std::move(value));
  }
  // What was set or deleted since the last flush is newer than the file, so it wins; it stays
  // dirty and reaches the file at the next flush.
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    if (it != values_.end())
      merged.insert_or_assign(key, it->second);
    else
      merged.erase(key);
  }
  values_ = std::move(merged);
  ++revision_;
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.isInt ? it->second.intValue : def;
}

void KeyValueStore::SetInt(std::string key, int value) {
  ++revision_;
  MarkDirty(key);
  values_.insert_or_assign(std::move(key), Value{true, value, {}});
}

std::string KeyValueStore::GetString(std::string_view key, std::string def) const {
  auto it = values_.find(key);
  return it != values_.end() && !it->second.isInt ? it->second.text : def;
}

void KeyValueStore::SetString(std::string key, std::string value) {
  ++revision_;
  MarkDirty(key);
  values_.insert_or_assign(std::move(key), Value{false, 0, std::move(value)});
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  ++revision_;
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // Marked even when absent in memory: before Open the key may still be in the file.
  MarkDirty(key);
}

void KeyValueStore::DeleteAll() {
  ++revision_;
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

void KeyValueStore::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool KeyValueStore::Save() {
  if (!db_) {
    if (path_.empty()) return false;
    if (!HasUnsavedChanges()) return true;
    if (!Connect("KeyValueStore Save Error", "changes kept for the next save.")) return false;
  }
  if (!HasUnsavedChanges()) return true;

  std::string failure;
  auto step = [&](sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && failure.empty()) failure = sqlite3_errmsg(db_);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  };

  bool ok = step(begin_);
  if (ok && clearAll_) ok = step(deleteAll_);
  for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
    auto it = values_.find(*key);
    sqlite3_stmt* s = it != values_.end() ? upsert_ : delete_;
    // Keys and texts come from outside; they only ever travel as bound parameters.
    sqlite3_bind_text(s, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    if (it != values_.end()) {
      const Value& v = it->second;
      sqlite3_bind_int(s, 2, v.isInt ? kKindInt : kKindString);
      sqlite3_bind_int(s, 3, v.isInt ? v.intValue : 0);
      sqlite3_bind_text(s, 4, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
    }
    ok = step(s);
    // A row that was asked for and not written (a trigger that drops it, say) would be lost
    // at the next run while this one reports success.
    if (ok && s == upsert_ && sqlite3_changes(db_) == 0) {
      failure = "the value of '" + *key + "' was not written";
      ok = false;
    }
  }
  if (ok) ok = step(commit_);
  if (!ok) {
    if (!sqlite3_get_autocommit(db_)) step(rollback_);
    GetWorld().GetLog().Error("KeyValueStore Save Error : " + path_ + ": " + failure +
                              "; changes kept for the next save.");
    // The connection may stay unable to write (opened read-only, a broken handle); the next
    // flush opens the file afresh.
    CloseDatabase();
    return false;
  }
  dirty_.clear();
  clearAll_ = false;
  return true;
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_)
    entries.push_back(Entry{key, value.isInt, value.intValue, value.text});
  return entries;
}

void KeyValueStore::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void KeyValueStore::OnApplicationQuit() {
  Save();
}

}  // namespace engine
