#pragma once
// The controller navigation of a screen: one per scene, on its own object. It answers the
// interpreter's requests on the bus (NavigationMoveRequestEvent, NavigationSubmitRequestEvent,
// NavigationClearRequestEvent) for the topmost open NavigationLayer only (see there), and draws the
// selection frame around the highlighted node while a controller drives the selection.
//
//   move    the first request on a layer without a highlight highlights its default node;
//           later ones move along the layer's ring and grid (ButtonNavigationItem);
//   submit  taps the highlighted node (the same press a finger or the mouse makes); without a
//           highlight, a layer with a single node (a splash's skip) has it tapped at once;
//   clear   removes the highlight.
//
// The dialog on top of the scene's dialog stack (UIDialogManager) is a modal layer of its own
// without any wiring: its first selected button is its default node.
//
// "A controller is in use" follows the payload of the last InputDeviceChangedEvent: the frame
// shows while it is true and hides (keeping the highlight) when the pointer takes over.
// Only the owner enabled last answers, so a persistent owner and a scene's own never both act.
#include <vector>

#include "game/input/ButtonNavigationItem.h"
#include "game/input/NavigationLayer.h"
#include "host/core/Object.h"
#include "host/scene/Component.h"

namespace game {

class InputDeviceChangedEvent;
class NavigationClearRequestEvent;
class NavigationMoveRequestEvent;
class NavigationSubmitRequestEvent;

class ControllerNavigation : public host::Component {
 public:
  static constexpr int FRAME_SORTING_ORDER = 29500;  // above every screen, below the black fade
  static constexpr float FRAME_MARGIN = 6;
  static constexpr int DIALOG_PRIORITY = 100;        // a dialog above the other layers of its canvas           // pixels between the node and the frame
  static constexpr const char* FRAME_CORNER_SPRITE = "art/ui/selection_frame_corner.svg";

  // Whether a controller drives the selection now (the last device change said so).
  static bool ControllerInUse();
  static void NoteControllerInUse(bool inUse);
  // Makes the scene's owner on its own root object, named "ControllerNavigation".
  static ControllerNavigation* AddToScene();
  // The owner that answers requests, or null.
  static ControllerNavigation* Current();

  ButtonNavigationItem* Selection() const { return selection_.Get(); }
  NavigationLayer* Layer() const { return layer_.Get(); }
  host::GameObject* Frame() const { return frame_.Get(); }
  // Whether the frame is drawn now.
  bool FrameShown() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void OnMove(const NavigationMoveRequestEvent& event);
  void OnSubmit(const NavigationSubmitRequestEvent& event);
  void OnClear(const NavigationClearRequestEvent& event);
  void OnDeviceChanged(const InputDeviceChangedEvent& event);
  // The dialog on top of the dialog stack becomes a modal layer the first time it is seen.
  static void AdoptActiveDialog();
  // The layer the highlight lives on (see NavigationLayer), and in `items` the nodes in reach.
  static NavigationLayer* ReachedLayer(std::vector<ButtonNavigationItem*>* items);
  // The nodes in reach, wired anew from their current places when the layer collects.
  std::vector<ButtonNavigationItem*> RefreshItems();
  // Highlights the layer's default node when the highlight is not among `items`; true if so.
  bool EnsureSelection(const std::vector<ButtonNavigationItem*>& items);
  void Highlight(ButtonNavigationItem* item);
  void BuildFrame();
  void PlaceFrame();

  host::Ref<ButtonNavigationItem> selection_;
  host::Ref<NavigationLayer> layer_;
  host::Ref<host::GameObject> frame_;
  std::vector<host::ObjectId> openSeen_;  // the open layers at the last look, topmost first
  struct WiredNode {
    host::ObjectId id;
    host::Vec2 position;
    bool operator==(const WiredNode&) const = default;
  };
  std::vector<WiredNode> wired_;  // the nodes of the last wiring, in ring order
  static constexpr int RETRY_FRAMES = 90;  // frames a newly opened layer may take to come in
  int retryFrames_ = 0;
};

}  // namespace game
