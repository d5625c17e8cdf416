#pragma once
// TutorialPopup: a one-time note bound to a deduction panel, shown when that panel is opened
// (OnOpened) or found incorrect (OnIncorrect), whichever of the two the scene connects. It
// appears when the counter of those moments reaches counterThreshold, unless its suppress
// conditions hold: already suppressed; suppressIfHintsEarned and the case has a collected word;
// suppressIfPanelSolved and its panel is completely filled in. With showOnce it is shown once
// per player: being shown is kept as the tutorial record `tutorialName` (TutorialRecord), so
// it stays away in later scenes and runs and comes back after a reset of the whole progress.
//
// With openWithIncorrectPanel it listens to every deduction panel on the desk instead (each time
// the desk slides up it joins the panels there): a panel found filled in but not all right
// while the desk is up counts as its panel found incorrect.
//
// It hides itself when created; once the profile is there (polled each frame) it checks the
// suppress conditions. Its holder is what shows; the component's object stays active.
#include <string>
#include <vector>

#include "game/core/UIDialog.h"
#include "host/scene/GameObject.h"

namespace host {
class Button;
}

namespace game {

class ThinkingElement;

class TutorialPopup : public UIDialog {
 public:
  enum class ShowOnEvent { OnPanelOpen = 0, OnPanelIncorrect = 1 };

  // ---- scene values ----
  ShowOnEvent showOnEvent = ShowOnEvent::OnPanelOpen;
  int counterThreshold = 1;
  int counter = 0;
  host::Ref<ThinkingElement> thinkingElement;
  bool suppressIfHintsEarned = false;
  bool suppressIfPanelSolved = true;
  bool showOnce = true;
  bool suppressed = false;
  std::string tutorialName;  // the record kept per player; empty: remembered in this scene only
  host::Ref<host::Button> closeButton;
  // Counts the desk sliding up (ScenarioController::OnThinkingPanelVisable) as its panel opened.
  bool openWithThinkingPanel = false;
  // Counts any panel of the desk found incorrect while the desk is up as OnIncorrect.
  bool openWithIncorrectPanel = false;

  void OnOpened();
  void OnIncorrect();
  void Show() override;
  void Show(host::Selectable* parent) override;
  void CheckSuppression();
  bool GetCounterConditionsMet() const { return counter >= counterThreshold; }
  bool GetSuppressConditionsMet() const;
  bool IsInitialised() const { return initialised_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Count();
  void OnCloseClicked() { Hide(); }
  void OnThinkingPanelVisable(bool shown);
  void JoinPanels();
  void OnCompletionStateUpdate(ThinkingElement* element);

  bool initialised_ = false;
  bool deskShown_ = false;
  std::vector<host::Ref<ThinkingElement>> joined_;  // the panels listened to
};

}  // namespace game
