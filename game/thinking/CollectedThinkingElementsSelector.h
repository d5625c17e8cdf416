#pragma once
// CollectedThinkingElementsSelector: the row of element buttons through which the player
// brings a thinking element into focus. One button per element of the thinking controller,
// in the controller's order, copied from the button template under the holder.
//
// Pressing the button of an undiscovered element only plays the negative sound. Pressing the
// focused element's button closes the hint selection panel and releases the element. Pressing
// another element's button focuses it: at spot 0 when nothing is focused; in place of the
// focused element when only one spot is available; beside the focused ones when more spots
// are available. After a layout change of the spots the focused elements move to their spots.
#include <vector>

#include "game/thinking/CollectedThinkingElementsSelectorButton.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingElementPositioner.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/Prefab.h"

namespace game {

class CollectedThinkingElementsSelector : public host::Component {
 public:
  static constexpr const char* SOUND_UNDISCOVERED = "negativeResult";
  static constexpr const char* SOUND_TOGGLE = "panelToggleArrowClick";

  // ---- scene values ----
  host::Ref<host::GameObject> holder;        // parent of the buttons
  host::Prefab thinkingElementButtonTemplate;  // builds one button (with its component)
  host::Ref<ThinkingController> thinkingController;
  host::Ref<ThinkingElementPositioner> elementPositioner;

  // ---- run-time state ----
  std::vector<host::Ref<ThinkingElement>> thinkingElements;  // taken from the controller
  std::vector<host::Ref<CollectedThinkingElementsSelectorButton>> selectorButtons;

  void OnButtonPress(CollectedThinkingElementsSelectorButton* button);
  void UpdateElements();
  void UpdateFocussedElementPositions();
  void OnLayoutChange();
  void CreateSelectorButtons();
  // Hides every child of `node` and destroys those that carry a button other than the template.
  void ClearAll(host::GameObject* node);
  void RegisterThinkingElementsCallbacks(bool registerCallbacks);
  // Whether the start routine has made the buttons (or found no element).
  bool IsReady() const { return ready_; }

 protected:
  void Start() override;
  // Follows focus changes made elsewhere (the darkened background, the back action).
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  host::Routine Initialize();
  void OnElementDiscovered(ThinkingElement* element);

  bool layoutRegistered_ = false;
  bool callbacksRegistered_ = false;
  bool ready_ = false;
};

}  // namespace game
