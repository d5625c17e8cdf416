/*
 * Shows the state of one thinking element on a button and passes presses to its owner. Configure
 * binds the element, subscribes to its notifications and draws everything once; after that,
 * notifications redraw the icon and check mark, while focus is polled from outside through
 * UpdateFocussedState. Scene references are tested before use, so a button may lack some parts.
 * The element must stay the same between subscribing and unsubscribing, which is why Configure
 * detaches before it replaces it.
 */
#include "game/thinking/CollectedThinkingElementsSelectorButton.h"

#include "host/tween/Tweens.h"

namespace game {

namespace {
void Show(const host::Ref<host::GameObject>& object, bool show) {
  if (host::GameObject* go = object.Get()) go->SetActive(show);
}
}  // namespace

void CollectedThinkingElementsSelectorButton::Awake() {
  // Taken before any jump has moved the icon; each jump starts from and returns to this position.
  if (host::RectTransform* root = iconTweenRoot.Get()) iconOrigin_ = root->localPosition();
  if (host::Button* b = button.Get()) {
    b->onClick.Add(host::Signal<>::Listener(this, &CollectedThinkingElementsSelectorButton::OnPress));
  }
}

void CollectedThinkingElementsSelectorButton::OnDestroy() {
  if (host::Button* b = button.Get()) {
    b->onClick.Remove(host::Signal<>::Listener(this, &CollectedThinkingElementsSelectorButton::OnPress));
  }
  // The jump moves this button's icon, so it is stopped before the button goes away.
  jumpSequence.Kill();
  Listen(false);
}

void CollectedThinkingElementsSelectorButton::Listen(bool listen) {
  ThinkingElement* element = thinkingElement.Get();
  // The flag keeps the two subscriptions paired: asking twice for the same state changes nothing.
  // Without an element the flag stays as it was.
  if (element == nullptr || listen == listening_) return;
  listening_ = listen;
  const host::Signal<ThinkingElement*>::Listener discovered(this, &CollectedThinkingElementsSelectorButton::OnElementDiscovered);
  const host::Signal<ThinkingElement*>::Listener completion(this,
                                                            &CollectedThinkingElementsSelectorButton::OnCompletionStateUpdate);
  if (listen) {
    element->RegisterDiscoveryCallback(discovered);
    element->RegisterCompletionStateUpdate(completion);
  } else {
    element->UnregisterDiscoveryCallback(discovered);
    element->UnRegisterCompletionStateUpdate(completion);
  }
}

void CollectedThinkingElementsSelectorButton::Configure(ThinkingElement* element, PressCallback onPressed) {
  // Must come before the assignment below, since Listen works on the current thinkingElement and
  // would otherwise try to detach from the new one.
  Listen(false);
  thinkingElement = element;
  onPress = std::move(onPressed);
  Listen(true);
  UpdateElement();
  const bool required = element != nullptr && element->IsRequiredForSolution();
  // Exactly one of the two labels is switched on; a null element counts as optional.
  Show(requiredLabel, required);
  Show(optionalLabel, !required);
  Show(requiredHolder, false);
  // UpdateElement has already recorded the focus state, and the line above has just hidden the
  // holder. Without this reset, UpdateFocussedState would see no change for a focused element and
  // leave the holder hidden.
  focusShown_.reset();
  UpdateFocussedState();
}

bool CollectedThinkingElementsSelectorButton::IsFocuccused() const {
  const ThinkingElement* element = thinkingElement.Get();
  return element != nullptr && element->IsFocussedElement();
}

void CollectedThinkingElementsSelectorButton::UpdateElement() {
  const ThinkingElement* element = thinkingElement.Get();
  if (element == nullptr) return;
  const bool discovered = element->IsDiscovered();
  if (host::Image* image = icon.Get()) {
    host::SpritePtr sprite = questionMarkIcon;
    // A discovered element without an icon of its own falls back to defaultIcon; an undiscovered
    // one keeps the question mark.
    if (discovered) sprite = element->GetThinkingElementIcon() ? element->GetThinkingElementIcon() : defaultIcon;
    image->SetSprite(sprite);
  }
  SetCompletedState(element->isAllSolutionsCorrect);
  UpdateFocussedState();
  Show(shadow, discovered);
  if (discovered) {
    if (host::Image* outline = iconOutline.Get()) {
      outline->SetSprite(element->GetThinkingElementIconOutline());
      // An image without a sprite is switched off instead of being shown empty.
      outline->gameObject()->SetActive(element->GetThinkingElementIconOutline() != nullptr);
    }
    if (host::Image* highlight = iconHighlight.Get()) {
      // Taken from the icon just set, so the glow has the same shape even when the default icon
      // was used.
      highlight->SetSprite(icon.Get() != nullptr ? icon->sprite() : element->GetThinkingElementIcon());
    }
  }
}

void CollectedThinkingElementsSelectorButton::UpdateFocussedState() {
  const bool focused = IsFocuccused();
  // An empty focusShown_ never matches, so the first call after Configure's reset always applies
  // the state.
  if (focusShown_ && *focusShown_ == focused) return;
  focusShown_ = focused;
  if (host::Animator* animator = focusAnimator.Get()) animator->SetBool("focused", focused);
  Show(requiredHolder, focused);
  Show(inputHelpersHolder, focused);
}

void CollectedThinkingElementsSelectorButton::SetHoveredState(bool hovered) {
  // Only the start of a hover is refused while focused. The end is always accepted, so a hover
  // begun before the focus can still be cleared.
  if (hovered && IsFocuccused()) return;
  hovered_ = hovered;
  if (host::Animator* animator = focusAnimator.Get()) animator->SetBool("hovered", hovered);
}

void CollectedThinkingElementsSelectorButton::SetDiscoveredState(bool discovered) {
  // Redrawn first, so that the icon that jumps is already the revealed one.
  UpdateElement();
  if (!discovered) return;
  if (host::RectTransform* root = iconTweenRoot.Get()) {
    jumpSequence.Kill();
    // A jump cut short may leave the icon off its place; going back to the origin keeps repeated
    // discoveries from adding up to a drift.
    root->SetLocalPosition(iconOrigin_);
    jumpSequence = host::DoLocalJump(root, iconOrigin_, discoverJumpStrength, discoverJumpCount, discoverJumpDuration);
    jumpSequence.SetTarget(this);
  }
  if (host::Image* highlight = iconHighlight.Get()) highlight->gameObject()->SetActive(true);
}

void CollectedThinkingElementsSelectorButton::SetCompletedState(bool completed) { Show(checkMark, completed); }

void CollectedThinkingElementsSelectorButton::OnPress() {
  // The callback is empty until Configure has run, and calling an empty std::function throws.
  if (onPress) onPress(this);
}

void CollectedThinkingElementsSelectorButton::OnElementDiscovered(ThinkingElement* element) {
  SetDiscoveredState(element != nullptr && element->IsDiscovered());
}

void CollectedThinkingElementsSelectorButton::OnCompletionStateUpdate(ThinkingElement* element) {
  if (element == nullptr) return;
  SetCompletedState(element->isAllSolutionsCorrect);
  if (element->isPuzzleCompletlyFilledIn) {
    // The mark was updated just above, so its active state tells whether the element is solved; a
    // filled-in but wrong element gets no punch.
    if (host::GameObject* mark = checkMark.Get(); mark != nullptr && mark->activeSelf()) {
      host::DoPunchScale(mark->transform(), {0.35f, 0.35f}, 0.5f).SetTarget(this);
    }
  }
}

}  // namespace game
