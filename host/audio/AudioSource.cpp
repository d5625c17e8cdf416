/*
 * Keeps a source's playback state on its own clock and mirrors it onto mixer voices. playing_,
 * paused_ and position_ are the truth; voice_ is a disposable handle that may be 0 while the
 * source keeps time silently. The mixer has no call to change looping or position on a running
 * voice, so such a change stops the voice and starts another at position_. Voices start only
 * between OnEnable and OnDisable.
 */
#include "host/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "host/audio/AudioSystem.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace host {

AudioSource::AudioSource() { receivesFrameCalls_ = false; }

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  // The device voice was started with the old looping; continue from the same frame.
  if (voice_ != 0) {
    StopVoice();
    StartVoice();
  }
}

void AudioSource::SetVolume(float volume) {
  // NaN becomes 0 first, since std::clamp would let it through.
  volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolumes();
}

void AudioSource::Play() {
  if (!clip_) return;
  if (isPlaying()) return;  // already sounding from its position
  playing_ = true;
  const bool wasPaused = paused_;
  paused_ = false;
  if (wasPaused) {
    Mixer& mixer = Mixer::Current();
    for (OneShot& shot : oneShots_) mixer.SetPaused(shot.voice, false);
  }
  // A voice left over from a pause is not resumed but replaced by one that starts at position_.
  StopVoice();
  StartVoice();
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  Mixer& mixer = Mixer::Current();
  if (voice_ != 0) mixer.SetPaused(voice_, true);
  for (OneShot& shot : oneShots_) mixer.SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Mixer& mixer = Mixer::Current();
  if (voice_ != 0) mixer.SetPaused(voice_, false);
  for (OneShot& shot : oneShots_) mixer.SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
  StopVoice();
  Mixer& mixer = Mixer::Current();
  for (OneShot& shot : oneShots_) mixer.Stop(shot.voice);
  oneShots_.clear();
  playing_ = false;
  paused_ = false;
  position_ = 0;
}

void AudioSource::SetTimeSamples(std::int64_t samples) {
  // The lower bound of 0 keeps the range valid for an empty clip, where samples() - 1 is -1; a
  // 1000-frame clip allows 0 to 999.
  const std::int64_t last = clip_ ? std::max<std::int64_t>(clip_->samples() - 1, 0) : 0;
  position_ = static_cast<double>(std::clamp<std::int64_t>(samples, 0, last));
  if (voice_ != 0) {
    StopVoice();
    StartVoice();
  }
}

float AudioSource::time() const {
  return clip_ && clip_->frequency() > 0 ? float(std::floor(position_) / clip_->frequency()) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip) {
    Log::Warning("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!sounding_) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  const float scale = std::max(std::isnan(volumeScale) ? 0.0f : volumeScale, 0.0f);
  // The lifetime comes from the clip's length, so the shot is counted down even if the mixer
  // returns no voice.
  OneShot shot{clip, scale, double(clip->length()), 0};
  shot.voice = Mixer::Current().Play(*clip, 0, false, EffectiveVolume(scale));
  if (paused_ && shot.voice != 0) Mixer::Current().SetPaused(shot.voice, true);
  oneShots_.push_back(std::move(shot));
}

void AudioSource::Advance(double seconds) {
  if (seconds <= 0 || paused_) return;
  if (playing_ && clip_) {
    const auto samples = static_cast<double>(clip_->samples());
    position_ += seconds * clip_->frequency();
    if (position_ >= samples) {
      // The overshoot carries into the next round: in a 1000-frame clip, 1030 becomes 30. An empty
      // clip is treated as ended, because fmod by 0 gives NaN.
      if (loop_ && samples > 0) {
        position_ = std::fmod(position_, samples);
      } else {
        StopVoice();
        playing_ = false;
        position_ = 0;
      }
    }
  }
  Mixer& mixer = Mixer::Current();
  for (OneShot& shot : oneShots_) {
    shot.remaining -= seconds;
    if (shot.remaining <= 0) mixer.Stop(shot.voice);
  }
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.remaining <= 0; });
}

void AudioSource::OnEnable() {
  // This must precede StartVoice, which does nothing while sounding_ is false.
  sounding_ = true;
  World::Current().System<AudioSystem>().Register(this);
  if (playing_) StartVoice();
}

void AudioSource::OnDisable() {
  // Stop also clears playing_, so enabling the source again stays silent until another Play.
  Stop();
  sounding_ = false;
  // Without a current world there is nothing to unregister from.
  if (World* world = World::CurrentOrNull()) {
    if (auto* system = world->FindSystem<AudioSystem>()) system->Unregister(this);
  }
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::StartVoice() {
  if (!sounding_ || !playing_ || !clip_ || voice_ != 0) return;
  Mixer& mixer = Mixer::Current();
  voice_ = mixer.Play(*clip_, static_cast<std::int64_t>(position_), loop_, EffectiveVolume(1.0f));
  if (paused_ && voice_ != 0) mixer.SetPaused(voice_, true);
}

void AudioSource::StopVoice() {
  if (voice_ == 0) return;
  Mixer::Current().Stop(voice_);
  voice_ = 0;
}

// Levels are worked out afresh from volume_ and each shot's own scale, so unmuting restores them:
// 0.5 with a scale of 0.5 gives 0.25.
void AudioSource::ApplyVolumes() {
  Mixer& mixer = Mixer::Current();
  if (voice_ != 0) mixer.SetVolume(voice_, EffectiveVolume(1.0f));
  for (OneShot& shot : oneShots_) mixer.SetVolume(shot.voice, EffectiveVolume(shot.scale));
}

}  // namespace host
