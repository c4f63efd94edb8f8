/*
 * Exercises the key-value store from its in-memory behaviour to its SQLite file, mostly by writing
 * in one world and reading back in another on the same folder. Values set or deleted stay in
 * memory until a flush, by Save, a pause or a quit, so the tests check both what reached the file
 * and what is still marked as unsaved. Trouble is produced for real: a killed child process,
 * overwritten bytes, foreign tables, a trigger and a faulty file layer. The failure tests separate
 * a damaged file, which is moved aside, from a file that merely cannot be used now, which must
 * stay as it was.
 */
#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/io/AtomicFile.h"
#include "engine/io/FaultyVfs.h"
#include "engine/scene/World.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testsupport::TempFolder;

// One world with its store opened on the test's folder; a second one on the same folder stands
// for the next run of the game. The fixture's worlds come without a folder or an opened store.
class KeyValueStoreTest
    : public testsupport::WorldWith<testsupport::WorldOptions{.dataFolder = false}> {
 protected:
  struct Run {
    // The world member must stay declared before the store reference: members are initialised in
    // declaration order, and the reference is fetched through the world.
    explicit Run(std::unique_ptr<World> w) : world(std::move(w)) {}
    std::unique_ptr<World> world;
    KeyValueStore& store = world->Get<KeyValueStore>();
  };
  std::unique_ptr<Run> Start() {
    // EXPECT is used here because ASSERT returns without a value and so does not compile in a
    // function that returns one. A failed Open is recorded and the test goes on.
    auto run = std::make_unique<Run>(NewWorld());
    EXPECT_TRUE(run->store.Open(dir_.Path()));
    return run;
  }
  static std::size_t Errors(Run& run) { return run.world->GetLog().Count(LogLevel::Error); }
  std::string DbPath() const { return dir_ / KeyValueStore::kFileName; }

  TempFolder dir_;
};

// Open is not called here, so everything below runs without a file.
TEST_F(KeyValueStoreTest, InMemoryTypesAndDefaults) {
  std::unique_ptr<World> w = NewWorld();
  KeyValueStore& store = w->Get<KeyValueStore>();
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");

  store.SetInt("k", 5);
  EXPECT_EQ(store.GetInt("k"), 5);
  EXPECT_EQ(store.GetString("k", "dflt"), "dflt");  // an int is not a string
  store.SetString("k", "text");                     // the last write decides the type
  EXPECT_EQ(store.GetString("k"), "text");
  EXPECT_EQ(store.GetInt("k", -1), -1);

  store.SetInt("b", 2);
  store.SetString("a", "x");
  // Keys come back sorted, not in the order they were set: "k" was written first and is listed
  // last. Entries follows the same order, which is why index 0 is "a" and index 1 is "b".
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b", "k"}));
  std::vector<KeyValueStore::Entry> entries = store.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_FALSE(entries[0].isInt);
  EXPECT_EQ(entries[0].text, "x");
  EXPECT_TRUE(entries[1].isInt);
  EXPECT_EQ(entries[1].intValue, 2);

  store.DeleteKey("b");
  EXPECT_FALSE(store.HasKey("b"));
  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
  // Nothing to write to: Save says so without an error line.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(w->GetLog().Count(LogLevel::Error), 0u);
}

TEST_F(KeyValueStoreTest, FlushedValuesReachTheNextRun) {
  {
    auto run = Start();
    run->store.SetInt("cash", 1200);
    run->store.SetString("name", "Ada");
    run->store.SetInt("switch", 1);
    EXPECT_TRUE(run->store.Save());
    // The key is already in the file as an int, so this flush has to replace the type along with
    // the value. The next run checks both sides: the text is there, and asking for an int gives
    // the fallback.
    run->store.SetString("switch", "now text");
    run->store.SetInt("gone", 1);
    EXPECT_TRUE(run->store.Save());
    // The key was flushed before it is deleted, so the deletion has to remove a row from the file
    // and not just cancel a pending write.
    run->store.DeleteKey("gone");
    EXPECT_TRUE(run->store.Save());
    EXPECT_FALSE(run->store.HasUnsavedChanges());
    // The next run may open while this one still holds its connection.
    auto next = Start();
    EXPECT_EQ(next->store.GetInt("cash"), 1200);
    EXPECT_EQ(next->store.GetString("name"), "Ada");
    EXPECT_EQ(next->store.GetString("switch"), "now text");
    EXPECT_EQ(next->store.GetInt("switch", -1), -1);
    EXPECT_FALSE(next->store.HasKey("gone"));
    EXPECT_EQ(Errors(*run) + Errors(*next), 0u);
  }
  {
    auto run = Start();
    // Clearing and setting go out in one flush. The new key must survive it, so the clearing must
    // not take "after" along with the old rows.
    run->store.DeleteAll();
    run->store.SetInt("after", 1);
    EXPECT_TRUE(run->store.Save());
  }
  auto run = Start();
  EXPECT_EQ(run->store.Keys(), std::vector<std::string>{"after"});
}

// Each value is set just before the event it is named after, so a missing one tells which flush
// did not happen. The last is set after Quit and must be lost when the run is destroyed, which
// shows that destruction does not write.
TEST_F(KeyValueStoreTest, PauseAndQuitFlushButDestructionDoesNot) {
  {
    auto run = Start();
    run->store.SetInt("paused", 1);
    run->world->Pause(true);
    run->world->Pause(false);
    run->store.SetInt("quit", 2);
    run->world->Quit();
    run->store.SetInt("unsaved", 3);
  }
  auto run = Start();
  EXPECT_EQ(run->store.GetInt("paused"), 1);
  EXPECT_EQ(run->store.GetInt("quit"), 2);
  EXPECT_FALSE(run->store.HasKey("unsaved"));
}

TEST_F(KeyValueStoreTest, KeysAndTextsWithSqlMetacharacters) {
  // Quotes and SQL fragments would break a statement pasted together from text. The string with a
  // NUL is given its length, 10, because building it from a plain C string would stop after "nul".
  // The empty key counts as a key like the others.
  const std::vector<std::string> keys = {"'; DROP TABLE prefs; --",
                                         "a\"b'c",
                                         "%_*?",
                                         "key with spaces",
                                         "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
                                         std::string("nul\0inside", 10),
                                         ""};
  {
    auto run = Start();
    for (std::size_t i = 0; i < keys.size(); ++i) run->store.SetString(keys[i], keys[i] + "!");
    run->store.SetInt("Robert'); DELETE FROM prefs;--", 42);
    EXPECT_TRUE(run->store.Save());
  }
  auto run = Start();
  for (const std::string& key : keys) EXPECT_EQ(run->store.GetString(key), key + "!") << key;
  EXPECT_EQ(run->store.GetInt("Robert'); DELETE FROM prefs;--"), 42);
  // Seven text keys and one int key make eight. A key cut short at its NUL or merged with another
  // would change the count.
  EXPECT_EQ(run->store.Keys().size(), keys.size() + 1);
}

TEST_F(KeyValueStoreTest, OnlyChangedKeysAreWritten) {
  auto run = Start();
  run->store.SetInt("a", 1);
  run->store.SetInt("b", 1);
  ASSERT_TRUE(run->store.Save());

  // Another writer changes "b" behind the store's back; a flush that rewrote every key would
  // put the store's old copy back.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "UPDATE prefs SET ival = 99 WHERE key = 'b'", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);

  // Only "a" has changed since the last flush, so only its row may be written. The next run must
  // find 2 for "a" and the outside value 99 for "b".
  run->store.SetInt("a", 2);
  ASSERT_TRUE(run->store.Save());
  auto next = Start();
  EXPECT_EQ(next->store.GetInt("a"), 2);
  EXPECT_EQ(next->store.GetInt("b"), 99);
}

TEST_F(KeyValueStoreTest, ChangesBeforeOpenWinOverTheFile) {
  {
    auto run = Start();
    run->store.SetInt("kept", 1);
    run->store.SetInt("replaced", 1);
    run->store.SetInt("deleted", 1);
    ASSERT_TRUE(run->store.Save());
  }
  std::unique_ptr<World> w = NewWorld();
  KeyValueStore& store = w->Get<KeyValueStore>();
  store.SetString("replaced", "new");
  // The store has not seen the file yet, so this deletes a key it does not hold. The deletion has
  // to be remembered all the same, or Open would load the old row and bring the key back.
  store.DeleteKey("deleted");
  ASSERT_TRUE(store.Open(dir_.Path()));
  EXPECT_EQ(store.GetInt("kept"), 1);
  EXPECT_EQ(store.GetString("replaced"), "new");
  EXPECT_FALSE(store.HasKey("deleted"));
  // Opening merges without writing: the replacement and the deletion stay pending until the Save
  // below.
  EXPECT_TRUE(store.HasUnsavedChanges());
  ASSERT_TRUE(store.Save());
  auto next = Start();
  EXPECT_EQ(next->store.Keys(), (std::vector<std::string>{"kept", "replaced"}));
}

TEST_F(KeyValueStoreTest, CrashedWriterLosesOnlyWhatWasNeverFlushed) {
  // A child process flushes a counter again and again and is killed at a varying point; the
  // next run must open cleanly and see at least every value the child reported as flushed.
  std::mt19937 gen(99);
  // The folder is shared by all the rounds, so each child goes on from the counter its predecessor
  // left, and the file must survive being cut off again and again.
  for (int round = 0; round < 25; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit or the kill. Returning from the test instead would run
    // the parent's cleanup a second time, including the folder both of them use.
    if (child == 0) {
      ::close(fds[0]);
      std::unique_ptr<World> w = NewWorld();
      KeyValueStore& store = w->Get<KeyValueStore>();
      if (!store.Open(dir_.Path())) ::_exit(3);
      int base = store.GetInt("counter");
      for (int i = 1;; ++i) {
        store.SetInt("counter", base + i);
        store.SetInt("mirror", base + i);
        // Five keys are rewritten in turn with texts of 100 to 399 characters, so the rows change
        // size and the kill can land in writes of different lengths.
        store.SetString("text" + std::to_string(i % 5), std::string(100 + i % 300, 'x'));
        if (!store.Save()) ::_exit(4);
        store.SetInt("counter", -1);  // replaced before the next flush: never written
        const int flushed = base + i;
        // The number is reported only after Save has succeeded, so whatever the parent reads is a
        // promise the file has to keep.
        if (::write(fds[1], &flushed, sizeof flushed) != sizeof flushed) ::_exit(5);
      }
    }
    ::close(fds[1]);
    int lastReported = 0;
    const int reads = 1 + static_cast<int>(gen() % 3);
    // Each read waits for the next report, and the last one stays in lastReported. The parent has
    // closed its own write end, so a child that exits early makes the read return 0 and fail here
    // instead of hanging. The 4 is the size of an int.
    for (int i = 0; i < reads; ++i)
      ASSERT_EQ(::read(fds[0], &lastReported, sizeof lastReported), 4);
    // A short busy wait moves the kill to a different point of the child's loop each round. The
    // counter is volatile so that the compiler keeps the loop.
    volatile unsigned spin = 0;
    for (unsigned i = gen() % 300000; i > 0; --i) spin = spin + 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    // The child's loop has no normal end, so death by signal is the expected outcome. Otherwise
    // the exit code names the step that failed: 3 for opening, 4 for saving, 5 for reporting.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);

    auto run = Start();
    const int counter = run->store.GetInt("counter");
    // At least, not exactly: the child may flush more values between the last read and the kill.
    // If 2 was read and 4 had been flushed, 4 is correct. A stored -1 would fail this check too,
    // since the reported values are positive.
    EXPECT_GE(counter, lastReported) << "round " << round;
    // Both keys travel in one transaction: the file never holds one without the other.
    EXPECT_EQ(run->store.GetInt("mirror"), counter) << "round " << round;
    ASSERT_EQ(Errors(*run), 0u) << run->world->GetLog().Lines().back().text;
  }
}

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  ExpectError(" is damaged: ");
  ExpectError("set the damaged store aside");
  struct Case {
    const char* what;
    // Each function gets the path of a store file that does not exist yet and must leave the
    // damaged one there. It returns nothing, which ASSERT needs in the functions that use it.
    std::function<void(const std::string& path)> damage;
  };
  const std::vector<Case> cases = {
      {"text",
       [](const std::string& path) {
         ASSERT_TRUE(AtomicFile::Write(path, "this is not a database"));
       }},
      {"random bytes",
       [](const std::string& path) {
         std::mt19937 gen(5);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(gen());
         ASSERT_TRUE(AtomicFile::Write(path, bytes));
       }},
      {"pages overwritten",
       [this](const std::string& path) {
         {
           // A real store is filled first, with 500 values of 50 characters, so that the file runs
           // well past the part left intact below. The inner scope ends the store before its bytes
           // are read and changed.
           std::unique_ptr<World> w = NewWorld();
           KeyValueStore& store = w->Get<KeyValueStore>();
           ASSERT_TRUE(store.Open(std::filesystem::path(path).parent_path().string()));
           for (int i = 0; i < 500; ++i)
             store.SetString("key" + std::to_string(i), std::string(50, 'v'));
           store.Save();
         }
         std::string bytes = *AtomicFile::Read(path);
         // The first 4096 bytes stay as they were, and with them the SQLite header, so the file
         // still looks like a database at its start. From there on every third byte is
         // overwritten.
         for (std::size_t i = 4096; i < bytes.size(); i += 3) bytes[i] = '\x5A';
         ASSERT_TRUE(AtomicFile::Write(path, bytes));
       }},
      {"another program's table",
       [](const std::string& path) {
         // This is a sound SQLite file with a table of the expected name but other columns, so it
         // is the layout that has to give it away, not a read error.
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"another program's table, named in another case",
       [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE Prefs (a, b); INSERT INTO Prefs VALUES (1, 2);", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string path = dir / KeyValueStore::kFileName;
    c.damage(path);
    // Taken before Open touches the file, to be compared with the copy set aside.
    const std::optional<std::string> damagedBytes = AtomicFile::Read(path);
    ASSERT_TRUE(damagedBytes);

    std::unique_ptr<World> w = NewWorld();
    // The name of the set-aside file carries the time, so the clock is fixed: 5 April 2026,
    // 06:07:08 gives the ending 20260405-060708.
    w->Clock().Set(*DateTime::FromCivil(2026, 4, 5, 6, 7, 8));
    KeyValueStore& store = w->Get<KeyValueStore>();
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(w->GetLog().Contains(LogLevel::Error, "damaged"));
    // The old bytes are kept, never overwritten by the fresh store.
    EXPECT_TRUE(AtomicFile::Read(path + ".damaged-20260405-060708") == damagedBytes);

    // The replacement must be a working store: a value saved now is read by another world that
    // logs no error, so the damage is dealt with once and not at every start.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    std::unique_ptr<World> next = NewWorld();
    KeyValueStore& reopened = next->Get<KeyValueStore>();
    ASSERT_TRUE(reopened.Open(dir.Path()));
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(next->GetLog().Count(LogLevel::Error), 0u);
  }
}

// SQLite finds a table whatever the case of its name, so a file whose table was created as
// "Prefs" is read and written as ours.
TEST_F(KeyValueStoreTest, TableNamedInAnotherCaseIsOurs) {
  for (const char* name : {"Prefs", "PREFS", "pReFs"}) {
    SCOPED_TRACE(name);
    TempFolder dir;
    const std::string path = dir / KeyValueStore::kFileName;
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      // The columns are those the store can use, so only the table's name differs. The row has
      // kind 0 and ival 3, and must read back as the int 3.
      const std::string sql = std::string("CREATE TABLE ") + name +
                              " (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                              " ival INTEGER NOT NULL DEFAULT 0, sval TEXT NOT NULL DEFAULT '');"
                              " INSERT INTO " +
                              name + " VALUES ('old', 0, 3, '');";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    {
      std::unique_ptr<World> w = NewWorld();
      KeyValueStore& store = w->Get<KeyValueStore>();
      ASSERT_TRUE(store.Open(dir.Path()));
      EXPECT_EQ(store.GetInt("old"), 3);
      // Writing has to reach the same table. The reopened store must find the old row and the new
      // one side by side.
      store.SetInt("new", 4);
      ASSERT_TRUE(store.Save());
      EXPECT_EQ(w->GetLog().Count(LogLevel::Error), 0u);
    }
    std::unique_ptr<World> next = NewWorld();
    KeyValueStore& reopened = next->Get<KeyValueStore>();
    ASSERT_TRUE(reopened.Open(dir.Path()));
    EXPECT_EQ(reopened.GetInt("old"), 3);
    EXPECT_EQ(reopened.GetInt("new"), 4);
  }
}

// A file whose table silently drops writes (here a trigger) must not pass for a good save.
TEST_F(KeyValueStoreTest, ASaveThatWroteNothingIsAnError) {
  ExpectError("KeyValueStore Save Error : ");
  auto run = Start();
  run->store.SetInt("kept", 1);
  ASSERT_TRUE(run->store.Save());
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    // RAISE(IGNORE) abandons the insert of the row without reporting an error, so the statement
    // looks successful to its caller. Save has to notice by itself that the row did not arrive.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER drop_all BEFORE INSERT ON prefs"
                           " BEGIN SELECT RAISE(IGNORE); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  run->store.SetInt("lost", 2);
  EXPECT_FALSE(run->store.Save());
  // A failed save keeps its changes pending, so the value is still there for a later attempt.
  EXPECT_TRUE(run->store.HasUnsavedChanges());
  EXPECT_TRUE(run->world->GetLog().Contains(LogLevel::Error, "'lost' was not written"));
  EXPECT_EQ(Errors(*run), 1u);
}

bool AnyNameContains(const TempFolder& dir, const std::string& part) {
  for (const std::string& name : dir.Names())
    if (name.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(KeyValueStoreTest, TroubleThatSaysNothingAboutTheFileLeavesItAndRetriesAtTheNextFlush) {
  ExpectError("KeyValueStore Open Error : cannot open");
  ExpectError("KeyValueStore Save Error : ");
  using Faults = testio::FaultyVfs::Faults;
  struct Case {
    const char* what;
    Faults faults;
    bool opens;     // Open still succeeds (the trouble shows at the first write)
    bool readsOld;  // the values in the file are there for this run
  };
  // The four values in Faults are, in order, the open code, the read-only flag, the read code and
  // the write code. The read-only file is the mixed case: Open reports failure because nothing can
  // be saved, yet the old values are loaded and can be read.
  const Case cases[] = {
      {"cannot open (no permission)", Faults{SQLITE_CANTOPEN, false, SQLITE_OK, SQLITE_OK}, false,
       false},
      {"read-only file", Faults{SQLITE_OK, true, SQLITE_OK, SQLITE_OK}, false, true},
      {"I/O error on read", Faults{SQLITE_OK, false, SQLITE_IOERR_READ, SQLITE_OK}, false, false},
      {"disk full", Faults{SQLITE_OK, false, SQLITE_OK, SQLITE_FULL}, true, true},
      {"I/O error on write", Faults{SQLITE_OK, false, SQLITE_OK, SQLITE_IOERR_WRITE}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string path = dir / KeyValueStore::kFileName;
    {
      std::unique_ptr<World> w = NewWorld();
      KeyValueStore& store = w->Get<KeyValueStore>();
      ASSERT_TRUE(store.Open(dir.Path()));
      store.SetInt("old", 1);
      store.SetString("name", "Ada");
      ASSERT_TRUE(store.Save());
    }
    const std::optional<std::string> healthy = AtomicFile::Read(path);
    ASSERT_TRUE(healthy);
    {
      // Declared before the world so that it is destroyed after it: the store's connection runs
      // through this layer and must be gone first. It also has to exist before Open, because
      // SQLite picks its default layer when a connection is opened.
      testio::FaultyVfs vfs;
      vfs.faults = c.faults;
      std::unique_ptr<World> w = NewWorld();
      KeyValueStore& store = w->Get<KeyValueStore>();
      // One change is made before Open and another after it, and both have to outlive the trouble
      // and reach the file together.
      store.SetInt("early", 5);
      EXPECT_EQ(store.Open(dir.Path()), c.opens);
      // Without a fallback argument GetInt gives 0 for a key it does not have, so 0 means that the
      // old values were not loaded.
      EXPECT_EQ(store.GetInt("old"), c.readsOld ? 1 : 0);
      EXPECT_EQ(store.GetInt("early"), 5);
      store.SetInt("late", 6);
      EXPECT_FALSE(store.Save());
      EXPECT_TRUE(store.HasUnsavedChanges());
      // When Open succeeds, only the failed Save logs an error. When it fails, Open and Save log
      // one each, making two.
      EXPECT_EQ(w->GetLog().Count(LogLevel::Error), c.opens ? 1u : 2u);
      // The file is the player's: not set aside, not changed.
      EXPECT_FALSE(AnyNameContains(dir, "damaged"));
      EXPECT_TRUE(AtomicFile::Read(path) == healthy);

      vfs.faults = {};  // the trouble passes; the next flush gets through
      EXPECT_TRUE(store.Save());
      EXPECT_FALSE(store.HasUnsavedChanges());
      EXPECT_TRUE(store.IsOpen());
      // No second call to Open is made: Save has to open the file itself where that failed before.
      // It must also bring in the old values, so even the cases that read 0 above now give 1.
      EXPECT_EQ(store.GetInt("old"), 1);
    }
    std::unique_ptr<World> next = NewWorld();
    KeyValueStore& reopened = next->Get<KeyValueStore>();
    ASSERT_TRUE(reopened.Open(dir.Path()));
    EXPECT_EQ(reopened.GetInt("old"), 1);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    EXPECT_EQ(reopened.GetInt("early"), 5);
    EXPECT_EQ(reopened.GetInt("late"), 6);
    EXPECT_EQ(next->GetLog().Count(LogLevel::Error), 0u);
  }
}

TEST_F(KeyValueStoreTest, AFolderWhereTheFileShouldBeIsLeftAlone) {
  ExpectError("KeyValueStore Open Error : cannot open");
  ExpectError("KeyValueStore Save Error : cannot open");
  // The folder sits at the store's own file path and is given a subfolder, so it is not empty. If
  // it were moved or replaced, the check for "inside" below would fail.
  std::filesystem::create_directories(DbPath() + "/inside");
  std::unique_ptr<World> w = NewWorld();
  KeyValueStore& store = w->Get<KeyValueStore>();
  EXPECT_FALSE(store.Open(dir_.Path()));
  EXPECT_TRUE(w->GetLog().Contains(LogLevel::Error, "cannot open"));
  store.SetInt("a", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(std::filesystem::is_directory(DbPath() + "/inside"));
  EXPECT_FALSE(AnyNameContains(dir_, "damaged"));

  // With the folder gone the path is free, and the Save that follows must create the file and
  // write the change kept since the failed attempt.
  std::filesystem::remove_all(DbPath());
  EXPECT_TRUE(store.Save());
  auto next = Start();
  EXPECT_EQ(next->store.GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, UnusableFolderKeepsTheStoreInMemory) {
  ExpectError("KeyValueStore Open Error : cannot create folder");
  ASSERT_TRUE(AtomicFile::Write(dir_ / "file", "x"));
  std::unique_ptr<World> w = NewWorld();
  KeyValueStore& store = w->Get<KeyValueStore>();
  // "file" is a regular file, so no folder can be created beneath it. The store stays closed but
  // must go on holding values in memory, with one error logged and not one per use.
  EXPECT_FALSE(store.Open(dir_ / "file/sub"));
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(w->GetLog().Count(LogLevel::Error), 1u);
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
