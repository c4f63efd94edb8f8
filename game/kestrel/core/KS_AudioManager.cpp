/*
 * Plays sounds by kind, loading a clip on its first use and taking it from loadedClips afterwards.
 * Both play methods go through PlayOneShot, which reuses an idle source from audioSources or adds
 * a new one to the audio root. Init makes the component the shared Instance and OnDestroy releases
 * it.
 */
#include "game/kestrel/core/KS_AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Types.h"

KS_AudioManager* KS_AudioManager::Instance = nullptr;

const std::map<KS_AudioType, const char*> KS_AudioManager::AudioPaths = {
    {KS_AudioType::Button, "KS_AudioClips/KS_AC_Button"},
    {KS_AudioType::SpinDice, "KS_AudioClips/KS_AC_SpinDice"},
    {KS_AudioType::SpinSlots, "KS_AudioClips/KS_AC_SpinSlots"},
    {KS_AudioType::Fly, "KS_AudioClips/KS_AC_Fly"},
    {KS_AudioType::Effect, "KS_AudioClips/KS_AC_Effect"},
};

void KS_AudioManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void KS_AudioManager::Init(engine::Object* root) {
  engine::TakeInstance(Instance, this, "KS_AudioManager");
  audioRoot = root;
}

engine::AudioSource* KS_AudioManager::PlayOneShot(KS_AudioType kind) {
  engine::World& world = GetWorld();
  auto loaded = loadedClips.find(kind);
  if (loaded == loadedClips.end()) {
    auto path = AudioPaths.find(kind);
    if (path == AudioPaths.end()) {
      world.GetLog().Error("Play KS_ShotAudio Error : audioPathDic not has this audio. type : " +
                           KS_Name(kind));
      return nullptr;
    }
    // A failed load is stored as null as well, so later plays of that kind report the error
    // without loading again.
    loaded =
        loadedClips.emplace(kind, world.Get<engine::Resources>().LoadAudioClip(path->second)).first;
  }
  if (!loaded->second) {
    world.GetLog().Error("Play KS_ShotAudio Error : loadedDic has key , but content is null.");
    return nullptr;
  }
  engine::Object* root = audioRoot ? audioRoot.get() : &GetObject();
  engine::AudioSource* source = nullptr;
  for (auto& s : audioSources) {
    if (s && !s->isPlaying()) {
      source = s.get();
      break;
    }
  }
  if (!source) {
    source = root->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    audioSources.emplace_back(source);
  }
  source->clip = loaded->second;
  // A reused source may still carry the loop flag that PlayLoop set on it.
  source->loop = false;
  source->playOnAwake = false;
  source->mute = GameManager::Instance ? !GameManager::Instance->GetSoundOn() : false;
  source->Play();
  return source;
}

engine::AudioSource* KS_AudioManager::PlayLoop(KS_AudioType kind) {
  engine::AudioSource* source = PlayOneShot(kind);
  if (source) source->loop = true;
  return source;
}

// Reaches the sources already made, so a sound in progress follows the switch too. True means
// silence, the opposite sense of GetSoundOn.
void KS_AudioManager::SetSoundState(bool mute) {
  for (auto& s : audioSources) {
    if (s) s->mute = mute;
  }
}
