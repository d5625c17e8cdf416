/*
 * Holds the process-wide mixer slot: SetCurrent installs a mixer, and Current hands it to the
 * audio code.
 */
#include "host/audio/Mixer.h"

#include "host/audio/SilentMixer.h"
#include "host/core/ServiceSlot.h"

namespace host {
namespace {

constinit ServiceSlot<Mixer, SilentMixer> slot;

}  // namespace

Mixer& Mixer::Current() { return slot.Current(); }

void Mixer::SetCurrent(Mixer* mixer) { slot.Install(mixer); }

}  // namespace host
