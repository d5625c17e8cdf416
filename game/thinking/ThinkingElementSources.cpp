#include "game/thinking/ThinkingElementSources.h"

#include <memory>

#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/thinking/ThinkingElement.h"
#include "host/core/ProcessState.h"

namespace game {

ThinkingElementSources::ThinkingElementSources() {
  checkCompleted = []() -> CheckCompleted* { return nullptr; };
  checkSolvedPuzzles = [](PostcardType, const std::string&, bool, bool) {};
  updateLoadedFilledPuzzles = [](PostcardType, const std::string&, const std::vector<std::string>&,
                                 const std::vector<std::string>&) {};
  labelsInSolver = [](const std::string&) { return std::optional<std::vector<std::string>>(); };

  scenarioData = []() -> const ScenarioSetupData* { return nullptr; };
  showHintSelectionPanel = [](DTPanel*, DTDropinLabel*, SelectionCallback) {};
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
  bestAvailableSpot = [](ThinkingElement&) {
    return BestSpot(Current().thinkingElements(), static_cast<int>(Current().activeSpotPositions().size()));
  };

  discoverableItems = [](const host::GameObject&) { return std::vector<bool>(); };
  dropinLabelOfNavigationItem = [](ButtonNavigationItem*) -> DTDropinLabel* { return nullptr; };
  nextBlank = [](ThinkingElement& element, DTDropinLabel& from, bool) { return element.NextBlankInOrder(from); };
  cardPlaced = [](ThinkingElement&, DTDropinLabel&, DTDropinLabel&) {};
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
  for (int i = 0; i < spotCount; ++i) {
    if (occupantOf(i) == nullptr) return Spot{i, nullptr};
  }
  return Spot{spotCount - 1, occupantOf(spotCount - 1)};
}

host::Signal<bool>& ThinkingElementSources::ThinkingPanelVisible() {
  static host::Signal<bool> visible;
  static const host::ProcessStateReset reset([] { visible.Clear(); });
  return visible;
}

ThinkingElementSources& ThinkingElementSources::Current() {
  static ThinkingElementSources current;
  static const host::ProcessStateReset reset([] { Reset(); });
  return current;
}

void ThinkingElementSources::Reset() { Current() = ThinkingElementSources(); }

}  // namespace game
