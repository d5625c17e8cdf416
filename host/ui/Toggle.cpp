/*
 * Holds an on/off state, shows it by enabling a graphic, and lets a group keep its members
 * exclusive. A toggle is registered with its group only while active and enabled, so disabled
 * members do not count. Clicks and setters meet in Toggle::Set, which asks the group's rule first,
 * then switches the others off through NotifyToggleOn, and signals its own change last.
 */
#include "host/ui/Toggle.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/ui/Graphic.h"

namespace host {

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  PlayEffect();
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

// An inactive toggle only stores the group; OnEnable registers it later. A toggle that joins while
// on takes over, and the member that was on goes off.
void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group != nullptr && isActiveAndEnabled()) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this, true);
  }
  PlayEffect();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
  Selectable::OnDisable();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  if (g != nullptr && isActiveAndEnabled()) {
    // The last toggle on in a group that does not allow switching off stays on.
    if (!on && !g->allowSwitchOff() && !std::any_of(g->toggles_.begin(), g->toggles_.end(), [this](const Ref<Toggle>& t) {
          return t.Get() != nullptr && t.Get() != this && t->isOn();
        })) {
      return;
    }
  }
  // Set before the group is notified, so listeners of the toggle being switched off already see
  // this one on. Going from A to B signals A false, then B true.
  isOn_ = on;
  if (g != nullptr && on && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  PlayEffect();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t.Get() != nullptr && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff_;
  // Switching off is allowed for the duration, or Set would refuse to turn off the last toggle.
  allowSwitchOff_ = true;
  // Iterates over a copy because listeners may enable, disable or regroup toggles and so change
  // the list.
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (Toggle* toggle = t.Get()) {
      if (sendCallback) toggle->SetIsOn(false);
      else toggle->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff_ = old;
}

void ToggleGroup::Register(Toggle* t) {
  // Removing an earlier entry first keeps registration free of duplicates; expired references go
  // at the same time.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r.Get() == nullptr || r.Get() == t; });
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r.Get() == nullptr || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* toggle = t.Get();
    if (toggle == nullptr || toggle == on || !toggle->isOn()) continue;
    // Written directly instead of through Set, so the group rule is not consulted again in the
    // middle of the exchange.
    toggle->isOn_ = false;
    toggle->PlayEffect();
    if (sendCallback) toggle->onValueChanged.Invoke(false);
  }
}


}  // namespace host
