/*
 * Turns the command line into an Options value in two stages and works out the default data folder
 * from the environment. CLI11 first writes plain flags and texts straight into `out`, checking
 * files, folders and the frame count as it goes; values that need more work wait in locals and are
 * checked and copied after the parse. The first problem ends the call, so `out` may be partly
 * filled when an exit code comes back.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace app {

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset; taking it would put the data in "/rollhaven"
  // at the root of the file system.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/rollhaven";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/rollhaven";
  }
  return "rollhaven-data";
}

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& out, std::ostream& os,
                                std::ostream& err) {
  CLI::App cli{"Rollhaven: roll the die, move around the board, collect the rewards."};
  cli.set_version_flag("--version", std::string("rollhaven ") + ROLLHAVEN_VERSION);

  std::string now;
  std::string size;
  int64_t frames = -1;
  uint64_t seed = 0;
  cli.add_flag(
      "--headless", out.headless,
      "No window and no audio; frames step a fixed 1/60 s, the wall clock moves with them");
  cli.add_option("--script", out.script, "Run the commands in FILE, then quit")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  auto* framesOpt = cli.add_option("--frames", frames, "Run N frames, then quit")
                        ->type_name("N")
                        ->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", out.screenshot, "Write the last drawn frame to a PNG")
      ->type_name("FILE.png");
  cli.add_option("--data-dir", out.dataDir,
                 "Where the game keeps its files (default $XDG_DATA_HOME/rollhaven)")
      ->type_name("DIR");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source")->type_name("N");
  cli.add_option("--now", now, "Start the wall clock at this local time")
      ->type_name("\"YYYY-MM-DD HH:MM:SS\"");
  cli.add_option("--deeplink", out.deeplink, "A deep link delivered at start")->type_name("URI");
  cli.add_option("--attribution", out.attribution, "Install-attribution data delivered at start")
      ->type_name("JSON");
  cli.add_option("--config-url", out.configUrl, "Base address of the remote configuration server")
      ->type_name("URL");
  cli.add_option("--assets", out.assetsDir,
                 "The assets folder (default: $ROLLHAVEN_ASSETS, else next to the executable, "
                 "else the source tree's)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--trace", out.trace,
                 "Write every log line with its frame number to FILE, also while the game has "
                 "switched its log off")
      ->type_name("FILE");
  cli.add_flag("--mute", out.mute, "No sound");
  cli.add_option("--size", size, "Window and screenshot size (default 540x960)")->type_name("WxH");

  // CallForHelp and CallForVersion derive from ParseError, so their handlers come first; behind
  // it, --help would be reported as an error with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    os << cli.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    os << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "rollhaven: " << e.what() << "\n"
        << "Run with --help for the options.\n";
    return 2;
  }

  // Asking the option whether it was given keeps `--seed 0` apart from no seed, and `--frames 0`
  // apart from no frame count.
  if (*framesOpt) out.frames = frames;
  if (*seedOpt) out.seed = seed;
  if (!now.empty()) {
    out.now = engine::DateTime::ParseIso(now);
    if (!out.now) {
      err << "rollhaven: --now: expected \"YYYY-MM-DD HH:MM:SS\", got \"" << now << "\"\n";
      return 2;
    }
  }
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // "540x960" reads three items and passes; "540x960p" reads a fourth into `extra` and "540x"
    // stops at two, so both are refused.
    if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
        w < 16 || h < 16 || w > 8192 || h > 8192) {
      err << "rollhaven: --size: expected WxH between 16 and 8192, got \"" << size << "\"\n";
      return 2;
    }
    out.width = w;
    out.height = h;
  }
  if (!out.attribution.empty()) {
    // The check covers syntax alone: any JSON value passes, and the text itself stays in `out`
    // unparsed.
    if (!nlohmann::json::accept(out.attribution)) {
      err << "rollhaven: --attribution: not JSON: " << out.attribution << "\n";
      return 2;
    }
  }
  if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
  return std::nullopt;
}

}  // namespace app
