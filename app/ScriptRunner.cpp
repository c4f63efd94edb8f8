/*
 * Runs a script of one command per line against a GameRunner. Each line loses its comment, is cut
 * into words and looked up in a static table, which gives the argument count and whether a world
 * or a running game is needed. The command's handler then only checks the arguments and returns a
 * closure, and Execute calls that closure to do the work. The words and closures hold views and
 * references into the script text and Execute's own locals, so none of them may be kept past their
 * line. A failure travels up as false plus a message, and Run puts the file name and line number
 * in front and stops there.
 */
#include "app/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "app/Dumps.h"
#include "app/GameRunner.h"
#include "app/Signals.h"
#include "engine/core/ParseNumber.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UiInput.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerInfo.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace app {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// '\r' counts as a space so that scripts with CRLF line ends work, since the text is cut at '\n'
// only. '\n' is absent because a line handed to these helpers no longer contains one.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A script's text without the byte-order mark some editors put in front.
std::string_view WithoutByteOrderMark(std::string_view text) {
  // substr clamps its length, so a text shorter than the mark just compares unequal.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  return text;
}

// The line cut into words, and for each word where the rest of the line starts (for commands
// whose last argument is free text).
struct Words {
  std::vector<std::string_view> words;
  // Inner runs of spaces survive here but not in `words`: for "kv-string k a  b", words[2] is "a"
  // and rest[2] is "a  b". Both vectors have the same length.
  std::vector<std::string_view> rest;  // rest[i]: the line from word i on, trimmed

  explicit Words(std::string_view line) {
    // Trimming first means the last character is never a space, so skipping blanks in the loop
    // lands on a word each time and no empty word is stored. WithoutComment relies on this when it
    // calls front() on the first word.
    line = Trim(line);
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsSpace(line[i])) ++i;
      std::size_t j = i;
      while (j < line.size() && !IsSpace(line[j])) ++j;
      words.push_back(line.substr(i, j - i));
      rest.push_back(line.substr(i));
      i = j;
    }
  }
  std::size_t size() const { return words.size(); }
};

using engine::ParseNumber;

// A number that must also fit a float (canvas pixels, queued random values).
bool ParseFloat(std::string_view s, float& out) {
  double v = 0;
  // The range is tested before the cast because converting a double beyond the float range is
  // undefined behaviour.
  if (!ParseNumber(s, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

bool OnOff(std::string_view s, bool& out) {
  // The comma expression stores the value and then yields true. For any other word `out` is left
  // as it was.
  if (s == "on") return out = true, true;
  if (s == "off") return out = false, true;
  return false;
}

// What a handler hands back once its arguments are checked: the deed itself, run after the
// table's running check (so a malformed line is reported as such, running game or not). Null
// after a failure, whose reason is in the error.
using Deed = std::function<bool()>;

// One command line being run.
struct Call {
  // The closures capture this struct by reference, so it must stay alive until the deed has run.
  // Execute keeps it as a local for that long.
  GameRunner& runner;
  std::ostream& out;
  const Words& w;
  std::string* error;

  // No bounds check: word 0 is the command name and arguments start at 1. The table's minimum
  // count covers the arguments a command must have, and a handler has to test Count() before
  // reading further ones.
  std::string_view Arg(std::size_t i) const { return w.words[i]; }
  // Past the last word this gives an empty string instead of failing, which is how an HTTP reply
  // without a body or a kv-string without a text is accepted.
  std::string Text(std::size_t i) const { return i < w.size() ? std::string(w.rest[i]) : ""; }
  // Arguments only, without the command name. On an empty line the subtraction would wrap round,
  // but Execute returns before it builds a Call for one.
  std::size_t Count() const { return w.size() - 1; }
  engine::World& World() const { return runner.World(); }
  // For handlers: records the reason and returns the null Deed that Execute takes as a failure.
  // Failed below does the same for code that returns bool, such as the deeds.
  Deed Fail(std::string text) const {
    if (error) *error = std::move(text);
    return nullptr;
  }
  bool Failed(std::string text) const {
    Fail(std::move(text));
    return false;
  }
};

// What a command needs before its deed runs.
enum class Needs {
  Nothing,  // start, restart: they make their own world
  World,    // a world (prepared on first use), running or not
  Game,     // a running game
};

// As a maximum count this never refuses a line, because no word count can exceed it.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

struct Command {
  std::string_view name;
  std::size_t minArgs, maxArgs;
  std::string_view usage;
  Needs needs;
  bool freeText;  // '#' belongs to the last argument instead of starting a comment
  // Must leave the game untouched and put every change into the Deed it returns: it runs before
  // the check that a game is running, so a change made here would happen even when the command is
  // then refused.
  Deed (*handler)(Call&);
};

// --- world set-up ---

Deed Now(Call& c) {
  // Date and time are two words, so the parser gets the rest of the line from word 1 and not
  // Arg(1). This is also why the table asks for exactly two arguments.
  auto when = engine::DateTime::ParseIso(c.w.rest[1]);
  if (!when) return c.Fail("now: expected YYYY-MM-DD HH:MM:SS, got \"" + c.Text(1) + "\"");
  return [&c, when = *when] {
    c.World().Clock().Set(when);
    return true;
  };
}

Deed AdvanceClock(Call& c) {
  double seconds = 0;
  if (!ParseNumber(c.Arg(1), seconds))
    return c.Fail("advance-clock: not a number of seconds: " + std::string(c.Arg(1)));
  return [&c, seconds] {
    c.World().Clock().Advance(seconds);
    return true;
  };
}

Deed Seed(Call& c) {
  uint64_t seed = 0;
  if (!ParseNumber(c.Arg(1), seed))
    return c.Fail("seed: not a whole number: " + std::string(c.Arg(1)));
  return [&c, seed] {
    c.World().Seed(seed);
    return true;
  };
}

Deed RandomInt(Call& c) {
  // All the values are parsed before any is queued, so one bad word at the end of the line leaves
  // the queue as it was.
  std::vector<int> values;
  for (std::size_t i = 1; i < c.w.size(); ++i) {
    int v = 0;
    if (!ParseNumber(c.Arg(i), v))
      return c.Fail("random-int: not a whole number: " + std::string(c.Arg(i)));
    values.push_back(v);
  }
  return [&c, values = std::move(values)] {
    c.World().Rand().QueueInts(values);
    return true;
  };
}

Deed RandomFloat(Call& c) {
  std::vector<float> values;
  for (std::size_t i = 1; i < c.w.size(); ++i) {
    float v = 0;
    if (!ParseFloat(c.Arg(i), v))
      return c.Fail("random-float: not a number: " + std::string(c.Arg(i)));
    values.push_back(v);
  }
  return [&c, values = std::move(values)] {
    c.World().Rand().QueueFloats(values);
    return true;
  };
}

// Writes through to the database, as the game's own flushed writes do.
bool SaveKv(Call& c, engine::KeyValueStore& kv) {
  // Word 0 is the command's own name, so kv-int and kv-string share this message.
  if (kv.Save()) return true;
  return c.Failed(std::string(c.Arg(0)) + ": the key-value store could not be written");
}

Deed KvInt(Call& c) {
  int v = 0;
  if (!ParseNumber(c.Arg(2), v))
    return c.Fail("kv-int: not a 32-bit whole number: " + std::string(c.Arg(2)));
  return [&c, v] {
    auto& kv = c.World().Get<engine::KeyValueStore>();
    kv.SetInt(std::string(c.Arg(1)), v);
    return SaveKv(c, kv);
  };
}

Deed KvString(Call& c) {
  return [&c] {
    auto& kv = c.World().Get<engine::KeyValueStore>();
    kv.SetString(std::string(c.Arg(1)), c.Text(2));
    return SaveKv(c, kv);
  };
}

Deed Http(Call& c) {
  const std::string prefix(c.Arg(1));
  // Index of the word that holds STATUS or "fail". For "http P 200 ok" it stays 2 and the body
  // starts at word 3; for "http P delay 2 200 ok" it becomes 4 and the body starts at word 5.
  std::size_t next = 2;
  double delay = 0;
  if (c.Arg(2) == "delay") {
    // Four arguments are the least that make Arg(4) exist, which is read right after as the
    // status. The table only guarantees two.
    if (c.Count() < 4 || !ParseNumber(c.Arg(3), delay) || delay < 0)
      return c.Fail(
          "usage: http PREFIX delay SECONDS STATUS BODY... | http PREFIX delay SECONDS fail");
    next = 4;
  }
  if (c.Arg(next) == "fail") {
    // "fail" must be the last word: with a delay `next` is 4 and so must the argument count be.
    // Anything after it would be a body that a failure cannot carry.
    if (c.Count() != next) return c.Fail("usage: http PREFIX [delay SECONDS] fail");
    return [&c, prefix, delay] {
      c.runner.AddHttpFailure(prefix, "scripted failure", delay);
      return true;
    };
  }
  long status = 0;
  if (!ParseNumber(c.Arg(next), status) || status < 100 || status > 599) {
    return c.Fail("http: STATUS must be 100..599 or \"fail\", got " + std::string(c.Arg(next)));
  }
  return [&c, prefix, delay, status, next] {
    c.runner.AddHttpReply(prefix, status, c.Text(next + 1), delay);
    return true;
  };
}

Deed AdsCommand(Call& c) {
  if (c.Arg(1) == "next") {
    const std::string_view how = c.Arg(2);
    // A failing ad is not one of the AdEnding values, so it has its own call on the runner and
    // returns before an ending is chosen.
    if (how == "fail") {
      return [&c] {
        c.runner.FailNextAd("scripted failure");
        return true;
      };
    }
    sdk::AdEnding ending;
    if (how == "close-early")
      ending = sdk::AdEnding::CloseEarly;
    else if (how == "no-reward")
      ending = sdk::AdEnding::NoReward;
    else if (how == "close-twice")
      ending = sdk::AdEnding::CloseTwice;
    else
      return c.Fail("usage: ads next close-early|no-reward|fail|close-twice");
    return [&c, ending] {
      c.runner.SetNextAdEnding(ending);
      return true;
    };
  }
  bool on = false;
  if ((c.Arg(1) != "rewarded" && c.Arg(1) != "interstitial") || !OnOff(c.Arg(2), on)) {
    return c.Fail(
        "usage: ads rewarded|interstitial on|off | ads next "
        "close-early|no-reward|fail|close-twice");
  }
  // The test above leaves only two possible words, so anything that is not "rewarded" is
  // "interstitial" here.
  return [&c, rewarded = c.Arg(1) == "rewarded", on] {
    c.runner.SetAdsAvailable(rewarded, on);
    return true;
  };
}

Deed Attribution(Call& c) {
  // Any text: the game reads the conversion data as the raw text the service delivers.
  return [&c] {
    c.runner.SetAttribution(c.Text(1));
    return true;
  };
}

// Marked as free text in the table, so a '#' inside the URI is kept and does not start a comment.
Deed Deeplink(Call& c) {
  return [&c] {
    c.runner.SetDeeplink(c.Text(1));
    return true;
  };
}

// --- the game's life ---

Deed Start(Call& c) {
  return [&c] {
    // The table asks for nothing in advance, so this command tests the running state itself, and
    // only when the deed runs.
    if (c.runner.Started()) return c.Failed("start: the game is already running");
    std::string why;
    if (!c.runner.Start(&why)) return c.Failed("start: " + why);
    return true;
  };
}

Deed Restart(Call& c) {
  return [&c] {
    c.runner.Quit();
    std::string why;
    // Start is tried only if Prepare succeeded, so `why` holds the reason of whichever step
    // failed. Quit has to come first, as the old game must be gone before a new world is prepared.
    if (!c.runner.Prepare(&why) || !c.runner.Start(&why)) return c.Failed("restart: " + why);
    return true;
  };
}

Deed Frames(Call& c) {
  int64_t n = 0;
  if (!ParseNumber(c.Arg(1), n) || n < 0)
    return c.Fail("frames: not a count: " + std::string(c.Arg(1)));
  return [&c, n] {
    c.runner.Frames(n);
    return true;
  };
}

Deed Wait(Call& c) {
  double seconds = 0;
  if (!ParseNumber(c.Arg(1), seconds) || seconds < 0)
    return c.Fail("wait: not a number of seconds: " + std::string(c.Arg(1)));
  // Headless, a wait is a count of fixed frames, which must fit one.
  const double frames = std::round(seconds / GameRunner::kFixedStep);
  // The limit as a double rounds up to 2^63, which no longer fits an int64_t, so the comparison
  // must be strictly less. Writing it as a negated "less than" also refuses a NaN, for which every
  // ordering comparison is false.
  if (!(frames < static_cast<double>(std::numeric_limits<int64_t>::max())))
    return c.Fail("wait: out of range: " + std::string(c.Arg(1)) + " seconds");
  return [&c, seconds, frames] {
    if (c.runner.Headless()) {
      c.runner.Frames(static_cast<int64_t>(frames));
      return true;
    }
    // With a window the wait follows real time and draws as many frames as fit, running over by at
    // most part of the last one. A requested quit or a stopped game ends it early and still counts
    // as success; Run then sees the request.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               seconds &&
           !c.runner.QuitRequested() && c.runner.Started())
      c.runner.Frame();
    return true;
  };
}

Deed Tap(Call& c) {
  return [&c] {
    const std::string path(c.Arg(1));
    engine::World& world = c.World();
    // A missing object and a showing ad are ruled out before the tap is sent, so in both cases no
    // input reaches the game and the message names the real obstacle.
    if (!world.Find(path)) return c.Failed("tap " + path + ": no such object");
    std::string why;
    if (c.runner.AdShowing(&why)) return c.Failed("tap " + path + ": covered by " + why);
    engine::TapResult r = world.Get<engine::UiInput>().Tap(path);
    if (!r.ok) {
      std::string text = "tap " + path + ": " + r.reason;
      // Names the object that took the tap, unless the reason already mentions its path, so the
      // path is not printed twice.
      if (!r.hitPath.empty() && r.reason.find(r.hitPath) == std::string::npos)
        text += " (the tap went to " + r.hitPath + ")";
      return c.Failed(text);
    }
    return true;
  };
}

// --- the Kestrel layer: shows a panel by its kind number (0 to 3 a game, 4 and up a pop-up),
// for scripts about a panel itself, which skip its way in on screen ---

Deed KestrelShow(Call& c) {
  double number = 0;
  // Read as a double, so "3.5" has to be refused by the comparison with its floor. The range is
  // tested before the cast to int below, which needs a value that fits.
  if (!ParseNumber(c.Arg(1), number) || number < 0 || number > 20 || number != std::floor(number))
    return c.Fail("kestrel-show: not a Kestrel panel kind (0 to 20): " + std::string(c.Arg(1)));
  return [&c, kind = static_cast<int>(number)] {
    KS_UIManager* ui = KS_UIManager::Instance;
    if (!ui) return c.Failed("kestrel-show: no Kestrel UI manager");
    // The number is cast as it stands for both enumerations, with no offset: 4 becomes pop-up type
    // 4, not 0.
    if (kind < 4)
      ui->ShowGamePanel(static_cast<KS_GamePanelType>(kind));
    else
      ui->ShowPopPanelAsync(static_cast<KS_PopPanelType>(kind));
    return true;
  };
}

// Sets the player's gold in the running game's record, a starting condition for screens that
// need more gold than a script can earn on the board.
Deed PlayerGold(Call& c) {
  int v = 0;
  if (!ParseNumber(c.Arg(1), v) || v < 0)
    return c.Fail("player-gold: not a whole number of gold: " + std::string(c.Arg(1)));
  return [&c, v] {
    GameManager* game = GameManager::Instance;
    if (!game) return c.Failed("player-gold: no game");
    // Writes the field of the live record directly; this command does not itself save the record.
    game->Player().gold = v;
    return true;
  };
}

Deed Pointer(Call& c) {
  GameRunner::PointerPhase phase;
  if (c.Arg(1) == "down")
    phase = GameRunner::PointerPhase::Down;
  else if (c.Arg(1) == "drag")
    phase = GameRunner::PointerPhase::Drag;
  else if (c.Arg(1) == "up")
    phase = GameRunner::PointerPhase::Up;
  else
    return c.Fail("usage: pointer down|drag|up X Y");
  float x = 0, y = 0;
  if (!ParseFloat(c.Arg(2), x) || !ParseFloat(c.Arg(3), y))
    return c.Fail("pointer: X and Y must be numbers (canvas pixels)");
  // The runner writes its own message straight into the line's error, so no "pointer:" prefix is
  // added here.
  return [&c, phase, x, y] { return c.runner.Pointer(phase, {x, y}, c.error); };
}

Deed Pause(Call& c) {
  // Serves both "pause" and "resume" in the table; the command's own name decides which.
  return [&c, paused = c.Arg(0) == "pause"] {
    c.runner.Pause(paused);
    return true;
  };
}

Deed Quit(Call& c) {
  return [&c] {
    c.runner.Quit();
    return true;
  };
}

Deed Screenshot(Call& c) {
  return [&c] {
    std::string why;
    // The file name is a single word, so it cannot contain spaces: the table would refuse the
    // extra words.
    if (!c.runner.Screenshot(std::string(c.Arg(1)), &why)) return c.Failed("screenshot: " + why);
    return true;
  };
}

// --- the Kestrel layer's reward requests, as a game's or a task's result makes them ---

// The value of an enumeration of `count` values whose name is `name`.
template <class E>
bool KsValue(std::string_view name, int count, E& out) {
  // Tries the values 0 to count - 1, so the enumeration must number its members from 0 without
  // gaps, and `count` must be raised when a member is added or its name will not be found. `out`
  // is untouched when nothing matches.
  for (int i = 0; i < count; ++i) {
    if (KS_Name(static_cast<E>(i)) == name) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

// The command's forms, for its line in the command table and for its own usage failures.
constexpr const char* kKsRewardForms =
    "ks-reward most MODE KIND AMOUNT MULTIPLE | ks-reward cash MODE CENTS MULTIPLE | "
    "ks-reward gift | ks-reward due gift|rateus";

Deed KsRewardUsage(const Call& c) {
  return c.Fail(std::string("usage: ") + kKsRewardForms);
}

Deed KsReward(Call& c) {
  const std::string_view what = c.Arg(1);
  // Copied into the deeds and called there, so the manager is looked up when the command runs and
  // not while its arguments are being checked. It records the failure itself, and a deed only has
  // to return false on null.
  auto manager = [&c]() -> KS_Manager* {
    if (!KS_Manager::Instance) c.Failed(std::string(c.Arg(0)) + ": no Kestrel manager");
    return KS_Manager::Instance;
  };
  if (what == "gift" || what == "due") {
    const bool due = what == "due";
    // The table allows one to five arguments for all the forms together, so each form checks its
    // exact count here, before Arg(2) is read.
    if (c.Count() != (due ? 2u : 1u)) return KsRewardUsage(c);
    const bool rateUs = due && c.Arg(2) == "rateus";
    if (due && !rateUs && c.Arg(2) != "gift") return KsRewardUsage(c);
    return [manager, due, rateUs] {
      KS_Manager* ks = manager();
      if (!ks) return false;
      // Plain "gift" makes the request at once, while the "due" forms only set a flag on the
      // manager.
      if (!due)
        ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
      else if (rateUs)
        ks->willRateus = true;
      else
        ks->hasGift = true;
      return true;
    };
  }
  const bool most = what == "most";
  if ((!most && what != "cash") || c.Count() != (most ? 5u : 4u)) return KsRewardUsage(c);
  KS_RewardPanelType mode{};
  if (!KsValue(c.Arg(2), 5, mode))
    return c.Fail("ks-reward: no claim mode " + std::string(c.Arg(2)));
  // Only the "most" form reads a kind from the line. The cash form leaves this value alone and
  // never passes it on.
  KS_RewardType kind = KS_RewardType::Cash;
  if (most && !KsValue(c.Arg(3), 10, kind))
    return c.Fail("ks-reward: no reward kind " + std::string(c.Arg(3)));
  int amount = 0;
  float multiple = 0;
  // The "most" form has KIND in between, so AMOUNT and MULTIPLE are words 4 and 5 there, and words
  // 3 and 4 for "cash", where the amount is in cents.
  const std::size_t at = most ? 4 : 3;
  if (!ParseNumber(c.Arg(at), amount) || !ParseFloat(c.Arg(at + 1), multiple))
    return c.Fail("ks-reward: AMOUNT must be a whole number and MULTIPLE a number");
  return [manager, most, mode, kind, amount, multiple] {
    KS_Manager* ks = manager();
    if (!ks) return false;
    if (most)
      ks->Show_MostRewardPanel(mode, kind, amount, multiple);
    else
      ks->Show_CashRewardPanel(mode, amount, multiple);
    return true;
  };
}

// --- dumps ---

struct DumpKind {
  std::string_view name;
  bool takesPath;
  // Returns nullopt with the reason in `why` when the dump cannot be made. Dump prints nothing in
  // that case and fails the line with that reason.
  std::optional<engine::OrderedJson> (*build)(Call& c, std::string_view path, std::string* why);
};

const DumpKind kDumps[] = {
    {"player", false,
     [](Call& c, std::string_view, std::string* why) { return DumpPlayer(c.World(), why); }},
    {"kv", false,
     [](Call& c, std::string_view, std::string*) {
       // This dump has no failure to report, so its document is wrapped to fit the return type the
       // table's function pointer requires.
       return std::optional<engine::OrderedJson>(DumpKv(c.World()));
     }},
    {"scene", true,
     [](Call& c, std::string_view path, std::string* why) -> std::optional<engine::OrderedJson> {
       // Text sizes come from the runner, so the dump functions need not know how text is
       // measured. It refers to the Call, and so is good only while this dump is being built.
       const TextMeasurer measure = [&c](const engine::Text& t, engine::TextMeasure& m) {
         return c.runner.MeasureText(t, m);
       };
       // Without a path the whole scene is dumped; with one, only the object found there.
       if (path.empty()) return DumpScene(c.World(), measure);
       engine::Object* o = c.World().Find(path);
       if (!o) {
         if (why) *why = "dump scene " + std::string(path) + ": no such object";
         return std::nullopt;
       }
       return DumpObject(*o, measure);
     }},
    {"panels", false,
     [](Call& c, std::string_view, std::string* why) { return DumpPanels(c.World(), why); }},
    {"game", false,
     [](Call& c, std::string_view, std::string* why) { return DumpGame(c.World(), why); }},
    {"toasts", false,
     [](Call& c, std::string_view, std::string*) {
       return std::optional<engine::OrderedJson>(DumpToasts(c.runner.Toasts()));
     }},
    {"audio", false,
     [](Call& c, std::string_view, std::string*) {
       return std::optional<engine::OrderedJson>(DumpAudio(c.World()));
     }},
    {"sounds", false,
     [](Call& c, std::string_view, std::string*) {
       return std::optional<engine::OrderedJson>(DumpSounds(c.World()));
     }},
    {"log", false,
     [](Call& c, std::string_view, std::string*) {
       return std::optional<engine::OrderedJson>(DumpLog(c.World()));
     }},
    {"analytics", false,
     [](Call& c, std::string_view, std::string*) {
       return std::optional<engine::OrderedJson>(DumpAnalytics(c.World()));
     }},
    {"ads", false,
     [](Call& c, std::string_view, std::string*) {
       return std::optional<engine::OrderedJson>(DumpAds(c.World()));
     }},
    {"http", false,
     [](Call& c, std::string_view, std::string* why) { return DumpHttp(c.World(), why); }},
};

std::string DumpKindList() {
  std::string list;
  // Built from the table, so the "unknown kind" message follows any change to it. The separator is
  // left out while the list is still empty.
  for (const DumpKind& k : kDumps) list += (list.empty() ? "" : ", ") + std::string(k.name);
  return list;
}

Deed Dump(Call& c) {
  const std::string_view what = c.Arg(1);
  // An empty view stands for "no path given". It points into the script text, which outlives the
  // deed, so the closure can hold it without a copy.
  const std::string_view path = c.Count() > 1 ? c.Arg(2) : std::string_view();
  const DumpKind* kind = nullptr;
  for (const DumpKind& k : kDumps) {
    if (k.name == what) kind = &k;
  }
  if (!kind)
    return c.Fail("dump: unknown kind \"" + std::string(what) + "\" (" + DumpKindList() + ")");
  if (!path.empty() && !kind->takesPath)
    return c.Fail("dump " + std::string(what) + " takes no path");
  return [&c, kind, path] {
    std::string why;
    std::optional<engine::OrderedJson> doc = kind->build(c, path, &why);
    if (!doc) return c.Failed(why);
    // Texts in a dump come from outside (stored values, log lines quoting a command line):
    // bytes that are not UTF-8 are shown as replacement characters rather than ending the run.
    c.out << DumpText(*doc) << "\n";
    // Flushed after each dump so that a program reading the output through a pipe gets it before
    // the next command runs.
    c.out.flush();
    return true;
  };
}

// The two numbers are the fewest and most words after the name, so free text needs kAny, as each
// of its words counts. Names must be unique, since the search stops at the first match.
// "screenshot" and "dump" ask only for a world and so also work before "start".
const Command kCommands[] = {
    {"now", 2, 2, "now YYYY-MM-DD HH:MM:SS", Needs::World, false, Now},
    {"advance-clock", 1, 1, "advance-clock SECONDS", Needs::World, false, AdvanceClock},
    {"seed", 1, 1, "seed N", Needs::World, false, Seed},
    {"random-int", 1, kAny, "random-int V...", Needs::World, false, RandomInt},
    {"random-float", 1, kAny, "random-float V...", Needs::World, false, RandomFloat},
    {"kv-int", 2, 2, "kv-int KEY VALUE", Needs::World, false, KvInt},
    {"kv-string", 1, kAny, "kv-string KEY TEXT", Needs::World, true, KvString},
    {"http", 2, kAny,
     "http PREFIX [delay SECONDS] STATUS BODY... | http PREFIX [delay SECONDS] fail", Needs::World,
     true, Http},
    {"ads", 2, 2,
     "ads rewarded|interstitial on|off | ads next close-early|no-reward|fail|close-twice",
     Needs::World, false, AdsCommand},
    {"attribution", 1, kAny, "attribution TEXT", Needs::World, true, Attribution},
    {"deeplink", 1, kAny, "deeplink URI", Needs::World, true, Deeplink},
    {"start", 0, 0, "start", Needs::Nothing, false, Start},
    {"restart", 0, 0, "restart", Needs::Nothing, false, Restart},
    {"frames", 1, 1, "frames N", Needs::Game, false, Frames},
    {"wait", 1, 1, "wait SECONDS", Needs::Game, false, Wait},
    {"tap", 1, 1, "tap PATH", Needs::Game, false, Tap},
    {"kestrel-show", 1, 1, "kestrel-show KIND", Needs::Game, false, KestrelShow},
    {"pointer", 3, 3, "pointer down|drag|up X Y", Needs::Game, false, Pointer},
    {"player-gold", 1, 1, "player-gold N", Needs::Game, false, PlayerGold},
    {"pause", 0, 0, "pause", Needs::Game, false, Pause},
    {"resume", 0, 0, "resume", Needs::Game, false, Pause},
    {"quit", 0, 0, "quit", Needs::Game, false, Quit},
    {"ks-reward", 1, 5, kKsRewardForms, Needs::Game, false, KsReward},
    {"screenshot", 1, 1, "screenshot FILE", Needs::World, false, Screenshot},
    {"dump", 1, 2,
     "dump player|kv|scene [PATH]|panels|game|toasts|audio|sounds|log|analytics|ads|http",
     Needs::World, false, Dump},
};

// Null for an unknown name. The pointer goes into the static table and so stays valid for the
// whole run.
const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// The line without its comment: '#' starts one, except inside the free text of the commands
// that take any text (a colour "#FF0000" in an HTTP body or a key-value string must survive).
std::string_view WithoutComment(std::string_view line) {
  // The command has to be known before the comment can be cut, so the line is split once just to
  // look at its first word. "seed 7 # x" becomes "seed 7 ", while "http P 200 #FF0000" stays
  // whole. For other commands a '#' cuts even inside a word: "tap A#1" becomes "tap A". Unknown
  // commands lose their comment too.
  const Words probe(line);
  if (probe.size() == 0 || probe.words[0].front() == '#') return {};
  const Command* command = FindCommand(probe.words[0]);
  if (command && command->freeText) return line;
  return line.substr(0, line.find('#'));
}

}  // namespace

ScriptRunner::ScriptRunner(GameRunner& runner, std::ostream& out) : runner_(runner), out_(out) {}

// Looks only at the first word of each line and runs nothing, so it can be asked before the script
// starts. A commented-out "http" line does not count.
bool ScriptRunner::UsesHttp(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::size_t start = 0;
  // With "<=" a text that ends in a newline gets one last empty line, which is harmless because
  // substr accepts a start equal to the size. The loop still ends, since `end` is at most the size
  // and `start` moves one past it.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const Words w(WithoutComment(text.substr(start, end - start)));
    if (w.size() > 0 && w.words[0] == "http") return true;
    start = end + 1;
  }
  return false;
}

bool ScriptRunner::Run(std::string_view text, std::string_view fileName) {
  text = WithoutByteOrderMark(text);
  // Reset so that line numbers start again for each text the same runner is given.
  line_ = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before the line is run, and for blank and comment lines too, so the number matches
    // what an editor shows.
    ++line_;
    std::string why;
    if (!Execute(line, &why)) {
      // Gives, for example, "demo.txt:3: usage: seed N". The lines after the failing one are not
      // run.
      error_ = std::string(fileName) + ":" + std::to_string(line_) + ": " + why;
      return false;
    }
    // Ctrl-C or a closed window ends the script the way it ends the game: a normal quit.
    if (runner_.QuitRequested()) break;
  }
  return true;
}

bool ScriptRunner::NeedRunning(std::string* error) const {
  // HasWorld comes first, so Started is asked only when there is a world. The message below tells
  // a game that has quit from one that never started, because "restart" is suggested only for the
  // former.
  if (runner_.HasWorld() && runner_.Started()) return true;
  if (error) {
    *error = runner_.QuitDone() ? "the game has quit (use start or restart)"
                                : "the game has not started (use start first)";
  }
  return false;
}

bool ScriptRunner::Execute(std::string_view rawLine, std::string* error) {
  const Words w(WithoutComment(rawLine));
  // Blank and comment lines succeed without touching the runner.
  if (w.size() == 0) return true;
  Call call{runner_, out_, w, error};
  const Command* command = FindCommand(w.words[0]);
  if (!command) return call.Failed("unknown command \"" + std::string(w.words[0]) + "\"");
  if (call.Count() < command->minArgs || call.Count() > command->maxArgs)
    return call.Failed("usage: " + std::string(command->usage));
  // Makes the world on first use, before the handler checks its arguments, so a line with a
  // malformed value still leaves a world behind. A wrong argument count is caught earlier and does
  // not.
  if (command->needs != Needs::Nothing && !runner_.HasWorld()) {
    std::string why;
    if (!runner_.Prepare(&why)) return call.Failed(why);
  }
  Deed deed = command->handler(call);
  // The handler has already written the reason into `error`, so nothing is added here.
  if (!deed) return false;
  // Preparing a world does not start the game, so a command such as "frames 1" at the top of a
  // script gets as far as this check and fails with the hint to use start.
  if (command->needs == Needs::Game && !NeedRunning(error)) return false;
  return deed();
}

}  // namespace app
