/*
 * Plays sounds through the running game's KS_AudioManager and checks the AudioSource each call
 * hands back: its clip, loop and mute state, and whether it is a new source or a reused one.
 * Sources gather in one pool on the audio root, so the order of plays and the real time waited
 * between them decide which source a call gets.
 */
#include "game/kestrel/core/KS_AudioManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "game/GameFixture.h"
#include "game/kestrel/core/KS_Types.h"

namespace {

class KS_AudioManagerTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    // Read after StartGame(), which brings the manager up.
    audio = KS_AudioManager::Instance;
    ASSERT_NE(audio, nullptr);
  }
  KS_AudioManager* audio = nullptr;
};

TEST_F(KS_AudioManagerTest, EveryKindPlaysItsClipOnTheAudioRoot) {
  // The first entry spells out std::pair so that the braced entries after it take the same type.
  for (auto [kind, name] : {std::pair{KS_AudioType::Button, "KS_AC_Button"},
                            {KS_AudioType::SpinDice, "KS_AC_SpinDice"},
                            {KS_AudioType::SpinSlots, "KS_AC_SpinSlots"},
                            {KS_AudioType::Fly, "KS_AC_Fly"},
                            {KS_AudioType::Effect, "KS_AC_Effect"}}) {
    SCOPED_TRACE(name);
    engine::AudioSource* s = audio->PlayOneShot(kind);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->name, name);
    EXPECT_EQ(&s->GetObject(), audio->audioRoot.get());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->loop);
  }
}

TEST_F(KS_AudioManagerTest, ThePoolGrowsOnlyWhenEverySourceIsBusyAndReusesTheFirstIdleOne) {
  engine::AudioSource* a = audio->PlayOneShot(KS_AudioType::Button);
  engine::AudioSource* b = audio->PlayOneShot(KS_AudioType::Button);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  WaitReal(0.5);  // both clicks are over
  EXPECT_EQ(audio->PlayOneShot(KS_AudioType::Button), a);
  EXPECT_EQ(audio->audioSources.size(), 2u);
  // A loop nobody stops keeps its source busy; reusing a source turns its loop off.
  WaitReal(0.5);
  engine::AudioSource* spin = audio->PlayLoop(KS_AudioType::SpinSlots);
  EXPECT_EQ(spin, a);
  EXPECT_TRUE(spin->loop);
  // Three seconds without a Stop() show that the source repeats; the button clicks above were over
  // within half a second.
  WaitReal(3);
  EXPECT_TRUE(spin->isPlaying());
  engine::AudioSource* click = audio->PlayOneShot(KS_AudioType::Button);
  EXPECT_EQ(click, b);
  EXPECT_FALSE(click->loop);
  spin->Stop();
  EXPECT_EQ(audio->PlayOneShot(KS_AudioType::Fly), a);
  EXPECT_FALSE(a->loop);
}

TEST_F(KS_AudioManagerTest, TheClassicSoundSwitchMutesNewPlaysOnly) {
  Game().SetSoundOn(true);
  engine::AudioSource* heard = audio->PlayOneShot(KS_AudioType::SpinDice);
  EXPECT_FALSE(heard->mute);
  Game().SetSoundOn(false);
  engine::AudioSource* muted = audio->PlayOneShot(KS_AudioType::Button);
  EXPECT_TRUE(muted->mute);
  EXPECT_FALSE(heard->mute);  // already playing: keeps its state until reused
  WaitReal(1);
  // Two plays in a row need two sources, so one that was reused with its old unmuted state would
  // show up here.
  EXPECT_TRUE(audio->PlayOneShot(KS_AudioType::Button)->mute);
  EXPECT_TRUE(audio->PlayOneShot(KS_AudioType::Button)->mute);
}

TEST_F(KS_AudioManagerTest, MissingClipsAndKindsAreErrorLinesAndLeaveThePoolAlone) {
  // Assets without the clip entries: every play of the kind fails, the first one included.
  const std::string root = dataPath + "/assets";
  std::filesystem::create_directories(root);
  std::ofstream(root + "/audio.json") << "{}";
  world->Get<engine::Resources>().SetRoot(root);
  // Clips loaded earlier would otherwise be played from this store without a look at the emptied
  // assets.
  audio->loadedClips.clear();
  ExpectError("Play KS_ShotAudio Error : loadedDic has key , but content is null.");
  ExpectError("Play KS_ShotAudio Error : audioPathDic not has this audio. type : 9");
  // Both calls must fail alike: a first failure may not leave something behind that a second call
  // takes for a clip.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(audio->PlayOneShot(KS_AudioType::Fly), nullptr);
  EXPECT_EQ(audio->PlayLoop(KS_AudioType::SpinSlots), nullptr);
  EXPECT_EQ(audio->PlayOneShot(static_cast<KS_AudioType>(9)), nullptr);
  EXPECT_TRUE(audio->audioSources.empty());
  std::size_t missing = 0;
  for (const auto& l : world->GetLog().Lines())
    missing += l.text == "Play KS_ShotAudio Error : loadedDic has key , but content is null.";
  // Two plays of Fly and one loop of SpinSlots make three. The unknown kind 9 logs its own line
  // and is not counted.
  EXPECT_EQ(missing, 3u);
}

}  // namespace
