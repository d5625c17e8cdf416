/*
 * Runs the tips of a scenario: it waits for the player profile, loads the earned tips, then
 * answers the top menu, the menu pages, the chests and the tip pages by showing the page each one
 * calls for. A chest press opens its tip and, the first time, records it as earned; closing the
 * tip refreshes both chest pages and shows the earned ones. These steps share earnedTipIds, which
 * the chest pages are redrawn from. LateUpdate keeps the dimmer in step with the visible pages.
 */
#include "game/solution/TipsController.h"

#include <algorithm>

#include "game/core/UIDialog.h"
#include "game/progress/PlayerProfileController.h"
#include "game/solution/Tip.h"
#include "game/solution/TipChest.h"
#include "game/solution/TipMenu.h"
#include "game/solution/TipMenuCollectable.h"
#include "host/core/Log.h"
#include "host/ui/EventSystem.h"

namespace game {

namespace {
using MenuListener = host::Signal<TipMenuButtonValues>::Listener;
using ChestListener = host::Signal<const std::string&, host::Selectable*>::Listener;
using ClosedListener = host::Signal<const std::string&>::Listener;
using TipsButtonListener = host::Signal<host::GameObject*>::Listener;

// The control the player used last: the page it opens hands the focus back to it.
host::Selectable* CurrentlySelected() {
  // Null when there is no event system, when nothing is selected, or when the selected object has
  // no Selectable.
  host::EventSystem* events = host::EventSystem::current();
  host::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  return selected != nullptr ? selected->GetComponent<host::Selectable>() : nullptr;
}
}  // namespace

void TipsController::Start() { StartRoutine(StartUp()); }

host::Routine TipsController::StartUp() {
  // The routine suspends only here. Connecting the handlers and loading the earned list then
  // happen in one go, so no press is handled between the two.
  co_await host::Until(&PlayerProfileController::IsReady);
  Subscribe();
  if (PlayerProfileController* profile = PlayerProfileController::Instance(); profile != nullptr && scenarioSetupData) {
    earnedTipIds = profile->LoadEarnedTips(*scenarioSetupData);
  }
  if (TipDialogAmount() > 1 || !tipsData.tips.empty()) PrepareTipSelectionDialog();
  started_ = true;
}

void TipsController::OnDestroy() { Unsubscribe(); }

void TipsController::Subscribe() {
  // A second call does nothing, so no handler is added twice.
  if (subscribed_) return;
  if (topMenuTipsClick != nullptr) topMenuTipsClick->Add(TipsButtonListener(this, &TipsController::ShowTipMenu));
  TipMenu::OnTipMenuButtonClick().Add(MenuListener(this, &TipsController::HandleTipMenuClicked));
  TipChest::OnShowTipButtonClicked().Add(ChestListener(this, &TipsController::HandleChestClick));
  Tip::OnTipSeenAndClosed().Add(ClosedListener(this, &TipsController::HandleTipSeenAndClosed));
  subscribed_ = true;
}

void TipsController::Unsubscribe() {
  // Covers destruction while StartUp still waits for the profile, when no handler was added yet.
  if (!subscribed_) return;
  if (topMenuTipsClick != nullptr) topMenuTipsClick->Remove(TipsButtonListener(this, &TipsController::ShowTipMenu));
  TipMenu::OnTipMenuButtonClick().Remove(MenuListener(this, &TipsController::HandleTipMenuClicked));
  TipChest::OnShowTipButtonClicked().Remove(ChestListener(this, &TipsController::HandleChestClick));
  Tip::OnTipSeenAndClosed().Remove(ClosedListener(this, &TipsController::HandleTipSeenAndClosed));
  subscribed_ = false;
}

int TipsController::CollectedHintsCount() const {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // Without a profile or a scenario record the count is 0, which is below the price of any tip, as
  // that is at least 1 word.
  if (profile == nullptr || !scenarioSetupData) return 0;
  return profile->GetCollectedHintsCount(*scenarioSetupData);
}

int TipsController::TotalHintsCount() const { return scenarioSetupData ? scenarioSetupData->totalHints : 0; }

void TipsController::ShowTipMenu(host::GameObject* /*node*/) { ShowPanel(mainTipMenuDialog.Get(), nullptr); }

// An unset page is skipped. A page already visible keeps its place among its siblings but still
// gets the Show call.
void TipsController::ShowPanel(UIDialog* page, host::Selectable* button) {
  if (page == nullptr) return;
  // The page shown last lies over the others of the tips.
  if (!page->IsVisible()) page->GetHolder()->SetAsLastSibling();
  page->Show(button);
}

void TipsController::HandleTipMenuClicked(TipMenuButtonValues value) {
  // Read before the new page is shown, so it is the control that was selected until then.
  host::Selectable* from = CurrentlySelected();
  switch (value) {
    case TipMenuButtonValues::Typo: ShowPanel(checkYourWork_TypoDialog.Get(), from); break;
    case TipMenuButtonValues::Evidence: ShowPanel(checkYourWork_EvidenceDialog.Get(), from); break;
    case TipMenuButtonValues::Assumptions: ShowPanel(checkYourWork_AssumptionsDialog.Get(), from); break;
    case TipMenuButtonValues::CheckEarnedTips:
      ShowPanel(collectedTipsDialog.Get(), from);
      PrepareTipSelectionDialog();
      break;
    case TipMenuButtonValues::MiniGame: ShowPanel(miniGameDialog.Get(), from); break;
    case TipMenuButtonValues::MiniGameSuccess: ShowPanel(miniGameSuccessDialog.Get(), from); break;
    case TipMenuButtonValues::SelectTip:
      // Chests and locks are refreshed before the page is shown, so it opens with the current word
      // count.
      PrepareTipSelectionDialog();
      ShowPanel(tipSelectionMenuDialog.Get(), from);
      break;
  }
}

// Looks for the tip page with this id; an id that no page carries opens nothing and earns nothing.
void TipsController::HandleChestClick(const std::string& tipId, host::Selectable* button) {
  for (const host::Ref<Tip>& entry : tipsDialogs) {
    Tip* page = entry.Get();
    if (page == nullptr) continue;
    host::Log::Information("dialogTipId" + page->tipData.tipId + "tipID" + tipId);
    if (page->tipData.tipId != tipId) continue;
    ShowPanel(page, button);
    // Ids must stay unique, because the size of this list sets the price of the next tip. Opening
    // the same chest again shows the tip but leaves the list, and so the price, unchanged. The
    // whole list is saved, not just the new id.
    if (std::find(earnedTipIds.begin(), earnedTipIds.end(), tipId) == earnedTipIds.end()) {
      earnedTipIds.push_back(tipId);
      if (PlayerProfileController* profile = PlayerProfileController::Instance(); profile != nullptr && scenarioSetupData) {
        profile->SaveEarnedTips(*scenarioSetupData, earnedTipIds);
      }
    }
    return;
  }
}

void TipsController::HandleTipSeenAndClosed(const std::string& /*tipId*/) {
  // The chest press already put the tip in the list, so this refresh moves its chest to the Earned
  // page before that page is shown.
  PrepareTipSelectionDialog();
  ShowPanel(collectedTipsDialog.Get(), nullptr);
}

// Both pages are redrawn from the same list, so a newly earned tip leaves one as it joins the
// other.
void TipsController::PrepareTipSelectionDialog() {
  if (TipMenuCollectable* page = tipSelectionMenuDialog.Get()) page->PrepareTipMenuCollectableDialogs(earnedTipIds);
  if (TipMenuCollectable* page = collectedTipsDialog.Get()) page->PrepareTipMenuCollectableDialogs(earnedTipIds);
}

bool TipsController::IsAnyPageVisible() const {
  // A page that is not set counts as not visible.
  const auto visible = [](const UIDialog* page) { return page != nullptr && page->IsVisible(); };
  if (visible(mainTipMenuDialog.Get()) || visible(checkYourWork_TypoDialog.Get()) ||
      visible(checkYourWork_EvidenceDialog.Get()) || visible(checkYourWork_AssumptionsDialog.Get()) ||
      visible(noEarnedTipMenuDialog.Get()) || visible(collectedTipsDialog.Get()) || visible(miniGameDialog.Get()) ||
      visible(miniGameSuccessDialog.Get()) || visible(tipSelectionMenuDialog.Get())) {
    return true;
  }
  return std::any_of(tipsDialogs.begin(), tipsDialogs.end(), [&](const host::Ref<Tip>& page) { return visible(page.Get()); });
}

void TipsController::LateUpdate() {
  host::GameObject* dim = dimmer.Get();
  if (dim == nullptr) return;
  // Asked anew on each call instead of following signals, so pages that hide themselves are
  // covered too.
  const bool shown = IsAnyPageVisible();
  if (dim->activeSelf() != shown) dim->SetActive(shown);
}

}  // namespace game
