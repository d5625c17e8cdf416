#pragma once
// Runs one callback into game code (a lifecycle call, a delayed call, a posted answer) so that
// an exception it throws is logged and goes no further: one component's fault must not end
// the frame for every other.
#include <exception>
#include <string>

#include "host/core/Log.h"

namespace host {

template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + what + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Unknown exception in ") + what);
  }
}

}  // namespace host
