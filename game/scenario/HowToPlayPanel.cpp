/*
 * Runs the paged sheet: button clicks, page events, the back input and the scenario controller's
 * signal lead to ShowPanel or ShowPage. ShowPage clamps the index into page_, and RefreshPages
 * redraws pages, dots and buttons from it. Awake and Start register the listeners, OnDestroy
 * removes them, and Update serves only the automatic first opening.
 */
#include "game/scenario/HowToPlayPanel.h"

#include "game/core/BackHandlers.h"
#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/TextCodec.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TextIntroScreen.h"
#include "game/scenario/TutorialRecord.h"
#include "host/ui/Button.h"

namespace game {

namespace {

using Click = host::Signal<>::Listener;

}  // namespace

void HowToPlayPanel::Awake() {
  // The panel's object stays active to hear the requests; only its holder is shown.
  if (host::GameObject* shown = holder.Get()) shown->SetActive(false);
  Bind(true);
  ScenarioController::OnShowHowToPlay().Add(host::Delegate<void(bool)>(this, &HowToPlayPanel::OnShowHowToPlay));
}

void HowToPlayPanel::Start() {
  EventHandler& bus = EventHandler::Instance();
  BackHandlers::Add(BackHandlers::Handler(this, &HowToPlayPanel::OnBackPress), BackHandlers::SHEET);
  bus.SubscribeTo(this, &HowToPlayPanel::OnNextPageEvent);
  bus.SubscribeTo(this, &HowToPlayPanel::OnPreviousPageEvent);
  subscribed_ = true;
}

void HowToPlayPanel::Update() {
  // Polls until the scenario has started and the profile is ready, then decides once.
  if (!showOnFirstEntry || firstEntryChecked_) return;
  const ScenarioController* scenario = ScenarioController::Instance();
  if (scenario == nullptr || !scenario->IsStarted() || !PlayerProfileController::IsReady()) return;
  // Set before the remaining tests, so whichever of them fails, this instance does not ask again.
  firstEntryChecked_ = true;
  const TextIntroScreen* intro = scenario->textIntroScreen.Get();
  if (intro != nullptr && intro->IsShowing()) return;  // the introduction asks for it when it goes
  const ScenarioSetupData* data = scenario->GetCurrentScenarioData();
  if (data == nullptr || data->packageName != PackageName::MainGame) return;
  if (textcodec::ParseInt32(data->scenarioNumber) != 1) return;
  if (!TutorialRecord::IsDone(TUTORIAL_NAME)) ShowPanel(true);
}

void HowToPlayPanel::OnDestroy() {
  Bind(false);
  ScenarioController::OnShowHowToPlay().Remove(host::Delegate<void(bool)>(this, &HowToPlayPanel::OnShowHowToPlay));
  // Start may not have run, and then only the registrations made in Awake have to go.
  if (!subscribed_) return;
  EventHandler& bus = EventHandler::Instance();
  BackHandlers::Remove(BackHandlers::Handler(this, &HowToPlayPanel::OnBackPress));
  bus.UnsubscribeFrom(this, &HowToPlayPanel::OnNextPageEvent);
  bus.UnsubscribeFrom(this, &HowToPlayPanel::OnPreviousPageEvent);
  subscribed_ = false;
}

void HowToPlayPanel::Bind(bool add) {
  const std::pair<host::Button*, void (HowToPlayPanel::*)()> bindings[] = {
      {nextButton.Get(), &HowToPlayPanel::NextOrClosePage},
      {previousButton.Get(), &HowToPlayPanel::PreviousPage},
      {closeButton.Get(), &HowToPlayPanel::OnCloseClicked},
  };
  for (const auto& [button, handler] : bindings) {
    if (button == nullptr) continue;
    if (add) {
      button->onClick.Add(Click(this, handler));
    } else {
      button->onClick.Remove(Click(this, handler));
    }
  }
}

// Showing a panel that is already visible keeps its page; only the change from hidden to visible
// returns to page 0 and reports the start. The tutorial is marked done on each showing, so a sheet
// opened by request before the first-entry check is not opened again by Update.
void HowToPlayPanel::ShowPanel(bool show) {
  if (show) {
    const bool wasVisible = IsVisible();
    firstSelectedButton = nextButton.Get();
    Show();
    if (!wasVisible) {
      ShowPage(0);
      TutorialRecord::ReportStart();
    }
    TutorialRecord::MarkDone(TUTORIAL_NAME);
    return;
  }
  Hide();
}

void HowToPlayPanel::Hide() {
  // Read before the base class hides the dialog, as the answer would be lost afterwards; hiding a
  // hidden panel thus reports no step.
  const bool wasVisible = IsVisible();
  UIDialog::Hide();
  if (wasVisible) TutorialRecord::CompleteStep(TutorialRecord::FtueStep::INSTRUCTION_DIALOG);
}

void HowToPlayPanel::ShowPage(int index) {
  ClearCurrentSelection();
  // With 4 pages an index of 9 becomes 3 and -2 becomes 0. No pages is a separate case because
  // std::clamp requires its upper bound not to lie below the lower one, and here it would be -1.
  page_ = pages.empty() ? 0 : std::clamp(index, 0, PageCount() - 1);
  RefreshPages();
  if (host::Button* next = nextButton.Get()) next->Select();
}

void HowToPlayPanel::NextPage() {
  if (page_ + 1 < PageCount()) ShowPage(page_ + 1);
}

void HowToPlayPanel::PreviousPage() {
  if (page_ > 0) ShowPage(page_ - 1);
}

// With 4 pages, page_ 0 to 2 turns forward and 3 closes. Without pages 1 < 0 fails, so the press
// closes the panel.
void HowToPlayPanel::NextOrClosePage() {
  if (page_ + 1 < PageCount()) {
    NextPage();
  } else {
    ShowPanel(false);
  }
}

void HowToPlayPanel::RefreshPages() {
  const bool last = page_ + 1 >= PageCount();
  for (int j = 0; j < PageCount(); ++j) {
    if (host::GameObject* pageObject = pages[j].Get()) pageObject->SetActive(j == page_);
    // There may be fewer dots than pages: the page itself has been switched by now, and only its
    // dot is skipped.
    if (j >= static_cast<int>(pageIndicators.size())) continue;
    host::Image* indicator = pageIndicators[j].Get();
    if (indicator == nullptr) continue;
    const bool on = j == page_;
    indicator->SetColor(on ? pageIndicatorColourOn : pageIndicatorColourOff);
    const float size = on ? pageIndicatorSizeOn : pageIndicatorSizeOff;
    indicator->transform()->SetSizeDelta({size, size});
  }
  if (host::GameObject* icon = nextButtonIcon.Get()) icon->SetActive(!last);
  if (host::GameObject* icon = closeButtonIcon.Get()) icon->SetActive(last);
  if (host::Button* previous = previousButton.Get()) {
    // The selection moves to the next button before the previous one is hidden, so that it does
    // not stay on a button that has gone.
    if (page_ == 0 && previous->gameObject()->activeSelf()) {
      if (host::Button* next = nextButton.Get()) next->Select();
    }
    previous->gameObject()->SetActive(page_ > 0);
  }
}

// The result tells whether the press was used: a hidden panel returns false and changes nothing.
bool HowToPlayPanel::OnBackPress() {
  if (!IsVisible()) return false;
  ShowPanel(false);
  return true;
}

void HowToPlayPanel::OnNextPageEvent(const NextPageEvent&) {
  if (IsVisible()) NextPage();
}

void HowToPlayPanel::OnPreviousPageEvent(const PreviousPageEvent&) {
  if (IsVisible()) PreviousPage();
}

}  // namespace game
