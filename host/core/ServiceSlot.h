#pragma once
// The process-service slot: the one pattern behind every `Current()`/`SetCurrent()` service
// (the mixer, the resource store, the text measurer, ...).
//
// A slot holds the installed service (not owned: whoever installs it keeps it alive until it
// installs null or another one) and a stand-in that answers while nothing is installed. The
// stand-in is made on first use and owned by the slot. ResetProcessState uninstalls and drops
// the stand-in, so the next use makes a fresh one: nothing a test did to it reaches the next.
//
// A service keeps its slot as a namespace-scope `constinit` object in its .cpp, so the slot
// exists before any static initialiser can ask for the service:
//   namespace { constinit ServiceSlot<Mixer, SilentMixer> slot; }
//   Mixer& Mixer::Current() { return slot.Current(); }
//   void Mixer::SetCurrent(Mixer* mixer) { slot.Install(mixer); }
// The stand-in is a default-made `StandIn` (T or a class derived from it), and is destroyed as
// one, so T needs no virtual destructor. A stand-in with constructor arguments is a small
// derived class in the service's .cpp.
#include <memory>
#include <type_traits>

#include "host/core/ProcessState.h"

namespace host {

template <class T, class StandIn = T>
class ServiceSlot {
 public:
  constexpr ServiceSlot() = default;
  ServiceSlot(const ServiceSlot&) = delete;
  ServiceSlot& operator=(const ServiceSlot&) = delete;

  // The installed service, else the stand-in. Never null.
  T& Current() { return installed_ != nullptr ? *installed_ : StandInService(); }

  // Installs `service` (not owned); null puts the stand-in back.
  void Install(T* service) {
    RegisterReset();
    installed_ = service;
  }
  bool IsInstalled() const { return installed_ != nullptr; }

  // The stand-in, made on first use (whether or not something is installed).
  T& StandInService() {
    if (standIn_ == nullptr) {
      RegisterReset();
      standIn_ = std::make_unique<StandIn>();
    }
    return *standIn_;
  }

  // Uninstalls and drops the stand-in (ResetProcessState calls this).
  void Reset() {
    installed_ = nullptr;
    standIn_.reset();
  }

 private:
  void RegisterReset() {
    if (registered_) return;
    registered_ = true;
    AddProcessStateReset([this] { Reset(); });
  }

  static_assert(std::is_base_of_v<T, StandIn>, "the stand-in must be a T");

  T* installed_ = nullptr;  // not owned
  std::unique_ptr<StandIn> standIn_;
  bool registered_ = false;
};

}  // namespace host
