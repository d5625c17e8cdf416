/*
 * Coordinates the thinking elements of a scenario screen from start-up to completion. Awake
 * subscribes to completion events and places lambdas in two shared hook tables, through which
 * elements ask about their owner; Start runs a routine that waits for the game data and then gives
 * the elements their press callback. Presses come back as the stored current blank, which is
 * refilled on demand from the focused element's panel. A completion event first repairs the
 * element array, then decides from the required elements whether the scenario's completion hook is
 * called. OnDestroy must undo what Awake added, because the hooks capture this object.
 */
#include "game/thinking/ThinkingController.h"

#include <algorithm>

#include "game/content/GameDataLoader.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/solution/SolutionSources.h"
#include "game/thinking/ThinkingControllerSources.h"
#include "game/thinking/ThinkingElementSources.h"
#include "host/core/Log.h"

namespace game {

// ---------------------------------------------------------------- lifecycle

void ThinkingController::Awake() {
  EventHandler::Instance().SubscribeTo(this, &ThinkingController::HandleStoryThinkingElementCompleted);
  if (host::Button* background = fadedBackground.Get()) {
    background->onClick.Add(host::Signal<>::Listener(this, &ThinkingController::OnFadedBackgroundPress));
  }
  InstallHooks();
}

void ThinkingController::Start() { StartRoutine(ConfigureElements()); }

void ThinkingController::OnDestroy() {
  EventHandler::Instance().UnsubscribeFrom(this, &ThinkingController::HandleStoryThinkingElementCompleted);
  if (host::Button* background = fadedBackground.Get()) {
    background->onClick.Remove(host::Signal<>::Listener(this, &ThinkingController::OnFadedBackgroundPress));
  }
  RemoveHooks();
}

host::Routine ThinkingController::ConfigureElements() {
  // Without a definition-table loader there is nothing to wait for.
  co_await host::Until([] {
    const GameDataLoader* loader = GameDataLoader::Data();
    return loader == nullptr || loader->isLoaded();
  });
  RememberNames();
  // The callback lives in the elements and may outlast this controller, so it holds a Ref and does
  // nothing once the controller is gone.
  host::Ref<ThinkingController> self(this);
  for (ThinkingElement* element : GetThinkingElements()) {
    element->Configure(this, std::string(), [self](DTDropinLabel* label) {
      if (ThinkingController* controller = self.Get()) controller->OnDropInLabelPressedInThinkingPanel(label);
    });
  }
  configured_ = true;
}

// Keeps names at the same index as their array entries. An entry that is empty now keeps an empty
// name, and RepairElementArray then passes over it.
void ThinkingController::RememberNames() {
  elementNames_.resize(thinkingElements.size());
  for (std::size_t i = 0; i < thinkingElements.size(); ++i) {
    if (const ThinkingElement* element = thinkingElements[i].Get()) elementNames_[i] = element->thinkingElementName;
  }
}

// ---------------------------------------------------------------- hooks

void ThinkingController::InstallHooks() {
  ThinkingElementSources& sources = ThinkingElementSources::Current();
  // The hooks run only while this controller lives: OnDestroy puts the defaults back.
  sources.currentlySelected = [this] { return GetCurrentlySelectedDropInLabel(); };
  sources.setCurrentlySelected = [this](DTDropinLabel* label) {
    if (label == nullptr) ClearCurrentlySelected();
    else SetCurrentlySelected(label);
  };
  sources.thinkingElements = [this] { return GetThinkingElements(); };
  // The asking element is ignored: the search runs over the full live list, which can include the
  // asker itself.
  sources.bestAvailableSpot = [this](ThinkingElement&) {
    ThinkingElementSources::Spot spot;
    // The call fills spot.occupant through its reference parameter while its return value becomes
    // the index.
    spot.index = GetBestAvailableSpotIdx(spot.occupant);
    return spot;
  };
  sources.activeSpotPositions = [this] {
    const ThinkingElementPositioner* spots = positioner.Get();
    return spots != nullptr ? spots->GetActiveTransformPositions() : std::vector<host::Vec2>();
  };
  SolutionSources::Current().looseBlankCount = [this](const std::string& name) {
    // The first live element with the name answers. The count is the size of its array, so empty
    // entries in it count too; an unknown name gives 0.
    for (const ThinkingElement* element : GetThinkingElements()) {
      if (element->thinkingElementName == name) return static_cast<int>(element->dropInLabels.size());
    }
    return 0;
  };
  hooksInstalled_ = true;
}

void ThinkingController::RemoveHooks() {
  // Without this guard a controller that installed nothing, or has already removed its hooks,
  // would overwrite callables that someone else put there.
  if (!hooksInstalled_) return;
  hooksInstalled_ = false;
  // The defaults are copied field by field from a fresh table. Calling a full reset instead would
  // also wipe hooks in the shared table that this controller never set.
  const ThinkingElementSources defaults;
  ThinkingElementSources& sources = ThinkingElementSources::Current();
  sources.currentlySelected = defaults.currentlySelected;
  sources.setCurrentlySelected = defaults.setCurrentlySelected;
  sources.thinkingElements = defaults.thinkingElements;
  sources.bestAvailableSpot = defaults.bestAvailableSpot;
  sources.activeSpotPositions = defaults.activeSpotPositions;
  SolutionSources::Current().looseBlankCount = SolutionSources().looseBlankCount;
}

// ---------------------------------------------------------------- elements and focus

std::vector<ThinkingElement*> ThinkingController::GetThinkingElements() const {
  // The result can be shorter than the array, since dead entries and those awaiting destruction
  // are left out. ValidationTest relies on that difference, and indexes into the two lists must
  // not be mixed.
  std::vector<ThinkingElement*> live;
  live.reserve(thinkingElements.size());
  for (const host::Ref<ThinkingElement>& ref : thinkingElements) {
    ThinkingElement* element = ref.Get();
    if (element != nullptr && !element->IsDestroyPending()) live.push_back(element);
  }
  return live;
}

// Returns a reference to the member list, which the next call clears and refills, also when made
// through GetFocussedScenarioElement. Copy the list before doing anything that may ask for the
// focus again.
const std::vector<ThinkingElement*>& ThinkingController::GetFoccusedThinkingElements() {
  focussedThinkingElements.clear();
  for (ThinkingElement* element : GetThinkingElements()) {
    if (element->spotIndex != ThinkingElement::EMPTYSPOT) focussedThinkingElements.push_back(element);
  }
  return focussedThinkingElements;
}

ThinkingElement* ThinkingController::GetFocussedScenarioElement() {
  const std::vector<ThinkingElement*>& focused = GetFoccusedThinkingElements();
  return focused.empty() ? nullptr : focused.front();
}

int ThinkingController::GetBestAvailableSpotIdx(ThinkingElement*& occupiedByElement) {
  const ThinkingElementPositioner* spots = positioner.Get();
  const int count = spots != nullptr ? static_cast<int>(spots->GetActiveTransformPositions().size()) : 0;
  const ThinkingElementSources::Spot spot = ThinkingElementSources::BestSpot(GetThinkingElements(), count);
  occupiedByElement = spot.occupant;
  return spot.index;
}

void ThinkingController::FocusThinkingElement(ThinkingElement*) {}

void ThinkingController::OnFadedBackgroundPress() {
  // One press releases one element. With two in focus, the first in array order goes and a second
  // press takes the other, since zooming out empties its spot index.
  if (ThinkingElement* focused = GetFocussedScenarioElement()) focused->OnPanelZoomOut();
}

// ---------------------------------------------------------------- the blank being worked on

void ThinkingController::OnDropInLabelPressedInThinkingPanel(DTDropinLabel* label) { SetCurrentlySelected(label); }

void ThinkingController::SetCurrentlySelected(DTDropinLabel* label) { currentlySelectedInThinkingElementselected = label; }

void ThinkingController::ClearCurrentlySelected() { currentlySelectedInThinkingElementselected = nullptr; }

// This getter also writes: a blank found in the focused panel is stored for later calls. Clearing
// the stored blank therefore lasts only while that panel reports no selected one.
DTDropinLabel* ThinkingController::GetCurrentlySelectedDropInLabel() {
  if (DTDropinLabel* kept = currentlySelectedInThinkingElementselected.Get()) return kept;
  if (ThinkingElement* focused = GetFocussedScenarioElement()) {
    if (DTPanel* panel = focused->GetDTPanel()) currentlySelectedInThinkingElementselected = panel->GetSelectedDropInLabel();
  }
  return currentlySelectedInThinkingElementselected.Get();
}

// ---------------------------------------------------------------- completion

void ThinkingController::RepairElementArray() {
  // Refills dead entries with a live element of the same name. With names {"a", "b"} and a dead
  // second entry, a live element named "b" takes index 1; without a match the entry stays as it
  // was. Before ConfigureElements has stored the names, nothing is replaced.
  bool repaired = false;
  for (std::size_t i = 0; i < thinkingElements.size(); ++i) {
    const ThinkingElement* current = thinkingElements[i].Get();
    if (current != nullptr && !current->IsDestroyPending()) continue;
    if (i >= elementNames_.size() || elementNames_[i].empty()) continue;
    for (ThinkingElement* live : ThinkingElement::LiveElements()) {
      if (live->thinkingElementName == elementNames_[i]) {
        thinkingElements[i] = live;
        repaired = true;
        break;
      }
    }
  }
  if (repaired) host::Log::Information("ThinkingElements array fixed.");
}

void ThinkingController::HandleStoryThinkingElementCompleted(const ThinkingElementCorrectlyCompleted&) {
  // The repair comes first because GetThinkingElements drops dead entries: a required but unsolved
  // element missing from the array would otherwise not count against completion.
  RepairElementArray();
  thinkingElementsRequiredForSolution.clear();
  for (ThinkingElement* element : GetThinkingElements()) {
    if (element->IsRequiredForSolution()) thinkingElementsRequiredForSolution.push_back(element);
  }
  // With three required elements and two of them correct, nothing is called. An empty list counts
  // as solved, as all_of is true for it.
  const bool allSolved =
      std::all_of(thinkingElementsRequiredForSolution.begin(), thinkingElementsRequiredForSolution.end(),
                  [](const ThinkingElement* element) { return element->isAllSolutionsCorrect; });
  if (allSolved) ThinkingControllerSources::Current().onScenarioCompleted(COMPLETION_REASON);
}

bool ThinkingController::ValidationTest() const {
  const std::vector<ThinkingElement*> live = GetThinkingElements();
  // Three entries of which one is dead give two live elements, so the sizes differ and the check
  // fails; an empty array fails as well.
  const bool complete = !live.empty() && live.size() == thinkingElements.size();
  host::Log::Information("[" + GameGlobals::FormattedValidationText(complete) + "] has thinkingElements");
  bool pass = complete;
  // The element's check stands before the &&, so it runs and logs its problem even after an
  // earlier failure.
  for (const ThinkingElement* element : live) pass = element->ValidationTest() && pass;
  return pass;
}

}  // namespace game
