// Keeps the console quiet; tests read the log through captures.
#include <gtest/gtest.h>

#include "host/core/Log.h"

namespace {
class QuietLog : public ::testing::Environment {
 public:
  void SetUp() override { host::Log::SetConsoleEnabled(false); }
};
const auto* const quiet = ::testing::AddGlobalTestEnvironment(new QuietLog);
}  // namespace
