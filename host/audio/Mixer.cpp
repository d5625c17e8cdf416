#include "host/audio/Mixer.h"

#include "host/audio/SilentMixer.h"

namespace host {
namespace {

Mixer* installed = nullptr;

}  // namespace

Mixer& Mixer::Current() {
  if (installed != nullptr) return *installed;
  static SilentMixer standIn;
  return standIn;
}

void Mixer::SetCurrent(Mixer* mixer) { installed = mixer; }

}  // namespace host
