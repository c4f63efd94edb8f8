// The game in a child process saves in a loop and is killed with SIGKILL at random moments.
// After every kill the save file must decode, the preference file must open cleanly, and no
// gold a finished save held may be missing; the next start must clear what the cut-short save
// left behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "engine/io/KeyValueStore.h"
#include "game/GameFixture.h"
#include "game/core/SaveManager.h"

namespace {

using gametest::GameFixture;

constexpr int32_t kStep = 7;  // gold added before each save
constexpr const char* kGoldKey = "crash_gold";

class SaveCrash : public GameFixture {
 protected:
  int32_t Temporaries() const {
    int32_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataPath))
      n += e.path().filename().string().rfind(".data.tmp-", 0) == 0;
    return n;
  }

  // Runs in the child: starts the game on the folder, reports how many temporaries the start
  // left, then adds gold, pauses (which writes the save file and flushes the store) and
  // reports the gold of each finished save. Never returns.
  [[noreturn]] void SaveForever(int out) {
    MakeWorld();
    GameManager& game = StartGame();
    auto send = [out](int32_t value) {
      if (::write(out, &value, sizeof value) != sizeof value) ::_exit(4);
    };
    send(Temporaries());
    for (;;) {
      if (!game.AddGoldDontPlayEffect(kStep)) ::_exit(5);
      Store().SetInt(kGoldKey, game.GetGold());
      world->Pause(true);
      send(game.GetGold());
      world->Pause(false);
    }
  }
};

TEST_F(SaveCrash, KilledWhileSavingKeepsEveryFinishedSave) {
  // A first run leaves both files behind, so every round checks files that exist.
  StartGame();
  world->Quit();
  // No connection to the store may cross the fork; each round opens its own.
  world.reset();

  std::mt19937 gen(20261230);
  int32_t fileGold = 0;  // what the save file held after the last kill
  int32_t storeGold = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(fds[1]);
    }
    ::close(fds[1]);
    int32_t leftovers = -1;
    ASSERT_EQ(::read(fds[0], &leftovers, sizeof leftovers), 4);
    EXPECT_EQ(leftovers, 0);

    // Let a few saves finish, then kill at a random point of the loop.
    std::vector<int32_t> finished;
    for (int n = static_cast<int>(gen() % 4); n > 0; --n) {
      int32_t gold = 0;
      ASSERT_EQ(::read(fds[0], &gold, sizeof gold), 4);
      finished.push_back(gold);
    }
    volatile unsigned spin = 0;
    for (unsigned i = gen() % 400000; i > 0; --i) spin = spin + 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped with exit code " << WEXITSTATUS(status);
    // Reports still in the pipe are saves that finished before the kill too.
    for (int32_t gold = 0; ::read(fds[0], &gold, sizeof gold) == 4;) finished.push_back(gold);
    ::close(fds[0]);

    // Each run starts from the file; its saves then climb one step at a time.
    for (std::size_t i = 0; i < finished.size(); ++i)
      ASSERT_EQ(finished[i], fileGold + kStep * static_cast<int32_t>(i + 1));
    const int32_t last = finished.empty() ? fileGold : finished.back();

    std::string error;
    std::optional<std::string> bytes =
        engine::AtomicFile::ReadRegular(SavePath(), SaveManager::kMaxFileBytes, nullptr, &error);
    ASSERT_TRUE(bytes) << error;
    PlayerInfo saved;
    ASSERT_TRUE(PlayerInfo::Deserialize(*bytes, saved, &error)) << error;
    // At most the save under way when the kill came is newer than the last report.
    EXPECT_GE(saved.gold, last);
    EXPECT_LE(saved.gold, last + kStep);
    fileGold = saved.gold;

    std::unique_ptr<engine::World> check = NewWorld();
    auto& store = check->Get<engine::KeyValueStore>();
    ASSERT_TRUE(store.Open(dataPath));
    EXPECT_EQ(check->GetLog().Count(engine::LogLevel::Error), 0u);
    const int32_t kv = store.GetInt(kGoldKey);
    EXPECT_GE(kv, finished.empty() ? storeGold : last);
    EXPECT_LE(kv, last + kStep);
    storeGold = kv;
  }
  MakeWorld();
}

}  // namespace
