// Sound through SDL's audio device: each voice plays its clip's file when the assets have one
// (WAV, via SDL_LoadWAV) and otherwise a short tone made from the clip's name (a looping clip
// without a file gets a soft little tune instead, so music still loops). Mixed on SDL's audio
// thread; every call here comes from the main thread. Decoded sounds are cached by clip path.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 44100;

  explicit SdlAudioBackend(std::string assetsDir);
  ~SdlAudioBackend() override;

  // Opens the default output device; false and SDL's message when there is none.
  [[nodiscard]] bool Open(std::string* error);

  // For a process that is about to end: destruction then only stops the mixing (waiting for a
  // callback under way, never for the device's buffer) and leaves the device and its thread
  // to the operating system. Closing joins that thread, which sleeps a buffer or more first.
  void LeaveDeviceToExit() { leaveDevice_ = true; }

  // Mono float samples at kRate for a clip: its WAV file converted, else the generated tone.
  static std::vector<float> Tone(const std::string& name, double seconds, bool loop);

  // A WAV file as mono float samples at kRate; empty and SDL's message when unreadable.
  static std::vector<float> LoadWav(const std::string& path, std::string* error);

  void Play(uint64_t voice, const AudioClipPtr& clip, bool loop, float volume,
            float pitch) override;
  void Stop(uint64_t voice) override;
  void SetPaused(uint64_t voice, bool paused) override;
  void SetVolume(uint64_t voice, float volume) override;
  void SetPitch(uint64_t voice, float pitch) override;
  void SetLoop(uint64_t voice, bool loop) override;
  void SetMuted(bool muted) override;

  std::size_t VoiceCount() const;

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
  };
  static void Callback(void* self, unsigned char* stream, int len);
  void Mix(float* out, int frames);
  std::shared_ptr<const std::vector<float>> Samples(const AudioClip& clip, bool loop);

  std::string assetsDir_;
  unsigned device_ = 0;
  bool audioStarted_ = false;
  bool leaveDevice_ = false;
  mutable std::mutex mutex_;  // voices_ and muted_, shared with the audio thread
  std::map<uint64_t, Voice> voices_;
  bool muted_ = false;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> cache_;
};

}  // namespace engine
