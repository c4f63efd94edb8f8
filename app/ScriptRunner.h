// Runs a game script: one command a line, '#' starts a comment, blank lines are skipped, a
// leading byte-order mark is ignored. The commands set the clock, the random source, storage,
// HTTP and ads up, drive the game (frames, taps, pointer events, pause, quit, restart), take
// screenshots and print JSON dumps on the output stream. The first failure stops the script
// with "FILE:LINE: reason". The commands are one table (name, arguments, usage, what must be
// there first, handler) in the source.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace app {

class GameRunner;

class ScriptRunner {
 public:
  // `out` receives the dumps, one JSON document each.
  ScriptRunner(GameRunner& runner, std::ostream& out);

  // Runs every line of `text`; false at the first failing line, message in Error().
  [[nodiscard]] bool Run(std::string_view text, std::string_view fileName);
  // One command (a comment after '#' is ignored); false with the reason in `error`.
  [[nodiscard]] bool Execute(std::string_view line, std::string* error);
  // "FILE:LINE: reason" of the failure that stopped Run.
  const std::string& Error() const { return error_; }
  // Line number being run (1-based; 0 before Run).
  int Line() const { return line_; }

  // True when some line of `text` is an `http` command: the run then needs scripted HTTP
  // from its first world on, so no real request goes out.
  static bool UsesHttp(std::string_view text);

 private:
  bool NeedRunning(std::string* error) const;

  GameRunner& runner_;
  std::ostream& out_;
  std::string error_;
  int line_ = 0;
};

}  // namespace app
