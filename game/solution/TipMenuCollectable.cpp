/*
 * Works out how many collected words a tip costs and redraws a chest page from that: which chests
 * show, whether they are locked, the counter, the fill and the message.
 * PrepareTipMenuCollectableDialogs does the whole refresh, called by OnEnable and by the tips
 * controller. It copies the word counts from the controller first, because the calculations read
 * those members, then sets up chests, row and texts. Without a controller the page falls back on
 * its own chest list and the earned ids it was last given.
 */
#include "game/solution/TipMenuCollectable.h"

#include <algorithm>

#include "game/content/TextDef.h"
#include "game/core/GameGlobals.h"
#include "game/solution/TipChest.h"
#include "game/solution/TipsController.h"
#include "host/core/Log.h"
#include "host/scene/RectTransform.h"

namespace game {

namespace {
using ClosedListener = host::Signal<const std::string&>::Listener;

constexpr const char* MESSAGE_MORE_WORDS = "TIPS_MORE_WORDS";         // "{0}" words missing
constexpr const char* MESSAGE_ONE_MORE_WORD = "TIPS_ONE_MORE_WORD";   // one word missing
constexpr const char* MESSAGE_CHOOSE_CHEST = "TIPS_CHOOSE_CHEST";     // a chest may be opened
constexpr const char* MESSAGE_NO_CHEST_LEFT = "TIPS_NO_CHEST_LEFT";   // every chest is open
constexpr const char* MESSAGE_NO_TIPS = "TIPS_NONE_IN_CASE";          // the case has no tips

// Changes the active state only when it differs and accepts null, so callers need not check their
// references.
void SetShown(host::GameObject* object, bool shown) {
  if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
template <class T>
void SetShown(const host::Ref<T>& ref, bool shown) {
  if (T* component = ref.Get()) SetShown(component->gameObject(), shown);
}
}  // namespace

void TipMenuCollectable::Awake() {
  TipChest::OnShowTipButtonClickedForClosed().Add(ClosedListener(this, &TipMenuCollectable::OnChestPressed));
  subscribed_ = true;
}

void TipMenuCollectable::OnDestroy() {
  if (!subscribed_) return;
  TipChest::OnShowTipButtonClickedForClosed().Remove(ClosedListener(this, &TipMenuCollectable::OnChestPressed));
  subscribed_ = false;
}

void TipMenuCollectable::OnEnable() {
  // Without a controller nothing is refreshed and the page keeps what it last showed.
  if (const TipsController* controller = tipsController.Get()) PrepareTipMenuCollectableDialogs(controller->EarnedTipIds());
}

// Both kinds of page subscribe, but an Earned page ignores the press and stays as it is.
void TipMenuCollectable::OnChestPressed(const std::string& /*tipId*/) {
  if (chestPanelType == TipChestPanelType::Selection && IsVisible()) Hide();
}

int TipMenuCollectable::TipDialogAmount() const {
  const TipsController* controller = tipsController.Get();
  return controller != nullptr ? controller->TipDialogAmount() : static_cast<int>(tipChests.size());
}

int TipMenuCollectable::TipsInData() const {
  const TipsController* controller = tipsController.Get();
  return controller != nullptr ? static_cast<int>(controller->tipsData.tips.size()) : static_cast<int>(tipChests.size());
}

// Reads the controller's list as it is now; the page's own copy counts only when there is no
// controller.
int TipMenuCollectable::EarnedCount() const {
  const TipsController* controller = tipsController.Get();
  return controller != nullptr ? static_cast<int>(controller->EarnedTipIds().size())
                               : static_cast<int>(collectedTipsIds.size());
}

// Whole-number division with a floor of 1: 28 words over 4 pages give 7 per tip, 7 words over 4
// pages give 1. With 0 pages the division is skipped and the result is 1 as well.
int TipMenuCollectable::CalculateCollectedHintAmountPreTip() const {
  const int pages = TipDialogAmount();
  const int quotient = pages > 0 ? totalHintsCount / pages : 0;
  return quotient < 2 ? 1 : quotient;
}

// Can differ from the scenario's word count: 30 words over 4 pages give 7 per tip and a rounded
// total of 28.
int TipMenuCollectable::CalculateRoundedTotalHintCount() const {
  return CalculateCollectedHintAmountPreTip() * TipDialogAmount();
}

// The threshold grows with the tips earned: at 7 words per tip with 2 earned, 21 words are needed,
// so 20 give false. Once every tip is earned the answer is false whatever the word count.
bool TipMenuCollectable::IsEnoughHintsCollectedToEarnNextTip() const {
  const int earned = EarnedCount();
  if (earned >= TipsInData()) return false;
  return collectedHintsCount >= CalculateCollectedHintAmountPreTip() * (earned + 1);
}

// At 7 words per tip with 1 earned and 10 collected, 14 - 10 = 4 are missing. The max turns a
// surplus into 0.
int TipMenuCollectable::MissingHintsForNextTip() const {
  const int earned = EarnedCount();
  if (earned >= TipsInData()) return 0;
  return std::max(0, CalculateCollectedHintAmountPreTip() * (earned + 1) - collectedHintsCount);
}

void TipMenuCollectable::ShowChest(host::GameObject* chest) { SetShown(chest, true); }
void TipMenuCollectable::HideChest(host::GameObject* chest) { SetShown(chest, false); }

// Marks past the number of tips are hidden: with 3 tips the marks at index 0 to 2 show.
void TipMenuCollectable::SetAvailableTipBarImages() {
  const int tips = TipsInData();
  for (std::size_t i = 0; i < availableTipBarImages.size(); ++i) {
    SetShown(availableTipBarImages[i].Get(), static_cast<int>(i) < tips);
  }
}

void TipMenuCollectable::UpdateFillerImage() {
  host::Image* filler = fillerImg.Get();
  if (filler == nullptr) return;
  const int collected = collectedHintsCount;
  const int total = roundedTotalHintCount;
  float amount = 0;
  // The casts come before the division, as whole numbers would give 0 for anything short of the
  // total. 7 of 28 fills 0.25; the clamp holds the fill at 1 when more words are collected than
  // the rounded total.
  if (collected >= 0 && total > 0) amount = std::clamp(static_cast<float>(collected) / static_cast<float>(total), 0.0f, 1.0f);
  filler->SetFillAmount(amount);
}

void TipMenuCollectable::SetMessage(const std::string& key, int missing) {
  host::Label* label = bottomMessageText.Get();
  if (label == nullptr) return;
  std::string text = TextDef::GetText(std::string(GameGlobals::stringTableGeneral), key);
  const std::string field = "{0}";
  // Only the first field is replaced, and a text without one is shown unchanged, so messages that
  // need no number can pass 0.
  if (const std::size_t at = text.find(field); at != std::string::npos) text.replace(at, field.size(), std::to_string(missing));
  label->SetText(text);
}

// The ids passed in decide which chests show, while EarnedCount asks the controller when there is
// one. Callers must therefore pass the controller's own list, or chests and messages disagree.
void TipMenuCollectable::PrepareTipMenuCollectableDialogs(const std::vector<std::string>& earnedIds) {
  collectedTipsIds = earnedIds;
  const bool selection = chestPanelType == TipChestPanelType::Selection;
  const auto isEarned = [&](const std::string& id) {
    return std::find(earnedIds.begin(), earnedIds.end(), id) != earnedIds.end();
  };

  // The counts first: the chests of the Selection page lock by them.
  const TipsController* controller = tipsController.Get();
  if (controller != nullptr) {
    totalHintsCount = controller->TotalHintsCount();
    collectedHintsCount = controller->CollectedHintsCount();
  }
  // Needs totalHintsCount from just above; the counter text and the fill use the result further
  // down.
  roundedTotalHintCount = CalculateRoundedTotalHintCount();
  const bool canEarn = IsEnoughHintsCollectedToEarnNextTip();

  for (std::size_t i = 0; i < tipChests.size(); ++i) {
    TipChest* chest = tipChests[i].Get();
    if (chest == nullptr) continue;
    chest->SetTipChestTitle();
    const bool earned = isEarned(chest->tipData.tipId);
    host::GameObject* shown = i < tipChestsObjs.size() ? tipChestsObjs[i].Get() : chest->gameObject();
    // An earned tip's chest is hidden on the Selection page and shown on the Earned page.
    if (selection ? !earned : earned) {
      ShowChest(shown);
    } else {
      HideChest(shown);
    }
    // A chest still closed opens only once its tip can be earned; an opened one always reopens.
    chest->SetLocked(selection && !canEarn);
  }
  // Runs after the loop because it places only the chests left active.
  LayOutShownChests();

  const int tips = TipsInData();
  const int earned = EarnedCount();
  collectedHintAmount = std::to_string(collectedHintsCount) + " / " + std::to_string(roundedTotalHintCount);
  if (host::Label* amount = collectedHintAmountText.Get()) amount->SetText(collectedHintAmount);

  if (selection) {
    SetShown(earnHintButton, false);
    SetShown(allEarnedText, false);
    SetShown(noHintsEarnedText, false);
    SetShown(bottomMessageText, true);
    const int missing = MissingHintsForNextTip();
    // With no tips, earned >= tips also holds (0 >= 0), so the empty case must be tested first.
    if (tips == 0) {
      SetMessage(MESSAGE_NO_TIPS, 0);
    } else if (earned >= tips) {
      SetMessage(MESSAGE_NO_CHEST_LEFT, 0);
    } else if (canEarn) {
      SetMessage(MESSAGE_CHOOSE_CHEST, 0);
    } else {
      SetMessage(missing == 1 ? MESSAGE_ONE_MORE_WORD : MESSAGE_MORE_WORDS, missing);
    }
    return;
  }

  // Switches the marks on for the tips there are; the all-earned branch below hides them again.
  if (TipDialogAmount() > 0 || tips > 0) {
    SetAvailableTipBarImages();
    UpdateFillerImage();
  }
  host::Image* filler = fillerImg.Get();
  host::GameObject* bar = filler != nullptr ? filler->gameObject()->parent() : nullptr;
  // The second condition keeps a scenario with no tips and none earned out of this branch, where 0
  // >= 0 would otherwise show the all-earned text.
  if (earned >= tips && earned > 0) {
    SetShown(noHintsEarnedText, false);
    SetShown(earnHintButton, false);
    SetShown(bottomMessageText, false);
    SetShown(allEarnedText, true);
    for (const host::Ref<host::GameObject>& mark : availableTipBarImages) SetShown(mark.Get(), false);
    SetShown(bar, false);
    return;
  }
  // An earlier refresh may have hidden the bar in the branch above, so it is switched on again.
  SetShown(bar, true);
  SetShown(noHintsEarnedText, earned == 0);
  if (canEarn) {
    SetShown(earnHintButton, true);
    SetShown(bottomMessageText, false);
    SetShown(allEarnedText, false);
  } else {
    SetShown(earnHintButton, false);
    SetShown(bottomMessageText, true);
    SetShown(allEarnedText, false);
    const int missing = MissingHintsForNextTip();
    if (tips == 0) {
      SetMessage(MESSAGE_NO_TIPS, 0);
    } else {
      SetMessage(missing == 1 ? MESSAGE_ONE_MORE_WORD : MESSAGE_MORE_WORDS, missing);
    }
  }
}

void TipMenuCollectable::LayOutShownChests() {
  std::vector<host::GameObject*> shown;
  for (const host::Ref<host::GameObject>& chest : tipChestsObjs) {
    if (host::GameObject* go = chest.Get(); go != nullptr && go->activeSelf()) shown.push_back(go);
  }
  // The index of the row's centre. Three chests give 1 and, at a spacing of 300, stand at -300, 0
  // and 300; two give 0.5 and stand at -150 and 150.
  const float middle = static_cast<float>(shown.size()) / 2 - 0.5f;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    host::RectTransform* place = shown[k]->transform();
    place->SetAnchoredPosition({(static_cast<float>(k) - middle) * chestSpacing, place->anchoredPosition().y});
  }
}

// Takes the button of the first chest shown, locked or not, then the earn button if it is active.
// Callers must expect null when neither exists.
host::Selectable* TipMenuCollectable::GetFirstSelectedButton() {
  for (std::size_t i = 0; i < tipChests.size(); ++i) {
    TipChest* chest = tipChests[i].Get();
    host::GameObject* shown = i < tipChestsObjs.size() ? tipChestsObjs[i].Get() : nullptr;
    if (chest == nullptr || shown == nullptr || !shown->activeSelf()) continue;
    if (host::Button* button = chest->button.Get()) return button;
  }
  if (host::Button* earn = earnHintButton.Get(); earn != nullptr && earn->gameObject()->activeSelf()) return earn;
  host::Log::Error("No active buttons found.");
  return nullptr;
}

}  // namespace game
