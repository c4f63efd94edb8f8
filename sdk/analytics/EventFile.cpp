#include "sdk/analytics/EventFile.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/scene/World.h"

namespace sdk {

EventFile::EventFile(engine::World& world, std::string fileName)
    : world_(world), fileName_(std::move(fileName)) {}

std::string EventFile::Path() const {
  const std::string& dir = world_.Get<engine::Application>().DataPath();
  if (dir.empty()) return "";
  return dir.back() == '/' ? dir + fileName_ : dir + "/" + fileName_;
}

void EventFile::Append(const SdkEvent& event) {
  std::string path = Path();
  if (path.empty()) return;
  // Opened per line: the data folder may change during a run, and events are few.
  std::string line = ToJsonLine(event) + "\n";
  std::FILE* file = std::fopen(path.c_str(), "ab");
  bool ok = file != nullptr;
  if (file) {
    ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
  }
  if (ok) {
    failedPath_.clear();
  } else if (failedPath_ != path) {
    failedPath_ = path;
    world_.GetLog().Error("EventFile: cannot append to " + path + "; events kept in memory.");
  }
}

}  // namespace sdk
