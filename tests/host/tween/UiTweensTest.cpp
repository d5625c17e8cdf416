// Widget tweens and widget properties in clips: fades, colours, fill, typed-out labels.
#include <gtest/gtest.h>

#include "host/anim/Animator.h"
#include "host/anim/UiAnimatedProperties.h"
#include "host/scene/GameObject.h"
#include "host/tween/UiTweens.h"
#include "tests/support/TestWorld.h"

namespace {

// Runs tweens and animation clips against real widgets and reads the widgets' properties back
// after stepping the world. The first test covers the tween helpers, including a widget destroyed
// halfway and a null one; the second drives the same kind of properties by name from a parsed
// clip.
class UiTweens : public qvtest::WorldTest {};

TEST_F(UiTweens, FadeColourFillAndTextReachTheirEndsAndStopWithTheWidget) {
  auto* go = host::GameObject::Create("Widget");
  auto* image = go->AddComponent<host::Image>();
  auto* group = go->AddComponent<host::CanvasGroup>();
  auto* labelObject = host::GameObject::Create("Label");
  auto* label = labelObject->AddComponent<host::Label>();
  image->SetColor({1, 0, 0, 1});
  // The cast picks the DoFade overload for graphics; the group below has its own.
  host::DoFade(static_cast<host::Graphic*>(image), 0, 0.5f);
  host::DoFade(group, 0.25f, 0.5f);
  host::DoFillAmount(image, 0.5f, 0.5f);
  // Two visible characters over 0.5 s: after 0.25 s one is shown, together with the whole tag
  // before it.
  host::DoText(label, "<b>Ab</b>", 0.5f);
  Step(1, 0.25f);
  EXPECT_EQ(label->text(), "<b>A");
  Step(1, 0.25f);
  EXPECT_EQ(image->color(), host::Color(1, 0, 0, 0));
  EXPECT_EQ(group->alpha(), 0.25f);
  EXPECT_EQ(image->fillAmount(), 0.5f);
  EXPECT_EQ(label->text(), "<b>Ab</b>");

  host::Tween colour = host::DoColor(image, host::Color::White(), 1);
  Step(1, 0.5f);
  host::Destroy(go);
  Step(1, 0.5f);
  EXPECT_FALSE(colour.IsActive());
  // A bare nullptr would fit more than one overload, so the cast names the one meant.
  EXPECT_FALSE(host::DoFade(static_cast<host::CanvasGroup*>(nullptr), 1, 1).IsActive());
}

TEST_F(UiTweens, ClipsDriveWidgetColourAlphaAndFill) {
  host::RegisterUiAnimatedProperties();
  auto* root = host::GameObject::Create("Root");
  auto* logo = host::GameObject::Create("Logo", root);
  auto* image = logo->AddComponent<host::Image>();
  auto* group = root->AddComponent<host::CanvasGroup>();
  image->SetColor({0.5f, 0.5f, 0.5f, 1});
  std::string error;
  // Paths are relative to the object with the Animator, and the track without a path drives that
  // object itself. At 0.5 s each value is midway between its keys, so alpha is (1 + 0.5) / 2 =
  // 0.75; color.a leaves red, green and blue as they were.
  auto clip = host::AnimationClip::Parse(R"({"tracks": [
      {"path": "Logo", "property": "color.a", "keys": [[0, 0], [1, 1]]},
      {"path": "Logo", "property": "fillAmount", "keys": [[0, 1], [1, 0]]},
      {"property": "alpha", "keys": [[0, 1], [1, 0.5]]}]})",
                                         "widgets.json", error);
  ASSERT_TRUE(clip) << error;
  root->AddComponent<host::Animator>()->SetController(host::AnimatorController::SingleClip(*clip));
  Step(1, 0.5f);  // time 0
  Step(1, 0.5f);  // time 0.5
  EXPECT_EQ(image->color(), host::Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(image->fillAmount(), 0.5f);
  EXPECT_EQ(group->alpha(), 0.75f);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
