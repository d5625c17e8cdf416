// QV_VERIFY stops a debug or sanitizer build at the broken invariant, saying what and where,
// and costs a release build nothing: there the condition is not even evaluated.
#include "host/core/Verify.h"

#include <gtest/gtest.h>

namespace {

TEST(VerifyDeathTest, AFalseConditionAbortsNamingTheCheckAndWhereItIs) {
  if (!QV_VERIFY_ENABLED) GTEST_SKIP() << "release builds compile the checks out";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int slots = 3;
  EXPECT_DEATH(QV_VERIFY(slots < 2, "too many slots"),
               "VerifyTest\\.cpp:[0-9]+: verify failed: too many slots \\(slots < 2\\)");
}

TEST(Verify, EvaluatesTheConditionOnceWhereChecksRunAndNeverInRelease) {
  int evaluations = 0;
  QV_VERIFY(++evaluations > 0, "counted");
  EXPECT_EQ(evaluations, QV_VERIFY_ENABLED ? 1 : 0);
}

}  // namespace
