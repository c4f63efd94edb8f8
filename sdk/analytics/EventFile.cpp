#include "sdk/analytics/EventFile.h"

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

EventFile::~EventFile() {
  if (file_) std::fclose(file_);
}

void EventFile::Append(const SdkEvent& event) {
  std::string path = Path();
  if (path.empty()) return;
  // Kept open between lines (a game sends many events a minute); reopened when the data
  // folder changes. Each line is flushed, so a crash loses at most the line being written.
  if (file_ && openPath_ != path) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!file_) {
    file_ = std::fopen(path.c_str(), "ab");
    openPath_ = path;
  }
  std::string line = ToJsonLine(event) + "\n";
  bool ok = file_ != nullptr;
  if (file_) {
    ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    ok = (std::fflush(file_) == 0) && ok;
    if (!ok) {
      std::fclose(file_);
      file_ = nullptr;
    }
  }
  if (ok) {
    failedPath_.clear();
  } else if (failedPath_ != path) {
    failedPath_ = path;
    world_.GetLog().Error("EventFile: cannot append to " + path + "; events kept in memory.");
  }
}
}  // namespace sdk
