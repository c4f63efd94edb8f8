// One wait for a rewarded video that was not ready: the ads front's notice reads "Loading." and
// gains a dot a second; a video that becomes ready within six checks is shown, otherwise the
// wait gives up (closing the top panel and showing a toast after repeated taps). Plain state;
// Run is the timed sequence, owned by the Ads component that starts it.
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"

namespace engine {
class Text;
}
class Ads;

class WaitForVideoRoutine {
 public:
  static constexpr int kChecks = 6;

  bool isRewardedAd = true;
  int clickAdTime = 0;  // the caller's taps on its video button since it opened
  std::string content;  // the notice text being built
  engine::Ref<engine::Text> noticeText;
  int timeOut = kChecks;  // checks left

  // The wait itself; `ads` owns the routine, so it outlives every resume.
  static engine::Routine Run(Ads* ads, WaitForVideoRoutine state);
};
