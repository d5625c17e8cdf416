/*
 * Reduces pointer, selection and interactability flags to one state and drives the target
 * graphic's tint from it. Event handlers change a flag and then call EvaluateAndTransition, which
 * either sets the colour at once or records a fade. Update advances that fade and also polls the
 * canvas groups. A fadeLength_ above zero is the mark of a fade in progress, so every path that
 * sets a tint directly resets it.
 */
#include "host/ui/Selectable.h"

#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"

namespace host {

void Selectable::Awake() {
  // A graphic assigned before Awake is kept; otherwise one on the same object is used.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  // The switch is already off here, so any state evaluated during the deselection is Disabled. A
  // widget that is switched off does not keep the selection.
  if (!v && EventSystem::current() != nullptr && EventSystem::current()->currentSelectedGameObject() == gameObject()) {
    EventSystem::current()->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  EvaluateAndTransition(true);
}

// The order of the tests is the priority. A held press whose pointer has left the widget is not
// Pressed and falls through to Selected or Normal, and selection wins over hovering.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_ && isPointerInside_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::TargetColor() const {
  Color c;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  const float m = colors_.colorMultiplier;
  // The multiplier scales alpha as well: 0.5 turns the default pressed colour into about 0.392
  // grey at alpha 0.5.
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}

// Without ColorTint the graphic goes back to white, which removes a tint left by an earlier
// transition. An inactive widget gets its colour immediately, since fades advance in Update.
void Selectable::EvaluateAndTransition(bool instant) {
  Graphic* g = targetGraphic_.Get();
  if (g == nullptr) return;
  if (transition_ != Transition::ColorTint) {
    g->SetTint(Color::White());
    fadeLength_ = 0;
    return;
  }
  const Color target = TargetColor();
  if (instant || colors_.fadeDuration <= 0 || !isActiveAndEnabled()) {
    g->SetTint(target);
    fadeLength_ = 0;
    return;
  }
  // A fade already heading for this colour is left alone; restarting it on each event would keep
  // pushing its end away.
  if (target == fadeTo_ && fadeLength_ > 0) return;
  // Starting from the tint now shown lets an interrupted fade turn to its new target without a
  // jump.
  fadeFrom_ = g->tint();
  fadeTo_ = target;
  fadeElapsed_ = 0;
  fadeLength_ = colors_.fadeDuration;
}

void Selectable::Update() {
  // A canvas group may switch interaction off or on at any time.
  const bool groupAllows = CanvasGroup::AllowsInteraction(gameObject());
  if (groupAllows != lastGroupAllows_) {
    lastGroupAllows_ = groupAllows;
    EvaluateAndTransition(false);
  }
  if (fadeLength_ <= 0) return;
  Graphic* g = targetGraphic_.Get();
  if (g == nullptr) {
    fadeLength_ = 0;
    return;
  }
  fadeElapsed_ += World::Current().time().unscaledDeltaTime;
  // With a fade of 0.1 s and 0.025 s elapsed, t is 0.25. The clamp makes a long frame land exactly
  // on the target.
  const float t = Clamp01(fadeElapsed_ / fadeLength_);
  g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
  if (t >= 1) fadeLength_ = 0;
}

void Selectable::OnEnable() {
  lastGroupAllows_ = CanvasGroup::AllowsInteraction(gameObject());
  EventSystem* es = EventSystem::current();
  // Selection may have changed while the widget was disabled, so it is read again from the event
  // system instead of being remembered.
  hasSelection_ = es != nullptr && es->currentSelectedGameObject() == gameObject();
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  // Pointer flags are dropped because the matching up or exit may not arrive while disabled, which
  // would leave the widget pressed when it returns.
  isPointerDown_ = false;
  isPointerInside_ = false;
  hasSelection_ = false;
  if (Graphic* g = targetGraphic_.Get()) g->SetTint(Color::White());
  fadeLength_ = 0;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Does nothing while the event system is in the middle of a selection change, so selection calls
  // do not nest.
  if (es == nullptr || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) Select();
  // The press is recorded even when not interactable; Disabled is tested first, so it does not
  // show until interaction is allowed.
  isPointerDown_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition(false);
}

}  // namespace host
