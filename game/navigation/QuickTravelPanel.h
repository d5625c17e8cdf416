#pragma once
// QuickTravelPanel: the row of case buttons that takes the place of the thinking-element
// buttons while quick travel is open. It opens and closes on QuickTravelPanelStatusUpdate
// (opening selects the button of the case being played), closes on the back button, moves its
// selection on QuickTravelMenuCycle (wrapping at both ends), presses the selected button on
// QuickTravelSelect and clears the selection on QuickTravelMenuDeSelectAllButtons. A button
// reported unavailable (QuickTravelScenarioButtonStatus) leaves the cycle.
//
// The thinking-element buttons come back as they were before the panel opened: the panel hides
// them only if they were shown.
#include <functional>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace game {

class QuickTravelButton;
class QuickTravelMenuButtonPress;
class QuickTravelMenuCycle;
class QuickTravelMenuDeSelectAllButtons;
class QuickTravelPanelStatusUpdate;
class QuickTravelScenarioButtonStatus;
class QuickTravelSelect;

class QuickTravelPanel : public host::Component {
 public:
  static constexpr bool QuickTravelDirectionLeft = false;
  static constexpr bool QuickTravelDirectionRight = true;

  // ---- scene values ----
  host::Ref<host::GameObject> thinkingElementSelectionButtons;
  host::Ref<host::GameObject> quickTravelPanel;
  std::vector<host::Ref<QuickTravelButton>> quicktravelButtons;  // in display order, back button included
  int selectedButtonIndex = 0;
  // Called after every opening or closing: the notebook's word list goes back to its edge.
  std::function<void()> hideHintSelectionPanel;
  // Called when the panel opens, once the buttons of cases not reachable are hidden: lays out
  // the buttons shown.
  std::function<void()> arrangeButtons;

  bool IsOpen() const;
  QuickTravelButton* SelectedButton() const;

  void OnQuickTravelPanelStatusUpdate(const QuickTravelPanelStatusUpdate& event);
  void OnQuickTravelMenuButtonPress(const QuickTravelMenuButtonPress& event);
  void OnQuickTravelMenuCycle(const QuickTravelMenuCycle& event);
  void OnQuickTravelSelect(const QuickTravelSelect& event);
  void OnQuickTravelScenarioButtonStatus(const QuickTravelScenarioButtonStatus& event);
  void OnQuickTravelMenuDeSelectAllButtons(const QuickTravelMenuDeSelectAllButtons& event);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Open(bool isRequireSelection);
  void Close();
  bool OnBackPress();
  void SetThinkingButtonsBack();

  bool subscribed_ = false;
  bool hidThinkingButtons_ = false;
};

}  // namespace game
