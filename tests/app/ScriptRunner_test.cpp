/*
 * Feeds short command scripts to app::ScriptRunner and checks the result three ways: by the error
 * text it gives back, by the JSON it prints, and by the state of the world the GameRunner holds.
 * Run makes a new ScriptRunner for each call, but the GameRunner and the output stream belong to
 * the fixture, so a test can run one script, change the world directly and run another against the
 * same game. Tests that change the options build the GameRunner again, since it takes them when
 * constructed.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/GameRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/kestrel/core/KS_Manager.h"
#include "sdk/ads/SimulatedAds.h"
#include "sdk/attribution/SimulatedAttribution.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

#include <filesystem>
#include <fstream>

namespace {

// The runner builds the game's worlds itself; the fixture's own world stays unused and gives
// the extra worlds a test opens beside them.
class ScriptRunnerTest
    : public testsupport::WorldWith<testsupport::WorldOptions{.dataFolder = false}> {
 protected:
  ScriptRunnerTest() {
    options.headless = true;
    options.dataDir = folder / "data";
    options.now = engine::DateTime::FromCivil(2026, 2, 3, 4, 5, 6);
    runner = std::make_unique<app::GameRunner>(options);
    // This is set on the runner, not in the options, so a test that builds another runner has to
    // call it again.
    runner->UseScriptedHttp();
  }

  // Runs the script; returns the error text ("" on success).
  std::string Run(const std::string& text) {
    // Line numbers in errors start again at 1 for each call, while the printed text is added to
    // what earlier calls left in out.
    app::ScriptRunner script(*runner, out);
    return script.Run(text, "t.script") ? "" : script.Error();
  }

  testsupport::TempFolder folder;
  app::Options options;
  std::unique_ptr<app::GameRunner> runner;
  std::ostringstream out;

  // The dumps printed so far, parsed.
  std::vector<engine::OrderedJson> Dumps() const {
    // Works on a copy of the text, so out is not used up: each call returns the documents from the
    // start of the test, not only those of the last script.
    std::vector<engine::OrderedJson> docs;
    std::istringstream in(out.str());
    std::string doc, line;
    while (std::getline(in, line)) {
      doc += line + "\n";
      // The dumps are indented, so a bracket alone at the start of a line can only close a whole
      // document; nested ones have spaces before them. "{\n  \"n\": 1\n}\n" therefore ends at its
      // third line. The pairs "[]" and "{}" are empty documents on one line.
      if (line == "}" || line == "]" || line == "[]" || line == "{}") {
        docs.push_back(engine::OrderedJson::parse(doc));
        doc.clear();
      }
    }
    return docs;
  }
};

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndTheReason) {
  // The error is the beginning of the expected text, not all of it, so an entry may stop in the
  // middle of a message, as the one for a wrong AMOUNT does.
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
      {"ads next sideways\n", "t.script:1: usage: ads next close-early|no-reward|fail|close-twice"},
      {"http https:// delay soon 200 x\n", "t.script:1: usage: http PREFIX delay SECONDS"},
      {"http https:// delay 1\n", "t.script:1: usage: http PREFIX delay SECONDS"},
      {"http https:// delay 1 fail more\n", "t.script:1: usage: http PREFIX [delay SECONDS] fail"},
      // Past what a count of frames can hold: refused, not run as no frames at all.
      {"start\nwait 2e17\n", "t.script:2: wait: out of range: 2e17"},
      {"start\nwait 1e400\n", "t.script:2: wait: not a number of seconds"},
      {"pointer down 1e39 0\n", "t.script:1: pointer: X and Y must be numbers"},
      {"random-float 1e39\n", "t.script:1: random-float: not a number: 1e39"},
      {"dump game\n", "t.script:1: dump game: no GameManager in the scene"},
      {"start\nkestrel-show 16.5\n", "t.script:2: kestrel-show: not a Kestrel panel kind"},
      {"start\nkestrel-show 21\n", "t.script:2: kestrel-show: not a Kestrel panel kind"},
      {"start\nks-reward most AdSometimes Gold 5 1\n",
       "t.script:2: ks-reward: no claim mode AdSometimes"},
      {"start\nks-reward most FreeClaim Rubies 5 1\n",
       "t.script:2: ks-reward: no reward kind Rubies"},
      {"start\nks-reward cash FreeClaim five 1\n", "t.script:2: ks-reward: AMOUNT must be a whole"},
      {"start\nks-reward cash FreeClaim 5\n", "t.script:2: usage: ks-reward most MODE KIND"},
      {"start\nks-reward due nothing\n", "t.script:2: usage: ks-reward most MODE KIND"},
      {"ks-reward gift\n", "t.script:1: the game has not started (use start first)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case needs a runner that has not started: many scripts begin with start, which fails on
    // a running game, and others expect the error for a game that has not started. The data folder
    // is shared by all the cases.
    runner = std::make_unique<app::GameRunner>(options);
    runner->UseScriptedHttp();
    const std::string error = Run(c.script);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A script that wrongly succeeds gives an empty text, which yields npos and fails here
    // too.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST_F(ScriptRunnerTest, CommentsEndCommandsButNotFreeText) {
  // The same sign is read in two ways: after the number of kv-int it starts a comment, while
  // kv-string takes the rest of its line as the value, the sign included.
  ASSERT_EQ(Run("kv-int n 3 # three\n"
                "kv-string colour #FF0000 and more\n"
                "   # an indented comment\n"
                "dump kv\n"),
            "");
  // The key colour comes out first although n was written first, so the expected text follows the
  // dump's order and not the script's.
  EXPECT_EQ(out.str(), "{\n  \"colour\": \"#FF0000 and more\",\n  \"n\": 3\n}\n");
}

TEST_F(ScriptRunnerTest, KeyValueWritesSurviveARestart) {
  // The value is written before start, so the store must already be open then and must keep its
  // content through both start and restart.
  ASSERT_EQ(Run("kv-int game_coins 5\nstart\nframes 2\nrestart\nframes 1\n"), "");
  EXPECT_EQ(runner->World().Get<engine::KeyValueStore>().GetInt("game_coins"), 5);
  // And they reached the database file, not only memory.
  std::unique_ptr<engine::World> other = NewWorld();
  // The second store opens the same folder while the runner is still alive, so the value has to be
  // on disk without waiting for a shutdown.
  ASSERT_TRUE(other->Get<engine::KeyValueStore>().Open(options.dataDir));
  EXPECT_EQ(other->Get<engine::KeyValueStore>().GetInt("game_coins"), 5);
}

TEST_F(ScriptRunnerTest, WallClockMovesWithFramesAndAcrossARestart) {
  // The now command replaces the start time from the options. The clock is moved on between quit
  // and the second start, so advance-clock must work with no game running, and that start must not
  // set the time back.
  ASSERT_EQ(Run("now 2026-02-03 10:00:00\nstart\nframes 120\nquit\nadvance-clock 3600\n"
                "start\nwait 1\n"),
            "");
  const engine::DateTime now = runner->World().Clock().Now();
  // 2 s of frames, an hour with the game closed, 1 s of frames.
  EXPECT_EQ(now.ToIsoText(), "2026-02-03 11:00:03");
}

TEST_F(ScriptRunnerTest, HttpRulesApplyToEveryWorld) {
  // The rule is given once, before start; the world asked below is the one left after the restart,
  // so the runner has to hand the rule on.
  ASSERT_EQ(Run("http https://a.example/ 200 {\"x\": 1} # not a comment\nstart\nrestart\n"), "");
  auto* scripted = runner->World().Get<engine::Http>().Scripted();
  ASSERT_NE(scripted, nullptr);
  bool done = false;
  engine::HttpResult got;
  // A rule without a delay answers inside Send: no world step runs between this call and the check
  // of done. The address is longer than the rule's, which matches by prefix.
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
  // Anchors on the parent's two corners with no extra size make the object fill its parent. The
  // button and the curtain both use this, so the curtain covers the button completely.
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
  // The curtain gets an Image but no Button: an object need not be clickable itself to stop a tap
  // from reaching what lies behind it.
  cover->AddComponent<engine::Image>();
  error = Run("frames 1\ntap TestUi/Press\n");
  EXPECT_EQ(error.rfind("t.script:2: tap TestUi/Press: ", 0), 0u) << error;
  EXPECT_NE(error.find("Top/Curtain"), std::string::npos) << error;
  EXPECT_EQ(clicks, 1);
}

TEST(ScriptRunner, UsesHttpSeesOnlyCommandsNotComments) {
  // Only the text is looked at and nothing is run. Spaces before the command are skipped, while
  // the word http inside a comment or inside a stored value does not count.
  EXPECT_TRUE(app::ScriptRunner::UsesHttp("start\n  http x fail\n"));
  EXPECT_FALSE(app::ScriptRunner::UsesHttp("# http x fail\nstart\nkv-string a http\n"));
}

TEST_F(ScriptRunnerTest, RandomQueueReachesTheWorld) {
  // No start is needed, as the runner has a world from the beginning. The queued numbers come back
  // in the order given, in place of random ones; they all lie inside the ranges asked for below.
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
  // The byte C3 opens a two-byte character, but a space follows it, and FF never occurs in UTF-8.
  // Each becomes one replacement character, EF BF BD, and the space between them stays.
  EXPECT_NO_THROW(error = Run("kv-string bad caf\xC3 \xFF\ndump kv\n"));
  EXPECT_EQ(error, "");
  EXPECT_EQ(out.str(), "{\n  \"bad\": \"caf\xEF\xBF\xBD \xEF\xBF\xBD\"\n}\n");
}

TEST_F(ScriptRunnerTest, ALeadingByteOrderMarkIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(Run(bom + "kv-int n 1\ndump kv\n"), "");
  EXPECT_EQ(out.str(), "{\n  \"n\": 1\n}\n");
  // A script whose first command is an http rule still keeps the run off the network.
  EXPECT_TRUE(app::ScriptRunner::UsesHttp(bom + "http x fail\n"));
  // Only at the very start: elsewhere the mark is an unknown command's text.
  EXPECT_EQ(Run("start\n" + bom + "quit\n").rfind("t.script:2: unknown command", 0), 0u);
}

TEST_F(ScriptRunnerTest, LateHttpRepliesAndTheRequestRecord) {
  ASSERT_EQ(Run("http https://a.example/ delay 0.5 200 late # body\n"
                "http https://b.example/ delay 0.25 fail\n"),
            "");
  engine::World& world = runner->World();
  // Both requests are sent before any step, at world time 0, which is the time the record shows
  // for them below.
  engine::HttpRequest a = world.Get<engine::Http>().Get("https://a.example/x");
  engine::HttpRequest b = world.Get<engine::Http>().Get("https://b.example/y");
  // At 60 steps a second the delay of 0.25 s is over after 15 steps and that of 0.5 s after 30, so
  // 29 steps finish b but not a.
  for (int i = 0; i < 29; ++i) world.Step(1.0 / 60.0);
  EXPECT_TRUE(b.Done());
  EXPECT_TRUE(b.Result().networkError);
  EXPECT_FALSE(a.Done()) << "29 frames are less than half a second";
  world.Step(1.0 / 60.0);
  ASSERT_TRUE(a.Done());
  EXPECT_EQ(a.Result().body, "late # body");

  ASSERT_EQ(Run("dump http\n"), "");
  const auto docs = Dumps();
  ASSERT_EQ(docs.size(), 1u);
  // The record keeps the order of sending: a comes first although b was answered earlier.
  EXPECT_EQ(docs[0].dump(), R"([{"url":"https://a.example/x","time":0.0},)"
                            R"({"url":"https://b.example/y","time":0.0}])");
}

TEST_F(ScriptRunnerTest, AttributionTakesAnyText) {
  // The brace is never closed, so the text must be passed on as it stands, without being parsed.
  ASSERT_EQ(Run("attribution not JSON, {half\n"), "");
  EXPECT_EQ(sdk::SimulatedAttribution::Of(runner->World()).ConversionData(), "not JSON, {half");
}

TEST_F(ScriptRunnerTest, AdsNextShapesTheNextShownAd) {
  ASSERT_EQ(Run("ads next fail\n"), "");
  auto& ads = sdk::SimulatedAds::Of(runner->World());
  ads.Init("key");
  ads.ShowRewardedVideo("P");
  // The outcome is already in the record when the show call returns; no frame has to pass.
  ASSERT_EQ(ads.Requests().size(), 1u);
  EXPECT_EQ(ads.Requests()[0].outcome, sdk::AdOutcome::Failed);
  EXPECT_EQ(ads.Requests()[0].error, "scripted failure");

  int closed = 0;
  sdk::RewardedVideoListener counter;
  counter.onClosed = [&] { ++closed; };
  // Added only after the failed ad, so the counter sees nothing but the show below.
  ads.AddRewardedListener(counter);
  ASSERT_EQ(Run("ads next close-twice\n"), "");
  // With a show time of 0 the ad ends without a wait, and six steps, a tenth of a second, are
  // enough for both closings of this single show.
  ads.SetShowSeconds(0);
  ads.ShowRewardedVideo("P");
  for (int i = 0; i < 6; ++i) runner->World().Step(1.0 / 60.0);
  EXPECT_EQ(closed, 2);
}

// The trace holds every line with the frame it was written in, also once the log is off, while
// the in-memory log (and the console) stay as the game asked.
TEST_F(ScriptRunnerTest, TheTraceSeesEveryLineWithItsFrame) {
  options.trace = folder / "trace.txt";
  // The trace path is read from the options on construction, so the fixture's first runner would
  // not write to it.
  runner = std::make_unique<app::GameRunner>(options);
  runner->UseScriptedHttp();
  ASSERT_EQ(Run("start\nframes 3\n"), "");
  engine::Log& log = runner->World().GetLog();
  log.Info("still on");
  log.SetEnabled(false);
  log.Warning("switched off");
  EXPECT_FALSE(log.Contains("switched off"));
  ASSERT_EQ(Run("frames 2\nrestart\n"), "");
  // The log is fetched again because the restart made a new world. The frame count is not reset by
  // it: 3 frames and 2 more give the 5 expected below.
  runner->World().GetLog().Error("after the restart");
  // The runner is destroyed before the file is read, so that the trace is finished by then.
  runner.reset();

  std::ifstream in(options.trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("3 [info] still on"));
  EXPECT_TRUE(has("3 [warning] switched off"));
  EXPECT_TRUE(has("5 [error] after the restart")) << "one file over every world of the run";
  EXPECT_GT(lines.size(), 3u) << "the game's own lines are there too";
}

TEST_F(ScriptRunnerTest, ToastsAreRecordedInOrderWithTheirFrames) {
  ASSERT_EQ(Run("start\nframes 2\n"), "");
  // The manager exists only once the game has started; stopping here avoids a call through a null
  // pointer below.
  ASSERT_NE(KS_Manager::Instance, nullptr);
  KS_Manager::Instance->Show_PopTipsPanel("You have no ticket.", 1);
  ASSERT_EQ(Run("frames 1\n"), "");
  KS_Manager::Instance->Show_PopTipsPanel("You have no ticket.", 1);
  KS_Manager::Instance->Show_PopTipsPanel("Soon", 2.5f);
  ASSERT_EQ(Run("dump toasts\n"), "");
  const auto docs = Dumps();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].size(), 3u) << "the same toast twice is two toasts";
  EXPECT_EQ(docs[0][0]["text"], "You have no ticket.");
  EXPECT_EQ(docs[0][0]["frame"], 2);
  EXPECT_EQ(docs[0][1]["frame"], 3);
  EXPECT_EQ(docs[0][2]["text"], "Soon");
  // 2.5 has an exact binary form, so the float passed in equals the double in the dump.
  EXPECT_EQ(docs[0][2]["seconds"], 2.5);
}

TEST_F(ScriptRunnerTest, AudioDumpShowsEverySourcesClipLoopAndPlay) {
  ASSERT_EQ(Run("start\n"), "");
  engine::World& world = runner->World();
  engine::Object* holder = world.CreateObject("TestSounds");
  auto clip =
      std::make_shared<engine::AudioClip>(engine::AudioClip{"Hum", "AudioClips/Hum", 1.0, ""});
  auto* looping = world.CreateObject("Loop", holder)->AddComponent<engine::AudioSource>();
  looping->clip = clip;
  looping->loop = true;
  looping->Play();
  auto* silent = world.CreateObject("Silent", holder)->AddComponent<engine::AudioSource>();
  silent->playOnAwake = false;
  ASSERT_EQ(Run("frames 1\ndump audio\n"), "");
  const auto docs = Dumps();
  ASSERT_EQ(docs.size(), 1u);
  // The game's own sources may be in the dump as well, so the two test sources are looked up by
  // path. A missing one would give a null document, which fails the comparison of its text.
  std::map<std::string, engine::OrderedJson> byPath;
  for (const auto& source : docs[0]) byPath[source["path"]] = source;
  ASSERT_EQ(byPath.count("TestSounds/Loop"), 1u);
  EXPECT_EQ(byPath["TestSounds/Loop"].dump(),
            R"({"path":"TestSounds/Loop","clip":"Hum","loop":true,"playing":true})");
  EXPECT_EQ(byPath["TestSounds/Silent"].dump(),
            R"({"path":"TestSounds/Silent","clip":null,"loop":false,"playing":false})");
}

TEST_F(ScriptRunnerTest, SoundsDumpKeepsEndedOneShotsInOrderUntilTheWorldRestarts) {
  ASSERT_EQ(Run("start\nframes 1\n"), "");
  engine::World& world = runner->World();
  auto* source = world.CreateObject("TestSounds")->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto tick =
      std::make_shared<engine::AudioClip>(engine::AudioClip{"Tick", "AudioClips/Tick", 0.1, ""});
  auto hum =
      std::make_shared<engine::AudioClip>(engine::AudioClip{"Hum", "AudioClips/Hum", 1.0, ""});
  source->PlayOneShot(tick);
  source->clip = hum;
  source->loop = true;
  // The source changes its clip after the one-shot began; the record must still keep Tick under
  // its own name, before Hum.
  source->Play();
  // Long enough for the one-shot to end; the source then reports only the looping clip.
  ASSERT_EQ(Run("wait 0.5\ndump audio\ndump sounds\nrestart\ndump sounds\n"), "");
  const auto docs = Dumps();
  ASSERT_EQ(docs.size(), 3u);
  for (const auto& s : docs[0]) {
    if (s["path"] == "TestSounds") {
      EXPECT_EQ(s["clip"], "Hum");
    }
  }
  const engine::OrderedJson& sounds = docs[1];
  // The sizes are unsigned, so with fewer than two entries the index below would wrap round.
  // Sounds of the game itself may come before these two.
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[sounds.size() - 2].dump(),
            R"({"clip":"Tick","path":"AudioClips/Tick","oneShot":true,"loop":false})");
  EXPECT_EQ(sounds[sounds.size() - 1].dump(),
            R"({"clip":"Hum","path":"AudioClips/Hum","oneShot":false,"loop":true})");
  for (const auto& s : docs[2]) {
    EXPECT_NE(s["clip"], "Tick") << "a restarted world starts a fresh record";
    EXPECT_NE(s["clip"], "Hum");
  }
}

TEST_F(ScriptRunnerTest, GameDumpShowsTheManagersLiveState) {
  ASSERT_EQ(Run("start\nframes 2\ndump game\n"), "");
  const auto docs = Dumps();
  ASSERT_EQ(docs.size(), 1u);
  const engine::OrderedJson& doc = docs[0];
  EXPECT_EQ(doc["game"]["currentStep"], 0);
  EXPECT_EQ(doc["game"]["nextReward"]["type"], "Null");
  EXPECT_EQ(doc["ads"]["interstitialInterval"], 60);
  // Two frames of 1/60 s are 0.03333... s; the plain comparison holds because the dump rounds to
  // four decimals.
  EXPECT_EQ(doc["ads"]["sinceLastInterstitial"], 0.0333);
  EXPECT_TRUE(doc["kestrel"].is_object());
}

TEST_F(ScriptRunnerTest, TheAssetsOptionPicksTheFolder) {
  const std::string assets = folder / "my-assets";
  std::filesystem::create_directories(assets);
  options.assetsDir = assets;
  runner = std::make_unique<app::GameRunner>(options);
  runner->UseScriptedHttp();
  // The script never starts the game, so an empty assets folder is enough here.
  ASSERT_EQ(Run("kv-int a 1\n"), "");
  EXPECT_EQ(runner->AssetsDir(), assets);
  EXPECT_EQ(runner->World().Get<engine::Resources>().Root(), assets);
}
