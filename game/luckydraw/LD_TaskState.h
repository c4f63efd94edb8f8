// The state of one lucky-draw task row: claimed, its kind, its target and whether reaching it
// was announced. Plain data inside LD_SaveData.
#pragma once

// Kinds of lucky-draw task, stored by number.
enum class LD_TaskType : int { PlayDiceTime = 0, DiceCircleTime = 1, WatchVideo = 2 };

struct LD_TaskState {
  bool claimed = false;
  LD_TaskType taskType = LD_TaskType::PlayDiceTime;
  int target = 0;
  bool notified = false;
};
