/*
 * Fills the hook table with defaults that look up the scene's solution controller afresh at each
 * call, pass the work on to the element or its card game, do nothing, or give an empty answer.
 * Because no controller is kept, the table can be built before one exists and can outlive it. The
 * blank being worked on is the one piece of state, shared by the two selection hooks. Callers
 * reach the hooks through Current, and Reset assigns a new default table over the old one, which
 * also drops that blank.
 */
#include "game/thinking/ThinkingElementSources.h"

#include <memory>

#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/solution/SolutionController.h"
#include "game/thinking/CardMiniGame.h"
#include "game/thinking/ThinkingElement.h"
#include "host/core/ProcessState.h"

namespace game {

ThinkingElementSources::ThinkingElementSources() {
  // The scene's solution controller, when one runs.
  checkCompleted = []() -> CheckCompleted* {
    SolutionController* judge = SolutionController::Instance();
    return judge != nullptr ? &judge->OnSolutionCheckCompleted : nullptr;
  };
  checkSolvedPuzzles = [](PostcardType kind, const std::string& name, bool canVibrate, bool isMistakeCheckEnabled) {
    if (SolutionController* judge = SolutionController::Instance()) {
      judge->CheckSolvedPuzzles(kind, name, canVibrate, isMistakeCheckEnabled);
    }
  };
  updateLoadedFilledPuzzles = [](PostcardType kind, const std::string& name, const std::vector<std::string>& ids,
                                 const std::vector<std::string>& keys) {
    if (SolutionController* judge = SolutionController::Instance()) judge->UpdateLoadedFilledPuzzles(kind, name, ids, keys);
  };
  labelsInSolver = [](const std::string& name) -> std::optional<std::vector<std::string>> {
    const SolutionController* judge = SolutionController::Instance();
    const StoryPostCardLabels* labels = judge != nullptr ? judge->GetStoryPostCardLabels(name) : nullptr;
    // No entry for the name gives nullopt, which a caller can tell apart from an entry whose list
    // is empty.
    if (labels == nullptr) return std::nullopt;
    return labels->labelsInSolver;
  };
  // Until the scenario controller runs, the scenario is the one the solution controller judges.
  scenarioData = []() -> const ScenarioSetupData* {
    const SolutionController* judge = SolutionController::Instance();
    return judge != nullptr ? judge->GetScenarioData() : nullptr;
  };
  showHintSelectionPanel = [](DTPanel* dtPanel, DTDropinLabel* blank, SelectionCallback onSelectionChange) {
    InventoryScenarioHooks::ShowHintSelectionPanel(dtPanel, blank, std::move(onSelectionChange));
  };
  updateFadedBackgroundStatus = [] {};
  fadedBackgroundElementHolder = []() -> host::GameObject* { return nullptr; };
  isDirectionalPadMode = [] { return false; };
  isVirtualMouseMode = [] { return false; };
  playSound = [](std::string_view) {};
  vibratePattern = [](const std::vector<long>&, int) {};

  // The stand-in owner keeps the current blank itself; the table (and so this state) is made
  // anew by Reset.
  auto selection = std::make_shared<host::Ref<DTDropinLabel>>();
  thinkingElements = [] { return ThinkingElement::LiveElements(); };
  currentlySelected = [selection]() -> DTDropinLabel* {
    // A blank already kept wins. Otherwise the first focused element alone decides, even when it
    // has no panel or no selected blank, and what it gives is kept for later calls until
    // setCurrentlySelected replaces it or Get gives null.
    if (DTDropinLabel* kept = selection->Get()) return kept;
    for (ThinkingElement* element : ThinkingElement::LiveElements()) {
      if (!element->IsFocussedElement()) continue;
      DTPanel* panel = element->GetDTPanel();
      *selection = panel != nullptr ? panel->GetSelectedDropInLabel() : nullptr;
      return selection->Get();
    }
    return nullptr;
  };
  setCurrentlySelected = [selection](DTDropinLabel* label) { *selection = label; };
  activeSpotPositions = [] { return std::vector<host::Vec2>(); };
  // Reads the other hooks through Current, so a replaced thinkingElements or activeSpotPositions
  // counts here too. With the default of no positions the count is 0, and the result is index 0
  // without an occupant.
  bestAvailableSpot = [](ThinkingElement&) {
    return BestSpot(Current().thinkingElements(), static_cast<int>(Current().activeSpotPositions().size()));
  };

  discoverableItems = [](const host::GameObject&) { return std::vector<bool>(); };
  dropinLabelOfNavigationItem = [](ButtonNavigationItem*) -> DTDropinLabel* { return nullptr; };
  nextBlank = [](ThinkingElement& element, DTDropinLabel& from, bool) { return element.NextBlankInOrder(from); };
  cardPlaced = [](ThinkingElement& element, DTDropinLabel& blank, DTDropinLabel& word) {
    if (CardMiniGame* cards = element.gameObject()->GetComponentInChildren<CardMiniGame>(true)) {
      cards->HandleCardPlaced(blank, word);
    }
  };
}

ThinkingElementSources::Spot ThinkingElementSources::BestSpot(const std::vector<ThinkingElement*>& elements,
                                                              int spotCount) {
  if (spotCount <= 0) return Spot{0, nullptr};
  auto occupantOf = [&elements](int index) -> ThinkingElement* {
    ThinkingElement* occupant = nullptr;
    for (ThinkingElement* element : elements) {
      if (element != nullptr && element->spotIndex == index) occupant = element;
    }
    return occupant;
  };
  // With two spots and only spot 0 taken, this returns index 1 as free. With both taken the loop
  // ends, and the last line gives index 1 together with the element that holds it.
  for (int i = 0; i < spotCount; ++i) {
    if (occupantOf(i) == nullptr) return Spot{i, nullptr};
  }
  return Spot{spotCount - 1, occupantOf(spotCount - 1)};
}

host::Signal<bool>& ThinkingElementSources::ThinkingPanelVisible() {
  static host::Signal<bool> visible;
  // Clearing drops the listeners of the earlier run but keeps the signal itself, so references to
  // it stay usable.
  static const host::ProcessStateReset reset([] { visible.Clear(); });
  return visible;
}

ThinkingElementSources& ThinkingElementSources::Current() {
  static ThinkingElementSources current;
  static const host::ProcessStateReset reset([] { Reset(); });
  return current;
}

// The assignment destroys the old callables, so a hook must not call this while it is still
// running.
void ThinkingElementSources::Reset() { Current() = ThinkingElementSources(); }

}  // namespace game
