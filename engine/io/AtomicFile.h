// Whole-file writes that survive a crash: the bytes go to a temporary file in the same folder,
// which is synced and renamed over the target, so a reader sees either the old file or the new
// one, never a mix. Stateless helpers; safe to call from any thread on different paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace engine {

class AtomicFile {
 public:
  // Replaces `path` with `bytes`. The folder must exist. On failure the old file is left whole,
  // no temporary file is left behind, and false comes back with a message in `error`. A crash
  // in the middle may leave a stray ".<name>.tmp-*" file beside the target, never a torn target.
  static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);

  // The whole content of `path`; nullopt (and a message) when it is missing or unreadable.
  static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);

  // Renames a damaged file to `path + ".damaged-" + stamp` (a "-2", "-3", ... counter is added
  // when that name is taken) so its bytes are kept for a look later. `stamp` is the caller's
  // wall-clock text, normally StampText(world.Clock().Now()). False (and a message) on failure.
  static bool SetAside(const std::string& path, std::string_view stamp,
                       std::string* newPath = nullptr, std::string* error = nullptr);

  // "YYYYMMDD-HHMMSS" of a date-time, the form SetAside's names use.
  static std::string StampText(const DateTime& when);
};

}  // namespace engine
