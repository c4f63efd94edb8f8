// rollhaven-save: decodes a player-record save file to JSON and encodes JSON back into a save
// file, through the game's own record and serializer.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Dumps.h"
#include "app/PlayerJson.h"
#include "engine/io/AtomicFile.h"
#include "engine/resources/Resources.h"
#include "engine/time/WallClock.h"
#include "game/core/PlayerInfo.h"
#include "game/core/SaveManager.h"

namespace {

int Usage(std::ostream& os, int code) {
  os << "usage: rollhaven-save decode FILE        print a save file as JSON\n"
        "       rollhaven-save encode JSON OUT    write a save file from JSON (\"-\": stdin)\n";
  return code;
}

int Decode(const std::string& path) {
  std::string error;
  // The game reads only a small regular file as its save; so does the tool, and a pipe or a
  // device given by mistake is refused at once instead of blocking or filling memory.
  auto bytes = engine::AtomicFile::ReadRegular(path, SaveManager::kMaxFileBytes, nullptr, &error);
  if (!bytes) {
    std::cerr << "rollhaven-save: " << error << "\n";
    return 1;
  }
  auto json = app::SaveBytesToJson(*bytes, &error);
  if (!json) {
    std::cerr << "rollhaven-save: " << path << ": " << error << "\n";
    return 1;
  }
  std::cout << app::DumpText(*json) << "\n";
  return 0;
}

int Encode(const std::string& jsonPath, const std::string& outPath) {
  std::string text, error;
  if (jsonPath == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    auto bytes = engine::AtomicFile::Read(jsonPath, &error);
    if (!bytes) {
      std::cerr << "rollhaven-save: " << error << "\n";
      return 1;
    }
    text = std::move(*bytes);
  }
  auto json = engine::ParseOrderedJson(text, &error);
  if (!json) {
    std::cerr << "rollhaven-save: " << jsonPath << ": " << error << "\n";
    return 1;
  }
  // Members left out take the values the game gives a fresh install now.
  engine::WallClock clock;
  clock.UseSystemTime(true);
  std::vector<std::string> problems;
  const PlayerInfo fresh = app::FreshPlayer(clock.Now(), engine::Resources::FindRoot(), problems);
  for (const std::string& p : problems) {
    std::cerr << "rollhaven-save: warning: " << p
              << "; members left out take the built-in board's values\n";
  }
  auto player = app::PlayerFromJson(*json, fresh, &error);
  if (!player) {
    std::cerr << "rollhaven-save: " << jsonPath << ": " << error << "\n";
    return 1;
  }
  if (!engine::AtomicFile::Write(outPath, player->Serialize(), &error)) {
    std::cerr << "rollhaven-save: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "--help" || cmd == "-h") return Usage(std::cout, 0);
  if (cmd == "--version") {
    std::cout << "rollhaven-save " << ROLLHAVEN_VERSION << "\n";
    return 0;
  }
  if (cmd == "decode" && argc == 3) return Decode(argv[2]);
  if (cmd == "encode" && argc == 4) return Encode(argv[2], argv[3]);
  return Usage(std::cerr, 2);
}
