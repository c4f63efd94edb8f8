// Appends recorded events, one JSON line each, to a file in the world's data folder. Each line
// is flushed as it is written, so a crash loses at most the line being written. With no data
// folder the events stay in memory only. Owned by the service that records the events.
#pragma once

#include <cstdio>
#include <string>

#include "sdk/analytics/SdkEvent.h"

namespace engine {
class World;
}

namespace sdk {

class EventFile {
 public:
  // `fileName` is a plain name inside the data folder ("analytics.jsonl").
  EventFile(engine::World& world, std::string fileName);
  ~EventFile();
  EventFile(const EventFile&) = delete;
  EventFile& operator=(const EventFile&) = delete;

  // Appends the event's line; a write failure is an error line (once per path), never thrown.
  void Append(const SdkEvent& event);
  // The file's full path for the current data folder; empty without one.
  std::string Path() const;

 private:
  engine::World& world_;
  std::string fileName_;
  std::string failedPath_;  // the path whose failure was already reported
  std::string openPath_;    // the path `file_` is open on
  std::FILE* file_ = nullptr;
};

}  // namespace sdk
