/*
 * Walks frames and buttons in step, lighting the selected entry and making the others pressable.
 */
#include "game/scenario/HotspotTimeNavigation.h"

#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"

namespace game {

// The frame list sets the length: with 3 frames and 2 buttons the third entry is logged, while
// buttons beyond the last frame stay untouched.
void HotspotTimeNavigation::SetupTimeNavigationHotspotImages() {
  for (std::size_t k = 0; k < selectFrameImages.size(); ++k) {
    host::GameObject* frame = selectFrameImages[k].Get();
    host::Button* button = k < buttons.size() ? buttons[k].Get() : nullptr;
    if (frame == nullptr || button == nullptr) {
      host::Log::Error("HotspotTimeNavigation has null entry in list.");
      continue;
    }
    const bool selected = static_cast<int>(k) == selectedIndex;
    button->SetInteractable(!selected);
    frame->SetActive(selected);
  }
}

}  // namespace game
