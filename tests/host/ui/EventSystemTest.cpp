// Hit-testing and pointer, drag, drop and selection notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/EventSystem.h"
#include "host/ui/RectMask.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Slider.h"
#include "host/ui/Toggle.h"
#include "tests/host/ui/UiTest.h"

using namespace host;

namespace qvtest {
namespace {

// Writes every notice it gets into a shared journal, as "<name>:<event>".
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IDropHandler,
                       public ISelectHandler,
                       public IDeselectHandler {
 public:
  // The journal is borrowed and must outlive the component. Recorders made by Target share one, so
  // it also keeps the order of notices between different objects.
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
  // One entry per drag notice, holding the movement since the previous move, not since the press.
  std::vector<Vec2> dragDeltas;
  std::string dropFrom;
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData& e) override {
    Note("drag");
    dragDeltas.push_back(e.delta);
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnDrop(PointerEventData& e) override {
    Note("drop");
    // Stays empty when a drop arrives without a dragged object.
    dropFrom = e.pointerDrag ? e.pointerDrag->name() : "";
  }
  void OnSelect(BaseEventData&) override { Note("select"); }
  void OnDeselect(BaseEventData&) override { Note("deselect"); }

 private:
  void Note(const char* what) { journal_->push_back(name() + ":" + what); }
  std::vector<std::string>* journal_;
};

class EventSystemTest : public UiTest {
 protected:
  // The image gives the object something the pointer can hit; the recorder sits on the same object
  // and receives the notices.
  Recorder* Target(const std::string& name, Vec2 size, Vec2 pos, GameObject* parent = nullptr) {
    Image* img = ImageAt(name, parent, size, pos);
    return img->gameObject()->AddComponent<Recorder>(&journal);
  }
  // Swapping empties the journal, so each check sees just what happened since the last Take.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(EventSystemTest, TopMostTargetWinsAndGroupsThatDoNotBlockLetThePointerThrough) {
  Target("Below", {200, 200}, {0, 0});
  Recorder* above = Target("Above", {200, 200}, {50, 0});
  Click(Screen({60, 0}));  // inside both: the later sibling is drawn on top
  EXPECT_EQ(Take(), (Journal{"Above:enter", "Above:down", "Above:up", "Above:click"}));

  auto* group = above->gameObject()->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  // Below covers x from -100 to 100 and Above from -50 to 150, so the pointer stays inside both.
  // This move makes hover be worked out again with the new group setting.
  Move(Screen({61, 0}));
  Click(Screen({60, 0}));
  EXPECT_EQ(Take(), (Journal{"Above:exit", "Below:enter", "Below:down", "Below:up", "Below:click"}));

  group->SetBlocksRaycasts(true);
  above->GetComponent<Image>()->SetRaycastTarget(false);
  Click(Screen({60, 0}));
  // There is no enter here because the pointer was already over Below.
  EXPECT_EQ(Take(), (Journal{"Below:down", "Below:up", "Below:click"})) << "a graphic that is no raycast target is skipped";
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsHitFirstWhateverTheSceneOrder) {
  GameObject* topGo = GameObject::Create("TopCanvas");
  topGo->AddComponent<Canvas>()->SetSortingOrder(5);
  // The default canvas comes first in the scene but has the lower order.
  Target("Back", {100, 100}, {0, 0});
  // With topGo as its parent, Front belongs to the canvas of order 5. Both squares cover the same
  // spot, so the canvas order decides the hit.
  Target("Front", {100, 100}, {0, 0}, topGo);
  Click(Screen({0, 0}));
  EXPECT_EQ(Take().back(), "Front:click");
  EXPECT_EQ(ui().BuildDrawList().commands.back().quad[0], (Vec2{910, 490})) << "and is drawn last";
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingAncestor) {
  Recorder* parent = Target("Parent", {300, 300}, {0, 0});
  ImageAt("PlainChild", parent->gameObject(), {50, 50});  // no handlers of its own
  Click(Screen({0, 0}));
  EXPECT_EQ(Take(), (Journal{"Parent:enter", "Parent:down", "Parent:up", "Parent:click"}));
  // The parent reaches to x = 150 and the child to 25, so the object hit changes while the object
  // that handles hover stays the same.
  Move(Screen({140, 0}));  // from the child to the parent only: no exit, no second enter
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, DragAboveTheThresholdDeliversBeginDragEndAndTheDropUnderThePointer) {
  Recorder* word = Target("Word", {100, 40}, {-300, 0});
  Recorder* slot = Target("Slot", {120, 60}, {300, 0});
  auto* wordGroup = word->gameObject()->AddComponent<CanvasGroup>();
  Down(Screen({-300, 0}));
  Move(Screen({-295, 0}));  // 5 px: within the 10 px threshold
  EXPECT_EQ(Take(), (Journal{"Word:enter", "Word:down"}));

  // The dragged word stops blocking hits (as a drag handle does), so the slot is found below it.
  wordGroup->SetBlocksRaycasts(false);
  // 20 px from the press, which is past the threshold, so the drag begins. The first delta is
  // still 15, counted from the last move at -295.
  Move(Screen({-280, 0}));
  Move(Screen({300, 0}));
  // The word handles both press and drag, so it gets no early "up"; hover is worked out
  // before the drag on every move.
  EXPECT_EQ(Take(), (Journal{"Word:exit", "Word:begin", "Word:drag", "Slot:enter", "Word:drag"}));
  ASSERT_EQ(word->dragDeltas.size(), 2u);
  EXPECT_EQ(word->dragDeltas[0], (Vec2{15, 0}));
  EXPECT_EQ(word->dragDeltas[1], (Vec2{580, 0}));

  Up(Screen({300, 0}));
  // The release order matters to handlers: the pressed object gets its up, then the slot its drop,
  // and the dragged object its end last, so a drop is already handled when the end arrives.
  EXPECT_EQ(Take(), (Journal{"Word:up", "Slot:drop", "Word:end"})) << "no click after a drag";
  EXPECT_EQ(slot->dropFrom, "Word");
}

TEST_F(EventSystemTest, ShortMovesStayAClickAndTheThresholdGrowsWithLargeScreens) {
  Target("Word", {100, 40}, {0, 0});
  EventSystem& es = ui().eventSystem();
  EXPECT_EQ(es.EffectiveDragThreshold(), 10);
  Down(Screen({0, 0}));
  Move(Screen({9, 0}));
  Up(Screen({9, 0}));
  EXPECT_EQ(Take(), (Journal{"Word:enter", "Word:down", "Word:up", "Word:click"}));

  ui().SetScreenSize(3840, 2160);
  // Twice the reference size doubles the threshold to 20. At half size it would shrink to 5, but
  // the setting of 10 is the lower limit.
  EXPECT_EQ(es.EffectiveDragThreshold(), 20);
  ui().SetScreenSize(960, 540);
  EXPECT_EQ(es.EffectiveDragThreshold(), 10) << "never below the setting on small screens";
}

TEST_F(EventSystemTest, MaskClipsHitsOfDescendants) {
  GameObject* viewport = Rect("Viewport", nullptr, {100, 100});
  viewport->AddComponent<RectMask>();
  Target("Inside", {400, 50}, {0, 0}, viewport);
  Click(Screen({30, 0}));
  EXPECT_EQ(Take().back(), "Inside:click");
  // 150 lies within the child's half width of 200 but beyond the mask's 50. With nothing hit, the
  // press reaches nobody and the old hover ends.
  Click(Screen({150, 0}));  // on the child, but outside the mask
  EXPECT_EQ(Take(), (Journal{"Inside:exit"}));
  const DrawCommand& cmd = ui().BuildDrawList().commands.back();
  EXPECT_TRUE(cmd.clip.enabled);
  // The mask is 100 wide and centred at 960, so it starts at 960 - 50 = 910.
  EXPECT_EQ(cmd.clip.x, 910);
  EXPECT_EQ(cmd.clip.width, 100);
}

TEST_F(EventSystemTest, SelectionNoticesFollowPressesAndDirectSelection) {
  Recorder* a = Target("A", {100, 100}, {-200, 0});
  Recorder* b = Target("B", {100, 100}, {200, 0});
  EventSystem* es = EventSystem::current();
  ASSERT_EQ(es, &ui().eventSystem());
  es->SetSelectedGameObject(a->gameObject());
  es->SetSelectedGameObject(a->gameObject());  // already selected: no second notice
  es->SetSelectedGameObject(b->gameObject());
  EXPECT_EQ(Take(), (Journal{"A:select", "A:deselect", "B:select"}));
  // Pressing anything that is not the selection clears it.
  Click(Screen({0, 300}));
  EXPECT_EQ(Take(), (Journal{"B:deselect"}));
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr);

  // Buttons select themselves when pressed.
  auto* button = Rect("Button", nullptr, {100, 100})->AddComponent<Button>();
  button->gameObject()->AddComponent<Image>();
  Step();
  Click(Screen({0, 0}));
  EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject());
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractableAndTintsItsGraphic) {
  GameObject* go = Rect("Button", nullptr, {200, 80});
  auto* image = go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  ColorBlock colors;
  // Without a fade the tint changes at once and can be compared right after the press.
  colors.fadeDuration = 0;
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  colors.disabledColor = {1, 1, 1, 0.25f};
  button->SetColors(colors);
  int clicks = 0;
  button->onClick += [&] { ++clicks; };
  Step();
  Down(Screen({0, 0}));
  EXPECT_EQ(image->tint(), colors.pressedColor);
  Up(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  // The press also selected the button, so it goes to the selected colour on release, not back to
  // the normal one.
  EXPECT_EQ(image->tint(), colors.selectedColor);

  // A group that forbids interaction still catches the pointer, but the button ignores it.
  auto* group = go->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Step();
  Click(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint(), colors.disabledColor);
  EXPECT_EQ(image->color(), Color::White()) << "transitions never overwrite the graphic's own colour";
}

TEST_F(EventSystemTest, SliderFollowsPressAndDrag) {
  GameObject* go = Rect("Slider", nullptr, {400, 40});
  go->AddComponent<Image>();
  auto* slider = go->AddComponent<Slider>();
  GameObject* fill = Rect("Fill", go, {0, 0});
  slider->SetFillRect(fill->transform());
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> changes;
  slider->onValueChanged += [&](float v) { changes.push_back(v); };
  Step();
  // The slider spans -200 to 200, so -100 is 0.25 of the way and 0.25 * 10 = 2.5 before rounding.
  Down(Screen({-100, 0}));  // a quarter along
  EXPECT_EQ(slider->value(), 3) << "2.5 rounds to a whole number";
  Move(Screen({200, 0}));  // past the end: clamped
  Up(Screen({200, 0}));
  EXPECT_EQ(slider->value(), 10);
  // One notice per new value: the release at the same spot adds none.
  EXPECT_EQ(changes, (std::vector<float>{3, 10}));
  EXPECT_EQ(fill->transform()->anchorMax().x, 1);
}

TEST_F(EventSystemTest, TogglesInAGroupKeepOneOn) {
  GameObject* groupGo = Rect("Group", nullptr, {10, 10});
  auto* group = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 2; ++i) {
    GameObject* go = Rect(fmt::format("T{}", i), groupGo, {100, 100});
    go->transform()->SetAnchoredPosition({i * 300.0f, 0});
    go->AddComponent<Image>();
    auto* t = go->AddComponent<Toggle>();
    // The first toggle is on and the second off before they join the group, so it starts with
    // exactly one on. The later listener hears nothing of this setup.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    toggles.push_back(t);
  }
  Step();
  std::vector<bool> second;
  toggles[1]->onValueChanged += [&](bool on) { second.push_back(on); };
  Click(Screen({300, 0}));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  Click(Screen({300, 0}));  // the only one on cannot be switched off
  EXPECT_TRUE(toggles[1]->isOn());
  // The refused switch-off sends no notice, so the single true comes from the first click.
  EXPECT_EQ(second, (std::vector<bool>{true}));
}

TEST_F(EventSystemTest, ScrollRectDragsAndScrollsItsContentWithinBounds) {
  GameObject* view = Rect("View", nullptr, {200, 200});
  view->AddComponent<Image>();
  view->AddComponent<RectMask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Rect("Content", view, {200, 600});
  // With pivot and anchors at the top edge, an anchored y of 0 shows the top of the content.
  // Larger values move it up, to at most 600 - 200 = 400, where its bottom meets the bottom of the
  // view.
  content->transform()->SetPivot({0.5f, 1});
  content->transform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->transform()->SetAnchoredPosition({0, 0});
  scroll->SetContent(content->transform());
  scroll->horizontal = false;
  // Inertia would keep the content gliding after the release and spoil the exact positions below.
  scroll->inertia = false;
  Step();
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f) << "starts at the top";
  Down(Screen({0, 0}));
  Move(Screen({0, 50}));  // dragging up shows what is below
  Move(Screen({0, 150}));
  Up(Screen({0, 150}));
  // The content moved by the whole distance from the press, with nothing lost to the drag
  // threshold.
  EXPECT_NEAR(content->transform()->anchoredPosition().y, 150, 1e-3f);
  // With no button down this only brings the pointer back; the content stays at 150.
  Move(Screen({0, 0}));
  Down(Screen({0, 0}));
  // Starting from 150, this drag asks for 1150 and stops at the limit of 400.
  Move(Screen({0, 1000}));  // far beyond the end: clamped at the bottom
  Up(Screen({0, 1000}));
  EXPECT_NEAR(content->transform()->anchoredPosition().y, 400, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);

  PointerInput wheel;
  wheel.type = PointerInput::Type::Wheel;
  wheel.position = Screen({0, 0});
  wheel.wheelDelta = {0, 1};
  // The wheel input is only queued here, so a Step has to follow before its effect is read: 400 -
  // 30 = 370.
  ui().QueuePointer(wheel);
  Step();
  EXPECT_NEAR(content->transform()->anchoredPosition().y, 370, 1e-3f) << "one notch up moves 30 units";
}

}  // namespace
}  // namespace qvtest
