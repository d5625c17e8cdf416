/*
 * Moves the enabled sources on by one frame, after the mixer's own update. Register and Unregister
 * may be called from within that pass: additions go to the end of sources_, removals leave a null.
 * iterating_ tells Unregister which way to remove.
 */
#include "host/audio/AudioSystem.h"

#include <algorithm>

#include "host/audio/AudioSource.h"
#include "host/audio/Mixer.h"

namespace host {

void AudioSystem::Advance(World& world) {
  Mixer& mixer = Mixer::Current();
  mixer.Update();
  const double seconds = mixer.clock() == Mixer::Clock::RealTime ? world.time().unscaledDeltaTime
                                                                  : world.time().deltaTime;
  ++iterating_;
  // A source may be enabled or disabled by what another one does; new ones wait a frame.
  const std::size_t count = sources_.size();
  // An index is used because Register may reallocate sources_ during the loop.
  for (std::size_t i = 0; i < count; ++i) {
    if (sources_[i] != nullptr) sources_[i]->Advance(seconds);
  }
  --iterating_;
  // Holes stay until the outermost pass ends, so indices do not shift; A, null, C then becomes A,
  // C.
  if (iterating_ == 0) std::erase(sources_, nullptr);
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  auto it = std::find(sources_.begin(), sources_.end(), source);
  if (it == sources_.end()) return;
  if (iterating_ > 0) *it = nullptr;
  else sources_.erase(it);
}

std::size_t AudioSystem::sourceCount() const {
  return static_cast<std::size_t>(std::count_if(sources_.begin(), sources_.end(), [](auto* s) { return s != nullptr; }));
}

}  // namespace host
