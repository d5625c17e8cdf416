// Shakes, punches, jumps and turns: deterministic shapes that end where they must.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/scene/GameObject.h"
#include "host/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace {

using host::Vec2;

// Steps effect tweens through a test world and compares the target's transform with the shape each
// effect should trace, up to an exact end value. Box makes a fresh target for a tween, and Run
// records one property after each frame; tests that watch two targets at once step the world
// themselves. A plain Step advances one frame of 1/60 s, while Step(1, 0.5f) makes a single frame
// of half a second.
class Effects : public qvtest::WorldTest {
 protected:
  host::RectTransform* Box(Vec2 at) {
    auto* rt = host::GameObject::Create("Box")->transform();
    rt->SetLocalPosition(at);
    return rt;
  }
  // The reading comes after the step, so out[i] holds the value at the end of frame i + 1.
  std::vector<Vec2> Run(host::RectTransform* rt, int frames, Vec2 (host::RectTransform::*read)() const) {
    std::vector<Vec2> out;
    for (int i = 0; i < frames; ++i) {
      Step();
      out.push_back((rt->*read)());
    }
    return out;
  }
};

TEST_F(Effects, AShakeIsTheSameEveryTimeStaysOnItsAxisFadesAndEndsAtTheStart) {
  host::RectTransform* a = Box({5, 7});
  host::RectTransform* b = Box({5, 7});
  host::DoShakePosition(a, 0.6f, {0, 30}, 10, true);
  host::DoShakePosition(b, 0.6f, {0, 30}, 10, true);
  float early = 0, late = 0;  // largest swing in the first and the last sixth
  // 0.6 s at 60 Hz is 36 frames, so the last pass leaves both shakes finished for the checks
  // below.
  for (int i = 0; i < 36; ++i) {
    Step();
    const Vec2 p = a->localPosition();
    ASSERT_EQ(p, b->localPosition());  // no randomness: two shakes agree on every frame
    EXPECT_EQ(p.x, 5);                 // along the strength only
    EXPECT_LE(std::fabs(p.y - 7), 30.0f);
    if (i < 6) early = std::max(early, std::fabs(p.y - 7));
    if (i >= 30) late = std::max(late, std::fabs(p.y - 7));
  }
  EXPECT_EQ(a->localPosition(), b->localPosition());
  EXPECT_EQ(a->localPosition(), Vec2(5, 7));  // exactly home
  EXPECT_GT(early, 15.0f);  // it really shook, and less towards the end
  EXPECT_LT(late, early);
}

TEST_F(Effects, APunchWithoutOscillationOrElasticityGoesOutOnceAndBack) {
  host::RectTransform* rt = Box({0, 0});
  host::DoPunchScale(rt, {1, 1}, 0.5f, 0, 0);  // 30 frames
  const std::vector<Vec2> s = Run(rt, 30, &host::RectTransform::localScale);
  EXPECT_NEAR(s[14].x, 2, 1e-4f);  // 0.25 s: the peak at scale 1 + 1
  for (std::size_t i = 0; i < s.size(); ++i) {
    EXPECT_GE(s[i].x, 1);  // never below the start
    EXPECT_EQ(s[i].x, s[i].y);
    // Index 14 is frame 15 of 30, the middle of the punch: growth is checked up to there,
    // shrinking from index 16 on.
    if (i > 0 && i <= 14) {
      EXPECT_GT(s[i].x, s[i - 1].x);
    }
    if (i > 15) {
      EXPECT_LT(s[i].x, s[i - 1].x);
    }
  }
  EXPECT_EQ(rt->localScale(), Vec2(1, 1));
}

TEST_F(Effects, APunchWithVibratoSwingsBackOnlyAsFarAsItsElasticity) {
  host::RectTransform* springy = Box({0, 0});
  host::RectTransform* stiff = Box({0, 0});
  host::DoPunchScale(springy, {1, 1}, 1, 3, 1);
  host::DoPunchScale(stiff, {1, 1}, 1, 3, 0);
  // 1 is the starting scale, so a lowest value of exactly 1 means the stiff punch never dipped
  // under it.
  float lowestSpringy = 1, lowestStiff = 1;
  for (int i = 0; i < 60; ++i) {
    Step();
    lowestSpringy = std::min(lowestSpringy, springy->localScale().x);
    lowestStiff = std::min(lowestStiff, stiff->localScale().x);
  }
  EXPECT_LT(lowestSpringy, 0.7f);
  EXPECT_EQ(lowestStiff, 1);
  EXPECT_EQ(springy->localScale(), Vec2(1, 1));
}

TEST_F(Effects, JumpsHopAboveTheLineAndLandExactly) {
  struct Case {
    const char* name;
    Vec2 to;
    float power;
    int count;
    std::vector<std::pair<int, Vec2>> at;  // frame (60 Hz, 1 s jump) -> local position
  };
  // Height is the straight line plus one arc per hop. A quarter into a single hop the arc is at 4
  // * 0.25 * 0.75 = 0.75 of its power: -60 of -80. Four hops take 15 frames each, so those samples
  // all fall on landings; with two hops frame 15 is mid-arc: 25 + 10 = 35.
  const std::vector<Case> cases = {
      {"one hop back to the same place, downwards", {0, 0}, -80, 1, {{15, {0, -60}}, {30, {0, -80}}, {60, {0, 0}}}},
      {"four hops to the right", {40, 0}, 40, 4, {{15, {10, 0}}, {30, {20, 0}}, {45, {30, 0}}, {60, {40, 0}}}},
      {"two hops upwards", {0, 100}, 10, 2, {{15, {0, 35}}, {30, {0, 50}}, {60, {0, 100}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::RectTransform* rt = Box({0, 0});
    host::DoLocalJump(rt, c.to, c.power, c.count, 1);
    int frame = 0;
    for (const auto& [when, where] : c.at) {
      // The table holds absolute frames, but Step wants the number of further frames.
      Step(when - frame);
      frame = when;
      EXPECT_NEAR(rt->localPosition().x, where.x, 1e-3f);
      EXPECT_NEAR(rt->localPosition().y, where.y, 1e-3f);
    }
    EXPECT_EQ(rt->localPosition(), c.to);
  }
}

TEST_F(Effects, TurnsGoTheShortWayRoundAndEndOnTheGivenAngle) {
  struct Case {
    float from, to, halfway;
  };
  // 720 points the same way as 0, so from -90 the short turn is +90 and halfway is -45. The final
  // angle must still read 720, not 0.
  const std::vector<Case> cases = {
      {170, -170, 180},
      {10, 350, 0},
      {0, 90, 45},
      {-90, 720, -45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    host::RectTransform* rt = Box({0, 0});
    rt->SetLocalRotation(c.from);
    host::DoRotate(rt, c.to, 1).SetEase(host::Ease::Linear);
    Step(1, 0.5f);
    EXPECT_NEAR(rt->localRotation(), c.halfway, 1e-3f);
    Step(1, 0.5f);
    EXPECT_EQ(rt->localRotation(), c.to);
  }
}

TEST_F(Effects, FadeMovesOnlyTheAlpha) {
  host::Color colour{1, 0.5f, 0.25f, 1};
  host::DoFade([&] { return colour; }, [&](host::Color c) { colour = c; }, 0, 1).SetEase(host::Ease::Linear);
  Step(1, 0.5f);
  colour.r = 0.2f;  // someone else tints it meanwhile: the fade keeps that
  Step(1, 0.5f);
  EXPECT_EQ(colour, host::Color(0.2f, 0.5f, 0.25f, 0));
}

}  // namespace
