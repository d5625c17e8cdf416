#pragma once
// Swaps what a dialog shows with its picture's zoom state (for example the prompts of the
// pad's buttons): the zoomed-in objects show while zoomed, the zoomed-out ones otherwise.
#include <vector>

#include "host/core/Object.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace game {

class ZoomPanel;

class ZoomPanelInputHelpers : public host::Component {
 public:
  host::Ref<ZoomPanel> zoomPanel;
  std::vector<host::Ref<host::GameObject>> zoomedInObjects;
  std::vector<host::Ref<host::GameObject>> zoomedOutObjects;

  void OnZoomedIn();
  void OnZoomedOut();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(bool zoomedIn);
};

}  // namespace game
