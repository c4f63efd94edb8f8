/*
 * Init creates one holder object with the looping music source, and sound sources are added to
 * that same holder as they are needed. Both public sound calls go through Play, which looks its
 * clip up by name in a cache and takes the first source that has stopped. Until Init has run there
 * is no holder, so Play returns null and SetMusic does nothing.
 */
#include "game/core/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Awake() {
  engine::TakeInstance(Instance, this, "AudioManager");
}

void AudioManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void AudioManager::Init(bool musicOn) {
  engine::World& world = GetWorld();
  engine::Object* holder = world.CreateObject("Audios");
  audioHolder = holder;
  engine::AudioSource* music = holder->AddComponent<engine::AudioSource>();
  musicSource = music;
  music->playOnAwake = false;
  music->clip = world.Get<engine::Resources>().LoadAudioClip(kMusicClip);
  music->loop = true;
  // The track is started even when music is off, so SetMusic only has to flip the mute flag later.
  music->mute = !musicOn;
  music->Play();
}

engine::AudioClipPtr AudioManager::Clip(const std::string& name) {
  auto it = clipCache.find(name);
  if (it != clipCache.end()) return it->second;
  // A missing clip is cached too, so a sound that does not exist is looked up once.
  auto clip = GetWorld().Get<engine::Resources>().LoadAudioClip("AudioClips/" + name);
  clipCache.emplace(name, clip);
  return clip;
}

engine::AudioSource* AudioManager::Play(const std::string& name, bool loop) {
  if (!audioHolder) return nullptr;
  engine::AudioClipPtr clip = Clip(name);
  // With no GameManager to ask, sound counts as on.
  const bool soundOn = !GameManager::Instance || GameManager::Instance->GetSoundOn();
  engine::AudioSource* source = nullptr;
  for (auto& s : soundSources) {
    if (s && !s->isPlaying()) {
      source = s.get();
      break;
    }
  }
  if (!source) {
    source = audioHolder->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    soundSources.emplace_back(source);
  }
  // A reused source still carries the settings of its last sound, and callers of PlayerSoundLoop
  // hold the pointer, so each setting is written again before playing.
  source->clip = clip;
  source->loop = loop;
  source->volume = 1;
  source->pitch = 1;
  source->mute = !soundOn;
  source->Play();
  return source;
}

void AudioManager::PlayerSound(const std::string& name) {
  Play(name, false);
}

engine::AudioSource* AudioManager::PlayerSoundLoop(const std::string& name) {
  return Play(name, true);
}

void AudioManager::SetMusic(bool on) {
  if (musicSource) musicSource->mute = !on;
}

void AudioManager::SetSound(bool on) {
  for (auto& s : soundSources) {
    if (s) s->mute = !on;
  }
}
