// Whole-file writes that survive a crash: the bytes go to a temporary file in the same folder,
// which is synced and renamed over the target, so a reader sees either the old file or the new
// one, never a mix. Stateless helpers; safe to call from any thread on different paths.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

class AtomicFile {
 public:
  // Why ReadRegular gave no bytes. Missing and Unreadable say nothing about the file's content
  // (a later run may read it fine); NotAFile and TooLarge describe what sits at the path.
  enum class ReadFailure { Missing, Unreadable, NotAFile, TooLarge };

  // Replaces `path` with `bytes`. The folder must exist. On failure the old file is left whole,
  // no temporary file is left behind, and false comes back with a message in `error`. A crash
  // in the middle may leave a stray ".<name>.tmp-<pid>-<n>" file beside the target, never a
  // torn target; RemoveStaleTemporaries clears those. The writer holds an exclusive lock on its
  // temporary file from creation to rename, which is how a stale one is told from a live one.
  [[nodiscard]] static bool Write(const std::string& path, std::string_view bytes,
                                  std::string* error = nullptr);

  // The whole content of `path`; nullopt (and a message) when it is missing, a folder or
  // unreadable. Reads pipes and devices like files (a script may come from a pipe).
  [[nodiscard]] static std::optional<std::string> Read(const std::string& path,
                                                       std::string* error = nullptr);

  // The content of `path` when it is a regular file (a link to one counts) of at most
  // `maxBytes`; never blocks on a pipe or touches a device. Otherwise nullopt, with the reason
  // in `failure` and a message in `error`.
  [[nodiscard]] static std::optional<std::string> ReadRegular(const std::string& path,
                                                              std::size_t maxBytes,
                                                              ReadFailure* failure = nullptr,
                                                              std::string* error = nullptr);

  // Renames a damaged file to `path + ".damaged-" + stamp` (a "-2", "-3", ... counter is added
  // when that name is taken) so its bytes are kept for a look later. `stamp` is the caller's
  // wall-clock text, normally StampText(world.Clock().Now()). False (and a message) on failure.
  [[nodiscard]] static bool SetAside(const std::string& path, std::string_view stamp,
                                     std::string* newPath = nullptr, std::string* error = nullptr);

  // Removes the temporaries that writers of `path` killed mid-write left beside it: files named
  // exactly as Write names them whose lock no running writer holds. Any other file, and the
  // temporary of a write in progress (in this process or another), is left alone. Returns the
  // names removed.
  static std::vector<std::string> RemoveStaleTemporaries(const std::string& path);

  // "YYYYMMDD-HHMMSS" of a date-time, the form SetAside's names use.
  static std::string StampText(const DateTime& when);
};

}  // namespace engine
