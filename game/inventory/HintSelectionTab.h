#pragma once
// A numbered page tab of the hint selection panel. A press shows its page; a word dragged over
// it for delayTabSwitchTime (real time) shows its page too; a word dropped on it moves to the
// first empty cell of its page. The tab's body rises to its resting height while its page is
// in view and sinks by deselectedHeight otherwise; the tab's own rectangle (the hit area)
// stays put.
#include "game/core/events/DynamicTextEvents.h"
#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/tween/Tween.h"
#include "host/ui/Button.h"
#include "host/ui/EventData.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

class HintSelectionTab : public host::Component,
                         public host::IPointerEnterHandler,
                         public host::IPointerExitHandler,
                         public host::IDropHandler {
 public:
  // ---- editor-set ----
  host::Ref<host::Label> pageNumber;
  host::Ref<host::Image> backgroundImage;
  host::Ref<host::Button> button;  // its presses call OnTabPress
  host::Color hoverColor{1, 0.92156863f, 0.015686275f, 1};
  host::Color selectedColor{0, 1, 0, 1};
  host::Color normalColor{0, 0, 0, 1};
  host::Color selectedTextColor{1, 1, 1, 1};  // the number on a selected tab
  host::Color normalTextColor{1, 1, 1, 1};
  host::Ref<host::Component> buttonNavigationItem;
  float delayTabSwitchTime = 0.5f;
  host::Ref<host::RectTransform> tweenTarget;  // the tab's moving body
  float deselectedHeight = -25;
  float dropJumpPower = -80;
  float dropJumpDuration = 0.5f;
  float selectTweenDuration = 0.15f;

  // ---- state ----
  host::Tween tabSwitchTimer;
  host::Tween tweenSequence;
  bool isSelected = false;
  bool hovering = false;

  HintSelectionTab() { receivesFrameCalls_ = false; }

  int pageIndex() const { return pageIndex_; }
  void Configure(int pageIndex, int selectedPage);
  void UpdateSelectedState(int selectedPageIndex, bool forceUpdate);
  void OnTabPress();
  host::Color GetBackgroundColor() const;
  float GetTweenTargetHeight() const { return isSelected ? 0 : deselectedHeight; }
  host::Component* GetButtonNavigation() const { return buttonNavigationItem.Get(); }
  void killTabSwitchTimer();

  void OnPointerEnter(host::PointerEventData& e) override;
  void OnPointerExit(host::PointerEventData& e) override;
  void OnDrop(host::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnPageChanged(const HintPanelPageChangedEvent& e);
  void Paint();
  int pageIndex_ = 0;
};

}  // namespace game
