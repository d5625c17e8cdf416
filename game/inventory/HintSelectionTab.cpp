/*
 * Turns presses, held words and drops on a page tab into published events, and repaints and moves
 * the tab to match the page in view. A press changes nothing on the tab directly: it publishes a
 * page change, and the subscribed OnPageChanged then updates the tab like its neighbours. Two
 * tweens are kept as state, the hover timer and the body's movement, and each is killed before a
 * new one replaces it.
 */
#include "game/inventory/HintSelectionTab.h"

#include <string>

#include "game/core/EventHandler.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/inventory/SlotHintData.h"
#include "host/scene/GameObject.h"
#include "host/tween/Tweens.h"

namespace game {

void HintSelectionTab::Awake() {
  if (host::Button* b = button.Get()) b->onClick.Add(host::Delegate<void()>(this, &HintSelectionTab::OnTabPress));
}

void HintSelectionTab::OnDestroy() {
  if (host::Button* b = button.Get()) b->onClick.Remove(host::Delegate<void()>(this, &HintSelectionTab::OnTabPress));
}

// The subscription lasts only while the tab is enabled, so page changes in between are missed;
// Configure brings the tab up to date again.
void HintSelectionTab::OnEnable() { EventHandler::Instance().SubscribeTo(this, &HintSelectionTab::OnPageChanged); }

void HintSelectionTab::OnDisable() {
  EventHandler::Instance().UnsubscribeFrom(this, &HintSelectionTab::OnPageChanged);
  killTabSwitchTimer();
  hovering = false;
}

void HintSelectionTab::Configure(int pageIndex, int selectedPage) {
  pageIndex_ = pageIndex;
  if (host::Label* number = pageNumber.Get()) number->SetText(std::to_string(pageIndex + 1));
  // Forced, because the colours and height must be set even when isSelected happens to keep its
  // value under the new page index.
  UpdateSelectedState(selectedPage, true);
}

void HintSelectionTab::UpdateSelectedState(int selectedPageIndex, bool forceUpdate) {
  const bool selected = selectedPageIndex == pageIndex_;
  if (!forceUpdate && selected == isSelected) return;
  // Set before Paint and GetTweenTargetHeight, which both read it. With pageIndex_ 2, an event for
  // page 2 raises the body to 0, and one for page 3 sinks it to -25.
  isSelected = selected;
  Paint();
  tweenSequence.Kill();
  if (host::RectTransform* body = tweenTarget.Get()) {
    tweenSequence = host::DoAnchorPosY(body, GetTweenTargetHeight(), selectTweenDuration).SetEase(host::Ease::OutSine);
  }
}

host::Color HintSelectionTab::GetBackgroundColor() const {
  if (hovering) return hoverColor;
  return isSelected ? selectedColor : normalColor;
}

void HintSelectionTab::Paint() {
  if (host::Image* background = backgroundImage.Get()) background->SetColor(GetBackgroundColor());
  if (host::Label* number = pageNumber.Get()) number->SetColor(isSelected ? selectedTextColor : normalTextColor);
}

void HintSelectionTab::OnTabPress() { EventHandler::Instance().Publish(HintPanelPageChangedEvent(pageIndex_)); }

void HintSelectionTab::OnPageChanged(const HintPanelPageChangedEvent& e) { UpdateSelectedState(e.Data(), false); }

void HintSelectionTab::killTabSwitchTimer() { tabSwitchTimer.Kill(); }

void HintSelectionTab::OnPointerEnter(host::PointerEventData& e) {
  hovering = true;
  Paint();
  host::GameObject* dragged = e.dragging ? e.pointerDrag.Get() : nullptr;
  if (dragged == nullptr || dragged->GetComponent<DTDropinLabel>() == nullptr) return;
  // A word held over the tab for a moment shows the tab's page, whatever the game's time scale.
  killTabSwitchTimer();
  host::Ref<HintSelectionTab> self(this);
  tabSwitchTimer = host::DoDelayedCall(
                       delayTabSwitchTime,
                       [self] {
                         // The tab may be destroyed or left by the pointer before the delay ends,
                         // so both are checked again here.
                         HintSelectionTab* tab = self.Get();
                         if (tab != nullptr && tab->hovering) {
                           EventHandler::Instance().Publish(HintPanelPageChangedEvent(tab->pageIndex_));
                         }
                       },
                       true)
                       .SetTarget(this);
}

void HintSelectionTab::OnPointerExit(host::PointerEventData&) {
  hovering = false;
  Paint();
  killTabSwitchTimer();
}

void HintSelectionTab::OnDrop(host::PointerEventData& e) {
  // A pending page switch must not fire after the drop has been handled.
  killTabSwitchTimer();
  host::GameObject* dragged = e.pointerDrag.Get();
  auto* label = dragged != nullptr ? dragged->GetComponent<DTDropInLabelHintSelection>() : nullptr;
  if (label != nullptr) {
    PageSlotHintData data;
    data.slotIdx = label->GetSaveSlotIndex();
    data.textKey = label->textKey;
    data.pageIdx = pageIndex_;
    EventHandler::Instance().Publish(HintPanelOnTabDropEvent(&data));
    // The tab took the word: a cell the lifted word still overlaps gets no swap as well.
    if (DTDropinLabel* hovered = label->cachedHoveredSlot.Get()) hovered->SetHoverEffect(false, false);
    label->cachedHoveredSlot.Reset();
  }
  if (host::RectTransform* body = tweenTarget.Get()) {
    tweenSequence.Kill();
    // The killed tween may have left the body halfway, so it is put at its resting height first.
    // The jump starts and ends at this point, leaving the tab where its selection wants it.
    const host::Vec2 rest{body->anchoredPosition().x, GetTweenTargetHeight()};
    body->SetAnchoredPosition(rest);
    tweenSequence = host::DoAnchorJump(body, rest, dropJumpPower, 1, dropJumpDuration);
  }
  InventoryScenarioHooks::Current().playSound("hintCollected");
}

}  // namespace game
