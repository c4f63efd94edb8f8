#include <gtest/gtest.h>

#include "engine/task/Routine.h"
#include "game/ads/FacebookManager.h"
#include "game/ads/TelemetryFixture.h"

namespace {

using telemetrytest::TelemetryFixture;

using HideShow = TelemetryFixture;

TEST_F(HideShow, AfterTheSocialServiceShowsTheGameAgainTheTimeScaleIsWhatItWas) {
  StartWithServices();
  auto& time = world->Time();
  ASSERT_FLOAT_EQ(time.TimeScale(), 2.0f);

  Social().SimulateHide();
  EXPECT_FLOAT_EQ(time.TimeScale(), 0.0f);
  Social().SimulateShow();
  EXPECT_FLOAT_EQ(time.TimeScale(), 2.0f);

  // A hide reported twice still goes back to the scale from before the first one.
  Social().SimulateHide();
  Social().SimulateHide();
  Social().SimulateShow();
  EXPECT_FLOAT_EQ(time.TimeScale(), 2.0f);

  // A show without a hide changes nothing; a scale set by the game meanwhile is the one kept.
  time.SetTimeScale(1.5f);
  Social().SimulateShow();
  EXPECT_FLOAT_EQ(time.TimeScale(), 1.5f);
  Social().SimulateHide();
  Social().SimulateShow();
  EXPECT_FLOAT_EQ(time.TimeScale(), 1.5f);
}

TEST_F(HideShow, GameTimeWaitsKeepTheirRealLengthAfterAHideAndShow) {
  StartWithServices();
  Social().SimulateHide();
  Social().SimulateShow();
  // One game second at the usual scale of 2 lasts half a real second.
  bool done = false;
  auto wait = [](bool& flag) -> engine::Routine {
    co_await engine::WaitGame(1.0);
    flag = true;
  };
  FacebookManager::Instance->StartRoutine(wait(done));
  WaitReal(0.55);
  EXPECT_TRUE(done);
}

TEST_F(HideShow, AHideAfterTheManagerIsGoneLeavesTheTimeScaleAlone) {
  StartWithServices();
  world->Destroy(&FacebookManager::Instance->GetObject());
  Frames(1);
  EXPECT_EQ(FacebookManager::Instance, nullptr);
  Social().SimulateHide();
  EXPECT_FLOAT_EQ(world->Time().TimeScale(), 2.0f);
}

}  // namespace
