// The selector of collected thinking elements: what pressing a button does to the focus, and
// what a button shows of its element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/thinking/CollectedThinkingElementsSelector.h"
#include "game/thinking/CollectedThinkingElementsSelectorPrefabs.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingControllerSources.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementSources.h"
#include "game/solution/SolutionSources.h"
#include "host/platform/Localization.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Sprite.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using Kind = ThinkingElement::PostcardType;

// The constructor installs recording hooks, Build assembles the scene, and Press drives a button
// the way a player would. The tests then compare the recorded sounds and panel closings with the
// state of the elements and buttons.
class SelectorWorld : public qvtest::WorldTest {
 protected:
  SelectorWorld() {
    host::Localization::Current().SelectLocale("en");  // the selector waits for localized text
    // The hooks capture this fixture but sit in an object shared between tests, so the destructor
    // has to reset it; otherwise a later call would reach a destroyed fixture.
    ThinkingControllerSources& sources = ThinkingControllerSources::Current();
    sources.playSound = [this](std::string_view name) { sounds.emplace_back(name); };
    sources.hideHintSelectionPanel = [this] { ++panelHidden; };
  }
  ~SelectorWorld() override {
    ThinkingControllerSources::Reset();
    ThinkingElementSources::Reset();
    SolutionSources::Reset();
  }

  // Elements "A", "B", ... (the first undiscovered when `firstUndiscovered`), one spot.
  void Build(int count, bool firstUndiscovered = false) {
    root = host::GameObject::Create("Thinking");
    // The root stays inactive while it is assembled and is activated only after all references are
    // set, so the components start with their fields filled in.
    root->SetActive(false);
    root->AddComponent<host::Canvas>();
    positioner = root->AddComponent<ThinkingElementPositioner>();
    for (const char* name : {"Spot0", "Spot1"}) positioner->spots.emplace_back(host::GameObject::Create(name, root));
    controller = root->AddComponent<ThinkingController>();
    controller->positioner = positioner;
    for (int i = 0; i < count; ++i) {
      // The index becomes a one-letter name: 0 gives "A", 1 gives "B". Buttons are later looked up
      // by this name.
      const std::string name(1, static_cast<char>('A' + i));
      auto* element = host::GameObject::Create(name, root)->AddComponent<ThinkingElement>();
      element->thinkingElementName = name;
      element->thinkingElementType = Kind::OtherPostcard;
      // With firstUndiscovered set, index 0 yields false and all later indices yield true; without
      // it every element starts discovered.
      element->_isDisocvered = !(firstUndiscovered && i == 0);
      // Just the first element is required, which gives the label checks one case of each kind as
      // soon as there are two elements.
      element->_isRequiredForSolution = i == 0;
      element->thinkingElementIcon = host::SpriteLoader::Get("art/ui/icon_card.svg");
      // Both lists are filled in the same step, so elements[i] is also the controller's element i;
      // the order test relies on that.
      controller->thinkingElements.emplace_back(element);
      elements.push_back(element);
    }
    host::GameObject* row = host::Instantiate(CollectedThinkingElementsSelectorPrefabs::Selector(), root);
    selector = row->GetComponent<CollectedThinkingElementsSelector>();
    selector->thinkingController = controller;
    selector->elementPositioner = positioner;
    root->SetActive(true);
    Step(3);
    // A fatal assertion in a helper returns from the helper alone, so a test goes on after a
    // failure here.
    ASSERT_TRUE(selector->IsReady());
  }

  // Finds a button by the name of its element, under the selector's button row. The result is null
  // when there is no such object, so callers that can't rule that out have to check it, as Press
  // does.
  CollectedThinkingElementsSelectorButton* Button(const std::string& name) {
    host::GameObject* go = root->FindChild("Selector/Buttons/" + name);
    return go != nullptr ? go->GetComponent<CollectedThinkingElementsSelectorButton>() : nullptr;
  }
  void Press(const std::string& name) {
    CollectedThinkingElementsSelectorButton* button = Button(name);
    ASSERT_NE(button, nullptr) << name;
    // Presses the inner UI button instead of calling the selector, so the button's own wiring is
    // tested too; the step then gives the scene one frame to react.
    button->button->Press();
    Step(1);
  }

  // These pointers stay null until Build has run, so a test calls Build before anything else.
  host::GameObject* root = nullptr;
  ThinkingElementPositioner* positioner = nullptr;
  ThinkingController* controller = nullptr;
  CollectedThinkingElementsSelector* selector = nullptr;
  std::vector<ThinkingElement*> elements;
  std::vector<std::string> sounds;
  int panelHidden = 0;
};

TEST_F(SelectorWorld, OneButtonPerElementInTheControllersOrder) {
  Build(3);
  ASSERT_TRUE(selector->IsReady());
  // The size is a fatal check because the loop below indexes selectorButtons by the number of
  // elements.
  ASSERT_EQ(selector->selectorButtons.size(), 3u);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    EXPECT_EQ(selector->selectorButtons[i]->GetThinkingElement(), elements[i]);
    EXPECT_EQ(selector->selectorButtons[i]->gameObject()->name(), elements[i]->thinkingElementName);
  }
  // Required or optional is said while focused.
  EXPECT_TRUE(Button("A")->requiredLabel->activeSelf());
  EXPECT_FALSE(Button("B")->requiredLabel->activeSelf());
  EXPECT_TRUE(Button("B")->optionalLabel->activeSelf());
  // The right label is already switched on, but the holder stays hidden because nothing has been
  // focused yet.
  EXPECT_FALSE(Button("A")->requiredHolder->activeSelf());
}

TEST_F(SelectorWorld, AnUndiscoveredElementOnlyPlaysTheNegativeSound) {
  Build(2, /*firstUndiscovered=*/true);
  EXPECT_EQ(Button("A")->icon->sprite(), Button("A")->questionMarkIcon);
  Press("A");
  // Comparing the whole list shows that the negative sound came once and that no opening sound
  // came with it.
  EXPECT_EQ(sounds, std::vector<std::string>{"negativeResult"});
  EXPECT_FALSE(elements[0]->IsFocussedElement());
  EXPECT_EQ(controller->GetFocussedScenarioElement(), nullptr);
}

TEST_F(SelectorWorld, WithOneSpotAnotherButtonTakesTheFocusOver) {
  Build(2);
  Press("A");
  // One press gives exactly one sound, here the one for opening, and the element takes spot 0.
  EXPECT_EQ(sounds, std::vector<std::string>{"panelToggleArrowClick"});
  EXPECT_EQ(elements[0]->spotIndex, 0);
  EXPECT_TRUE(Button("A")->inputHelpersHolder->activeSelf());

  Press("B");
  Step(40);  // the move settles the spot
  // The list holds B alone, so A was released as part of B's press without being pressed again
  // itself.
  EXPECT_EQ(controller->GetFoccusedThinkingElements(), std::vector<ThinkingElement*>{elements[1]});
  EXPECT_EQ(elements[1]->spotIndex, 0);
  EXPECT_FALSE(Button("A")->inputHelpersHolder->activeSelf());
  EXPECT_TRUE(Button("B")->inputHelpersHolder->activeSelf());
}

TEST_F(SelectorWorld, TheFocusedButtonClosesThePanelAndReleasesItsElement) {
  Build(2);
  Press("B");
  // The second press on the same button works as a toggle: it hides the hint panel once and leaves
  // no element in focus.
  Press("B");
  EXPECT_EQ(panelHidden, 1);
  EXPECT_FALSE(elements[1]->IsFocussedElement());
  EXPECT_EQ(controller->GetFocussedScenarioElement(), nullptr);
  EXPECT_FALSE(Button("B")->inputHelpersHolder->activeSelf());
}

TEST_F(SelectorWorld, DiscoveringAnElementMakesItsIconJump) {
  Build(2, /*firstUndiscovered=*/true);
  CollectedThinkingElementsSelectorButton* button = Button("A");
  // The place is read before the discovery, because the discovery starts the jump that moves the
  // icon.
  const host::Vec2 origin = button->iconTweenRoot->localPosition();
  elements[0]->SetDiscovered(true);
  // The new picture is checked without stepping a frame, so the button has to change it during
  // SetDiscovered itself.
  EXPECT_EQ(button->icon->sprite(), elements[0]->GetThinkingElementIcon());
  EXPECT_TRUE(button->iconHighlight->gameObject()->activeSelf());
  ASSERT_TRUE(button->jumpSequence.IsActive());
  // Four hops of 40 in 1.5 s: the icon leaves its place and comes back to it.
  float highest = 0;
  // The loop has to outlast the sequence, since the checks below expect it to have ended and the
  // icon to be back.
  for (int frame = 0; frame < 100; ++frame) {
    Step(1);
    highest = std::max(highest, button->iconTweenRoot->localPosition().y - origin.y);
  }
  // The height is sampled once a frame and can miss the peak, so half of the 40 units is enough to
  // prove a hop.
  EXPECT_GT(highest, 20.0f);
  EXPECT_FALSE(button->jumpSequence.IsActive());
  EXPECT_FLOAT_EQ(button->iconTweenRoot->localPosition().y, origin.y);

  Press("A");  // now it opens
  EXPECT_TRUE(elements[0]->IsFocussedElement());
}

TEST_F(SelectorWorld, ACheckMarkOnceTheElementIsSolved) {
  Build(1);
  CollectedThinkingElementsSelectorButton* button = Button("A");
  EXPECT_FALSE(button->checkMark->activeSelf());
  // The result is written straight into the fields and announced by hand, so the test covers the
  // button's reaction to the callback without solving a puzzle.
  elements[0]->isPuzzleCompletlyFilledIn = true;
  elements[0]->isAllSolutionsCorrect = true;
  elements[0]->onCompletionStateUpdateCallback.Invoke(elements[0]);
  EXPECT_TRUE(button->checkMark->activeSelf());
}

TEST_F(SelectorWorld, WithoutElementsAWarningAndAnEmptyRow) {
  // Build still requires the selector to become ready, so an empty element list must not leave it
  // waiting.
  Build(0);
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, "CollectedThinkingElementsPanel: No thinking elements"));
  EXPECT_TRUE(selector->selectorButtons.empty());
}

}  // namespace
}  // namespace game
