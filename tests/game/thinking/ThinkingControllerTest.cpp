// The thinking controller: the scenario's completion, the repair of a lost element, the best
// focus spot, the blank being worked on and the release by the darkened background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/events/ThinkingEvents.h"
#include "game/solution/SolutionSources.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingControllerSources.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementSources.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using Kind = ThinkingElement::PostcardType;

struct ElementSpec {
  const char* name;
  Kind kind;
  bool required;
};

// A screen with a controller, one focus spot (or more) and the elements a test names; the
// scenario's completion is recorded instead of run.
class ControllerWorld : public qvtest::WorldTest {
 protected:
  ControllerWorld() {
    ThinkingControllerSources::Current().onScenarioCompleted = [this](const std::string& reason) {
      completions.push_back(reason);
    };
  }
  ~ControllerWorld() override {
    ThinkingControllerSources::Reset();
    ThinkingElementSources::Reset();
    SolutionSources::Reset();
  }

  void Build(const std::vector<ElementSpec>& specs, int spots = 1) {
    root = host::GameObject::Create("Thinking");
    root->SetActive(false);
    root->AddComponent<host::Canvas>();
    host::GameObject* backdrop = host::GameObject::Create("Backdrop", root);
    background = backdrop->AddComponent<host::Button>();
    positioner = root->AddComponent<ThinkingElementPositioner>();
    for (int i = 0; i < spots; ++i) {
      host::GameObject* spot = host::GameObject::Create("Spot" + std::to_string(i), root);
      spot->transform()->SetAnchoredPosition({i * 500.0f, 0});
      positioner->spots.emplace_back(spot);
    }
    positioner->totalSpots = spots;
    controller = root->AddComponent<ThinkingController>();
    controller->positioner = positioner;
    controller->fadedBackground = background;
    for (const ElementSpec& spec : specs) {
      host::GameObject* card = host::GameObject::Create(spec.name, root);
      auto* element = card->AddComponent<ThinkingElement>();
      element->thinkingElementName = spec.name;
      element->thinkingElementType = spec.kind;
      element->_isRequiredForSolution = spec.required;
      element->_isDisocvered = true;
      controller->thinkingElements.emplace_back(element);
      elements.push_back(element);
    }
    root->SetActive(true);
    Step(2);
    // Every spot a test uses is there from the start.
    for (int i = 0; i < spots; ++i) positioner->spots[i]->SetActive(true);
  }

  // The element is found all correct and says so, as it does after a check.
  void Solve(ThinkingElement* element) {
    element->isPuzzleCompletlyFilledIn = true;
    element->isAllSolutionsCorrect = true;
    if (element->IsRequiredForSolution()) {
      EventHandler::Instance().Publish(
          ThinkingElementCorrectlyCompleted(ThinkingElementCompletedData{element->thinkingElementName, true}));
    }
  }

  host::GameObject* root = nullptr;
  host::Button* background = nullptr;
  ThinkingElementPositioner* positioner = nullptr;
  ThinkingController* controller = nullptr;
  std::vector<ThinkingElement*> elements;
  std::vector<std::string> completions;
};

TEST_F(ControllerWorld, ConfiguresEveryElementItHolds) {
  Build({{"Story", Kind::StoryPostcard, false}, {"Who", Kind::IdentityPostcard, true}});
  EXPECT_TRUE(controller->IsConfigured());
  for (ThinkingElement* element : elements) EXPECT_EQ(element->thinkingController, controller);
  // The elements reach their owner through their sources while it lives.
  EXPECT_EQ(ThinkingElementSources::Current().thinkingElements(), elements);
}

TEST_F(ControllerWorld, TheScenarioCompletesWhenTheLastRequiredElementIsSolved) {
  Build({{"Story", Kind::StoryPostcard, false},
         {"Who", Kind::IdentityPostcard, true},
         {"Traces", Kind::LabelsWithFlexibleOrder, false}});
  ThinkingElement* story = elements[0];
  ThinkingElement* who = elements[1];
  ThinkingElement* traces = elements[2];

  Solve(traces);  // an optional element's completion never completes the scenario
  EXPECT_TRUE(completions.empty());
  Solve(story);  // a story postcard is required whatever its flag says, but the identity is not solved
  EXPECT_TRUE(completions.empty());
  EXPECT_EQ(controller->thinkingElementsRequiredForSolution, (std::vector<ThinkingElement*>{story, who}));
  Solve(who);
  EXPECT_EQ(completions, std::vector<std::string>{"thinkingController"});
}

TEST_F(ControllerWorld, AnUnsolvedOptionalElementDoesNotBlockTheCompletion) {
  Build({{"Story", Kind::StoryPostcard, false}, {"Traces", Kind::LabelsWithFlexibleOrder, false}});
  Solve(elements[0]);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ControllerWorld, AnElementRebuiltUnderItsNameIsTakenBackAtTheNextCompletion) {
  Build({{"Story", Kind::StoryPostcard, false}, {"Who", Kind::IdentityPostcard, true}});
  host::Destroy(elements[1]->gameObject());
  Step(1);
  auto* rebuilt = host::GameObject::Create("Who (rebuilt)", root)->AddComponent<ThinkingElement>();
  rebuilt->thinkingElementName = "Who";
  rebuilt->thinkingElementType = Kind::IdentityPostcard;
  rebuilt->_isRequiredForSolution = true;
  Step(1);

  Solve(rebuilt);
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "ThinkingElements array fixed."));
  EXPECT_EQ(controller->thinkingElements[1].Get(), rebuilt);
  EXPECT_TRUE(completions.empty());  // the story is still open, and the rebuilt element counts
  Solve(elements[0]);
  EXPECT_EQ(completions.size(), 1u);
}

struct SpotCase {
  const char* what;
  int activeSpots;
  std::vector<int> spotIndices;  // of the elements, in array order; -1 unfocused
  int bestIndex;
  int occupant;  // element index, -1 for none
};

TEST_F(ControllerWorld, TheBestSpotIsTheFirstFreeOneElseTheLast) {
  const std::vector<SpotCase> cases = {
      {"nothing focused", 2, {-1, -1, -1}, 0, -1},
      {"the first taken", 2, {0, -1, -1}, 1, -1},
      {"all taken: the last, with its occupant", 2, {1, 0, -1}, 1, 0},
      {"two on the last spot: the later one occupies it", 1, {0, 0, -1}, 0, 1},
      {"no spot at all", 0, {0, -1, -1}, 0, -1},
  };
  Build({{"A", Kind::OtherPostcard, false}, {"B", Kind::OtherPostcard, false}, {"C", Kind::OtherPostcard, false}}, 2);
  for (const SpotCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 2; ++i) positioner->spots[i]->SetActive(i < c.activeSpots);
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i]->spotIndex = c.spotIndices[i];
    ThinkingElement* occupant = elements[2];
    EXPECT_EQ(controller->GetBestAvailableSpotIdx(occupant), c.bestIndex);
    EXPECT_EQ(occupant, c.occupant < 0 ? nullptr : elements[static_cast<std::size_t>(c.occupant)]);
  }
}

TEST_F(ControllerWorld, FocusedElementsInArrayOrderAndTheBackgroundReleasesTheFirst) {
  Build({{"A", Kind::OtherPostcard, false}, {"B", Kind::OtherPostcard, false}, {"C", Kind::OtherPostcard, false}}, 2);
  elements[2]->spotIndex = 0;
  elements[1]->spotIndex = 1;
  EXPECT_EQ(controller->GetFoccusedThinkingElements(), (std::vector<ThinkingElement*>{elements[1], elements[2]}));
  EXPECT_EQ(controller->GetFocussedScenarioElement(), elements[1]);

  background->Press();
  EXPECT_EQ(elements[1]->spotIndex, ThinkingElement::EMPTYSPOT);
  EXPECT_EQ(controller->GetFocussedScenarioElement(), elements[2]);
  background->Press();
  background->Press();  // nothing focused: nothing happens
  EXPECT_EQ(controller->GetFocussedScenarioElement(), nullptr);
}

TEST_F(ControllerWorld, WhenItIsGoneTheElementsFindTheirDefaultsAgain) {
  Build({{"Who", Kind::IdentityPostcard, true}});
  EXPECT_EQ(SolutionSources::Current().looseBlankCount("Who"), 0);
  host::Destroy(root);
  Step(1);
  auto* stray = host::GameObject::Create("Stray")->AddComponent<ThinkingElement>();
  Step(1);
  // The default sources answer with the live elements, not with the destroyed controller.
  EXPECT_EQ(ThinkingElementSources::Current().thinkingElements(), std::vector<ThinkingElement*>{stray});
  EXPECT_TRUE(ThinkingElementSources::Current().activeSpotPositions().empty());
  Solve(stray);
  EXPECT_TRUE(completions.empty());
}

}  // namespace
}  // namespace game
