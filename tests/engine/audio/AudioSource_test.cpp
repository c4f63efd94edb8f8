/*
 * Checks the timing and the voices of AudioSource through the world's Audio subsystem, without
 * real sound. Calls on a source reach Audio, which passes them to a recording backend, and
 * stepping the world moves playback forward. Tests compare the source's own state, the calls and
 * live volumes the backend saw, and Audio's history of started sounds. The backend must be
 * installed before anything plays, which SetUp takes care of.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::Audio;
using engine::AudioBackend;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::LogLevel;
using engine::World;

// Records what the subsystem tells it; `volume` is the last volume of each live voice.
struct RecordingBackend : AudioBackend {
  std::vector<std::string> calls;
  std::map<uint64_t, float> volume;
  // The loop flag is recorded as it was at the start; a later change shows up as its own "loop on"
  // or "loop off" entry.
  void Play(uint64_t voice, const AudioClipPtr& clip, bool loop, float v, float) override {
    calls.push_back("play " + clip->name + (loop ? " loop" : ""));
    volume[voice] = v;
  }
  // Erasing the voice makes the size of the map the number of voices still playing.
  void Stop(uint64_t voice) override {
    calls.push_back("stop");
    volume.erase(voice);
  }
  // Not added to the calls, so the exact call lists in the tests do not depend on how often
  // volumes are sent.
  void SetVolume(uint64_t voice, float v) override { volume[voice] = v; }
  void SetLoop(uint64_t, bool loop) override { calls.push_back(loop ? "loop on" : "loop off"); }
};

// A clip with a name and a length but no sound data, which is enough because its duration decides
// when it ends.
AudioClipPtr Clip(std::string name, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->path = "AudioClips/" + name;
  c->duration = seconds;
  return c;
}

class AudioSourceTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    auto b = std::make_unique<RecordingBackend>();
    // Audio takes ownership of the backend in the next line; this plain pointer is kept for
    // looking only and holds as long as Audio keeps that backend.
    backend = b.get();
    audio().SetBackend(std::move(b));
    source = world->CreateObject("Audios")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    EXPECT_EQ(world->GetLog().Count(LogLevel::Error), 0u);
    WorldFixture::TearDown();
  }
  Audio& audio() { return world->Get<Audio>(); }
  // Steps of 1/8 s keep the sums exact.
  void Seconds(double s) {
    // The cast cuts off any remainder, so pass multiples of 0.125: 0.375 gives 3 steps, while 0.1
    // would give none.
    for (int i = 0; i < static_cast<int>(s * 8); ++i) world->Step(0.125);
  }

  RecordingBackend* backend = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipEndsAfterItsDurationAndTheSourceIsFree) {
  source->clip = Clip("Dice", 0.5);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.375);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.375);
  Seconds(0.125);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);
  // The backend is told to stop even when a clip simply runs out; it does not have to find the end
  // itself.
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"play Dice", "stop"}));
  EXPECT_EQ(audio().ActiveSourceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotEndsByItsOwnDurationOnTopOfTheMainClip) {
  source->clip = Clip("Bgm", 10);
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip("Fly", 0.25));
  Seconds(0.25);
  EXPECT_TRUE(source->isPlaying());  // the music goes on
  // The voice of the one-shot has been stopped and only the looping music is left.
  EXPECT_EQ(backend->volume.size(), 1u);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  auto* other = world->CreateObject("Fx")->AddComponent<AudioSource>();
  other->PlayOneShot(Clip("Button", 0.125), 0.5f);
  EXPECT_TRUE(other->isPlaying());
  // The music was stopped above, so the first entry is the voice of this one-shot.
  EXPECT_FLOAT_EQ(backend->volume.begin()->second, 0.5f);
  Seconds(0.125);
  EXPECT_FALSE(other->isPlaying());

  // The history keeps sounds that have already ended, in the order they were started.
  const auto& h = audio().History();
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].clip, "Bgm");
  EXPECT_TRUE(h[0].loop);
  EXPECT_FALSE(h[0].oneShot);
  EXPECT_EQ(h[1].clip, "Fly");
  EXPECT_TRUE(h[1].oneShot);
  EXPECT_EQ(h[2].path, "AudioClips/Button");
}

TEST_F(AudioSourceTest, LoopGoesOnPastTheEndEvenWhenSetAfterPlay) {
  // The pool managers call Play and then switch loop on.
  source->clip = Clip("Spin", 0.5);
  source->Play();
  source->loop = true;
  Seconds(1.25);
  EXPECT_TRUE(source->isPlaying());
  // Two full rounds of 0.5 s fit into 1.25 s, which leaves 0.25.
  EXPECT_DOUBLE_EQ(source->time(), 0.25);
  // The history entry follows the later change of the flag; at Play it was still false.
  EXPECT_TRUE(audio().History().back().loop);
  source->loop = false;
  // The clip stands at 0.25 of 0.5, so without the loop it ends after another 0.25 s.
  Seconds(0.25);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"play Spin", "loop on", "loop off", "stop"}));
}

TEST_F(AudioSourceTest, RealTimeAndPitchDecideTheLength) {
  world->Time().SetTimeScale(0);  // sound goes on while the game is frozen
  source->clip = Clip("Jump", 1);
  // Double pitch plays the 1 s clip in 0.5 s: after 0.375 s it stands at 0.75, after 0.5 s it is
  // over.
  source->pitch = 2;
  source->Play();
  Seconds(0.375);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.125);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PausedSoundsHoldTheirPlace) {
  source->clip = Clip("Dice", 0.5);
  source->Play();
  Seconds(0.25);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Longer than the 0.25 s still to play, so a clock that ran on during the pause would end the
  // clip here.
  Seconds(1);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.25);
  Seconds(0.25);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingTime) {
  source->clip = Clip("Bgm", 10);
  source->loop = true;
  source->volume = 0.8f;
  source->Play();
  // Only one voice is live, so the first entry is the music.
  uint64_t voice = backend->volume.begin()->first;
  audio().SetMuted(true);
  EXPECT_EQ(backend->volume[voice], 0.0f);
  auto* fx = world->CreateObject("Fx")->AddComponent<AudioSource>();
  fx->PlayOneShot(Clip("Button", 0.25));
  // The last map entry has the highest voice number, so this relies on later voices getting higher
  // numbers.
  EXPECT_EQ(backend->volume.rbegin()->second, 0.0f);  // sounds started while muted are silent
  Seconds(0.25);
  EXPECT_FALSE(fx->isPlaying());  // and still end on time
  audio().SetMuted(false);
  // Unmuting brings back the source's own volume, not full volume.
  EXPECT_FLOAT_EQ(backend->volume[voice], 0.8f);

  source->mute = true;  // the source's own switch is read at the next frame
  world->Step(0.125);
  EXPECT_EQ(backend->volume[voice], 0.0f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheVoices) {
  source->clip = Clip("Bgm", 10);
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip("Fly", 1));
  // Both the looping clip and the one-shot are silenced.
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend->volume.empty());

  source->SetEnabled(true);  // playOnAwake: the clip starts again
  EXPECT_TRUE(source->isPlaying());
  world->Destroy(&source->GetObject());
  world->Step(0.125);
  EXPECT_TRUE(backend->volume.empty());
  EXPECT_EQ(audio().ActiveSourceCount(), 0u);
}

TEST_F(AudioSourceTest, NullClipPlaysNothingAndInactiveSourceRefuses) {
  source->Play();  // the pools play a missing clip: silently nothing
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(audio().History().empty());

  source->clip = Clip("Dice", 1);
  source->GetObject().SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // The refusal is a warning that names the object, not an error, which TearDown would reject.
  EXPECT_TRUE(world->GetLog().Contains(LogLevel::Warning, "Audios"));
}

}  // namespace
