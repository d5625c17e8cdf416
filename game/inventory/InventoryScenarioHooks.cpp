/*
 * Routes requests to open, close or toggle the hint panel through one shared table of callables,
 * filled here with defaults. The static entry points find the scene's panel and hand it to the
 * hook installed at that moment. The default toggle goes back through the same table rather than
 * to the panel directly, so a replaced show, hide or focus hook takes effect there too.
 */
#include "game/inventory/InventoryScenarioHooks.h"

#include "game/inventory/HintSelectionPanel.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"

namespace game {
namespace {

void Darken(HintSelectionPanel& panel, bool on) {
  if (host::Button* background = panel.darkenedBackground.Get()) background->gameObject()->SetActive(on);
}

}  // namespace

InventoryScenarioHooks::InventoryScenarioHooks() {
  scenarioData = [] { return std::shared_ptr<const ScenarioSetupData>(); };
  showPanel = [](HintSelectionPanel& panel, DTPanel* dtPanel, DTDropinLabel* blank, SelectionCallback onChosen) {
    Darken(panel, true);
    panel.Show(dtPanel, blank, std::move(onChosen));
  };
  hidePanel = [](HintSelectionPanel& panel) {
    panel.Hide();
    panel.SetNavigationFocus(false);
    Darken(panel, false);
  };
  togglePanel = [](HintSelectionPanel& panel) {
    InventoryScenarioHooks& hooks = Current();
    if (panel.isShowing()) {
      hooks.hidePanel(panel);
      return;
    }
    hooks.showPanel(panel, nullptr, nullptr, nullptr);
    // The focus question is asked only after the panel has been shown, so a replaced showPanel
    // that moves the focus affects the answer.
    panel.SetNavigationFocus(!hooks.isThinkingElementFocused());
  };
  isThinkingElementFocused = [] { return false; };
  isDirectionalPadMode = [] { return false; };
  playSound = [](std::string_view) {};
}

InventoryScenarioHooks& InventoryScenarioHooks::Current() {
  static InventoryScenarioHooks current;
  // Static, so the reset callback is registered once, on the first call, however often the table
  // is fetched.
  static const host::ProcessStateReset reset([] { Reset(); });
  return current;
}

void InventoryScenarioHooks::Reset() { Current() = InventoryScenarioHooks(); }

bool InventoryScenarioHooks::ShowHintSelectionPanel(DTPanel* dtPanel, DTDropinLabel* blank, SelectionCallback onChosen) {
  HintSelectionPanel* panel = HintSelectionPanel::Instance();
  if (panel == nullptr) return false;
  Current().showPanel(*panel, dtPanel, blank, std::move(onChosen));
  return true;
}

bool InventoryScenarioHooks::HideHintSelectionPanel() {
  HintSelectionPanel* panel = HintSelectionPanel::Instance();
  if (panel == nullptr) return false;
  Current().hidePanel(*panel);
  return true;
}

}  // namespace game
