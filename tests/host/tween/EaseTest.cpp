// Eased values at chosen points, checked against hand-worked values of the standard equations,
// and the same values reached through a running tween.
#include <gtest/gtest.h>

#include <vector>

#include "host/tween/Ease.h"
#include "host/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace {

using host::Ease;

// One point on one curve: t is the progress from 0 to 1 and expected the eased value there, which
// may fall outside that range for curves that overshoot.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(Ease, ValuesAtChosenPoints) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(host::EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(host::EaseEvaluate(c.ease, c.t), c.expected, 2e-6f);
  }
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndNamesRoundTrip) {
  // The loop relies on the enum values being consecutive with InOutBounce last; a curve added
  // after it would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(host::EaseName(ease));
    // The ends are compared exactly because a tween has to start and stop precisely on its values.
    // The plain exponential formula, for one, gives about 0.001 at 0, not 0.
    EXPECT_EQ(host::EaseEvaluate(ease, 0), 0);
    EXPECT_EQ(host::EaseEvaluate(ease, 1), 1);
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(host::EaseFromName(host::EaseName(ease), parsed));
    EXPECT_EQ(parsed, ease);
  }
  // Each Out curve is its In curve mirrored: out(t) = 1 - in(1 - t).
  for (int in = static_cast<int>(Ease::InSine); in <= static_cast<int>(Ease::InBounce); in += 3) {
    // In, Out and InOut follow each other within each family, so steps of 3 visit the In curves
    // and adding 1 gives the matching Out.
    const auto inEase = static_cast<Ease>(in);
    const auto outEase = static_cast<Ease>(in + 1);
    SCOPED_TRACE(host::EaseName(outEase));
    for (float t : {0.1f, 0.3f, 0.37f, 0.8f}) {
      // The tolerance is wider than in the table test because both subtractions from 1 add
      // rounding of their own.
      EXPECT_NEAR(host::EaseEvaluate(outEase, t), 1 - host::EaseEvaluate(inEase, 1 - t), 1e-5f);
    }
  }
  Ease unused = Ease::Linear;
  EXPECT_FALSE(host::EaseFromName("outsine", unused));  // names are case-sensitive
}

class EasedTween : public qvtest::WorldTest {};

TEST_F(EasedTween, ATweenShowsTheEasedValueAfterEachFrame) {
  // 1 s tweens stepped by 0.25 s: after frame k the value is 100 x ease(k / 4).
  struct Case {
    Ease ease;
    std::vector<float> afterFrames;  // frames 1..4
  };
  const std::vector<Case> cases = {
      {Ease::Linear, {25, 50, 75, 100}},
      {Ease::InQuad, {6.25f, 25, 56.25f, 100}},
      {Ease::OutQuad, {43.75f, 75, 93.75f, 100}},
      {Ease::OutBack, {81.7410f, 108.7698f, 106.4137f, 100}},
      {Ease::OutBounce, {47.265625f, 76.5625f, 97.265625f, 100}},
  };
  std::vector<float> values(cases.size(), 0);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The lambdas run during later frames, so i is captured by value while values, already at its
    // full size, is captured by reference. Each tween goes from 0 to 100 in one second.
    host::DoFloat([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 100, 1)
        .SetEase(cases[i].ease);
  }
  for (int frame = 0; frame < 4; ++frame) {
    Step(1, 0.25f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(std::string(host::EaseName(cases[i].ease)) + " frame " + std::to_string(frame + 1));
      // OutBounce after frame 1 is at t = 0.25: 7.5625 x 0.0625 x 100 = 47.265625. OutBack stands
      // at 108.7698 after frame 2 and comes back to 100, so values past the target must not be
      // clamped.
      EXPECT_NEAR(values[i], cases[i].afterFrames[static_cast<std::size_t>(frame)], 1e-3f);
    }
  }
}

}  // namespace
