/*
 * Plays looping music and overlapping effects through two audio sources on named child objects.
 * Awake claims a process-wide slot, builds the children and fills the map of loaded clips.
 * PlaySound then reads that map, while PlayClip and ChangeBackgroundMusic load by content path on
 * request. The sources are looked up again on each call, so a missing child gives silence.
 */
#include "game/platform/SoundManager.h"

#include <string_view>
#include <vector>

#include "host/audio/AudioClipLoader.h"
#include "host/audio/AudioSource.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"

namespace game {

namespace {

// The reset is registered on the first call, together with the slot, so a process state reset
// empties the reference.
host::Ref<SoundManager>& InstanceSlot() {
  static host::Ref<SoundManager> instance;
  static const host::ProcessStateReset reset([] { instance.Reset(); });
  return instance;
}

}  // namespace

SoundManager* SoundManager::Instance() { return InstanceSlot().Get(); }

std::string SoundManager::ClipOf(const std::string& name) {
  for (std::string_view known : SOUND_NAMES) {
    if (known == name) return "audio/ui/" + name + ".ogg";
  }
  return {};
}

void SoundManager::Awake() {
  // A second instance destroys its own object and returns before it creates children, so the first
  // one keeps the slot and its sources.
  if (SoundManager* live = Instance(); live != nullptr && live != this) {
    host::Destroy(gameObject());
    return;
  }
  InstanceSlot() = this;
  // Two sources: the music loops on one, the effects play over each other on the other.
  host::GameObject* music = host::GameObject::Create("Music", gameObject());
  music->AddComponent<host::AudioSource>()->SetLoop(true);
  host::GameObject::Create("Effects", gameObject())->AddComponent<host::AudioSource>();

  std::vector<std::string> silent;
  for (std::string_view name : SOUND_NAMES) {
    const std::string clip = ClipOf(std::string(name));
    if (!host::ResourceStore::Current().Exists(clip)) {
      silent.emplace_back(name);
      continue;
    }
    // A clip that exists but fails to load is left out of the map as well, without being named in
    // the log line below.
    if (host::AudioClipPtr loaded = host::AudioClipLoader::Current().Load(clip)) sounds_[std::string(name)] = loaded;
  }
  if (!silent.empty()) {
    std::string names;
    for (const std::string& name : silent) names += (names.empty() ? "" : ", ") + name;
    host::Log::Information("Sounds without a clip (silent): " + names);
  }
}

void SoundManager::OnDestroy() {
  // A duplicate destroyed from Awake also comes through here and must not empty the slot of the
  // live instance.
  if (Instance() == this) InstanceSlot().Reset();
}

host::AudioSource* SoundManager::Music() const {
  host::GameObject* child = gameObject()->FindChild("Music");
  return child != nullptr ? child->GetComponent<host::AudioSource>() : nullptr;
}

host::AudioSource* SoundManager::Effects() const {
  host::GameObject* child = gameObject()->FindChild("Effects");
  return child != nullptr ? child->GetComponent<host::AudioSource>() : nullptr;
}

void SoundManager::PlaySound(const std::string& name) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return;
  if (host::AudioSource* effects = Effects()) effects->PlayOneShot(it->second);
}

void SoundManager::PlayClip(const std::string& clip) {
  if (clip.empty()) return;
  host::AudioClipPtr loaded = host::AudioClipLoader::Current().Load(clip);
  if (!loaded) return;
  if (host::AudioSource* effects = Effects()) effects->PlayOneShot(loaded);
}

bool SoundManager::ChangeBackgroundMusic(const std::string& clip, std::int64_t startSample, bool keepIfSame) {
  host::AudioSource* music = Music();
  if (music == nullptr || clip.empty()) return false;
  host::AudioClipPtr loaded = host::AudioClipLoader::Current().Load(clip);
  if (!loaded) return false;
  // Playing is part of the test: the same clip, if stopped, is started again from startSample.
  if (keepIfSame && music->clip() == loaded && music->isPlaying()) return true;
  music->SetClip(loaded);
  music->SetLoop(true);
  // A start outside the clip falls back to its beginning: with 1000 samples, 999 is accepted,
  // while 1000 and -1 start at 0.
  music->SetTimeSamples(startSample >= 0 && startSample < loaded->samples() ? startSample : 0);
  music->Play();
  return true;
}

void SoundManager::StopBackgroundMusic() {
  if (host::AudioSource* music = Music()) music->Stop();
}

std::int64_t SoundManager::GetMusicTime() const {
  const host::AudioSource* music = Music();
  // A set clip is enough here, whereas CurrentMusic also requires that it is playing.
  return music != nullptr && music->clip() ? music->timeSamples() : 0;
}

std::string SoundManager::CurrentMusic() const {
  const host::AudioSource* music = Music();
  return music != nullptr && music->clip() && music->isPlaying() ? music->clip()->name() : std::string();
}

}  // namespace game
