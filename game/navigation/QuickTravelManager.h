#pragma once
// QuickTravelManager: whether the player may jump from one case straight to another, and the
// jump itself. Kept across scene loads (made by GameServices).
//
// Quick travel is allowed in the cases numbered firstAllowedScenario..lastAllowedScenario; in a
// case above them it is not; in a case below them it stays as it was, so a player who arrived
// by quick travel keeps it. The splash, the main menu and the case selection switch it off.
// Every change is told to the interface through QuickTravelMenuButtonStatusUpdate.
//
// Only a case the player has unlocked can be reached (IsReachable): the panel offers no other,
// and a press naming another is refused here as well. A jump first makes durable what the case
// being left has stored (the words collected last included), then loads the chosen case at once.
#include <string>

#include "game/core/GameGlobals.h"
#include "host/scene/Component.h"
#include "host/scene/SceneManager.h"

namespace host {
class Scene;
}

namespace game {

class QuickTravelMenuButtonPress;

class QuickTravelManager : public host::Component {
 public:
  // ---- scene values ----
  int firstAllowedScenario = GameGlobals::QUICKTRAVALLOWEDSCENARIO;
  int lastAllowedScenario = GameGlobals::DLCENABLEDAFTERSCENARIOCOMPLETED;

  static QuickTravelManager* Instance();
  // Makes the manager on a persistent object of its own ("QuickTravelManager"), unless one exists.
  static QuickTravelManager* Create();
  // A manager exists and allows quick travel now.
  static bool IsQuickTravelAllowed();
  // The scenario exists and the current player has unlocked it.
  static bool IsReachable(int chapterNumber, int scenarioNumber);
  // "chapter_01_scenario_02": the scene of a scenario.
  static std::string SceneNameFor(int chapterNumber, int scenarioNumber);

  bool IsQuickTravelPanelActive() const { return isQuickTravelPanelActive_; }
  void SetIsQuicktravelPanelActive(bool active) { isQuickTravelPanelActive_ = active; }

  // Decides from the scenario in the scene whether quick travel is allowed and tells the
  // interface (closes the panel, shows or hides the menu button). Without a scenario in the
  // scene nothing happens.
  void CheckQuickTravelStatus();
  // Saves the current case and loads the scene of the given one. Refused (false, logged) for
  // the back button's numbers, an unknown or locked case, and while a reset holds the saves.
  bool QuickTravelToScene(int chapterNumber, int scenarioNumber);
  void HandleQuickTravelButtonPress(const QuickTravelMenuButtonPress& event);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(host::Scene& scene, host::SceneManager::LoadMode mode);

  bool isQuickTravelAllowed_ = false;
  bool isQuickTravelPanelActive_ = false;
  bool listeningToScenes_ = false;
  bool subscribed_ = false;
};

}  // namespace game
