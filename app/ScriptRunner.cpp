#include "app/ScriptRunner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ostream>
#include <vector>

#include "app/Dumps.h"
#include "app/GameRunner.h"
#include "app/Signals.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UiInput.h"

namespace app {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The line cut into words, and for each word where the rest of the line starts (for commands
// whose last argument is free text).
struct Words {
  std::vector<std::string_view> words;
  std::vector<std::string_view> rest;  // rest[i]: the line from word i on

  explicit Words(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsSpace(line[i])) ++i;
      if (i >= line.size()) break;
      std::size_t j = i;
      while (j < line.size() && !IsSpace(line[j])) ++j;
      words.push_back(line.substr(i, j - i));
      rest.push_back(Trim(line.substr(i)));
      i = j;
    }
  }
  std::size_t size() const { return words.size(); }
};

template <class T>
bool ParseNumber(std::string_view s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars for doubles is in libstdc++ 11+, and keeps the C locale.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool OnOff(std::string_view s, bool& out) {
  if (s == "on") return out = true, true;
  if (s == "off") return out = false, true;
  return false;
}

}  // namespace

ScriptRunner::ScriptRunner(GameRunner& runner, std::ostream& out) : runner_(runner), out_(out) {}

bool ScriptRunner::UsesHttp(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    Words w(line);
    if (w.size() > 0 && w.words[0] == "http") return true;
    start = end + 1;
  }
  return false;
}

bool ScriptRunner::Run(std::string_view text, std::string_view fileName) {
  line_ = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_;
    std::string why;
    if (!Execute(line, &why)) {
      error_ = std::string(fileName) + ":" + std::to_string(line_) + ": " + why;
      return false;
    }
    // Ctrl-C or a closed window ends the script the way it ends the game: a normal quit.
    if (runner_.QuitRequested()) break;
  }
  return true;
}

bool ScriptRunner::NeedRunning(std::string* error) const {
  if (!runner_.HasWorld() || !runner_.Started()) {
    if (runner_.QuitDone()) return Fail(error, "the game has quit (use start or restart)");
    return Fail(error, "the game has not started (use start first)");
  }
  return true;
}

bool ScriptRunner::Execute(std::string_view rawLine, std::string* error) {
  std::string_view line = rawLine;
  // '#' starts a comment, except inside the free text of the few commands that take any text
  // (a colour "#FF0000" in an HTTP body or a key-value string must survive).
  {
    Words probe(line);
    const bool freeText =
        probe.size() > 0 && (probe.words[0] == "http" || probe.words[0] == "kv-string" ||
                             probe.words[0] == "attribution" || probe.words[0] == "deeplink");
    if (probe.size() > 0 && probe.words[0].front() == '#') return true;
    if (!freeText) {
      if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    }
  }
  Words w(line);
  if (w.size() == 0) return true;
  const std::string_view cmd = w.words[0];
  auto args = [&](std::size_t min, std::size_t max, const char* usage) {
    if (w.size() - 1 < min || w.size() - 1 > max) {
      return Fail(error, std::string("usage: ") + usage);
    }
    return true;
  };
  if (!runner_.HasWorld() && cmd != "start" && cmd != "restart") {
    std::string why;
    if (!runner_.Prepare(&why)) return Fail(error, why);
  }
  engine::World* world = runner_.HasWorld() ? &runner_.World() : nullptr;

  if (cmd == "now") {
    if (!args(2, 2, "now YYYY-MM-DD HH:MM:SS")) return false;
    auto when = engine::DateTime::ParseIso(w.rest[1]);
    if (!when)
      return Fail(error,
                  "now: expected YYYY-MM-DD HH:MM:SS, got \"" + std::string(w.rest[1]) + "\"");
    world->Clock().Set(*when);
    return true;
  }
  if (cmd == "advance-clock") {
    double seconds = 0;
    if (!args(1, 1, "advance-clock SECONDS")) return false;
    if (!ParseNumber(w.words[1], seconds))
      return Fail(error, "advance-clock: not a number of seconds: " + std::string(w.words[1]));
    world->Clock().Advance(seconds);
    return true;
  }
  if (cmd == "seed") {
    uint64_t seed = 0;
    if (!args(1, 1, "seed N")) return false;
    if (!ParseNumber(w.words[1], seed))
      return Fail(error, "seed: not a whole number: " + std::string(w.words[1]));
    world->Rand().Seed(seed);
    return true;
  }
  if (cmd == "random-int" || cmd == "random-float") {
    if (w.size() < 2) return Fail(error, std::string("usage: ") + std::string(cmd) + " V...");
    if (cmd == "random-int") {
      std::vector<int> values;
      for (std::size_t i = 1; i < w.size(); ++i) {
        int v = 0;
        if (!ParseNumber(w.words[i], v))
          return Fail(error, "random-int: not a whole number: " + std::string(w.words[i]));
        values.push_back(v);
      }
      world->Rand().QueueInts(values);
    } else {
      std::vector<float> values;
      for (std::size_t i = 1; i < w.size(); ++i) {
        double v = 0;
        if (!ParseNumber(w.words[i], v))
          return Fail(error, "random-float: not a number: " + std::string(w.words[i]));
        values.push_back(static_cast<float>(v));
      }
      world->Rand().QueueFloats(values);
    }
    return true;
  }
  if (cmd == "kv-int") {
    int v = 0;
    if (!args(2, 2, "kv-int KEY VALUE")) return false;
    if (!ParseNumber(w.words[2], v))
      return Fail(error, "kv-int: not a 32-bit whole number: " + std::string(w.words[2]));
    auto& kv = world->Get<engine::KeyValueStore>();
    kv.SetInt(std::string(w.words[1]), v);
    kv.Save();
    return true;
  }
  if (cmd == "kv-string") {
    if (w.size() < 2) return Fail(error, "usage: kv-string KEY TEXT");
    auto& kv = world->Get<engine::KeyValueStore>();
    kv.SetString(std::string(w.words[1]), w.size() > 2 ? std::string(w.rest[2]) : std::string());
    kv.Save();
    return true;
  }
  if (cmd == "http") {
    if (w.size() < 3) return Fail(error, "usage: http PREFIX STATUS BODY... | http PREFIX fail");
    const std::string prefix(w.words[1]);
    if (w.words[2] == "fail") {
      if (w.size() != 3) return Fail(error, "usage: http PREFIX fail");
      runner_.AddHttpFailure(prefix, "scripted failure");
      return true;
    }
    long status = 0;
    if (!ParseNumber(w.words[2], status) || status < 100 || status > 599) {
      return Fail(error,
                  "http: STATUS must be 100..599 or \"fail\", got " + std::string(w.words[2]));
    }
    runner_.AddHttpReply(prefix, status, w.size() > 3 ? std::string(w.rest[3]) : std::string());
    return true;
  }
  if (cmd == "ads") {
    bool on = false;
    if (!args(2, 2, "ads rewarded|interstitial on|off")) return false;
    if ((w.words[1] != "rewarded" && w.words[1] != "interstitial") || !OnOff(w.words[2], on)) {
      return Fail(error, "usage: ads rewarded|interstitial on|off");
    }
    if (!runner_.SetAdsAvailable(w.words[1] == "rewarded", on)) {
      return Fail(error, "ads: the ads service is not available yet");
    }
    return true;
  }
  if (cmd == "attribution") {
    if (w.size() < 2) return Fail(error, "usage: attribution JSON");
    const std::string json(w.rest[1]);
    if (json != "fail" && !nlohmann::json::accept(json))
      return Fail(error, "attribution: not JSON: " + json);
    if (!runner_.SetAttribution(json)) {
      return Fail(error, "attribution: the attribution service is not available yet");
    }
    return true;
  }
  if (cmd == "deeplink") {
    if (w.size() < 2) return Fail(error, "usage: deeplink URI");
    if (!runner_.SetDeeplink(std::string(w.rest[1]))) {
      return Fail(error, "deeplink: the deep-link plug-in is not available yet");
    }
    return true;
  }
  if (cmd == "start") {
    if (!args(0, 0, "start")) return false;
    if (runner_.Started()) return Fail(error, "start: the game is already running");
    std::string why;
    if (!runner_.Start(&why)) return Fail(error, "start: " + why);
    return true;
  }
  if (cmd == "restart") {
    if (!args(0, 0, "restart")) return false;
    runner_.Quit();
    std::string why;
    if (!runner_.Prepare(&why) || !runner_.Start(&why)) return Fail(error, "restart: " + why);
    return true;
  }
  if (cmd == "frames") {
    int64_t n = 0;
    if (!args(1, 1, "frames N")) return false;
    if (!ParseNumber(w.words[1], n) || n < 0)
      return Fail(error, "frames: not a count: " + std::string(w.words[1]));
    if (!NeedRunning(error)) return false;
    runner_.Frames(n);
    return true;
  }
  if (cmd == "wait") {
    double seconds = 0;
    if (!args(1, 1, "wait SECONDS")) return false;
    if (!ParseNumber(w.words[1], seconds) || seconds < 0)
      return Fail(error, "wait: not a number of seconds: " + std::string(w.words[1]));
    if (!NeedRunning(error)) return false;
    if (runner_.Headless()) {
      runner_.Frames(static_cast<int64_t>(std::llround(seconds / GameRunner::kFixedStep)));
    } else {
      const auto until =
          std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                 std::chrono::duration<double>(seconds));
      while (std::chrono::steady_clock::now() < until && !runner_.QuitRequested() &&
             runner_.Started())
        runner_.Frame();
    }
    return true;
  }
  if (cmd == "tap") {
    if (!args(1, 1, "tap PATH")) return false;
    if (!NeedRunning(error)) return false;
    std::string path(w.words[1]);
    if (!world->Find(path)) return Fail(error, "tap " + path + ": no such object");
    std::string why;
    if (runner_.AdShowing(&why)) return Fail(error, "tap " + path + ": covered by " + why);
    engine::TapResult r = world->Get<engine::UiInput>().Tap(path);
    if (!r.ok) {
      std::string text = "tap " + path + ": " + r.reason;
      if (!r.hitPath.empty() && r.reason.find(r.hitPath) == std::string::npos)
        text += " (the tap went to " + r.hitPath + ")";
      return Fail(error, text);
    }
    return true;
  }
  if (cmd == "pointer") {
    if (!args(3, 3, "pointer down|drag|up X Y")) return false;
    GameRunner::PointerPhase phase;
    if (w.words[1] == "down")
      phase = GameRunner::PointerPhase::Down;
    else if (w.words[1] == "drag")
      phase = GameRunner::PointerPhase::Drag;
    else if (w.words[1] == "up")
      phase = GameRunner::PointerPhase::Up;
    else
      return Fail(error, "usage: pointer down|drag|up X Y");
    double x = 0, y = 0;
    if (!ParseNumber(w.words[2], x) || !ParseNumber(w.words[3], y))
      return Fail(error, "pointer: X and Y must be numbers (canvas pixels)");
    if (!NeedRunning(error)) return false;
    return runner_.Pointer(phase, {static_cast<float>(x), static_cast<float>(y)}, error);
  }
  if (cmd == "pause" || cmd == "resume") {
    if (!args(0, 0, cmd == "pause" ? "pause" : "resume")) return false;
    if (!NeedRunning(error)) return false;
    runner_.Pause(cmd == "pause");
    return true;
  }
  if (cmd == "quit") {
    if (!args(0, 0, "quit")) return false;
    if (!NeedRunning(error)) return false;
    runner_.Quit();
    return true;
  }
  if (cmd == "screenshot") {
    if (!args(1, 1, "screenshot FILE")) return false;
    std::string why;
    if (!runner_.Screenshot(std::string(w.words[1]), &why))
      return Fail(error, "screenshot: " + why);
    return true;
  }
  if (cmd == "dump") {
    if (!args(1, 2, "dump player|kv|scene [PATH]|panels|log|analytics|ads")) return false;
    return Dump(w.words[1], w.size() > 2 ? w.words[2] : std::string_view(), error);
  }
  return Fail(error, "unknown command \"" + std::string(cmd) + "\"");
}

bool ScriptRunner::Dump(std::string_view what, std::string_view arg, std::string* error) {
  engine::World& world = runner_.World();
  if (!arg.empty() && what != "scene")
    return Fail(error, "dump " + std::string(what) + " takes no path");
  std::optional<engine::OrderedJson> doc;
  std::string why;
  if (what == "kv") {
    doc = DumpKv(world);
  } else if (what == "scene") {
    if (arg.empty()) {
      doc = DumpScene(world);
    } else {
      engine::Object* o = world.Find(arg);
      if (!o) return Fail(error, "dump scene " + std::string(arg) + ": no such object");
      doc = DumpObject(*o);
    }
  } else if (what == "log") {
    doc = DumpLog(world);
  } else if (what == "analytics") {
    doc = DumpAnalytics(world, &why);
  } else if (what == "ads") {
    doc = DumpAds(world, &why);
  } else if (what == "player") {
    doc = DumpPlayer(world, &why);
  } else if (what == "panels") {
    doc = DumpPanels(world, &why);
  } else {
    return Fail(error, "dump: unknown kind \"" + std::string(what) +
                           "\" (player, kv, scene, panels, log, analytics, ads)");
  }
  if (!doc) return Fail(error, why);
  // Texts in a dump come from outside (stored values, log lines quoting a command line): bytes
  // that are not UTF-8 are shown as replacement characters rather than ending the run.
  out_ << DumpText(*doc) << "\n";
  out_.flush();
  return true;
}

}  // namespace app
