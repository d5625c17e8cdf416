#pragma once
// Drives audio from the frame loop: in the Advance phase the mixer updates, then every enabled
// AudioSource advances by the mixer's clock (game time for the silent mixer, real time for a
// device).
#include <vector>

#include "host/scene/World.h"

namespace host {

class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  void Advance(World& world) override;

  // Sources register while enabled (AudioSource does this itself). Not owned.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  std::size_t sourceCount() const;

 private:
  std::vector<AudioSource*> sources_;  // holes (null) while iterating
  int iterating_ = 0;
};

}  // namespace host
