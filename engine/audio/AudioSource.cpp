/*
 * Turns play, pause and stop requests into backend voices and keeps each voice's position itself.
 * StartVoice takes an id from the Audio subsystem, starts the voice there and has the source
 * tracked; Audio then calls Advance with the frame's real time until it returns false. Advance
 * moves positions, ends voices that ran out and lets Sync pass on changes to the public fields.
 * One paused_ flag covers the main voice and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace engine {

AudioSource::~AudioSource() {
  // Normally OnDisable has stopped everything; a source freed without ever being enabled
  // (destroyed while its template was still building) may not have.
  if (audio_) {
    // A null audio_ means no voice was ever started, since StartVoice fetches it first.
    if (main_) audio_->Backend().Stop(main_->id);
    for (const auto& v : oneShots_) audio_->Backend().Stop(v.id);
  }
}

Audio& AudioSource::GetAudio() {
  if (!audio_) audio_ = &GetWorld().Get<Audio>();
  return *audio_;
}

bool AudioSource::isPlaying() const {
  return HasSound() && !paused_;
}

double AudioSource::time() const {
  return main_ ? main_->position : 0.0;
}

float AudioSource::FinalVolume(const Voice& v) const {
  if (mute || (audio_ && audio_->Muted())) return 0.0f;
  // Volume is clamped before scaling as well as after: volume 4 at scale 0.5 gives 0.5, not 1.
  return Clamp01(Clamp01(volume) * v.volumeScale);
}

// The caller fills in the clip, loop and volume scale first, and stores the voice afterwards, when
// it has its id.
void AudioSource::StartVoice(Voice& v, bool oneShot) {
  Audio& audio = GetAudio();
  v.id = audio.NewVoice();
  v.sentVolume = FinalVolume(v);
  v.sentPitch = pitch;
  audio.Backend().Play(v.id, v.clip, v.loop, v.sentVolume, v.sentPitch);
  // A one-shot started on a paused source is held at its beginning until UnPause.
  if (paused_) audio.Backend().SetPaused(v.id, true);
  audio.Record(*v.clip, oneShot, v.loop, v.id);
  audio.Track(this);
}

void AudioSource::EndVoice(const Voice& v) {
  GetAudio().Backend().Stop(v.id);
}

// Compares with what was last sent, so the backend hears only of changes. Audio::SetMuted also
// calls this, outside the frame step.
void AudioSource::Sync(Voice& v) {
  AudioBackend& backend = GetAudio().Backend();
  float vol = FinalVolume(v);
  if (vol != v.sentVolume) {
    v.sentVolume = vol;
    backend.SetVolume(v.id, vol);
  }
  if (pitch != v.sentPitch) {
    v.sentPitch = pitch;
    backend.SetPitch(v.id, pitch);
  }
}

void AudioSource::Play() {
  if (!IsAlive()) return;
  if (!IsActiveAndEnabled()) {
    GetWorld().GetLog().Warning("AudioSource " + Name() +
                                " : cannot play while disabled or inactive.");
    return;
  }
  if (main_) {
    EndVoice(*main_);
    main_.reset();
  }
  // Playing lifts a pause for the whole source, so one-shots that were held go on too, even when
  // there is no clip to start.
  if (paused_) UnPause();
  if (!clip) return;
  Voice v;
  v.clip = clip;
  v.loop = loop;
  StartVoice(v, false);
  main_ = std::move(v);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!IsAlive()) return;
  if (!oneShot) {
    GetWorld().GetLog().Error("AudioSource " + Name() + " Error : PlayOneShot with no clip.");
    return;
  }
  if (!IsActiveAndEnabled()) {
    GetWorld().GetLog().Warning("AudioSource " + Name() +
                                " : cannot play while disabled or inactive.");
    return;
  }
  Voice v;
  v.clip = std::move(oneShot);
  v.volumeScale = volumeScale < 0 ? 0.0f : volumeScale;
  StartVoice(v, true);
  oneShots_.push_back(std::move(v));
}

void AudioSource::Stop() {
  if (main_) EndVoice(*main_);
  for (const auto& v : oneShots_) EndVoice(v);
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  // The flag is kept even with nothing playing, and a later PlayOneShot starts paused because of
  // it.
  if (!HasSound()) return;
  AudioBackend& backend = GetAudio().Backend();
  if (main_) backend.SetPaused(main_->id, true);
  for (const auto& v : oneShots_) backend.SetPaused(v.id, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (!HasSound()) return;
  AudioBackend& backend = GetAudio().Backend();
  if (main_) backend.SetPaused(main_->id, false);
  for (const auto& v : oneShots_) backend.SetPaused(v.id, false);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

bool AudioSource::Advance(double realSeconds) {
  if (!HasSound()) return false;
  // Returning true keeps a paused source in Audio's list; dropped from it, the source would not
  // advance after UnPause.
  if (paused_) return true;
  // Direction is ignored: 0.1 s at pitch -2 moves a voice on by 0.2 s.
  double step = realSeconds * std::fabs(static_cast<double>(pitch));
  if (main_) {
    Voice& m = *main_;
    if (loop != m.loop) {
      m.loop = loop;
      GetAudio().Backend().SetLoop(m.id, loop);
      GetAudio().NoteLoop(m.id, loop);
    }
    m.position += step;
    double length = m.clip->duration;
    if (m.loop) {
      // Wrapping keeps the overshoot: at length 2, position 2.3 becomes 0.3. A zero length would
      // make fmod return NaN.
      m.position = length > 0 ? std::fmod(m.position, length) : 0.0;
    } else if (m.position >= length) {
      EndVoice(m);
      main_.reset();
    }
    if (main_) Sync(*main_);
  }
  for (std::size_t i = 0; i < oneShots_.size();) {
    Voice& v = oneShots_[i];
    v.position += step;
    if (v.position >= v.clip->duration) {
      EndVoice(v);
      // Erasing moves the next voice into slot i, so the index advances only when a voice is kept.
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      Sync(v);
      ++i;
    }
  }
  return HasSound();
}

}  // namespace engine
