// Shared pieces of the fuzz targets: a scratch folder per process, a quiet world, and a check
// that stops the run (so the fuzzer keeps the input) when a property of the parsed result fails.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"

namespace fuzzsupport {

// Aborts with the condition's text: the fuzzer reports it as a crash and saves the input.
#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (false)

inline std::string_view Bytes(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own under the temporary folder, removed at exit. Its name is
// never freed, so the exit handler can still read it after static destructors ran.
inline const std::string& ScratchDir() {
  static const std::string& dir = *new std::string([] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rollhaven-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return pattern;
  }());
  return dir;
}

// Empties the scratch folder (so no input sees what an earlier one left).
inline void ClearScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

inline std::string WriteScratch(const std::string& relative, std::string_view bytes) {
  const std::filesystem::path path = std::filesystem::path(ScratchDir()) / relative;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
  return path.string();
}

// A world with its clock on a fixed day and its data folder in the scratch folder; the log
// keeps its lines in memory only.
inline std::unique_ptr<engine::World> MakeWorld() {
  auto world = std::make_unique<engine::World>();
  if (!world->Get<engine::Application>().SetDataPath(ScratchDir())) std::abort();
  world->Clock().Set(*engine::DateTime::FromCivil(2026, 3, 30, 10, 0, 0));
  world->Rand().Seed(7);
  return world;
}

}  // namespace fuzzsupport
