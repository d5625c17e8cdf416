#pragma once
// The mixer without a device: nothing sounds, and positions follow game time, so a headless
// run and a machine without audio play the game exactly as one with sound.
#include "host/audio/Mixer.h"

namespace host {

class SilentMixer : public Mixer {
 public:
  std::string_view name() const override { return "silent"; }
  Clock clock() const override { return Clock::GameTime; }
  Voice Play(const AudioClip&, std::int64_t, bool, float) override { return 0; }
  void Stop(Voice) override {}
  void SetPaused(Voice, bool) override {}
  void SetVolume(Voice, float) override {}
};

}  // namespace host
