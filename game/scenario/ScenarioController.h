#pragma once
// ScenarioController: the root component of a scenario scene. It holds the scenario being
// played and the scene's sub-controllers, which the rest of the scene reaches through its one
// Instance, and it owns
//   - the start: it waits for localized text and the player profile, then restores within one
//     frame the completion flag, the inventory slots (with the scenario's automatic words on a
//     first visit), the discovered items and the music and backdrop colour of the background
//     shown first;
//   - collecting a word into the inventory (AddHint);
//   - moving between backgrounds: a slide from a screen's width or height away, or a
//     cross-fade for a switch of the time of day;
//   - the thinking panel's slide in and out and the dimmed backdrop behind focused panels;
//   - the completion: saved, the next scenario unlocked, a cloud save asked for and the
//     completion panel shown, at most once per scenario.
//
// Backgrounds live in two parents: the one shown sits under VisableRoomParent, the ones not
// shown under UnvisibleRoomParents (inactive). Positions are anchored positions on the scene's
// 1920 x 1080 reference canvas; a background at rest is at (0, 0).
//
// While it lives it answers the hooks the dynamic text, the hotspots, the inventory, the
// thinking controller, the solution controller and the profile ask of "the scenario" (and puts
// each default back when destroyed).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "host/core/Math.h"
#include "host/core/Signal.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/tween/Tween.h"

namespace host {
class RectTransform;
}  // namespace host

namespace game {

class HintSelectionPanel;
class ScenarioCompletionPanelController;
class ScenarioMenu;
class SolutionController;
class TextIntroScreen;
class TopScenarioMenu;
class ThinkingController;
class TipsController;
class DTPanel;
class DTDropinLabel;

class ScenarioController : public host::Component {
 public:
  using ActionType = ActionData::ActionType;

  // ---- scene values ----
  std::shared_ptr<ScenarioSetupData> scenarioSetupData;
  host::Ref<host::Component> explorationController;  // the scene's ExplorationController
  host::Ref<ThinkingController> thinkingController;
  host::Ref<SolutionController> solutionController;
  host::Ref<HintSelectionPanel> hintSelectionPanel;
  host::Ref<TipsController> tipsController;  // its earned tips are counted at completion
  host::Ref<TopScenarioMenu> topScenarioMenu;  // the buttons of the top bar; may be absent
  host::Ref<ScenarioMenu> scenarioMenu;        // the pause menu; may be absent
  host::Ref<ScenarioCompletionPanelController> scenarioCompletionPanelController;
  host::Ref<TextIntroScreen> textIntroScreen;  // may be absent: then no intro is shown

  host::Ref<host::RectTransform> thinkingPanelTransform;  // slides between the two positions below
  host::Vec2 thinkingPanelShowPos{0, 0};                   // anchored positions
  host::Vec2 thinkingPanelHidePos{0, -1080};
  float thimkingAnimDuration = 0.2f;

  host::Ref<host::GameObject> VisableRoomParent;     // the shown background's parent
  host::Ref<host::GameObject> UnvisibleRoomParents;  // receives the background left
  float backgroundAnimDuration = 0.2f;                // a slide; the colour change takes twice as long
  float roomAnimationOffsetX = 3840;
  float roomAnimationOffsetY = 1800;

  host::Ref<host::GameObject> fadedBackground;  // dims the scene behind the open hint selection panel

  // The ids of the items discovered in this scenario, in discovery order (duplicates kept).
  std::vector<std::string> discoveredItems;

  // ---- callbacks (any number of listeners, called in subscription order) ----
  // The thinking panel's slide has finished; true: now shown.
  static host::Signal<bool>& OnThinkingPanelVisable();
  // A background slide has finished (always true).
  static host::Signal<bool>& OnExplorationPanelAnimationComplete();
  // The saved discovered items were loaded.
  static host::Signal<const std::vector<std::string>&>& OnDiscoveredItemsLoaded();
  // The scenario was completed for the first time: (scenario, earned tips, total tips). The
  // completion panel listens; raised 0.1 s after the completion was saved.
  static host::Signal<const ScenarioSetupData&, int, int>& OnShowCompletionPanel();
  // The tips button was pressed (top menu, scenario menu or the thinking help): the tips menu
  // listens. The argument is the controller's object.
  static host::Signal<host::GameObject*>& OnTopMenuTipsClick();
  // The how-to-play panel is asked to show (true) or hide, 0.1 s after ShowHowToPlay.
  static host::Signal<bool>& OnShowHowToPlay();

  // ---- queries ----
  static ScenarioController* Instance();
  const ScenarioSetupData* GetCurrentScenarioData() const { return scenarioSetupData.get(); }
  int GetCurrentChapterNumber() const;
  int GetCurrentScenarioNumber() const;
  std::string GetCurrentScenarioName() const;  // "chapter_01_scenario_01"
  static std::string GetStringTableName();     // "LocTable_chapter_01_scenario_01"; "" outside a scenario
  int GetCurrentBackgroundNumber() const { return 0; }
  // The first slot holding `textKey`, or -1.
  int FindHintInSlot(const std::string& textKey) const;
  bool IsHintAlreadycollected(const std::string& textKey) const { return FindHintInSlot(textKey) != -1; }
  bool IsThinkingPanelVisable() const { return isThinkingPanelVisable_; }
  bool IsScenarioSavedAsCompleted() const { return isScenarioSavedAsCompleted_; }
  // A background slide is running (navigation waits for it to end).
  bool IsMovingBetweenBackgrounds() const { return isMovingRoom_; }
  // The restore of the start routine has run.
  bool IsStarted() const { return started_; }
  // The background shown now: the first active exploration background under VisableRoomParent
  // (the parent itself, then its descendants depth-first).
  host::GameObject* CurrentBackground() const;

  // ---- commands ----
  // Collects a word: maps the key to its collected key, plays the click cue and puts the key
  // into the lowest free slot unless a slot holds it already. skipSave: stored, not flushed.
  void AddHint(const std::string& textKey, bool skipSave);
  // Moves from one background object to another. Navigation_Up/Down/Left/Right slide `to` in
  // from that side; Navigation_Time cross-fades (the entered element fades itself in when it
  // receives ExplorationElementFadeInEvent). Ignored while a slide is still running.
  void MoveToNewExplorationBackground(host::GameObject* from, host::GameObject* to, ActionType navigationDirection);
  void ShowHideThinkingPanel();
  void ShowHintSelectionPanel(DTPanel* dtPanel, DTDropinLabel* currentlySelected,
                              std::function<void(DTDropinLabel*)> onSelectionChange);
  void HideHintSelectionPanel();
  void ToggleHintSelectionPanel();
  void EnableFadedBackground(bool on);
  bool NeedFadedBackground() const;
  void UpdateFadedBackgroundStatus();
  void LoadDiscoveredItems();
  void NewItemDiscovered(const std::string& item);
  // The scenario is solved (the argument is not used). Does nothing once it is saved as completed.
  void OnScenarioCompleted(const std::string& thinkingElementName);
  // Records "scenario_exit": the player leaves this case for the case selection.
  void ReportScenarioExit();
  void ScenarioValidationTest() const;
  // Raises OnTopMenuTipsClick.
  void OnTipsButton();
  // 0.1 s later, asks the how-to-play panel to show or hide itself (OnShowHowToPlay).
  void ShowHowToPlay(bool show);
  // The scenario's progress was reset in the store: forgets what this scene still holds of it
  // (discovered items, the completed flag, the rooms' seen hotspots and collected hint words,
  // the desk's placements), so that nothing of it can be saved back.
  void ForgetProgressInMemory();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine InitializationRoutine();
  host::Routine RestoreRoutine();
  void Restore();
  void ShowIntroOnFirstVisit();
  void RepairLastCompleted();
  host::GameObject* FirstActiveBackground(host::GameObject& go) const;
  void MovingRoomAnimationComplete(host::Ref<host::GameObject> from);
  void PlayMusicOf(const ExplorationElementSetupData* element, bool resetPlaybackTime);
  void TweenBackdropColour(host::Color to, float duration);
  void InstallHooks();
  void RemoveHooks();

  bool isThinkingPanelVisable_ = false;
  bool isScenarioSavedAsCompleted_ = false;
  bool isMovingRoom_ = false;
  bool started_ = false;
  bool hooksInstalled_ = false;
  host::Tween thinkingPanelTween_;
  host::Tween roomTween_;
  host::Tween colourTween_;
};

}  // namespace game
