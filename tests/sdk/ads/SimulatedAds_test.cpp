/*
 * Drives the simulated ad network frame by frame and checks which listener events come out, in
 * what order and on which frame. The fixture's recorders for rewarded videos and interstitials
 * write into one shared list; a test scripts the network, asks for a load or show, steps frames,
 * then compares the list, the showing state and the request log. The showing state changes inside
 * the show call, while events arrive only once frames run, so a test has to step before it looks
 * for them.
 */
#include "sdk/ads/SimulatedAds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using sdk::AdKind;
using sdk::AdOutcome;
using sdk::SimulatedAds;

// One event as a listener saw it, with the frame it arrived in.
struct Seen {
  // Taken when the callback runs, not when the ad was requested, so two events with equal values
  // arrived in the same frame.
  long long frame;
  std::string what;
};

// Both recorders are registered in the constructor, before a test calls Init, so the first
// availability report is captured too. They are added without an owner object, unlike the listener
// in the destroyed-owner test.
class SimulatedAdsTest : public testsupport::WorldFixture {
 protected:
  SimulatedAdsTest() {
    ads = &SimulatedAds::Of(*world);
    ads->AddRewardedListener(RecordRewarded());
    ads->AddInterstitialListener(RecordInterstitial());
  }

  void Note(std::string what) { seen.push_back({world->Time().FrameCount(), std::move(what)}); }

  // An argument is appended after a colon, so one string comparison checks both that the event
  // came and what it carried: a reward for placement A is noted as "rewarded:A".
  sdk::RewardedVideoListener RecordRewarded() {
    sdk::RewardedVideoListener l;
    l.onOpened = [this] { Note("opened"); };
    l.onStarted = [this] { Note("started"); };
    l.onRewarded = [this](const sdk::AdPlacement& p) { Note("rewarded:" + p.name); };
    l.onEnded = [this] { Note("ended"); };
    l.onClosed = [this] { Note("closed"); };
    l.onShowFailed = [this](const std::string& e) { Note("showFailed:" + e); };
    l.onAvailabilityChanged = [this](bool a) { Note(a ? "available" : "unavailable"); };
    l.onClicked = [this](const sdk::AdPlacement& p) { Note("clicked:" + p.name); };
    return l;
  }

  // The "iv." prefix keeps interstitial events apart from rewarded ones in the shared list;
  // without it FrameOf could not tell the two "opened" events from each other.
  sdk::InterstitialListener RecordInterstitial() {
    sdk::InterstitialListener l;
    l.onReady = [this] { Note("iv.ready"); };
    l.onLoadFailed = [this](const std::string& e) { Note("iv.loadFailed:" + e); };
    l.onOpened = [this] { Note("iv.opened"); };
    l.onShowSucceeded = [this] { Note("iv.showSucceeded"); };
    l.onClosed = [this] { Note("iv.closed"); };
    l.onShowFailed = [this](const std::string& e) { Note("iv.showFailed:" + e); };
    return l;
  }

  // Initialises and lets the first availability report through, then forgets what was seen.
  void Ready() {
    // Init can take the show length from the settings, so the override to zero has to come after
    // it. The frame lets the "available" report arrive before the list is cleared; otherwise it
    // would land in the test's own events.
    ads->Init("test-app-key");
    ads->SetShowSeconds(0);
    Frames(1);
    seen.clear();
  }

  // What was seen, without availability reports.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& s : seen) {
      // Availability reports are interleaved with the show events ("unavailable" comes between
      // "started" and the reward), so tests about the order of a show leave them out. The test of
      // the reports themselves reads the raw list.
      if (s.what != "available" && s.what != "unavailable") out.push_back(s.what);
    }
    return out;
  }

  // Gives the frame of the first match, also when an event came twice, and -1 when it has not
  // arrived; the show length test relies on that -1.
  long long FrameOf(const std::string& what) const {
    for (const auto& s : seen) {
      if (s.what == what) return s.frame;
    }
    return -1;
  }

  SimulatedAds* ads = nullptr;
  // Grows until a test clears it, so a test with several phases clears it between them to compare
  // only the latest events.
  std::vector<Seen> seen;
};

// Code that asks the world for the interface and a test that scripts the simulation must reach one
// object, or the script would have no effect on the code using the ads.
TEST_F(SimulatedAdsTest, WorldGetGivesTheSameSimulation) {
  EXPECT_EQ(&world->Get<sdk::AdsService>(), ads);
  EXPECT_EQ(&SimulatedAds::Of(*world), ads);
}

TEST_F(SimulatedAdsTest, RewardedEventsArriveInNetworkOrderSpreadOverFrames) {
  Ready();
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  ads->ShowRewardedVideo("RewardedVideoSignInReward");
  EXPECT_TRUE(seen.empty()) << "no event may arrive inside the show call";
  EXPECT_TRUE(ads->Showing().active);
  EXPECT_TRUE(ads->Showing().rewarded);
  // Availability drops inside the show call, ahead of the "unavailable" report, so a caller that
  // polls cannot start a second video in the same frame.
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());

  Frames(5);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"opened", "started", "rewarded:RewardedVideoSignInReward",
                                      "ended", "closed"}));
  // With a show length of zero, opening and starting still share one frame, the reward comes on a
  // later one, and closing comes on a later frame than the end.
  EXPECT_EQ(FrameOf("opened"), FrameOf("started"));
  EXPECT_LT(FrameOf("started"), FrameOf("rewarded:RewardedVideoSignInReward"));
  EXPECT_LT(FrameOf("ended"), FrameOf("closed"));
  EXPECT_FALSE(ads->Showing().active);
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
  ASSERT_EQ(ads->Requests().size(), 1u);
  EXPECT_EQ(ads->Requests()[0].kind, AdKind::Rewarded);
  EXPECT_EQ(ads->Requests()[0].placement, "RewardedVideoSignInReward");
  EXPECT_EQ(ads->Requests()[0].outcome, AdOutcome::Shown);
}

// Ready is not used here because it would clear the first "available". In the expected list that
// one comes from Init, the middle pair brackets the show of A, and the last "unavailable" comes
// from switching the fill off.
TEST_F(SimulatedAdsTest, AvailabilityReportsFollowInitShowsAndScript) {
  ads->Init("test-app-key");
  ads->SetShowSeconds(0);
  Frames(1);
  ads->ShowRewardedVideo("A");
  Frames(5);
  ads->SetRewardedAvailable(false);
  Frames(1);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  std::vector<std::string> all;
  for (const auto& s : seen) all.push_back(s.what);
  EXPECT_EQ(all,
            (std::vector<std::string>{"available", "opened", "started", "unavailable", "rewarded:A",
                                      "ended", "closed", "available", "unavailable"}));
}

// The two cases differ in the "ended" event: a video without a reward still plays to its end,
// while one closed early loses both "rewarded" and "ended".
TEST_F(SimulatedAdsTest, WithoutRewardOrClosedEarlyTheVideoClosesWithoutTheRewardEvent) {
  Ready();
  ads->SetSkipReward(true);
  ads->ShowRewardedVideo("Skip");
  Frames(5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"opened", "started", "ended", "closed"}));

  seen.clear();
  ads->SetSkipReward(false);
  // Ten seconds keep the video on screen after two frames, so there is still something for
  // CloseShownAd to close. The close itself is reported on a later frame, hence the frames after
  // it.
  ads->SetShowSeconds(10);
  ads->ShowRewardedVideo("Early");
  Frames(2);
  EXPECT_TRUE(ads->CloseShownAd());
  Frames(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"opened", "started", "closed"}));
  EXPECT_FALSE(ads->CloseShownAd()) << "nothing is showing any more";
}

TEST_F(SimulatedAdsTest, TheNextEndingShapesOneShownAdOnly) {
  // The flag picks the kind of ad to show; the events are the complete expected list, so an extra
  // event fails a case just as a missing one does.
  struct Case {
    sdk::AdEnding ending;
    bool rewarded;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {sdk::AdEnding::Normal, true, {"opened", "started", "rewarded:P", "ended", "closed"}},
      {sdk::AdEnding::CloseEarly, true, {"opened", "started", "closed"}},
      {sdk::AdEnding::NoReward, true, {"opened", "started", "ended", "closed"}},
      {sdk::AdEnding::CloseTwice,
       true,
       {"opened", "started", "rewarded:P", "ended", "closed", "closed"}},
      {sdk::AdEnding::CloseEarly, false, {"iv.opened", "iv.showSucceeded", "iv.closed"}},
      {sdk::AdEnding::CloseTwice,
       false,
       {"iv.opened", "iv.showSucceeded", "iv.closed", "iv.closed"}},
  };
  Ready();
  // An interstitial needs a load and a frame before it can show. The second clear drops the
  // "iv.ready" of that load, leaving only the events of the show in the result.
  auto showOne = [&](bool rewarded) {
    seen.clear();
    if (rewarded) {
      ads->ShowRewardedVideo("P");
    } else {
      ads->LoadInterstitial();
      Frames(1);
      seen.clear();
      ads->ShowInterstitial("P");
    }
    Frames(6);
    return Names();
  };
  for (const Case& c : cases) {
    // Both values are traced because CloseEarly and CloseTwice each occur once for a video and
    // once for an interstitial.
    SCOPED_TRACE(static_cast<int>(c.ending));
    SCOPED_TRACE(c.rewarded);
    ads->SetNextEnding(c.ending);
    // The scripted ending must be used up by this one show. The rewarded video that follows then
    // gives the five normal events: opened, started, rewarded, ended, closed.
    EXPECT_EQ(showOne(c.rewarded), c.events);
    // The ad after it plays normally again.
    EXPECT_EQ(showOne(true).size(), 5u);
  }

  // A show that fails leaves the ending for the ad that does show.
  ads->SetNextEnding(sdk::AdEnding::CloseEarly);
  // The failure and the ending are scripted together. The first show consumes only the failure, so
  // CloseEarly is still waiting for the second.
  ads->FailNextShow("boom");
  EXPECT_EQ(showOne(true), (std::vector<std::string>{"showFailed:boom"}));
  EXPECT_EQ(showOne(true), (std::vector<std::string>{"opened", "started", "closed"}));
}

TEST_F(SimulatedAdsTest, AShownAdLastsTheSettingsRealSecondsWhateverTheTimeScale) {
  Ready();
  ads->SetShowSeconds(1.0);
  // At double speed a length counted in game time would run out after 30 frames of 1/60 s; counted
  // in real time, the one-second ad is only about half way by then.
  world->Time().SetTimeScale(2.0f);
  ads->ShowRewardedVideo("Long");
  Frames(30);
  EXPECT_TRUE(ads->Showing().active);
  // The first of the 30 frames opens the ad and the other 29 use up its time, which leaves 1 -
  // 29/60, about 0.517 s. Scaled time would leave 1 - 58/60, about 0.033 s.
  EXPECT_NEAR(ads->Showing().secondsLeft, 1.0 - 29.0 / 60.0, 1e-6);
  EXPECT_EQ(FrameOf("rewarded:Long"), -1);
  Frames(40);
  EXPECT_FALSE(ads->Showing().active);
  // Opened on the first frame, then 60 frames of 1/60 s play before the reward.
  EXPECT_EQ(FrameOf("rewarded:Long") - FrameOf("opened"), 60);
}

TEST_F(SimulatedAdsTest, ShowSecondsComeFromTheSettings) {
  // The setting has to be in place before Init, which is where the simulation picks it up.
  world->Get<engine::Settings>().Set("ads.showSeconds", 0.5);
  ads->Init("test-app-key");
  EXPECT_DOUBLE_EQ(ads->ShowSeconds(), 0.5);
  ExpectError("show seconds");
  // A negative length is refused with an error line and changes nothing: the 0.5 from the settings
  // stays in force.
  ads->SetShowSeconds(-1);
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "show seconds"));
  EXPECT_DOUBLE_EQ(ads->ShowSeconds(), 0.5);
}

// A show that cannot happen: the request says why, and show failed arrives on a later frame.
TEST_F(SimulatedAdsTest, FailedAndUnavailableShowsReportShowFailed) {
  struct Case {
    const char* name;
    std::function<void(SimulatedAds&)> setUp;
    AdOutcome outcome;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"scripted failure", [](SimulatedAds& a) { a.FailNextShow("Network timeout"); },
       AdOutcome::Failed, "Network timeout"},
      {"no fill", [](SimulatedAds& a) { a.SetRewardedAvailable(false); }, AdOutcome::Unavailable,
       "No ads to show"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so a scripted failure, a missing fill or a logged request
    // cannot carry over. The fixture's recorder listens to another world, hence the separate
    // listener below.
    std::unique_ptr<engine::World> w = NewWorld();
    SimulatedAds& a = SimulatedAds::Of(*w);
    std::vector<std::string> got;
    sdk::RewardedVideoListener l;
    l.onOpened = [&] { got.push_back("opened"); };
    l.onClosed = [&] { got.push_back("closed"); };
    l.onShowFailed = [&](const std::string& e) { got.push_back("showFailed:" + e); };
    a.AddRewardedListener(l);
    a.Init("test-app-key");
    a.SetShowSeconds(0);
    w->Step();
    // Runs after Init and one frame, directly before the show, so the script applies to an
    // otherwise working network.
    c.setUp(a);
    a.ShowRewardedVideo("P");
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(a.Showing().active);
    // More frames than the failure needs, so that a stray "opened" or "closed" after it would be
    // caught as well.
    for (int i = 0; i < 4; ++i) w->Step();
    EXPECT_EQ(got, (std::vector<std::string>{"showFailed:" + c.error}));
    ASSERT_EQ(a.Requests().size(), 1u);
    // The listener hears the same kind of event in both cases; only the request's outcome
    // separates a scripted failure (Failed) from a lack of fill (Unavailable).
    EXPECT_EQ(a.Requests()[0].outcome, c.outcome);
    EXPECT_EQ(a.Requests()[0].error, c.error);
    EXPECT_EQ(a.Requests()[0].placement, "P");
  }
}

TEST_F(SimulatedAdsTest, AScriptedFailureHitsOnlyTheNextShow) {
  Ready();
  ads->FailNextShow("Boom");
  ads->ShowRewardedVideo("First");
  // One frame delivers the failure of the first show. The second show then plays in full, which
  // proves that the script was consumed and that a failed show does not keep the network busy.
  Frames(1);
  ads->ShowRewardedVideo("Second");
  Frames(4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"showFailed:Boom", "opened", "started",
                                               "rewarded:Second", "ended", "closed"}));
}

TEST_F(SimulatedAdsTest, ShowsBeforeInitOrDuringAnotherAdFail) {
  ads->ShowRewardedVideo("TooSoon");
  ads->Init("test-app-key");
  // Five seconds keep the video on screen while the interstitial is asked for and the results are
  // read.
  ads->SetShowSeconds(5);
  Frames(1);
  ads->LoadInterstitial();
  Frames(1);
  ads->ShowRewardedVideo("Playing");
  // Asked for in the same frame as the video, before any of its events arrived. It is refused all
  // the same, because the video counts as showing from its show call on.
  ads->ShowInterstitial("Second");
  Frames(1);
  ASSERT_EQ(ads->Requests().size(), 3u);
  // A show before Init counts as Unavailable, while one refused because another ad is up counts as
  // Failed.
  EXPECT_EQ(ads->Requests()[0].outcome, AdOutcome::Unavailable);
  EXPECT_EQ(ads->Requests()[1].outcome, AdOutcome::Shown);
  EXPECT_EQ(ads->Requests()[2].kind, AdKind::Interstitial);
  EXPECT_EQ(ads->Requests()[2].outcome, AdOutcome::Failed);
  EXPECT_TRUE(ads->IsInterstitialReady()) << "a refused show does not use up the loaded ad";
  EXPECT_EQ(FrameOf("iv.showFailed:An ad is already showing"), FrameOf("opened"));
}

TEST_F(SimulatedAdsTest, InterstitialLoadsThenShowsInNetworkOrder) {
  Ready();
  EXPECT_FALSE(ads->IsInterstitialReady());
  ads->LoadInterstitial();
  EXPECT_FALSE(ads->IsInterstitialReady()) << "a load completes on a later frame";
  Frames(1);
  EXPECT_TRUE(ads->IsInterstitialReady());
  ads->ShowInterstitial("InterstitialDiceSlots");
  EXPECT_FALSE(ads->IsInterstitialReady()) << "a shown interstitial is used up";
  EXPECT_TRUE(ads->Showing().active);
  EXPECT_FALSE(ads->Showing().rewarded);
  EXPECT_EQ(ads->Showing().placement, "InterstitialDiceSlots");
  Frames(4);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"iv.ready", "iv.opened", "iv.showSucceeded", "iv.closed"}));
  EXPECT_LT(FrameOf("iv.showSucceeded"), FrameOf("iv.closed"));

  // Shown once: showing again without a new load has nothing to show.
  seen.clear();
  ads->ShowInterstitial("Again");
  Frames(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"iv.showFailed:No ads to show"}));
  ASSERT_EQ(ads->Requests().size(), 2u);
  EXPECT_EQ(ads->Requests()[0].placement, "InterstitialDiceSlots");
  EXPECT_EQ(ads->Requests()[0].outcome, AdOutcome::Shown);
  EXPECT_EQ(ads->Requests()[1].placement, "Again");
  EXPECT_EQ(ads->Requests()[1].outcome, AdOutcome::Unavailable);
  // Neither the first show nor the one with nothing to show starts a load by itself; the caller
  // has to load again for each interstitial.
  EXPECT_EQ(ads->InterstitialLoads(), 1);
}

TEST_F(SimulatedAdsTest, InterstitialFillIsDecidedWhenTheLoadCompletes) {
  Ready();
  ads->SetInterstitialAvailable(false);
  ads->LoadInterstitial();
  Frames(1);
  ads->SetInterstitialAvailable(true);
  // The failed load is finished by now, so a new one may start. The second call joins no queue:
  // the expected list holds a single "iv.ready".
  ads->LoadInterstitial();
  ads->LoadInterstitial();  // one load in flight at a time
  Frames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"iv.loadFailed:No ads to show", "iv.ready"}));
  ads->SetInterstitialAvailable(false);
  EXPECT_FALSE(ads->IsInterstitialReady()) << "switching the fill off drops the loaded ad";
}

TEST_F(SimulatedAdsTest, ListenersOfADestroyedOwnerOrRemovedInACallbackAreNotCalled) {
  Ready();
  int ownedCalls = 0;
  engine::Object* owner = world->CreateObject("Owner");
  sdk::RewardedVideoListener owned;
  owned.onOpened = [&] { ++ownedCalls; };
  // Passing the object ties the listener to its lifetime: once it is destroyed the callbacks stop
  // without a RemoveListener call.
  ads->AddRewardedListener(owned, owner);

  int selfRemovingCalls = 0;
  // Filled in only after the listener is registered. The callback captures it by reference and
  // runs on a later frame, so it sees the real id rather than 0.
  sdk::AdListenerId selfId = 0;
  sdk::RewardedVideoListener once;
  once.onOpened = [&] {
    ++selfRemovingCalls;
    ads->RemoveListener(selfId);
  };
  once.onStarted = [&] { ++selfRemovingCalls; };
  selfId = ads->AddRewardedListener(once);

  world->Destroy(owner);
  ads->ShowRewardedVideo("X");
  Frames(5);
  EXPECT_EQ(ownedCalls, 0);
  // "opened" and "started" arrive in the same frame, so a count of 1 shows that removal takes
  // effect at once, even between two events of one frame.
  EXPECT_EQ(selfRemovingCalls, 1);
  EXPECT_EQ(Names().size(), 5u) << "the fixture's own listener still hears everything";
}

TEST_F(SimulatedAdsTest, ClickAndPauseNoticesAreRecorded) {
  Ready();
  ads->SetShowSeconds(1);
  EXPECT_FALSE(ads->ClickShownAd());
  ads->ShowRewardedVideo("");
  Frames(1);
  EXPECT_TRUE(ads->ClickShownAd());
  Frames(1);
  // The click is reported on the frame after ClickShownAd, which is the current one here.
  EXPECT_EQ(FrameOf("clicked:DefaultRewardedVideo"), world->Time().FrameCount());
  ads->NotifyApplicationPause(true);
  ads->NotifyApplicationPause(false);
  // Notices are stored in call order inside the call, so no frame has to run first.
  EXPECT_EQ(ads->PauseNotices(), (std::vector<bool>{true, false}));
}

TEST_F(SimulatedAdsTest, AdvertiserIdIsStableAcrossWorlds) {
  std::unique_ptr<engine::World> other = NewWorld();
  std::string id = SimulatedAds::Of(*world).GetAdvertiserId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id, SimulatedAds::Of(*world).GetAdvertiserId());
  // The id must not depend on the instance: it is the same on a second call and in a second world.
  EXPECT_EQ(id, SimulatedAds::Of(*other).GetAdvertiserId());
}

}  // namespace
