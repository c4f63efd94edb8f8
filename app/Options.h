// The command line of `rollhaven`: what a run is built from. Parsed once in main with CLI11;
// the runner and the script runner read the result. Plain data.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"

namespace app {

struct Options {
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  bool headless = false;
  std::string script;                   // empty: no script
  std::optional<int64_t> frames;        // run this many frames, then quit
  std::string screenshot;               // PNG written from the last frame drawn
  std::string dataDir;                  // filled with the default when not given
  std::optional<uint64_t> seed;         // random source's seed
  std::optional<engine::DateTime> now;  // wall clock's start (else system time / fixed default)
  std::string deeplink;                 // delivered at start when not empty
  std::string attribution;              // JSON, delivered at start when not empty
  std::string configUrl;                // remote configuration server's base address
  std::string assetsDir;                // empty: found next to the executable or in the sources
  std::string trace;                    // every log line with its frame goes here when not empty
  bool mute = false;
  int width = kDefaultWidth;  // window and screenshot size in pixels
  int height = kDefaultHeight;
};

// The data folder used when --data-dir is not given: $XDG_DATA_HOME/rollhaven, else
// $HOME/.local/share/rollhaven, else ./rollhaven-data.
std::string DefaultDataDir();

// Parses the command line into `out`. Returns an exit code when the program should stop now
// (0 after --help/--version, 2 for bad options, with the message on `err`); nullopt to go on.
[[nodiscard]] std::optional<int> ParseOptions(int argc, const char* const* argv, Options& out,
                                              std::ostream& os, std::ostream& err);

}  // namespace app
