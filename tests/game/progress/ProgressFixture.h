/*
 * Gives a progress test its own in-memory preference store, a clock that reads a plain field and a
 * capture of the log. The constructor installs the store and the clock in process-wide state. The
 * destructor takes them out again before the members die, so nothing global keeps pointing at a
 * dead fixture.
 */
#pragma once
// A memory preference store, a pinned clock and a log capture for every progress test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/progress/ProgressPlatform.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/core/Log.h"
#include "host/platform/PreferenceStore.h"

namespace progresstest {

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    host::Log::SetConsoleEnabled(false);
    host::PreferenceStore::SetCurrent(&store);
    game::ProgressPlatform::Reset();
    game::ScenarioProgressSource::Reset();
    // Reads now at call time, so a test moves the clock by changing the field.
    platform().unixNow = [this] { return now; };
  }
  ~StoreTest() override {
    game::ScenarioProgressSource::Reset();
    game::ProgressPlatform::Reset();
    host::PreferenceStore::SetCurrent(nullptr);
  }

  static game::ProgressPlatform& platform() { return game::ProgressPlatform::Current(); }

  void SignIn(const std::string& id) {
    platform().isSignedIn = [] { return true; };
    platform().signedInPlayerId = [id] { return id; };
  }

  bool Logged(host::Log::Level level, const std::string& text) const { return log.Contains(level, text); }

  std::int64_t now = 1700000000;
  host::MemoryPreferenceStore store;
  host::Log::Capture log;
};

}  // namespace progresstest
