/*
 * Runs game starts, pauses and quits against prepared entries at the save path, and checks what
 * gets loaded, what gets written and what stays in the data folder. A test puts bytes, a pipe, a
 * link or a folder at SavePath(), calls StartGame() and compares the live record with the one it
 * prepared. A test that needs several starts quits the world, clears the leftovers that would
 * disturb the next round and calls MakeWorld() again. Error lines must be announced with
 * ExpectError before the step that logs them. The last test needs no world and sends a record
 * through Serialize and Deserialize alone.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "game/GameFixture.h"
#include "game/core/SaveManager.h"
#include "support/SameRecord.h"
#include "support/TempFolder.h"

namespace {

using gametest::GameFixture;

class SaveFile : public GameFixture {
 protected:
  void WriteBytes(const std::string& bytes) {
    // The stream truncates an existing file and is closed at the end of the statement, so the
    // bytes are on disk before StartGame() looks for them.
    std::ofstream(SavePath(), std::ios::binary) << bytes;
  }
  std::string ReadBytes() { return testsupport::ReadFile(SavePath()); }
  // A record with money and a known board, as an older or damaged build might have left it.
  PlayerInfo Rich() {
    PlayerInfo p = PlayerInfo::Fresh(kStart, 8);
    // Gold of 4321 tells a loaded record from a fresh one, which reads 0.
    p.gold = 4321;
    p.cash = 87;
    p.brickReward[4] = 3;
    p.brickReward[9] = 1;
    return p;
  }
  int SetAsideCount() {
    int n = 0;
    // Looks at the top level of the folder only and counts an entry of whatever type, so a pipe,
    // link or folder moved aside counts too. Searching with rfind from position 0 is a prefix
    // test.
    for (const auto& e : std::filesystem::directory_iterator(dataPath))
      if (e.path().filename().string().rfind("data.damaged-", 0) == 0) ++n;
    return n;
  }
};

TEST_F(SaveFile, UnreadableFilesAreSetAsideAndTheGameStartsFresh) {
  const std::string good = Rich().Serialize();
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string random(300, '\0');
  // The bytes come from the index alone, so a failure repeats on the next run. For i = 1 the
  // product 2654435761 shifted right by 13 is 324027, whose low byte is 0xBB.
  for (std::size_t i = 0; i < random.size(); ++i)
    random[i] = static_cast<char>((i * 2654435761u) >> 13);
  const Case cases[] = {
      {"random bytes", random},
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"one flipped byte",
       [&] {
         std::string b = good;
         // XOR with a nonzero value changes the byte whatever it was, while the length stays the
         // same, so the size alone cannot give the damage away.
         b[40] ^= 0x5A;
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.bytes);
    ExpectError("SaveManager Load Error");
    GameManager& game = StartGame();
    EXPECT_EQ(game.GetGold(), 0);
    EXPECT_EQ(SetAsideCount(), 1);
    // The player's old bytes are kept under the new name, never overwritten by a save.
    world->Quit();
    for (const auto& e : std::filesystem::directory_iterator(dataPath)) {
      if (e.path().filename().string().rfind("data.damaged-", 0) != 0) continue;
      std::ifstream in(e.path(), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
      in.close();
      // Removed so that SetAsideCount() is 1 again, not 2, in the next round.
      std::filesystem::remove(e.path());
    }
    // The fresh record reached the file only at quit, and it reads back.
    PlayerInfo saved;
    EXPECT_TRUE(PlayerInfo::Deserialize(ReadBytes(), saved));
    MakeWorld();
  }
}

TEST_F(SaveFile, WhatIsNoSmallRegularFileIsSetAsideWithoutWaitingOnIt) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  const std::string good = Rich().Serialize();
  const Case cases[] = {
      // Opening a pipe for reading would wait for a writer that never comes.
      {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
      {"folder", [](const std::string& path) { fs::create_directories(path + "/inside"); }},
      {"huge file",
       [&](const std::string& path) {
         std::ofstream(path, std::ios::binary) << good;
         // Growing the file fills it with zero bytes behind an intact record, one byte past the
         // limit.
         fs::resize_file(path, SaveManager::kMaxFileBytes + 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(SavePath());
    // Taken before the start moves the entry, and without following links: the device case is
    // recorded as a link, not as the character device it points to.
    const fs::file_type type = fs::symlink_status(SavePath()).type();
    ExpectError("SaveManager Load Error");
    EXPECT_EQ(StartGame().GetGold(), 0);
    ASSERT_EQ(SetAsideCount(), 1);
    world->Quit();
    for (const auto& e : fs::directory_iterator(dataPath)) {
      if (e.path().filename().string().rfind("data.damaged-", 0) != 0) continue;
      EXPECT_EQ(fs::symlink_status(e.path()).type(), type);  // moved whole, not read or copied
      // The folder case still holds "inside", which a plain remove would refuse to delete.
      fs::remove_all(e.path());
    }
    // The fresh record took the name as an ordinary save file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath())));
    PlayerInfo saved;
    EXPECT_TRUE(PlayerInfo::Deserialize(ReadBytes(), saved));
    // The name must be free again, because mkfifo and create_symlink fail on one that exists.
    fs::remove(SavePath());
    MakeWorld();
  }
}

TEST_F(SaveFile, AFileThatCannotBeOpenedIsLeftInPlaceAndNeverWrittenOver) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::function<void(const std::string& path)> check;  // after a run that paused and quit
  };
  const std::string good = Rich().Serialize();
  std::vector<Case> cases = {
      // Opening fails whoever runs the game, root included.
      {"link loop", [](const std::string& path) { fs::create_symlink(path, path); },
       [](const std::string& path) {
         // A save that renamed a finished file over this name would have put a regular file in the
         // link's place.
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
         EXPECT_EQ(fs::read_symlink(path), path);
       }},
  };
  // Root reads a file whatever its permission bits say, so this case would open normally and log
  // none of the expected errors.
  if (::geteuid() != 0) {
    cases.push_back({"no read permission",
                     [&](const std::string& path) {
                       std::ofstream(path, std::ios::binary) << good;
                       fs::permissions(path, fs::perms::none);
                     },
                     [&](const std::string& path) {
                       // ReadBytes() needs the read permission back before it can compare the
                       // content.
                       fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
                       EXPECT_TRUE(testsupport::SameRecord(ReadBytes(), good));
                       (void)path;
                     }});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(SavePath());
    ExpectError("SaveManager Load Error");
    ExpectError("SaveManager Save Error");
    GameManager& game = StartGame();
    EXPECT_EQ(game.GetGold(), 0);
    // The record now differs from a fresh one, so the pause and the quit both have something to
    // save and must still leave the file alone.
    game.AddGold(30);
    world->Pause(true);
    world->Quit();
    EXPECT_EQ(SetAsideCount(), 0);
    c.check(SavePath());
    for (const auto& e : fs::directory_iterator(dataPath))
      EXPECT_EQ(e.path().filename().string().find(".data.tmp-"), std::string::npos);
    fs::remove(SavePath());
    MakeWorld();
  }
}

TEST_F(SaveFile, StartRemovesWhatASaveCutShortLeftBehind) {
  WriteBytes(Rich().Serialize());
  const std::string temp = dataPath + "/.data.tmp-4242-7";
  std::ofstream(temp, std::ios::binary) << "half a rec";
  // The leftover beside the save does not stop the good record from loading, and the warning below
  // names the removed file.
  EXPECT_EQ(StartGame().GetGold(), 4321);
  EXPECT_FALSE(std::filesystem::exists(temp));
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Warning, ".data.tmp-4242-7"));
}

// A board array one entry short of 28 costs the whole record: gold reads 0, not 4321. A short
// brickRewardGet is only padded, as the next test shows.
TEST_F(SaveFile, ShortBrickArrayGivesAFreshRecord) {
  PlayerInfo shortBoard = Rich();
  shortBoard.brickReward.resize(27);
  WriteBytes(shortBoard.Serialize());
  ExpectError("brickReward holds 27 entries");
  EXPECT_EQ(StartGame().GetGold(), 0);
  EXPECT_EQ(SetAsideCount(), 1);
}

// The five lines are for brickRewardGet grown from 20 to 28, brick 0 and brick 12 emptied, step 40
// and scene 9 reset. Money and the valid bricks 4 and 9 come through unchanged.
TEST_F(SaveFile, LoadedRecordIsNormalisedWithOneLinePerFix) {
  PlayerInfo p = Rich();
  p.brickRewardGet.resize(20);
  p.brickRewardGet[4] = true;
  p.brickReward[0] = 3;
  p.brickReward[12] = 7;
  p.step = 40;
  p.sceneIndex = 9;
  WriteBytes(p.Serialize());
  ExpectError("SaveManager Load Error");
  GameManager& game = StartGame();
  const PlayerInfo& r = game.Player();
  EXPECT_EQ(r.gold, 4321);
  EXPECT_EQ(r.cash, 87);
  EXPECT_EQ(r.brickReward.size(), 28u);
  EXPECT_EQ(r.brickRewardGet.size(), 28u);
  EXPECT_TRUE(r.brickRewardGet[4]);
  // Entry 25 lies in the part added by the padding, which reads as not collected.
  EXPECT_FALSE(r.brickRewardGet[25]);
  EXPECT_EQ(r.brickReward[0], 0);
  EXPECT_EQ(r.brickReward[12], 0);
  EXPECT_EQ(r.brickReward[9], 1);
  // A step off the 28-brick board goes back to the start; it is not wrapped round to 12.
  EXPECT_EQ(r.step, 0);
  EXPECT_EQ(r.sceneIndex, 0);
  EXPECT_EQ(game.currentStep, 0);
  int fixes = 0;
  for (const auto& line : world->GetLog().Lines())
    if (line.text.find("SaveManager Load Error") != std::string::npos) ++fixes;
  EXPECT_EQ(fixes, 5);
  // The collected gold prop on brick 4 is not shown again; the jackpot on 9 is.
  EXPECT_EQ(game.propByBrick.count(4), 0u);
  EXPECT_EQ(game.propByBrick.count(9), 1u);
}

// Bricks 1 to 14 ask for a gold prop, and brick 1 is already collected, which leaves 13 for a pool
// of 12. Bricks are served in rising order, so 13 still gets one and 14 goes without. Of the two
// bricks with kind 9, the later one, 21, stays without a prop.
TEST_F(SaveFile, MorePropsOfAKindThanItsPoolHoldsShowNoExtraProp) {
  PlayerInfo p = PlayerInfo::Fresh(kStart, 8);
  for (int b = 1; b <= 14; ++b) p.brickReward[static_cast<std::size_t>(b)] = 3;
  p.brickRewardGet[1] = true;  // a collected prop does not count
  p.brickReward[20] = 9;
  p.brickReward[21] = 9;
  WriteBytes(p.Serialize());
  ExpectError("golds is more than max");
  ExpectError("fortune is more than max");
  GameManager& game = StartGame();
  EXPECT_EQ(game.goldPropCount, 12);
  EXPECT_EQ(game.propByBrick.count(1), 0u);
  EXPECT_EQ(game.propByBrick.count(13), 1u);
  EXPECT_EQ(game.propByBrick.count(14), 0u);
  EXPECT_EQ(game.propByBrick.count(21), 0u);
  EXPECT_EQ(game.Player().brickReward[21], 9);  // the kind stays; only the prop is missing
  // The lines are read by people searching the log for them: exactly these words, once each.
  for (const char* text : {"golds is more than max", "fortune is more than max"}) {
    int lines = 0;
    for (const auto& line : world->GetLog().Lines()) lines += line.text == text;
    EXPECT_EQ(lines, 1) << text;
  }
}

TEST_F(SaveFile, PauseAndQuitWriteTheCurrentStepAndResumeWritesNothing) {
  GameManager& game = StartGame();
  // The board screen's first-day reset saved the record at creation; start from no file.
  std::filesystem::remove(SavePath());
  world->Pause(false);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  // The running game keeps its position in currentStep; saving must carry it over into the
  // record's step.
  game.currentStep = 11;
  world->Pause(true);
  PlayerInfo saved;
  ASSERT_TRUE(PlayerInfo::Deserialize(ReadBytes(), saved));
  EXPECT_EQ(saved.step, 11);
  world->Pause(false);
  // Changed after the resume, so the 12 found in the file can only come from the quit.
  game.currentStep = 12;
  world->Quit();
  ASSERT_TRUE(PlayerInfo::Deserialize(ReadBytes(), saved));
  EXPECT_EQ(saved.step, 12);
  // The file holds exactly one record: a shorter record never leaves an old tail behind.
  EXPECT_TRUE(testsupport::SameRecord(ReadBytes(), game.Player().Serialize()));
}

TEST_F(SaveFile, AFailedSaveIsReportedAndLeavesTheOldFileWhole) {
  GameManager& game = StartGame();
  ASSERT_TRUE(game.saveManager->Save());
  const std::string before = ReadBytes();
  // A folder in the way of the file: the rename over it must fail.
  auto* save = game.saveManager.get();
  save->savePath = dataPath + "/blocked";
  std::filesystem::create_directories(save->savePath + "/inside");
  game.AddGold(5);
  ExpectError("SaveManager Save Error");
  EXPECT_FALSE(save->Save());
  // The failed save must not clear away what blocked it.
  EXPECT_TRUE(std::filesystem::is_directory(save->savePath + "/inside"));
  EXPECT_TRUE(testsupport::SameRecord(ReadBytes(), before));
}

TEST_F(SaveFile, ARecordTooLargeToReadBackIsNotWritten) {
  GameManager& game = StartGame();
  ASSERT_TRUE(game.saveManager->Save());
  const std::string before = ReadBytes();
  // Written, the next start would refuse the file and begin afresh.
  game.Player().freeDrawRaffleCode.assign(SaveManager::kMaxFileBytes / 8 + 1, 12345);
  ExpectError("more than a save file may hold");
  EXPECT_FALSE(game.saveManager->Save());
  EXPECT_TRUE(testsupport::SameRecord(ReadBytes(), before));
}

TEST(PlayerInfoRecord, RoundTripsEveryMemberIncludingLongRaffleCodes) {
  PlayerInfo p = PlayerInfo::Fresh(*engine::DateTime::FromCivil(2026, 5, 6, 7, 8, 9), 12);
  // The values sit where a round trip tends to lose something: a negative, the largest int, codes
  // beyond 32 bits and text outside ASCII. The fraction 1.25 is exact in binary, so it needs no
  // tolerance.
  p.gold = -3;
  p.cash = 2147483647;
  p.dividendEveryDayCash = 1.25f;
  p.freeDrawRaffleCode = {1, -2, 90000000000LL};
  p.freeDrawOldRaffleCode = {INT64_MAX};
  p.freeDrawOldLabel = "old \xE2\x9C\x93";
  p.brickRewardGet[27] = true;
  p.taskRollDiceTime = 17;
  PlayerInfo q;
  std::string error;
  ASSERT_TRUE(PlayerInfo::Deserialize(p.Serialize(), q, &error)) << error;
  EXPECT_TRUE(testsupport::SameRecord(q.Serialize(), p.Serialize()));
  EXPECT_EQ(q.freeDrawRaffleCode, p.freeDrawRaffleCode);
  EXPECT_EQ(q.lastSigninDate, p.lastSigninDate);
}

}  // namespace
