// The lucky draw's whole progress record, stored as JSON text under "LD_Save_Data". Plain
// data; LD_SaveStore reads and writes it whole.
#pragma once

#include <vector>

#include "engine/time/DateTime.h"
#include "game/luckydraw/LD_TaskState.h"

struct LD_SaveData {
  int ticketCount = 0;
  int phoneDebris = 0;  // tenths of a fragment
  int spinCount = 0;
  std::vector<LD_TaskState> moreTimesTasks;
  std::vector<LD_TaskState> moreDebrisTasks;
  int signDays = 0;
  engine::DateTime lastSignDate;
  engine::DateTime lastFreeSpinDate;
  int diceRollCount = 0;
  int diceCircleCount = 0;
  int watchVideoCount = 0;
  bool gotoPhoneShown = false;
  engine::DateTime resetDate;
};
