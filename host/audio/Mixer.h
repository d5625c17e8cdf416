#pragma once
// The audio output: voices on which clips play. Audio sources keep the bookkeeping (what plays,
// where, looping, volume) and tell the mixer only what to sound; a mixer without a device (the
// SilentMixer) sounds nothing and the game runs the same.
//
// A voice plays one clip from a start frame, once or looping; its volume is final (source
// volume, one-shot scale and mute already applied). Voices end on their own when a clip that
// does not loop runs out; Stop on an ended voice is harmless.
#include <cstdint>
#include <string_view>

#include "host/audio/AudioClip.h"

namespace host {

class Mixer {
 public:
  using Voice = std::uint64_t;  // 0 is "no voice"
  enum class Clock { GameTime, RealTime };

  virtual ~Mixer() = default;

  virtual std::string_view name() const = 0;
  // Which time positions follow: a device plays in real time; the silent mixer follows game time.
  virtual Clock clock() const = 0;

  // 0 when nothing can sound (no device, or a clip this mixer did not load): the source then
  // keeps time silently.
  virtual Voice Play(const AudioClip& clip, std::int64_t fromSample, bool loop, float volume) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  // Once per frame on the game thread, before sources advance.
  virtual void Update() {}

  // Never null: a SilentMixer stands in until a device is installed.
  static Mixer& Current();
  static void SetCurrent(Mixer* mixer);  // not owned; null restores the stand-in
};

}  // namespace host
