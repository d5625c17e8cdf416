#pragma once
// QuickTravelButton: one button of the quick travel panel, naming the case it travels to; the
// back button names 99/99 (GameGlobals::OUTOFSCOPELEVEL) and only closes the panel. A press
// publishes QuickTravelMenuButtonPress, which the manager turns into the journey.
//
// A case button is shown only while its case is unlocked for the current player
// (QuickTravelManager::IsReachable); each time it checks, it reports its state with
// QuickTravelScenarioButtonStatus so that the panel leaves a hidden one out of its cycle.
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace host {
class Button;
}

namespace game {

class QuickTravelButton : public host::Component {
 public:
  // ---- scene values ----
  int chapterNumber = 0;
  int scenarioNumber = 0;
  host::Ref<host::GameObject> selectedFrame;  // the highlight, shown while selected
  host::Ref<host::Button> button;             // pressed by the player

  bool IsBackButton() const;
  int GetScenarioNumber() const { return scenarioNumber; }
  void OnButtonClick();
  // Shows or hides the button by whether its case can be reached, and reports it.
  void RefreshStatus();
  void SetVisuals(bool selected);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
