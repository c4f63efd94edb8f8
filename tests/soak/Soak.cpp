// The soak: the headless game played by seeded random taps on whatever can be tapped, frame
// after frame, checking after every frame that no error line was written, that gold and cash
// never go below zero, and that the roll is never blocked for more than a minute of game time
// while the board screen is the only thing open. The first broken rule stops the run with the
// frame, the seed and the last lines of the log; exit code 1.
//
//   rollhaven-soak [--frames N] [--seed S] [--data-dir DIR]
#include <algorithm>
#include <cstdint>
#include <iostream>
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
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelBase.h"
#include "game/panels/PanelManager.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kMaxBlockedSeconds = 60;  // game seconds the roll may stay blocked
constexpr int kTapEvery = 6;               // frames between two taps, on average
constexpr std::size_t kPicks = 8;          // controls tried for one tap

struct Args {
  int64_t frames = 1000000;
  uint64_t seed = 1;
  std::string dataDir;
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
      } else {
        return false;
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  return out.frames >= 0;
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

// Lines of the game's traces (runs of "=" or "#") are not errors, whatever their level.
bool IsTrace(const std::string& text) {
  return text.find("===") != std::string::npos || text.find("###") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!ParseArgs(argc, argv, args)) {
    std::cerr << "usage: rollhaven-soak [--frames N] [--seed S] [--data-dir DIR]\n";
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
  world.GetLog().SetListener([&errors](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Error && !IsTrace(line.text)) errors.push_back(line.text);
  });
  if (!runner.Start(&error)) {
    std::cerr << "soak: the game does not start: " << error << "\n";
    return 1;
  }

  std::mt19937_64 taps(args.seed);
  int64_t tapsTried = 0, tapsTaken = 0;
  double blockedSince = -1;  // game time the roll became blocked on the bare board; -1: not
  std::string broken;
  int64_t frame = 0;
  for (; frame < args.frames && broken.empty(); ++frame) {
    std::string covered;
    if (std::uniform_int_distribution<int>(1, kTapEvery)(taps) == 1 &&
        !runner.AdShowing(&covered)) {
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

  int code = 0;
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
  return code;
}
