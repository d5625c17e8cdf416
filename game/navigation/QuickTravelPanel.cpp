/*
 * Runs the quick travel panel: opening and closing it, moving the highlight through its buttons,
 * and pressing the highlighted one. Requests arrive as events, and a back press comes through
 * BackHandlers. The shared state is the list of buttons still in the cycle and
 * selectedButtonIndex, which points into that list or is -1 when none is selected. Opening
 * refreshes the buttons first and looks for the current case afterwards, because the refresh can
 * shorten the list.
 */
#include "game/navigation/QuickTravelPanel.h"

#include "game/core/BackHandlers.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/NavigationEvents.h"
#include "game/navigation/QuickTravelButton.h"
#include "game/navigation/QuickTravelManager.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/ui/Button.h"
#include "host/ui/EventSystem.h"

namespace game {

namespace {

void ClearInterfaceSelection() {
  if (host::EventSystem* events = host::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

}  // namespace

void QuickTravelPanel::Awake() {
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &QuickTravelPanel::OnQuickTravelPanelStatusUpdate);
  bus.SubscribeTo(this, &QuickTravelPanel::OnQuickTravelMenuButtonPress);
  bus.SubscribeTo(this, &QuickTravelPanel::OnQuickTravelMenuCycle);
  bus.SubscribeTo(this, &QuickTravelPanel::OnQuickTravelSelect);
  bus.SubscribeTo(this, &QuickTravelPanel::OnQuickTravelScenarioButtonStatus);
  bus.SubscribeTo(this, &QuickTravelPanel::OnQuickTravelMenuDeSelectAllButtons);
  BackHandlers::Add(BackHandlers::Handler(this, &QuickTravelPanel::OnBackPress), BackHandlers::PANEL);
  subscribed_ = true;
  // The panel starts closed whatever the scene holds, and the manager's flag is set to match,
  // since the manager outlives scenes and may carry an old value.
  if (host::GameObject* panel = quickTravelPanel.Get()) panel->SetActive(false);
  if (QuickTravelManager* manager = QuickTravelManager::Instance()) manager->SetIsQuicktravelPanelActive(false);
}

void QuickTravelPanel::OnDestroy() {
  if (!subscribed_) return;
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &QuickTravelPanel::OnQuickTravelPanelStatusUpdate);
  bus.UnsubscribeFrom(this, &QuickTravelPanel::OnQuickTravelMenuButtonPress);
  bus.UnsubscribeFrom(this, &QuickTravelPanel::OnQuickTravelMenuCycle);
  bus.UnsubscribeFrom(this, &QuickTravelPanel::OnQuickTravelSelect);
  bus.UnsubscribeFrom(this, &QuickTravelPanel::OnQuickTravelScenarioButtonStatus);
  bus.UnsubscribeFrom(this, &QuickTravelPanel::OnQuickTravelMenuDeSelectAllButtons);
  BackHandlers::Remove(BackHandlers::Handler(this, &QuickTravelPanel::OnBackPress));
  subscribed_ = false;
}

bool QuickTravelPanel::IsOpen() const {
  const host::GameObject* panel = quickTravelPanel.Get();
  return panel != nullptr && panel->activeSelf();
}

// Null stands for no selection: index -1, an index past the end, or a slot whose button is gone.
// Callers test the result instead of the index.
QuickTravelButton* QuickTravelPanel::SelectedButton() const {
  if (selectedButtonIndex < 0 || selectedButtonIndex >= static_cast<int>(quicktravelButtons.size())) return nullptr;
  return quicktravelButtons[static_cast<std::size_t>(selectedButtonIndex)].Get();
}

void QuickTravelPanel::SetThinkingButtonsBack() {
  // The row is turned on again only if Open hid it. A row that was already off when the panel
  // opened stays off after closing.
  if (host::GameObject* row = thinkingElementSelectionButtons.Get(); row != nullptr && hidThinkingButtons_) {
    row->SetActive(true);
  }
  hidThinkingButtons_ = false;
}

bool QuickTravelPanel::OnBackPress() {
  // A closed panel reports the press as not handled and changes nothing.
  if (!IsOpen()) return false;
  Close();
  return true;
}

// Can also run when the panel is already closed, as the manager's status check asks for it after
// scene loads. The selected index is kept; only its highlight goes.
void QuickTravelPanel::Close() {
  if (QuickTravelButton* selected = SelectedButton()) selected->SetVisuals(false);
  if (host::GameObject* panel = quickTravelPanel.Get()) panel->SetActive(false);
  if (QuickTravelManager* manager = QuickTravelManager::Instance()) manager->SetIsQuicktravelPanelActive(false);
  SetThinkingButtonsBack();
}

void QuickTravelPanel::Open(bool isRequireSelection) {
  if (host::GameObject* panel = quickTravelPanel.Get()) panel->SetActive(true);
  if (QuickTravelManager* manager = QuickTravelManager::Instance()) manager->SetIsQuicktravelPanelActive(true);
  if (host::GameObject* row = thinkingElementSelectionButtons.Get(); row != nullptr && row->activeSelf()) {
    row->SetActive(false);
    hidThinkingButtons_ = true;
  }
  // What is unlocked is asked again at every opening; a hidden button leaves the cycle.
  const std::vector<host::Ref<QuickTravelButton>> buttons = quicktravelButtons;
  // The loop walks a copy because RefreshStatus reports hidden buttons, and the handler for that
  // report erases them from quicktravelButtons. Erasing from the vector being walked would
  // invalidate the iteration.
  for (const auto& ref : buttons) {
    if (QuickTravelButton* button = ref.Get()) button->RefreshStatus();
  }
  if (arrangeButtons) arrangeButtons();
  const auto playing = ScenarioProgressSource::Current().currentScenario();
  // Without a scenario the search is for -1, which matches no ordinary case number, so nothing is
  // selected.
  const int current = playing ? playing->scenarioNumber : -1;
  selectedButtonIndex = -1;
  for (std::size_t i = 0; i < quicktravelButtons.size(); ++i) {
    const QuickTravelButton* button = quicktravelButtons[i].Get();
    if (button != nullptr && button->GetScenarioNumber() == current) {
      selectedButtonIndex = static_cast<int>(i);
      break;
    }
  }
  if (!quicktravelButtons.empty()) {
    if (QuickTravelButton* last = quicktravelButtons.back().Get()) last->SetVisuals(false);
  }
  if (isRequireSelection) {
    // The highlight goes to the case being played, so cycling starts from there. If that case has
    // no button in the list, nothing is highlighted.
    if (QuickTravelButton* selected = SelectedButton()) selected->SetVisuals(true);
  } else {
    ClearInterfaceSelection();
  }
}

void QuickTravelPanel::OnQuickTravelPanelStatusUpdate(const QuickTravelPanelStatusUpdate& event) {
  const QuickTravelPanelStatusData& data = event.Data();
  if (data.setPanelActive) {
    Open(data.isRequireSelection);
  } else {
    Close();
  }
  if (hideHintSelectionPanel) hideHintSelectionPanel();
}

void QuickTravelPanel::OnQuickTravelMenuButtonPress(const QuickTravelMenuButtonPress& event) {
  // A press on a real case leaves the panel open here, as the manager handles the journey and may
  // refuse it. Either number being out of scope marks the back button.
  if (event.ChapterNumber() != GameGlobals::OUTOFSCOPELEVEL && event.ScenarioNumber() != GameGlobals::OUTOFSCOPELEVEL) {
    return;
  }
  Close();
}

void QuickTravelPanel::OnQuickTravelMenuCycle(const QuickTravelMenuCycle& event) {
  const int count = static_cast<int>(quicktravelButtons.size());
  if (count == 0) return;
  if (QuickTravelButton* old = SelectedButton()) old->SetVisuals(false);
  if (event.Data() == QuickTravelDirectionRight) {
    // Wraps at both ends. With 4 buttons, right from 3 gives 0 and left from 0 gives 3; with no
    // selection (-1), right gives 0 and left gives 3.
    selectedButtonIndex = selectedButtonIndex + 1 >= count ? 0 : selectedButtonIndex + 1;
  } else {
    selectedButtonIndex = selectedButtonIndex <= 0 ? count - 1 : selectedButtonIndex - 1;
  }
  if (QuickTravelButton* now = SelectedButton()) now->SetVisuals(true);
}

// The pad's select presses the button in view; a pointer presses buttons itself.
void QuickTravelPanel::OnQuickTravelSelect(const QuickTravelSelect& event) {
  // The open check matters because the index survives closing, so a select would otherwise press a
  // button that is out of sight.
  if (!event.Data() || !IsOpen()) return;
  if (QuickTravelButton* selected = SelectedButton()) selected->OnButtonClick();
}

void QuickTravelPanel::OnQuickTravelScenarioButtonStatus(const QuickTravelScenarioButtonStatus& event) {
  if (event.IsActive()) return;
  // Searches from the back and removes at most one button for each report.
  for (std::size_t i = quicktravelButtons.size(); i-- > 0;) {
    const QuickTravelButton* button = quicktravelButtons[i].Get();
    if (button == nullptr || button->GetScenarioNumber() != event.ScenarioNumber()) continue;
    quicktravelButtons.erase(quicktravelButtons.begin() + static_cast<std::ptrdiff_t>(i));
    // Keeps the index on the same button when an earlier one goes. With cases 5, 6, 7, 8 and index
    // 3, removing case 6 gives index 2, still case 8. Removing case 8 itself leaves 3 entries, so
    // index 3 is out of range and becomes -1.
    if (selectedButtonIndex > static_cast<int>(i)) --selectedButtonIndex;
    if (selectedButtonIndex >= static_cast<int>(quicktravelButtons.size())) selectedButtonIndex = -1;
    return;
  }
}

void QuickTravelPanel::OnQuickTravelMenuDeSelectAllButtons(const QuickTravelMenuDeSelectAllButtons& event) {
  if (!event.Data()) return;
  // Only the highlights are cleared. The index stays, so the next cycle step continues from the
  // last position.
  for (const auto& ref : quicktravelButtons) {
    if (QuickTravelButton* button = ref.Get()) button->SetVisuals(false);
  }
  ClearInterfaceSelection();
}

}  // namespace game
