/*
 * Turns play requests into one mono float stream that SDL pulls from its own thread. Play fetches
 * a clip's samples through Samples, which loads the WAV or generates a tone and caches the result,
 * then stores a voice under the caller's id; the setters change that voice later. Once Open has
 * started the device, Callback hands each buffer to Mix, which advances the voices and sums them.
 * The mutex guards the voices and the mute flag, while the cache is used outside it and so must
 * stay off the audio thread.
 */
#include "engine/platform/sdl2/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Unsigned overflow wraps, so a name gives the same hash, and therefore the same generated sound,
// on every run.
uint32_t NameHash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

SdlAudioBackend::~SdlAudioBackend() {
  if (leaveDevice_ && device_) {
    // A paused device's thread plays silence and never calls back into this object again.
    SDL_PauseAudioDevice(device_, 1);
    return;
  }
  // Closing ends the callbacks before the voices and mutex they use are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Set before the device is opened, so the destructor still balances the subsystem start when
  // opening fails.
  audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  // 2048 frames, about 46 ms: soon enough for a tap's sound, and the mixing thread wakes 21
  // times a second rather than 43.
  want.samples = 2048;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The final 0 allows no format changes: SDL converts for the hardware itself, so Mix can rely on
  // mono floats at kRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // SDL opens devices paused; without this the callback would never run.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

std::vector<float> SdlAudioBackend::Tone(const std::string& name, double seconds, bool loop) {
  const uint32_t h = NameHash(name);
  std::vector<float> out;
  if (loop) {
    // Four soft notes from a pentatonic scale, chosen by the name, repeating every two seconds.
    static const double kScale[5] = {261.63, 293.66, 329.63, 392.0, 440.0};
    const int noteFrames = kRate / 2;
    out.resize(static_cast<std::size_t>(noteFrames) * 4);
    for (int n = 0; n < 4; ++n) {
      // Each note takes the hash shifted by three more bits, while bit 20 sets the octave for the
      // whole tune.
      const double f = kScale[(h >> (n * 3)) % 5] * ((h >> 20) % 2 ? 1.0 : 0.5);
      for (int i = 0; i < noteFrames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Rises over 25 ms to avoid a click, then decays to about 0.22 by the note's end at half a
        // second.
        const double env = std::min(1.0, t * 40.0) * std::exp(-3.0 * t);
        out[static_cast<std::size_t>(n) * noteFrames + i] =
            static_cast<float>(0.12 * env * std::sin(kTwoPi * f * t));
      }
    }
    return out;
  }
  // A short blip: the pitch and its slide come from the name, so each sound is recognisable.
  const double len = std::clamp(seconds > 0 ? seconds : 0.2, 0.06, 0.35);
  const double f0 = 320.0 + (h % 600);
  // The pitch ends at half, the same or 1.6 times its start: from 400 Hz it reaches about 200, 400
  // or 640.
  const double slide = ((h >> 10) % 3 == 0) ? -0.5 : ((h >> 10) % 3 == 1 ? 0.0 : 0.6);
  const int frames = static_cast<int>(len * kRate);
  out.resize(static_cast<std::size_t>(frames));
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = f0 * (1.0 + slide * t / len);
    // Phase is accumulated because the frequency moves; sin(kTwoPi * f * t) with a changing f
    // would slide too far.
    phase += kTwoPi * f / kRate;
    const double env = std::min(1.0, t * 200.0) * std::exp(-5.0 * t / len);
    out[static_cast<std::size_t>(i)] = static_cast<float>(0.25 * env * std::sin(phase));
  }
  return out;
}

std::vector<float> SdlAudioBackend::LoadWav(const std::string& path, std::string* error) {
  std::vector<float> samples;
  SDL_AudioSpec wav{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) {
    if (error) *error = SDL_GetError();
    return samples;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, kRate) < 0) {
    if (error) *error = SDL_GetError();
    SDL_FreeWAV(buf);
    return samples;
  }
  // SDL converts in place and may need len_mult times the input size along the way.
  std::vector<Uint8> work(static_cast<std::size_t>(len) * std::max(1, cvt.len_mult));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = SDL_GetError();
    return samples;
  }
  // len_cvt is only filled in by a conversion; without one the bytes are already in the target
  // format.
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
  samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return samples;
}

std::shared_ptr<const std::vector<float>> SdlAudioBackend::Samples(const AudioClip& clip,
                                                                   bool loop) {
  // Looping has its own key because a generated loop differs from the blip of the same clip.
  const std::string key = clip.path + (loop ? "#loop" : "");
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::vector<float> samples;
  if (!clip.file.empty()) {
    namespace fs = std::filesystem;
    samples = LoadWav(fs::path(clip.file).is_absolute() ? clip.file : assetsDir_ + "/" + clip.file,
                      nullptr);
  }
  // A missing or unreadable file ends up here too, and the tone is then cached in its place.
  if (samples.empty())
    samples = Tone(clip.name.empty() ? clip.path : clip.name, clip.duration, loop);
  auto shared = std::make_shared<const std::vector<float>>(std::move(samples));
  cache_[key] = shared;
  return shared;
}

void SdlAudioBackend::Play(uint64_t voice, const AudioClipPtr& clip, bool loop, float volume,
                           float pitch) {
  if (!clip) return;
  Voice v;
  // Done before locking, so reading a file does not hold up the audio thread.
  v.samples = Samples(*clip, loop);
  v.volume = volume;
  v.pitch = pitch > 0 ? pitch : 1.0f;
  v.loop = loop;
  std::lock_guard lock(mutex_);
  // Reusing an id replaces its voice, which starts again from the first sample, unpaused.
  voices_[voice] = std::move(v);
}

void SdlAudioBackend::Stop(uint64_t voice) {
  std::lock_guard lock(mutex_);
  voices_.erase(voice);
}

void SdlAudioBackend::SetPaused(uint64_t voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SdlAudioBackend::SetVolume(uint64_t voice, float volume) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SdlAudioBackend::SetPitch(uint64_t voice, float pitch) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) {
    // Mix needs a positive step: zero would never advance and a negative one would index before
    // the first sample.
    it->second.pitch = pitch > 0 ? pitch : 1.0f;
  }
}

void SdlAudioBackend::SetLoop(uint64_t voice, bool loop) {
  std::lock_guard lock(mutex_);
  // A finished voice stays in the map, so turning its loop on makes it sound again.
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void SdlAudioBackend::SetMuted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
}

// Counts paused and finished voices too, until Stop removes them.
std::size_t SdlAudioBackend::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int len) {
  static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                           len / static_cast<int>(sizeof(float)));
}

void SdlAudioBackend::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  // Positions stand still while muted, so sounds carry on from where they were.
  if (muted_) return;
  for (auto& [id, v] : voices_) {
    if (v.paused || !v.samples || v.samples->empty()) continue;
    const auto& s = *v.samples;
    const double n = static_cast<double>(s.size());
    for (int i = 0; i < frames; ++i) {
      if (v.position >= n) {
        if (!v.loop) break;
        // Keeps the fraction past the end: with 100 samples, position 100.5 becomes 0.5.
        v.position = std::fmod(v.position, n);
      }
      out[i] += s[static_cast<std::size_t>(v.position)] * v.volume;
      // The pitch is the step through the samples: at 1.5 the positions 0, 1.5 and 3 read samples
      // 0, 1 and 3.
      v.position += v.pitch;
    }
  }
  // Clamped only after all voices are summed, since several together can exceed full scale.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
