// Game scripts: each input runs as a whole script on a fresh headless game over an empty data
// folder, with scripted HTTP (no request leaves the machine) and dumps thrown away.
// Scripts that would only be slow or write outside the scratch folder are skipped: many frames
// (or seconds) of play, screenshots (they write any path), and more than a few game starts.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/scene/World.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr double kMaxFrames = 600;           // per input, all lines together
constexpr double kUnrepresentable = 1.6e17;  // seconds whose frame count exceeds int64
constexpr int kMaxStarts = 3;

// Words of a line split at any white space, cut at the first '#'. Wider than the script's
// own rules on purpose: whatever the runner could read as a command is seen here too.
std::vector<std::string> LooseWords(std::string_view line) {
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// False when the script asks for more play than a fuzz run affords, or for a file write.
bool Affordable(std::string_view text) {
  double frames = 0;
  int starts = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    const std::vector<std::string> w = LooseWords(line);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    if (cmd.find("screenshot") != std::string::npos) return false;
    if (cmd.find("start") != std::string::npos && ++starts > kMaxStarts) return false;
    const bool isFrames = cmd.find("frames") != std::string::npos;
    const bool isWait = cmd.find("wait") != std::string::npos;
    if ((isFrames || isWait) && w.size() > 1) {
      char* stop = nullptr;
      const double n = std::strtod(w[1].c_str(), &stop);
      if (stop == w[1].c_str()) continue;  // not a number: the runner refuses it
      const double count = isWait ? n * 60 : n;
      if (isWait && n >= kUnrepresentable) continue;  // the conversion itself is under test
      if (count > 0) frames += count;
      if (frames > kMaxFrames) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::Bytes(data, size);
  if (!Affordable(text)) return -1;

  fuzzsupport::ClearScratch();
  app::Options options;
  options.headless = true;
  options.mute = true;
  options.dataDir = fuzzsupport::ScratchDir();
  options.seed = 7;
  options.now = engine::DateTime::FromCivil(2026, 3, 30, 10, 0, 0);
  app::GameRunner runner(options);
  runner.UseScriptedHttp();
  std::string error;
  FUZZ_CHECK(runner.Prepare(&error));
  runner.World().GetLog().SetEcho(false);

  std::ostream discard(nullptr);
  app::ScriptRunner script(runner, discard);
  if (!script.Run(text, "fuzz.script")) FUZZ_CHECK(!script.Error().empty());
  runner.Quit();
  return 0;
}
