// The wall clock: the local date-time the game reads. In the app it follows the system's local
// time; in tests and headless runs it is set by hand and moves only with the frames or when told.
#pragma once

#include "engine/time/DateTime.h"

namespace engine {

class WallClock {
 public:
  // Starts fixed at 2026-01-01 00:00:00 so runs are repeatable unless told otherwise.
  WallClock();

  DateTime Now() const;
  // Fixes the clock at `now` (leaves system mode).
  void Set(DateTime now);
  // Moves a fixed clock forward (or back, with a negative value); ignored in system mode.
  void Advance(double seconds);
  // System mode reads the operating system's local time (only app/ switches this on).
  void UseSystemTime(bool on) { system_ = on; }
  bool UsesSystemTime() const { return system_; }

 private:
  DateTime fixed_;
  bool system_ = false;
};

}  // namespace engine
