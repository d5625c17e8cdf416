#pragma once
// A component that plays audio clips: one clip of its own (loop, position, pause) plus any
// number of overlapping one-shots. Volume and mute apply to both, at once, to what is already
// sounding.
//
// Time: the position advances in the frame's Advance phase by the mixer's clock — game time
// with the silent mixer, real time with a device (that is what the speaker plays). A clip that
// does not loop stops at its end and its position returns to 0. A one-shot lasts its clip's
// length on the same clock.
//
// Play while the source's object is inactive or the component disabled records the request;
// the clip starts sounding when the source is enabled. Disabling the source stops it.
#include <cstdint>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/audio/Mixer.h"
#include "host/scene/Component.h"

namespace host {

class AudioSource : public Component {
 public:
  AudioSource();

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the source and rewinds it.
  void SetClip(AudioClipPtr clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the clip from the current position; when it is already playing, restarts it from
  // the beginning. Nothing without a clip.
  void Play();
  // Pauses the clip and the one-shots; UnPause continues them where they were.
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot; the position returns to 0.
  void Stop();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }

  // Position of the clip in sample frames, 0 .. samples-1. Setting it clamps to that range and
  // moves a playing clip at once.
  std::int64_t timeSamples() const { return static_cast<std::int64_t>(position_); }
  void SetTimeSamples(std::int64_t samples);
  float time() const;  // the position in seconds

  // Plays `clip` once over whatever is playing, at volume() x volumeScale (0..1). It does not
  // change clip(), the position or isPlaying().
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // Called by the AudioSystem once per frame with the mixer clock's elapsed seconds.
  void Advance(double seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    AudioClipPtr clip;
    float scale;
    double remaining;  // seconds
    Mixer::Voice voice;
  };

  float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void StartVoice();
  void StopVoice();
  void ApplyVolumes();

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool sounding_ = false;  // registered with the AudioSystem: enabled on an active object
  double position_ = 0;    // sample frames, fractional between frames
  Mixer::Voice voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace host
