#pragma once
// QuickTravelMenuButton: the button that opens the quick travel panel. Shown exactly while quick
// travel is allowed and the panel is closed: a press opens the panel and hides the button, the
// panel's back button brings it back, and the quick travel input opens or closes the panel
// from wherever it stands.
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace host {
class Button;
}

namespace game {

class QuickTravelMenuButtonPress;
class QuickTravelMenuButtonStatusUpdate;
class QuickTravelMenuShowEvent;

class QuickTravelMenuButton : public host::Component {
 public:
  host::Ref<host::Button> button;  // pressed by the player

  void OnButtonClick();
  void SetStatus(bool isActive);

  void OnQuickTravelMenuButtonStatusUpdate(const QuickTravelMenuButtonStatusUpdate& event);
  void OnQuickTravelMenuButtonPress(const QuickTravelMenuButtonPress& event);
  void OnQuickTravelMenuShowEvent(const QuickTravelMenuShowEvent& event);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace game
