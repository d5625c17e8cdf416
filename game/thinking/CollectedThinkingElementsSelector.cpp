/*
 * Builds a row of buttons for the controller's thinking elements and turns presses into focus
 * changes. A start routine waits for game data, a locale and the configured controller, then hooks
 * up listeners, copies the element list and makes the buttons. A press comes back through a
 * callback, asks the element to zoom in or out, and then redraws the buttons. Layout changes
 * reposition the focused elements, and teardown undoes just the registrations that were made.
 */
#include "game/thinking/CollectedThinkingElementsSelector.h"

#include "game/content/GameDataLoader.h"
#include "game/core/EventHandler.h"
#include "game/thinking/ThinkingControllerSources.h"
#include "host/core/Log.h"
#include "host/platform/Localization.h"
#include "host/ui/Layout.h"

namespace game {

void CollectedThinkingElementsSelector::Start() { StartRoutine(Initialize()); }

// Each wait also ends when the object it asks about is absent, except the locale wait, which holds
// until a locale is selected. With no loader or no controller the routine still runs to the end.
host::Routine CollectedThinkingElementsSelector::Initialize() {
  co_await host::Until([] {
    const GameDataLoader* loader = GameDataLoader::Data();
    return loader == nullptr || loader->isLoaded();
  });
  co_await host::Until([] { return host::Localization::Current().SelectedLocale() != nullptr; });
  // The controller configures its elements in its own start routine; their buttons need them configured.
  co_await host::Until([this] {
    const ThinkingController* controller = thinkingController.Get();
    return controller == nullptr || controller->IsConfigured();
  });

  if (ThinkingElementPositioner* positioner = elementPositioner.Get()) {
    positioner->RegisterLayoutChangeEvent(host::Signal<>::Listener(this, &CollectedThinkingElementsSelector::OnLayoutChange));
    // Recorded so that OnDestroy unregisters only what was registered; the routine may not have
    // got this far when the component is destroyed.
    layoutRegistered_ = true;
  }
  thinkingElements.clear();
  if (ThinkingController* controller = thinkingController.Get()) {
    for (ThinkingElement* element : controller->GetThinkingElements()) thinkingElements.emplace_back(element);
  }
  if (thinkingElements.empty()) {
    host::Log::Warning("CollectedThinkingElementsPanel: No thinking elements");
    ClearAll(holder.Get());
  } else {
    // Registration walks thinkingElements, so the list has to be filled first.
    RegisterThinkingElementsCallbacks(true);
    CreateSelectorButtons();
  }
  // Set on both paths, so an empty row also counts as ready.
  ready_ = true;
}

void CollectedThinkingElementsSelector::OnDestroy() {
  if (layoutRegistered_) {
    if (ThinkingElementPositioner* positioner = elementPositioner.Get()) {
      positioner->UnregisterLayoutChangeEvent(
          host::Signal<>::Listener(this, &CollectedThinkingElementsSelector::OnLayoutChange));
    }
    layoutRegistered_ = false;
  }
  RegisterThinkingElementsCallbacks(false);
}

void CollectedThinkingElementsSelector::RegisterThinkingElementsCallbacks(bool registerCallbacks) {
  // Repeated calls with the same value do nothing, so a listener is not added twice, and OnDestroy
  // is harmless before any registration.
  if (registerCallbacks == callbacksRegistered_) return;
  callbacksRegistered_ = registerCallbacks;
  const host::Signal<ThinkingElement*>::Listener listener(this, &CollectedThinkingElementsSelector::OnElementDiscovered);
  for (const host::Ref<ThinkingElement>& ref : thinkingElements) {
    ThinkingElement* element = ref.Get();
    // Elements that are already gone are skipped; the flag above describes the whole list, not
    // each entry.
    if (element == nullptr) continue;
    if (registerCallbacks) element->RegisterDiscoveryCallback(listener);
    else element->UnregisterDiscoveryCallback(listener);
  }
}

// Redraws the whole row whichever element was discovered; the discovered element's own button also
// listens and plays the jump itself.
void CollectedThinkingElementsSelector::OnElementDiscovered(ThinkingElement*) { UpdateElements(); }

void CollectedThinkingElementsSelector::ClearAll(host::GameObject* node) {
  if (node == nullptr) return;
  // The children are copied out first, so the loop below does not depend on the node's child list
  // staying unchanged while children are destroyed.
  std::vector<host::GameObject*> children;
  for (const auto& child : node->children()) children.push_back(child.get());
  for (host::GameObject* child : children) {
    child->SetActive(false);
    if (child->GetComponent<CollectedThinkingElementsSelectorButton>() != nullptr) host::Destroy(child);
  }
}

void CollectedThinkingElementsSelector::CreateSelectorButtons() {
  selectorButtons.clear();
  host::GameObject* parent = holder.Get();
  // Old buttons go before new ones are made, so calling this again does not double the row.
  ClearAll(parent);
  if (parent == nullptr || !thinkingElementButtonTemplate.IsValid()) return;
  // The callbacks hold this reference instead of a bare pointer and resolve it at each press, so a
  // press does nothing once it yields null.
  host::Ref<CollectedThinkingElementsSelector> self(this);
  for (const host::Ref<ThinkingElement>& ref : thinkingElements) {
    ThinkingElement* element = ref.Get();
    if (element == nullptr) continue;
    host::GameObject* copy = host::Instantiate(thinkingElementButtonTemplate, parent);
    // The object takes its element's name, by which a button can be found under the holder.
    copy->SetName(element->thinkingElementName);
    auto* button = copy->GetComponent<CollectedThinkingElementsSelectorButton>();
    if (button == nullptr) continue;
    button->Configure(element, [self](CollectedThinkingElementsSelectorButton* pressed) {
      if (CollectedThinkingElementsSelector* selector = self.Get()) selector->OnButtonPress(pressed);
    });
    selectorButtons.emplace_back(button);
    EventHandler::Instance().Publish(ThinkingElementButtonCreatedEvent(button));
  }
  // Done once after the loop, when all the copies are in place, instead of once per button.
  host::LayoutRebuilder::ForceRebuildLayoutImmediate(parent->transform());
}

void CollectedThinkingElementsSelector::OnButtonPress(CollectedThinkingElementsSelectorButton* button) {
  ThinkingElement* element = button != nullptr ? button->GetThinkingElement() : nullptr;
  ThinkingController* controller = thinkingController.Get();
  // Both may have gone since the button was made; the press is then dropped before any sound or
  // display change.
  if (element == nullptr || controller == nullptr) return;
  ThinkingControllerSources& sources = ThinkingControllerSources::Current();
  if (!element->IsDiscovered()) {
    sources.playSound(SOUND_UNDISCOVERED);
    return;
  }
  sources.playSound(SOUND_TOGGLE);
  button->SetHoveredState(false);
  // The glow switched on by a discovery ends here, with the first press after it; redrawing a
  // button only changes the glow's sprite.
  if (host::Image* highlight = button->iconHighlight.Get()) highlight->gameObject()->SetActive(false);
  sources.clearInterfaceSelection();

  ThinkingElementPositioner* positioner = elementPositioner.Get();
  if (element->IsFocussedElement()) {
    sources.hideHintSelectionPanel();
    element->OnPanelZoomOut();
    if (controller->GetFoccusedThinkingElements().size() == 1 && positioner != nullptr) {
      positioner->EnableHintSpot(false, 1);
    }
  } else {
    // A copy taken before any zoom call, so count and front() describe the state at the moment of
    // the press.
    const std::vector<ThinkingElement*> focused = controller->GetFoccusedThinkingElements();
    const int count = static_cast<int>(focused.size());
    if (count == 0) {
      // Nothing is focused, so the element takes the first spot, index 0.
      element->OnPanelZoomIn(0);
    } else if (positioner == nullptr || positioner->GetAvailableSpotsCount() <= 1) {
      focused.front()->OnPanelZoomOut();
      element->OnPanelZoomIn(count);
    } else {
      // The extra spot is enabled before the focused elements are repositioned, and the new one
      // comes in last. With one element focused, count is 1, so the new element gets index 1
      // beside index 0.
      positioner->EnableHintSpot(true, 1);
      UpdateFocussedElementPositions();
      element->OnPanelZoomIn(count);
    }
  }
  UpdateElements();
}

// Asks every frame, since focus can change without a press here. The button compares with the
// state it last showed, so an unchanged frame costs only that check.
void CollectedThinkingElementsSelector::LateUpdate() {
  for (const host::Ref<CollectedThinkingElementsSelectorButton>& ref : selectorButtons) {
    if (CollectedThinkingElementsSelectorButton* button = ref.Get()) button->UpdateFocussedState();
  }
}

void CollectedThinkingElementsSelector::UpdateElements() {
  for (const host::Ref<CollectedThinkingElementsSelectorButton>& ref : selectorButtons) {
    if (CollectedThinkingElementsSelectorButton* button = ref.Get()) button->UpdateElement();
  }
}

void CollectedThinkingElementsSelector::UpdateFocussedElementPositions() {
  ThinkingController* controller = thinkingController.Get();
  if (controller == nullptr) return;
  // The list is held by value, so moving the elements does not disturb the loop.
  const std::vector<ThinkingElement*> focused = controller->GetFoccusedThinkingElements();
  for (ThinkingElement* element : focused) element->UpdateElementPosition();
}

void CollectedThinkingElementsSelector::OnLayoutChange() { UpdateFocussedElementPositions(); }

}  // namespace game
