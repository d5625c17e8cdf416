/*
 * Keeps the shown dialogs in a vector and announces changes to it. PushDialog and PopDialog find
 * the manager through instance_, change the stack first and publish afterwards, so a handler that
 * asks for the active dialog gets the new top.
 */
#include "game/core/UIDialogManager.h"

#include "game/core/EventHandler.h"
#include "game/core/UIDialog.h"
#include "game/core/events/NavigationEvents.h"
#include "host/core/Log.h"

namespace game {

namespace {
void LogNoInstance() { host::Log::Warning("UIDialogManager: No instance"); }
}  // namespace

void UIDialogManager::Awake() {
  dialogs.reserve(5);
  instance_ = this;
}

void UIDialogManager::OnDestroy() {
  while (!dialogs.empty()) {
    const std::size_t before = dialogs.size();
    UIDialog* top = dialogs.back().Get();
    if (top != nullptr && top->IsVisible()) top->Hide();  // pops itself while it is on top
    // Hide pops through instance_, so this stack keeps its entry if another manager is current, or
    // if the dialog was gone or hidden. Removing it here lets the loop end.
    if (dialogs.size() == before) dialogs.pop_back();
  }
  // Cleared after the loop because Hide needs it to pop, and only if no newer manager has taken
  // the place.
  if (instance_.Get() == this) instance_.Reset();
}

void UIDialogManager::PushDialogImpl(UIDialogManager& manager, UIDialog* dialog) { manager.dialogs.emplace_back(dialog); }

UIDialog* UIDialogManager::PopDialogImpl(UIDialogManager& manager) {
  if (manager.dialogs.empty()) return nullptr;
  // Null if the dialog is gone, yet its entry is still removed, so a null result does not prove
  // the stack was empty.
  UIDialog* top = manager.dialogs.back().Get();
  manager.dialogs.pop_back();
  return top;
}

UIDialog* UIDialogManager::GetActivedialogImpl(const UIDialogManager& manager) {
  return manager.dialogs.empty() ? nullptr : manager.dialogs.back().Get();
}

void UIDialogManager::PushDialog(UIDialog* dialog) {
  UIDialogManager* manager = instance_.Get();
  if (manager == nullptr) {
    LogNoInstance();
    return;
  }
  PushDialogImpl(*manager, dialog);
  EventHandler::Instance().Publish(UIDialogManagerChangeEvent(std::string()));
}

UIDialog* UIDialogManager::PopDialog() {
  UIDialogManager* manager = instance_.Get();
  if (manager == nullptr) {
    LogNoInstance();
    return nullptr;
  }
  UIDialog* popped = PopDialogImpl(*manager);
  // Published even if there was nothing to pop.
  EventHandler::Instance().Publish(UIDialogManagerChangeEvent(std::string()));
  return popped;
}

UIDialog* UIDialogManager::GetActivedialog() {
  UIDialogManager* manager = instance_.Get();
  return manager == nullptr ? nullptr : GetActivedialogImpl(*manager);
}

bool UIDialogManager::HasDialogActive() {
  UIDialogManager* manager = instance_.Get();
  return manager != nullptr && HasDialogActiveImpl(*manager);
}

}  // namespace game
