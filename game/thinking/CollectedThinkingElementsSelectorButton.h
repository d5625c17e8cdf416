#pragma once
// CollectedThinkingElementsSelectorButton: one button of the row through which the player
// brings a thinking element into focus. It shows the element's icon (a question mark while the
// element is undiscovered), whether the element is required or optional, focused and solved,
// and makes its icon jump when the element is discovered.
//
// The button listens to its element's discovery and completion-state notifications from
// Configure until it is destroyed. A press goes to the owner's callback (the selector).
#include <functional>
#include <optional>

#include "game/thinking/ThinkingElement.h"
#include "host/anim/Animator.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/tween/Tween.h"
#include "host/ui/Button.h"
#include "host/ui/EventData.h"
#include "host/ui/Image.h"
#include "host/ui/Sprite.h"

namespace game {

class CollectedThinkingElementsSelectorButton : public host::Component,
                                                public host::IPointerEnterHandler,
                                                public host::IPointerExitHandler {
 public:
  using PressCallback = std::function<void(CollectedThinkingElementsSelectorButton*)>;

  // ---- scene values ----
  host::Ref<host::Button> button;            // bound to OnPress
  host::Ref<host::GameObject> checkMark;     // shown when the element is solved
  host::Ref<host::RectTransform> iconTweenRoot;  // jumps on discovery
  host::Ref<host::Image> icon;
  host::Ref<host::Image> iconOutline;
  host::Ref<host::Image> iconHighlight;      // shown after a discovery
  host::Ref<host::GameObject> shadow;        // on while discovered
  host::Ref<host::GameObject> requiredHolder;     // shown while focused
  host::Ref<host::GameObject> inputHelpersHolder; // shown while focused
  host::Ref<host::GameObject> optionalLabel;
  host::Ref<host::GameObject> requiredLabel;
  host::SpritePtr defaultIcon;
  host::SpritePtr questionMarkIcon;
  host::Ref<host::Animator> focusAnimator;   // boolean parameters "focused" and "hovered"; may be none
  float discoverJumpDuration = 1.5f;
  float discoverJumpStrength = 40;
  int discoverJumpCount = 4;

  // ---- run-time state ----
  host::Ref<ThinkingElement> thinkingElement;
  PressCallback onPress;
  host::Tween jumpSequence;

  // Keeps the element and the callback, listens to the element and updates the display.
  void Configure(ThinkingElement* element, PressCallback onPressed);
  // The icon, check mark, focus look and shadow as the element's state says.
  void UpdateElement();
  void OnPress();
  // Pointer hover; followed only while the element is not focused.
  void SetHoveredState(bool hovered);
  void SetDiscoveredState(bool discovered);
  void SetCompletedState(bool completed);
  void UpdateFocussedState();
  host::Image* GetIcon() const { return icon.Get(); }
  host::Image* GetIconOutline() const { return iconOutline.Get(); }
  ThinkingElement* GetThinkingElement() const { return thinkingElement.Get(); }
  bool IsFocuccused() const;
  bool IsHovered() const { return hovered_; }

  void OnPointerEnter(host::PointerEventData&) override { SetHoveredState(true); }
  void OnPointerExit(host::PointerEventData&) override { SetHoveredState(false); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnElementDiscovered(ThinkingElement* element);
  void OnCompletionStateUpdate(ThinkingElement* element);
  void Listen(bool listen);

  host::Vec2 iconOrigin_;  // the icon root's local position at creation
  std::optional<bool> focusShown_;  // the focus state on display, none before the first
  bool hovered_ = false;
  bool listening_ = false;
};

}  // namespace game
