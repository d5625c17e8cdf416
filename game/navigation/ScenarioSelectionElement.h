#pragma once
// ScenarioSelectionElement: one case on the scenario selection screen. It knows which
// scenario it stands for (chapterNumber, scenarioNumber), asks the player profile whether that
// scenario is completed and whether it is open, and shows it so: the number picture of its
// state, the completed or the not-completed look, and its black-and-white pictures while it is
// locked. Pressing an open case hands it to the selection (onPress); pressing a locked one
// shows the message that the previous case must be solved first, which fades out after
// fadeDelayDuration seconds over fadeDuration seconds and is then hidden.
//
// Without a player profile every case counts as open and completed. With a profile but no
// record of the scenario in the database, the case counts as locked: it never loads a scene
// that has no scenario behind it.
//
// The look is computed at Configure and again whenever ScenarioStatusChangedEvent arrives.
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "host/core/Delegate.h"
#include "host/scene/Component.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Selectable.h"

namespace game {

class ScenarioSelection;

class ScenarioSelectionElement : public host::Component {
 public:
  enum class LockedStates { Unlocked = 0, LockedByProgression = 1 };
  using PressCallback = host::Delegate<void(int chapterNumber, int scenarioNumber,
                                            const ScenarioSetupData* scenarioData)>;

  static constexpr float fadeDuration = 1.2f;       // seconds the complete-previous message fades
  static constexpr float fadeDelayDuration = 2.0f;  // seconds it stays before the fade

  int chapterNumber = 1;
  int scenarioNumber = 1;
  // The database's record, looked up at Configure; the database outlives every scene.
  const ScenarioSetupData* scenarioData = nullptr;
  PressCallback onPress;
  host::Ref<ScenarioSelection> scenarioSelection;

  host::Ref<host::Image> number;  // the scenario number picture
  std::vector<std::string>
      unlockedNumbers;  // pictures shown once completed, index = scenario number - 1
  std::vector<std::string> lockedNumbers;      // pictures shown before, index = scenario number - 1
  host::Ref<host::GameObject> lockedScroll;    // the look while not completed
  host::Ref<host::GameObject> unlockedScroll;  // the look once completed
  std::vector<host::Ref<host::Image>> bwElements;      // drawn in black and white unless open
  host::Ref<host::Selectable> buttonSelectionHandler;  // the case's own control
  host::Ref<host::GameObject> completePreviousMessage;
  host::Ref<host::CanvasGroup> canvasGroup;  // fades the message; made on it when missing

  // Objects of this screen's look, each shown only in one state (none may be set).
  host::Ref<host::GameObject> lockedMark;  // shown while locked (a padlock)
  host::Ref<host::GameObject> openMark;    // shown while open and not yet completed
  host::Ref<host::GameObject> eyeButton;   // shown once completed: opens the case's record

  void Configure(PressCallback onPressCallback, ScenarioSelection* selection);
  void OnPress();
  void OnEyePress();

  bool IsCompleted() const;
  bool IsUnlocked() const;
  LockedStates GetLockedState() const {
    return IsUnlocked() ? LockedStates::Unlocked : LockedStates::LockedByProgression;
  }
  int GetChapterNumber() const { return chapterNumber; }

  void UpdateNumber();
  void UpdateLockedStatus();
  void UpdateAllGraphics();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnScenarioStatusChanged(const ScenarioStatusChangedEvent& event);
  void OnNorthButton(const UINorthButtonEvent& event);
  void ShowCompletePreviousMessage();
};

}  // namespace game
