/*
 * Listens to the panel's two zoom signals from Awake to OnDestroy and turns each into one Show
 * call, which switches the two object lists in opposite directions.
 */
#include "game/scenario/ZoomPanelInputHelpers.h"

#include "game/scenario/ZoomPanel.h"

namespace game {

void ZoomPanelInputHelpers::Awake() {
  ZoomPanel* panel = zoomPanel.Get();
  if (panel == nullptr) return;
  panel->OnZoomedIn += host::Delegate<void()>(this, &ZoomPanelInputHelpers::OnZoomedIn);
  panel->OnZoomedOut += host::Delegate<void()>(this, &ZoomPanelInputHelpers::OnZoomedOut);
}

void ZoomPanelInputHelpers::OnDestroy() {
  if (ZoomPanel* panel = zoomPanel.Get()) {
    panel->OnZoomedIn -= host::Delegate<void()>(this, &ZoomPanelInputHelpers::OnZoomedIn);
    panel->OnZoomedOut -= host::Delegate<void()>(this, &ZoomPanelInputHelpers::OnZoomedOut);
  }
  // Leaves the objects in their not-zoomed state now that no signal reaches this component; this
  // runs even when the panel is already gone.
  OnZoomedOut();
}

void ZoomPanelInputHelpers::OnZoomedIn() { Show(true); }
void ZoomPanelInputHelpers::OnZoomedOut() { Show(false); }

void ZoomPanelInputHelpers::Show(bool zoomedIn) {
  for (const auto& ref : zoomedInObjects) {
    if (host::GameObject* go = ref.Get()) go->SetActive(zoomedIn);
  }
  for (const auto& ref : zoomedOutObjects) {
    if (host::GameObject* go = ref.Get()) go->SetActive(!zoomedIn);
  }
}

}  // namespace game
