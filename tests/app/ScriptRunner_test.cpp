#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GameRunner.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/TempFolder.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    options.headless = true;
    options.dataDir = folder / "data";
    options.now = engine::DateTime::FromCivil(2026, 2, 3, 4, 5, 6);
    runner = std::make_unique<app::GameRunner>(options);
    runner->UseScriptedHttp();
  }

  // Runs the script; returns the error text ("" on success).
  std::string Run(const std::string& text) {
    app::ScriptRunner script(*runner, out);
    return script.Run(text, "t.script") ? "" : script.Error();
  }

  testio::TempFolder folder;
  app::Options options;
  std::unique_ptr<app::GameRunner> runner;
  std::ostringstream out;
};

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndTheReason) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"# comment\n\nfly away\n", "t.script:3: unknown command \"fly\""},
      {"kv-int a b\n", "t.script:1: kv-int: not a 32-bit whole number: b"},
      {"frames 3\n", "t.script:1: the game has not started (use start first)"},
      {"now tomorrow\n", "t.script:1: usage: now YYYY-MM-DD HH:MM:SS"},
      {"now 2026-13-01 00:00:00\n", "t.script:1: now: expected YYYY-MM-DD HH:MM:SS"},
      {"http https:// 99 x\n", "t.script:1: http: STATUS must be 100..599"},
      {"dump nothing\n", "t.script:1: dump: unknown kind \"nothing\""},
      {"dump kv extra\n", "t.script:1: dump kv takes no path"},
      {"pointer sideways 1 2\n", "t.script:1: usage: pointer down|drag|up X Y"},
      {"start\nstart\n", "t.script:2: start: the game is already running"},
      {"start\nquit\nframes 1\n", "t.script:3: the game has quit (use start or restart)"},
      {"start\ndump scene No/Such\n", "t.script:2: dump scene No/Such: no such object"},
      {"start\ntap No/Such\n", "t.script:2: tap No/Such: no such object"},
      {"ads rewarded maybe\n", "t.script:1: usage: ads rewarded|interstitial on|off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    runner = std::make_unique<app::GameRunner>(options);
    runner->UseScriptedHttp();
    const std::string error = Run(c.script);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST_F(ScriptRunnerTest, CommentsEndCommandsButNotFreeText) {
  ASSERT_EQ(Run("kv-int n 3 # three\n"
                "kv-string colour #FF0000 and more\n"
                "   # an indented comment\n"
                "dump kv\n"),
            "");
  EXPECT_EQ(out.str(), "{\n  \"colour\": \"#FF0000 and more\",\n  \"n\": 3\n}\n");
}

TEST_F(ScriptRunnerTest, KeyValueWritesSurviveARestart) {
  ASSERT_EQ(Run("kv-int game_coins 5\nstart\nframes 2\nrestart\nframes 1\n"), "");
  EXPECT_EQ(runner->World().Get<engine::KeyValueStore>().GetInt("game_coins"), 5);
  // And they reached the database file, not only memory.
  engine::World other;
  ASSERT_TRUE(other.Get<engine::KeyValueStore>().Open(options.dataDir));
  EXPECT_EQ(other.Get<engine::KeyValueStore>().GetInt("game_coins"), 5);
}

TEST_F(ScriptRunnerTest, WallClockMovesWithFramesAndAcrossARestart) {
  ASSERT_EQ(Run("now 2026-02-03 10:00:00\nstart\nframes 120\nquit\nadvance-clock 3600\n"
                "start\nwait 1\n"),
            "");
  const engine::DateTime now = runner->World().Clock().Now();
  // 2 s of frames, an hour with the game closed, 1 s of frames.
  EXPECT_EQ(now.ToIsoText(), "2026-02-03 11:00:03");
}

TEST_F(ScriptRunnerTest, HttpRulesApplyToEveryWorld) {
  ASSERT_EQ(Run("http https://a.example/ 200 {\"x\": 1} # not a comment\nstart\nrestart\n"), "");
  auto* scripted = runner->World().Get<engine::Http>().Scripted();
  ASSERT_NE(scripted, nullptr);
  bool done = false;
  engine::HttpResult got;
  scripted->Send("https://a.example/cfg", 1, [&](engine::HttpResult r) {
    got = std::move(r);
    done = true;
  });
  EXPECT_TRUE(done);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "{\"x\": 1} # not a comment");
}

TEST_F(ScriptRunnerTest, TapsReachButtonsAndNameWhatCoversThem) {
  ASSERT_EQ(Run("start\n"), "");
  engine::World& world = runner->World();
  auto full = [](engine::Object* o) {
    o->GetTransform().SetAnchors({0, 0}, {1, 1});
    o->GetTransform().SetSizeDelta({0, 0});
    o->GetTransform().SetAnchoredPosition({0, 0});
  };
  engine::Object* ui = &engine::Canvas::Create(world, "TestUi", 50)->GetObject();
  engine::Object* button = world.CreateObject("Press", ui);
  full(button);
  button->AddComponent<engine::Image>();
  int clicks = 0;
  button->AddComponent<engine::Button>()->AddListener([&] { ++clicks; });
  std::string error = Run("tap TestUi/Press\n");
  EXPECT_EQ(error, "");
  EXPECT_EQ(clicks, 1);

  engine::Object* cover =
      world.CreateObject("Curtain", &engine::Canvas::Create(world, "Top", 60)->GetObject());
  full(cover);
  cover->AddComponent<engine::Image>();
  error = Run("frames 1\ntap TestUi/Press\n");
  EXPECT_EQ(error.rfind("t.script:2: tap TestUi/Press: ", 0), 0u) << error;
  EXPECT_NE(error.find("Top/Curtain"), std::string::npos) << error;
  EXPECT_EQ(clicks, 1);
}

TEST(ScriptRunner, UsesHttpSeesOnlyCommandsNotComments) {
  EXPECT_TRUE(app::ScriptRunner::UsesHttp("start\n  http x fail\n"));
  EXPECT_FALSE(app::ScriptRunner::UsesHttp("# http x fail\nstart\nkv-string a http\n"));
}

TEST_F(ScriptRunnerTest, RandomQueueReachesTheWorld) {
  ASSERT_EQ(Run("random-int 4 5\nrandom-float 0.25\n"), "");
  auto& rnd = runner->World().Rand();
  EXPECT_EQ(rnd.Range(0, 10), 4);
  EXPECT_EQ(rnd.Range(0, 10), 5);
  EXPECT_FLOAT_EQ(rnd.Range(0.0f, 1.0f), 0.25f);
}

}  // namespace

// Stored texts and log lines come from outside (a data folder, a command line) and may not be
// UTF-8: a dump shows them with replacement characters instead of ending the run.
TEST_F(ScriptRunnerTest, DumpsSurviveTextThatIsNotUtf8) {
  std::string error;
  EXPECT_NO_THROW(error = Run("kv-string bad caf\xC3 \xFF\ndump kv\n"));
  EXPECT_EQ(error, "");
  EXPECT_EQ(out.str(), "{\n  \"bad\": \"caf\xEF\xBF\xBD \xEF\xBF\xBD\"\n}\n");
}
