/*
 * Checks LoopingSound, a holder for at most one playing AudioSource that stops it when another is
 * held, on Stop and at the end of its own life. The sources sit on one object, so destroying that
 * object takes them away under the holder. Only the play state of the sources and the holder's own
 * view are looked at.
 */
#include "engine/audio/LoopingSound.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::AudioSource;
using engine::LoopingSound;

class LoopingSoundTest : public testsupport::WorldFixture {
 protected:
  AudioSource* Looping() {
    auto* s = holder->AddComponent<AudioSource>();
    s->playOnAwake = false;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Spin";
    clip->duration = 1;
    s->clip = clip;
    s->loop = true;
    s->Play();
    return s;
  }
  // This initializer runs before SetUp, so the base class must already have made the world in its
  // constructor.
  engine::Object* holder = world->CreateObject("Audios");
};

TEST_F(LoopingSoundTest, ANewSoundStopsTheOldAndTheHolderStopsTheLastWhenItGoes) {
  AudioSource* first = Looping();
  AudioSource* second = Looping();
  {
    LoopingSound sound;
    sound.Hold(first);
    ASSERT_TRUE(first->isPlaying());
    sound.Hold(second);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(sound.Source(), second);
  }
  EXPECT_FALSE(second->isPlaying());
}

TEST_F(LoopingSoundTest, TheSameSourceLentAgainKeepsPlaying) {
  // A pool hands out a source that has been stopped; it now carries the new loop.
  AudioSource* source = Looping();
  LoopingSound sound;
  sound.Hold(source);
  source->Stop();
  source->Play();
  // Stopping the old source before taking the new one would silence the loop just started here, as
  // both are the same source.
  sound.Hold(source);
  EXPECT_TRUE(source->isPlaying());
  sound.Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(sound);
}

TEST_F(LoopingSoundTest, ASourceDestroyedFirstIsSimplyForgotten) {
  // The optional lets the test end the holder's life at a chosen point, after the source has been
  // destroyed.
  std::optional<LoopingSound> sound(std::in_place);
  sound->Hold(Looping());
  world->Destroy(holder);
  world->Step();
  EXPECT_FALSE(*sound);
  sound.reset();  // no stop on a source that is gone
}

}  // namespace
