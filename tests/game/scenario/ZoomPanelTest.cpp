// The zoomable picture of a dialog: the wheel and a pinch zoom around the pointer within
// limits, drags pan within bounds, the toggle animates, and a closed dialog reopens unzoomed.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/scenario/ZoomPanel.h"
#include "game/scenario/ZoomPanelButton.h"
#include "game/scenario/ZoomPanelInputHelpers.h"
#include "host/input/InputSystem.h"
#include "host/scene/GameObject.h"
#include "host/scene/Prefab.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace {

using host::Vec2;

// A dialog in the middle of a 1280 x 720 screen: an 800 x 600 viewport showing a 1000 x 800
// picture (the scroll view's content, which is also the scaled node). The canvas is 1920 x 1080
// drawn at 2/3, so a pointer move of 2 pixels is 3 canvas units, and the viewport covers the
// screen's pixels 373..907 x 160..560.
class ZoomPanels : public qvtest::WorldTest {
 protected:
  ZoomPanels() {
    game::EventHandler::ResetForTests();
    world.System<host::UISystem>().SetScreenSize(1280, 720);
    host::GameObject* canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    dialog = host::GameObject::Create("Dialog", canvas);
    dialog->transform()->StretchToParent();
    host::GameObject* viewport = host::GameObject::Create("Viewport", dialog);
    viewport->transform()->SetSizeDelta({800, 600});
    viewport->AddComponent<host::Image>();
    host::GameObject* picture = host::GameObject::Create("Picture", viewport);
    picture->transform()->SetSizeDelta({1000, 800});
    picture->AddComponent<host::Image>();
    auto* scroll = viewport->AddComponent<host::ScrollRect>();
    scroll->SetContent(picture->transform());
    scroll->inertia = false;  // exact positions; one case below flings with it
    panel = viewport->AddComponent<game::ZoomPanel>();
    panel->SetScrollRect(scroll);
    panel->SetZoomTarget(picture->transform());
    content = picture->transform();
    game::EventHandler::Instance().SubscribeTo<game::PanelZoomToggledEvent>(
        host::Delegate<void(const game::PanelZoomToggledEvent&)>(
            [this](const game::PanelZoomToggledEvent& e) { toggled.push_back(e.Data()); }));
    Step();
  }
  ~ZoomPanels() override { game::EventHandler::ResetForTests(); }

  void Pointer(host::PointerInput::Type type, Vec2 at, Vec2 wheel = {}) {
    host::PointerInput in;
    in.type = type;
    in.position = at;
    in.wheelDelta = wheel;
    world.System<host::UISystem>().QueuePointer(in);
    Step();
  }
  void Wheel(Vec2 at, float notches) { Pointer(host::PointerInput::Type::Wheel, at, {0, notches}); }
  void Drag(Vec2 from, Vec2 to, int steps = 8) {
    Pointer(host::PointerInput::Type::Move, from);
    Pointer(host::PointerInput::Type::Down, from);
    for (int i = 1; i <= steps; ++i) {
      Pointer(host::PointerInput::Type::Move, Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    }
    Pointer(host::PointerInput::Type::Up, to);
  }
  // The picture's own point (unscaled local space) shown at a screen point.
  Vec2 PicturePointAt(Vec2 screen) const {
    return content->InverseTransformPoint(host::Canvas::ScreenToWorldPoint(screen));
  }
  void ZoomIn() {
    panel->ToggleZoom();
    Step(20);  // past the 0.2 s animation and its finish
    ASSERT_TRUE(panel->IsZoomed());
    ASSERT_FALSE(panel->IsAnimating());
  }

  host::GameObject* dialog = nullptr;
  game::ZoomPanel* panel = nullptr;
  host::RectTransform* content = nullptr;
  std::vector<bool> toggled;
};

TEST_F(ZoomPanels, TheWheelZoomsAroundThePointerWithinOneAndTheZoomScale) {
  const Vec2 pointer{800, 250};  // off the centre, over the picture
  const Vec2 under = PicturePointAt(pointer);
  Wheel(pointer, 1);
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 1.25f);
  EXPECT_TRUE(panel->IsZoomed());
  EXPECT_TRUE(panel->ScrollRect()->enabled()) << "drags pan once zoomed";
  const Vec2 still = PicturePointAt(pointer);
  EXPECT_NEAR(still.x, under.x, 0.01f);
  EXPECT_NEAR(still.y, under.y, 0.01f);

  Wheel(pointer, 10);
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 2.0f) << "never beyond the zoom scale";
  Wheel(pointer, -1);
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 1.6f);
  Wheel(pointer, -10);
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 1.0f) << "never below normal size";
  EXPECT_FALSE(panel->IsZoomed());
  EXPECT_FALSE(panel->ScrollRect()->enabled());
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0})) << "back at normal size the picture is centred";
  EXPECT_EQ(toggled, (std::vector<bool>{true, false})) << "published when the state flips, not per notch";
}

TEST_F(ZoomPanels, TheWheelOutsideThePanelOrDuringAnAnimationDoesNothing) {
  Wheel({20, 20}, 1);  // off the viewport
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 1.0f);
  panel->ToggleZoom();
  Step();
  const float mid = panel->CurrentScale();
  Wheel({640, 360}, -3);
  EXPECT_GT(panel->CurrentScale(), mid) << "the toggle's animation runs on undisturbed";
  Step(20);
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 2.0f);
}

TEST_F(ZoomPanels, DragsPanOnlyWhileZoomedAndStopAtTheBounds) {
  Drag({640, 360}, {900, 360});
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0})) << "a picture at normal size does not move";

  ZoomIn();
  Drag({640, 360}, {740, 300});
  EXPECT_NEAR(content->anchoredPosition().x, 150, 0.5f) << "the picture follows the finger";
  EXPECT_NEAR(content->anchoredPosition().y, 90, 0.5f);

  // 1000 x 800 content: at most 500 + 100 sideways and 400 + 80 up or down. Each drag starts
  // on the viewport and may end beyond it.
  struct Case {
    Vec2 from, to;
    Vec2 expected;
  };
  const Case cases[] = {
      {{400, 360}, {1270, 360}, {600, 90}},    // far right: 1305 units asked
      {{900, 360}, {800, 360}, {450, 90}},
      {{890, 360}, {10, 360}, {-600, 90}},     // far left
      {{640, 180}, {640, 710}, {-600, -480}},  // far down (screen y grows downwards)
      {{640, 540}, {640, 340}, {-600, -180}},
      {{640, 540}, {640, 10}, {-600, 480}},    // far up
  };
  for (const Case& c : cases) {
    Drag(c.from, c.to);
    EXPECT_NEAR(content->anchoredPosition().x, c.expected.x, 0.5f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(content->anchoredPosition().y, c.expected.y, 0.5f) << c.to.x << "," << c.to.y;
  }

  // A fling glides on after the release, and stops at the bound too.
  panel->ScrollRect()->inertia = true;
  Drag({400, 360}, {900, 360}, 2);
  Step(60);
  EXPECT_NEAR(content->anchoredPosition().x, 600, 0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 480, 0.5f);
  EXPECT_EQ(panel->ScrollRect()->velocity(), (Vec2{0, 0}));
}

TEST_F(ZoomPanels, ToggledTwiceWithinTheAnimationEndsCentredAtNormalSize) {
  Drag({640, 360}, {640, 360});
  panel->ToggleZoom();
  Step(5);
  panel->ToggleZoom();
  EXPECT_FALSE(panel->IsZoomed());
  Step(30);
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 1.0f);
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0}));
  EXPECT_FALSE(panel->IsAnimating());
  EXPECT_FALSE(panel->ScrollRect()->enabled());
  EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
}

// Closing the dialog returns the panel to normal size; a zoom animation still running must
// not write its zoomed values afterwards, or the dialog reopens zoomed.
TEST_F(ZoomPanels, AClosedDialogReopensUnzoomedEvenWhenClosedDuringTheZoomAnimation) {
  for (const int framesBeforeClose : {3, 30}) {
    SCOPED_TRACE(framesBeforeClose);
    Wheel({640, 360}, -10);  // start from normal size
    panel->ToggleZoom();
    Step(framesBeforeClose);
    dialog->SetActive(false);
    Step(30);
    dialog->SetActive(true);
    Step(30);
    EXPECT_FALSE(panel->IsZoomed());
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_FLOAT_EQ(panel->CurrentScale(), 1.0f);
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_FALSE(panel->ScrollRect()->enabled());
    Drag({640, 360}, {900, 360});
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0})) << "and it does not pan";
  }
}

TEST_F(ZoomPanels, APinchOfTwoFingersZoomsAroundTheirMiddle) {
  auto& input = world.System<host::InputSystem>();
  const int screen = input.AddDevice("Touchscreen", "Touchscreen").id();
  const Vec2 middle{700, 400};
  const Vec2 under = PicturePointAt(middle);
  auto fingers = [&](host::InputSystem::TouchPhase phase, float spread) {
    input.QueueTouch(screen, 1, phase, middle - Vec2{spread / 2, 0});
    input.QueueTouch(screen, 2, phase, middle + Vec2{spread / 2, 0});
    Step();
  };
  fingers(host::InputSystem::TouchPhase::Began, 100);
  fingers(host::InputSystem::TouchPhase::Moved, 130);
  fingers(host::InputSystem::TouchPhase::Moved, 150);
  EXPECT_NEAR(panel->CurrentScale(), 1.5f, 1e-4f);
  EXPECT_TRUE(panel->IsZoomed());
  const Vec2 still = PicturePointAt(middle);
  EXPECT_NEAR(still.x, under.x, 0.05f);
  EXPECT_NEAR(still.y, under.y, 0.05f);
  fingers(host::InputSystem::TouchPhase::Moved, 400);
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 2.0f);
  fingers(host::InputSystem::TouchPhase::Ended, 400);

  // A new pinch measures from its own start, not from where the last one ended.
  fingers(host::InputSystem::TouchPhase::Began, 300);
  fingers(host::InputSystem::TouchPhase::Moved, 225);
  EXPECT_NEAR(panel->CurrentScale(), 1.5f, 1e-4f);
  fingers(host::InputSystem::TouchPhase::Moved, 10);
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 1.0f);
  EXPECT_FALSE(panel->IsZoomed());
  fingers(host::InputSystem::TouchPhase::Ended, 10);

  // One finger alone, or a pinch that starts outside the panel, does not zoom.
  input.QueueTouch(screen, 3, host::InputSystem::TouchPhase::Began, middle);
  input.QueueTouch(screen, 3, host::InputSystem::TouchPhase::Moved, middle + Vec2{80, 0});
  Step();
  input.QueueTouch(screen, 3, host::InputSystem::TouchPhase::Ended, middle + Vec2{80, 0});
  input.QueueTouch(screen, 4, host::InputSystem::TouchPhase::Began, {20, 20});
  input.QueueTouch(screen, 5, host::InputSystem::TouchPhase::Began, {60, 20});
  Step();
  input.QueueTouch(screen, 5, host::InputSystem::TouchPhase::Moved, {200, 20});
  Step();
  EXPECT_FLOAT_EQ(panel->CurrentScale(), 1.0f);
}

// The pad's zoom action reaches the panel through the button; the button's icon and the
// swapped prompts follow the zoom state however it changed.
TEST_F(ZoomPanels, TheZoomButtonAndTheSwappedPromptsFollowTheState) {
  host::GameObject* buttonObject = host::GameObject::Create("ZoomButton", dialog);
  buttonObject->SetActive(false);
  buttonObject->transform()->SetAnchoredPosition({800, 450});  // in a corner, off the picture
  auto* button = buttonObject->AddComponent<game::ZoomPanelButton>();
  button->zoomPanel = panel;
  button->buttonSprite = buttonObject->AddComponent<host::Image>();
  button->iconZoomIn = std::make_shared<const host::Sprite>("in", Vec2{32, 32}, false);
  button->iconZoomOut = std::make_shared<const host::Sprite>("out", Vec2{32, 32}, false);
  host::GameObject* zoomedInPrompt = host::GameObject::Create("PanPrompt", dialog);
  host::GameObject* zoomedOutPrompt = host::GameObject::Create("ZoomPrompt", dialog);
  host::GameObject* helpersObject = host::GameObject::Create("Helpers", dialog);
  helpersObject->SetActive(false);
  auto* helpers = helpersObject->AddComponent<game::ZoomPanelInputHelpers>();
  helpers->zoomPanel = panel;
  helpers->zoomedInObjects = {zoomedInPrompt};
  helpers->zoomedOutObjects = {zoomedOutPrompt};
  helpers->gameObject()->SetActive(true);
  buttonObject->SetActive(true);
  EXPECT_EQ(button->buttonSprite->sprite(), button->iconZoomIn);

  game::EventHandler::Instance().Publish(game::ZoomButtonEvent());
  EXPECT_TRUE(panel->IsZoomed());
  EXPECT_EQ(button->buttonSprite->sprite(), button->iconZoomOut);
  EXPECT_TRUE(zoomedInPrompt->activeSelf());
  EXPECT_FALSE(zoomedOutPrompt->activeSelf());
  Step(20);

  Wheel({640, 360}, -10);  // zoomed out another way
  EXPECT_FALSE(zoomedInPrompt->activeSelf());
  EXPECT_TRUE(zoomedOutPrompt->activeSelf());
  button->UpdateIcon();
  EXPECT_EQ(button->buttonSprite->sprite(), button->iconZoomIn);

  buttonObject->SetActive(false);
  game::EventHandler::Instance().Publish(game::ZoomButtonEvent());
  EXPECT_FALSE(panel->IsZoomed()) << "a hidden button does not answer the pad";
}

// The drag hint: made hidden with the panel, shown once a zoom-in has finished, and told of
// every drag of the content. Without its template the fault is logged and the panel works.
TEST_F(ZoomPanels, TheDragHintShowsAfterTheZoomInAndHearsEveryDrag) {
  host::GameObject::Find("Canvas/Dialog/Viewport")->SetActive(false);
  auto build = [this](bool withTemplate) {
    host::GameObject* viewport = host::GameObject::Create("HintedViewport", dialog);
    viewport->SetActive(false);
    viewport->transform()->SetSizeDelta({800, 600});
    viewport->AddComponent<host::Image>();
    host::GameObject* picture = host::GameObject::Create("Picture", viewport);
    picture->transform()->SetSizeDelta({1000, 800});
    picture->AddComponent<host::Image>();
    auto* scroll = viewport->AddComponent<host::ScrollRect>();
    scroll->SetContent(picture->transform());
    scroll->inertia = false;
    auto* hinted = viewport->AddComponent<game::ZoomPanel>();
    hinted->SetScrollRect(scroll);
    hinted->SetZoomTarget(picture->transform());
    hinted->showDragTutorial = true;
    if (withTemplate) hinted->dragTutorialTemplate = host::Prefab("DragHint", [](host::GameObject&) {});
    viewport->SetActive(true);
    return hinted;
  };

  game::ZoomPanel* hinted = build(true);
  host::GameObject* hint = hinted->dragTutorialInstance.Get();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->parent(), hinted->gameObject());
  EXPECT_FALSE(hint->activeSelf());
  int moved = 0;
  game::ZoomPanel::OnZoomPanelMoved() += host::Delegate<void()>([&moved] { ++moved; });
  hinted->ToggleZoom();
  Step(5);
  EXPECT_FALSE(hint->activeSelf()) << "not while the zoom-in runs";
  Step(15);
  EXPECT_TRUE(hint->activeSelf());
  Drag({640, 360}, {700, 360}, 4);
  EXPECT_GE(moved, 4) << "every drag step of the content";
  Drag({640, 360}, {1270, 360});
  EXPECT_NEAR(hinted->ScrollTarget()->anchoredPosition().x, 600, 0.5f);
  const int atBound = moved;
  Drag({640, 360}, {700, 360}, 3);
  EXPECT_GE(moved, atBound + 3) << "also the drags the bound stops";
  EXPECT_EQ(log.Count(host::Log::Level::Error), 0);

  host::Destroy(hinted->gameObject());
  Step();
  game::ZoomPanel* plain = build(false);
  EXPECT_EQ(plain->dragTutorialInstance.Get(), nullptr);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error,
                           "ZoomPanel HintedViewport: showDragTutorial is set but the drag hint template is missing"));
  plain->ToggleZoom();
  Step(20);
  EXPECT_TRUE(plain->IsZoomed());
}

}  // namespace
