/*
 * Indexes the prompts under a holder by their function, so that Find can hand them out, and
 * switches the holder on or off with the input device. Awake fills the index once; prompts added
 * to the holder later are not picked up.
 */
#include "game/input/InputHelpController.h"

#include <fmt/format.h>

#include "game/core/EventHandler.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/input/InputHelpImage.h"
#include "game/input/InputInterpreter.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"

namespace game {

void InputHelpController::Awake() {
  host::GameObject* holder = inputHelpImagesHolder.Get();
  if (holder == nullptr) {
    holder = gameObject();
    inputHelpImagesHolder = holder;
  }
  for (InputHelpImage* help : holder->GetComponentsInChildren<InputHelpImage>(true)) {
    // emplace keeps the first entry, so a duplicate is left out of the index and is not refreshed
    // here.
    if (!helpersDictionary.emplace(help->inputFunction, help).second) {
      host::Log::Warning(fmt::format("InputHelpController: a second prompt for function {0} under {1} is ignored",
                                     static_cast<int>(help->inputFunction), holder->name()));
      continue;
    }
    help->Refresh();
  }
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &InputHelpController::OnInputFocusChanged);
  bus.SubscribeTo(this, &InputHelpController::OnPanelZoomToggled);
  subscribed_ = true;
}

void InputHelpController::OnDestroy() {
  // Without a completed Awake there is nothing to unsubscribe.
  if (!subscribed_) return;
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &InputHelpController::OnInputFocusChanged);
  bus.UnsubscribeFrom(this, &InputHelpController::OnPanelZoomToggled);
  subscribed_ = false;
}

InputHelpImage* InputHelpController::Find(InputImageEnum function) const {
  auto it = helpersDictionary.find(function);
  return it != helpersDictionary.end() ? it->second.Get() : nullptr;
}

void InputHelpController::Update() {
  if (!hideForPointer) return;
  host::GameObject* holder = inputHelpImagesHolder.Get();
  // The controller's own object is left alone: deactivating it would stop this Update, and nothing
  // here could show it again.
  if (holder == nullptr || holder == gameObject()) return;
  const bool show = InputInterpreter::hasController();
  if (holder->activeSelf() != show) holder->SetActive(show);
}

void InputHelpController::OnInputFocusChanged(const InputFocusChangedEvent&) {}

void InputHelpController::OnPanelZoomToggled(const PanelZoomToggledEvent&) {}

}  // namespace game
