// The soak: the headless game played by seeded random taps on whatever can be tapped, frame
// after frame, checking after every frame that no error line was written, that gold and cash
// never go below zero, and that the roll is never blocked for more than a minute of game time
// while the board screen is the only thing open. The first broken rule stops the run with the
// frame, the seed and the last lines of the log; exit code 1. The ad network now and then has
// no video for a while, and now and then a video is closed before its end.
//
// The game plays in cash mode (the remote configuration turns the exchange on) unless told
// --mode classic. At the end it says how often each screen opened; --must-open fails the run
// when one of the named screens never did.
//
// --tap-every N taps on one frame in N on average (6 unless told; 1 taps every frame) and
// --taps K tries up to K taps on such a frame, for a player far faster than any real one.
// --keep-going writes each error line with its frame and plays on instead of stopping.
//
//   rollhaven-soak [--frames N] [--seed S] [--data-dir DIR] [--mode cash|classic]
//                  [--must-open "pop Task,pop ShopPanel,..."] [--tap-every N] [--taps K]
//                  [--keep-going 1]
#include <algorithm>
#include <cstdint>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/UiInput.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerInfo.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelBase.h"
#include "game/panels/PanelManager.h"
#include "sdk/ads/SimulatedAds.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kMaxBlockedSeconds = 60;   // game seconds the roll may stay blocked
constexpr int kTapEvery = 6;                // frames between two taps, on average
constexpr std::size_t kPicks = 8;           // controls tried for one tap
constexpr int64_t kAdWeatherFrames = 3000;  // frames between two draws of the video fill
constexpr int kAwayEvery = 20000;           // frames between two spells away, on average
constexpr std::size_t kRecentLines = 100;   // log lines kept to show what led to an error

struct Args {
  int64_t frames = 1000000;
  uint64_t seed = 1;
  std::string dataDir;
  bool cash = true;  // the remote configuration turns the exchange on, as for a paid player
  // Screens the run must have opened by its end (names as in the opened-screens line).
  std::vector<std::string> mustOpen;
  int tapEvery = kTapEvery;
  int tapsPerFrame = 1;
  bool keepGoing = false;
};

bool ParseArgs(int argc, char** argv, Args& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    try {
      if (a == "--frames") {
        out.frames = std::stoll(v);
      } else if (a == "--seed") {
        out.seed = std::stoull(v);
      } else if (a == "--data-dir") {
        out.dataDir = v;
      } else if (a == "--mode") {
        if (v != "cash" && v != "classic") return false;
        out.cash = v == "cash";
      } else if (a == "--tap-every") {
        out.tapEvery = std::stoi(v);
      } else if (a == "--taps") {
        out.tapsPerFrame = std::stoi(v);
      } else if (a == "--keep-going") {
        out.keepGoing = v != "0";
      } else if (a == "--must-open") {
        for (std::size_t from = 0; from <= v.size();) {
          const std::size_t comma = std::min(v.find(',', from), v.size());
          if (comma > from) out.mustOpen.push_back(v.substr(from, comma - from));
          from = comma + 1;
        }
      } else {
        return false;
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  return out.frames >= 0 && out.tapEvery >= 1 && out.tapsPerFrame >= 1;
}

// Every object below `o` (itself included) whose own button or handler takes a tap now.
void CollectTappable(const engine::Object& o, std::vector<std::string>& out) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  const engine::Component* handler = engine::UiInput::FindHandler(&o);
  if (handler && &handler->GetObject() == &o && engine::UiInput::AcceptsInput(handler))
    out.push_back(o.Path());
  for (const auto& child : o.Children()) CollectTappable(*child, out);
}

// True when the board screen is the only panel open and nothing of the Kestrel layer covers it.
bool OnlyBoardOpen() {
  PanelManager* panels = PanelManager::Instance;
  if (!panels || !panels->IsOpen(PanelType::Game)) return false;
  int open = 0;
  for (const auto& p : panels->panelStack) open += p ? 1 : 0;
  if (open != 1) return false;
  return !KS_UIManager::Instance || KS_UIManager::Instance->openPopPanels.empty();
}

// How often each screen opened over the run, counted each time it joins a stack (the classic
// panels' or the Kestrel pop queue's); only taps open them here, so every count is one that a
// player's taps reached.
class ScreenCounts {
 public:
  void Watch() {
    std::vector<std::string> now;
    if (PanelManager* panels = PanelManager::Instance) {
      for (const auto& p : panels->panelStack) {
        if (!p) continue;
        for (const auto& [kind, object] : panels->panelObjects)
          if (object && p->GetObject().Path().starts_with(object->Path()))
            now.push_back(std::string("panel ") + PanelTypeName(kind));
      }
    }
    if (KS_UIManager* ui = KS_UIManager::Instance) {
      for (KS_PopPanelType kind : ui->openPopPanels) now.push_back("pop " + KS_Name(kind));
    }
    for (const std::string& name : now)
      if (std::find(open_.begin(), open_.end(), name) == open_.end()) ++counts_[name];
    open_ = std::move(now);
  }
  int Count(const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
  }
  std::string Line() const {
    std::string out;
    for (const auto& [name, n] : counts_)
      out += (out.empty() ? "" : ", ") + name + " " + std::to_string(n);
    return out.empty() ? "none" : out;
  }

 private:
  std::map<std::string, int> counts_;
  std::vector<std::string> open_;
};

// Lines of the game's traces (runs of "=" or "#") are not errors, whatever their level.
bool IsTrace(const std::string& text) {
  return text.find("===") != std::string::npos || text.find("###") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!ParseArgs(argc, argv, args)) {
    std::cerr << "usage: rollhaven-soak [--frames N] [--seed S] [--data-dir DIR]"
                 " [--mode cash|classic] [--must-open NAME,NAME...] [--tap-every N]"
                 " [--taps K] [--keep-going 1]\n";
    return 2;
  }
  // Declared before the game, so the game has let go of its files when the folder goes.
  std::optional<testsupport::TempFolder> ownDir;
  if (args.dataDir.empty()) {
    if (ownDir.emplace().Path().empty()) {
      std::cerr << "soak: cannot make a data folder\n";
      return 1;
    }
    args.dataDir = ownDir->Path();
  }

  app::Options options;
  options.headless = true;
  options.mute = true;
  options.dataDir = args.dataDir;
  options.seed = args.seed;
  options.now = engine::DateTime::FromCivil(2026, 3, 1, 10, 0, 0);
  app::GameRunner runner(options);
  // The remote configuration answers nothing useful: no request leaves the machine.
  runner.UseScriptedHttp();
  if (args.cash)
    runner.AddHttpReply("https://config.rollhaven.example/rollhaven-android.json", 200,
                        R"({"Cash": true,"Interval": 30})");
  runner.AddHttpReply("https://", 404, "none");
  runner.AddHttpReply("http://", 404, "none");

  std::string error;
  if (!runner.Prepare(&error)) {
    std::cerr << "soak: the game does not start: " << error << "\n";
    return 1;
  }
  engine::World& world = runner.World();
  world.GetLog().SetEcho(false);
  std::vector<std::string> errors;
  // The last lines heard, whatever their level: the game switches its own log off early on,
  // so what led to an error line is kept here.
  std::deque<std::string> recent;
  int64_t frame = 0;
  world.GetLog().SetListener([&errors, &recent, &frame](const engine::LogLine& line) {
    recent.push_back(std::to_string(frame) + " [" + engine::LogLevelName(line.level) + "] " +
                     line.text);
    if (recent.size() > kRecentLines) recent.pop_front();
    if (line.level == engine::LogLevel::Error && !IsTrace(line.text)) errors.push_back(line.text);
  });
  if (!runner.Start(&error)) {
    std::cerr << "soak: the game does not start: " << error << "\n";
    return 1;
  }

  std::mt19937_64 taps(args.seed);
  int64_t tapsTried = 0, tapsTaken = 0, errorCount = 0;
  double blockedSince = -1;  // game time the roll became blocked on the bare board; -1: not
  std::string broken;
  ScreenCounts screens;
  sdk::SimulatedAds& ads = sdk::SimulatedAds::Of(world);
  for (; frame < args.frames && broken.empty(); ++frame) {
    std::string covered;
    // The ad network as players meet it: now and then no video for a while, and a video
    // closed before its end.
    if (frame % kAdWeatherFrames == 0)
      ads.SetRewardedAvailable(std::uniform_int_distribution<int>(1, 4)(taps) != 1);
    if (runner.AdShowing(&covered) && std::uniform_int_distribution<int>(1, 200)(taps) == 1)
      (void)ads.CloseShownAd();
    // Now and then the player leaves the game for a while, from seconds to hours.
    if (std::uniform_int_distribution<int>(1, kAwayEvery)(taps) == 1) {
      runner.Pause(true);
      runner.Frame();
      const double away = std::uniform_real_distribution<double>(5, 4 * 3600)(taps);
      world.Clock().Set(world.Clock().Now().AddSeconds(away));
      runner.Pause(false);
    }
    // With one tap a frame no extra number is drawn: a seed plays as it did before --taps.
    int tapsNow = std::uniform_int_distribution<int>(1, args.tapEvery)(taps) == 1 ? 1 : 0;
    if (tapsNow && args.tapsPerFrame > 1)
      tapsNow = std::uniform_int_distribution<int>(1, args.tapsPerFrame)(taps);
    for (int n = 0; n < tapsNow && !runner.AdShowing(&covered); ++n) {
      std::vector<std::string> tappable;
      for (const auto& root : world.Roots()) CollectTappable(*root, tappable);
      // Something in front may take a tap meant for a control behind it (a panel over the
      // board): a few picks are tried until one reaches its own control.
      std::shuffle(tappable.begin(), tappable.end(), taps);
      if (tappable.size() > kPicks) tappable.resize(kPicks);
      for (const std::string& path : tappable) {
        ++tapsTried;
        if (world.Get<engine::UiInput>().Tap(path).ok) {
          ++tapsTaken;
          break;
        }
      }
    }
    runner.Frame();
    screens.Watch();

    if (!errors.empty() && args.keepGoing) {
      for (const std::string& text : errors)
        std::cout << "soak: frame " << frame << ": error line: " << text << "\n";
      for (const std::string& text : recent) std::cout << "    " << text << "\n";
      std::cout.flush();
      errorCount += static_cast<int64_t>(errors.size());
      errors.clear();
    }
    if (!errors.empty()) {
      broken = "an error line: " + errors.front();
      break;
    }
    GameManager* game = GameManager::Instance;
    if (!game) {
      broken = "the game manager is gone";
      break;
    }
    const PlayerInfo& player = game->Player();
    if (player.gold < 0 || player.cash < 0) {
      broken = "gold " + std::to_string(player.gold) + " and cash " + std::to_string(player.cash) +
               ": money went below zero";
      break;
    }
    const double now = world.Time().Time();
    if (!game->canRollDice && OnlyBoardOpen() && !runner.AdShowing(&covered)) {
      if (blockedSince < 0) blockedSince = now;
      if (now - blockedSince > kMaxBlockedSeconds) {
        broken = "the roll has been blocked for " + std::to_string(now - blockedSince) +
                 " game seconds with only the board screen open";
        break;
      }
    } else {
      blockedSince = -1;
    }
  }

  for (const std::string& name : args.mustOpen) {
    if (broken.empty() && screens.Count(name) == 0)
      broken = "the taps never opened " + name + " in " + std::to_string(frame) + " frames";
  }
  int code = errorCount > 0 ? 1 : 0;
  if (!broken.empty()) {
    std::cerr << "soak: seed " << args.seed << ", frame " << frame << ": " << broken << "\n";
    std::cerr << "soak: the last lines of the log:\n";
    const auto& lines = world.GetLog().Lines();
    const std::size_t from = lines.size() > 30 ? lines.size() - 30 : 0;
    for (std::size_t i = from; i < lines.size(); ++i)
      std::cerr << "  [" << engine::LogLevelName(lines[i].level) << "] " << lines[i].text << "\n";
    code = 1;
  } else {
    runner.Quit();
    for (const std::string& text : errors)
      std::cout << "soak: error line at quit: " << text << "\n";
    if (!errors.empty()) {
      std::cerr << "soak: an error line at quit: " << errors.front() << "\n";
      code = 1;
    }
  }
  std::cout << "soak: seed " << args.seed << ", " << frame << " frames, " << tapsTaken
            << " taps taken of " << tapsTried << " tried";
  if (GameManager::Instance) {
    const PlayerInfo& p = GameManager::Instance->Player();
    std::cout << ", " << p.totalStep << " steps, gold " << p.gold << ", cash " << p.cash;
  }
  std::cout << ": " << (code == 0 ? "passed" : "FAILED") << "\n";
  std::cout << "soak: screens opened: " << screens.Line() << "\n";
  return code;
}
