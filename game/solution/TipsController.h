#pragma once
// TipsController: the tips of a scenario screen. It opens the tips menu when the scenario's
// tips button is pressed, shows the page each menu button asks for, opens a tip from its chest
// (the tip counts as earned from its first opening, and the earned list is saved at once) and
// keeps both chest pages up to date.
//
// Pages (dialogs, all hidden at first): the main menu; the check-your-work pages on slips of
// the pen, evidence and assumptions; the page for no tip earned yet; the earned tips (chests
// opened, the progress toward the next); the mini-game and its success; the chests still
// closed; one page per tip.
//
// Its start routine waits for the player profile, then subscribes to the tips button (the
// signal the scene builder gives it), the menu buttons, the chests and the tip pages, and
// restores the earned tips of the scenario. Everything it subscribed to is left when it is
// destroyed.
#include <memory>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/solution/TipMenuButtonValues.h"
#include "host/core/Signal.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Selectable.h"

namespace game {

class Tip;
class TipMenu;
class TipMenuCollectable;
class UIDialog;

class TipsController : public host::Component {
 public:
  // ---- scene values ----
  TipsData tipsData;
  std::shared_ptr<const ScenarioSetupData> scenarioSetupData;  // the earned tips are saved under it
  // The scenario's tips button: raised with the scenario controller's object. A process-wide
  // signal, not owned; none leaves the menu to be opened by ShowTipMenu alone.
  host::Signal<host::GameObject*>* topMenuTipsClick = nullptr;

  host::Ref<TipMenu> mainTipMenuDialog;
  host::Ref<UIDialog> checkYourWork_TypoDialog;
  host::Ref<UIDialog> checkYourWork_EvidenceDialog;
  host::Ref<UIDialog> checkYourWork_AssumptionsDialog;
  host::Ref<UIDialog> noEarnedTipMenuDialog;
  host::Ref<TipMenuCollectable> collectedTipsDialog;
  host::Ref<UIDialog> miniGameDialog;
  host::Ref<UIDialog> miniGameSuccessDialog;
  host::Ref<TipMenuCollectable> tipSelectionMenuDialog;
  std::vector<host::Ref<Tip>> tipsDialogs;  // one page per tip
  // Laid over the scene while any page of the tips shows.
  host::Ref<host::GameObject> dimmer;

  // ---- state ----
  std::vector<std::string> earnedTipIds;  // in earning order

  const std::vector<std::string>& EarnedTipIds() const { return earnedTipIds; }
  int TipDialogAmount() const { return static_cast<int>(tipsDialogs.size()); }
  // The profile's count of words collected in the scenario; 0 without a profile or scenario.
  int CollectedHintsCount() const;
  // The scenario's number of words; 0 without a scenario.
  int TotalHintsCount() const;
  // The start routine has restored the earned tips.
  bool IsStarted() const { return started_; }

  void ShowTipMenu(host::GameObject* node);
  void HandleTipMenuClicked(TipMenuButtonValues value);
  void HandleChestClick(const std::string& tipId, host::Selectable* button);
  void HandleTipSeenAndClosed(const std::string& tipId);
  // Refreshes both chest pages with the earned tips.
  void PrepareTipSelectionDialog();
  void ShowPanel(UIDialog* page, host::Selectable* button);
  // Any page of the tips is shown.
  bool IsAnyPageVisible() const;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  host::Routine StartUp();
  void Subscribe();
  void Unsubscribe();
  bool subscribed_ = false;
  bool started_ = false;
};

}  // namespace game
