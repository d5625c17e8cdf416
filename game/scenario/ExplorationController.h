#pragma once
// ExplorationController: one per scenario scene. It performs the actions of every hotspot
// press, keeps the scenario's record of seen hotspots and collected hint words (restored from
// the save when the player profile is ready, saved after every change) and answers the
// questions hotspots, hint words and the profile ask about those records.
//
// Actions of a press, in their order (an action of an unknown kind is skipped):
//   Navigation_Up/Down/Left/Right "a>b"  slide from background a to background b (nothing when
//                                         either is unknown, or while a slide still runs)
//   Navigation "a>b"                     nothing moves
//   Navigation_Time "b"                  cross-fade from the shown background to b (nothing when
//                                         b is the one shown)
//   Context "key"                        the context popup at the hotspot
//   OpenDialog "id"                      opens the dialog unless it is open (or still closing);
//                                         an unknown id is logged and the press goes on
//   AddHint "key"                        the word flies to the inventory unless it is there, and
//                                         is stored; the words of a press are saved (flushed)
//                                         together once its actions have run
//   DiscoverItem "id"                    OnItemDiscovered at the hotspot, the item recorded and saved
//   PlayAnimation "id"                   triggers every hotspot animator of that id
//   PlayMusic "path"                     plays the clip once
//   CardCollection "card"                CardCollectionEvent (when the card is named)
//
// While it is the instance it answers the hooks of HotspotServices (the element of an object,
// the records, closing a dialog, the dialog stack's component, the context popup),
// DTCollaborators (the element of an object, the collected words) and ScenarioProgressSource
// (the two records), and it puts their defaults back when destroyed. It must wake before the
// elements' text panels start (the scene builds it first).
#include <string>
#include <utility>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/progress/ScenarioProgressSource.h"
#include "game/scenario/HotspotServices.h"
#include "host/core/Math.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace game {

class ContextController;
class ExplorationDialog;
class ExplorationElementController;
class HotspotAnimator;

class ExplorationController : public host::Component {
 public:
  static ExplorationController* Instance();
  // Raised for each discovered item: with the hotspot's position for a discovery made now, the
  // zero vector for one restored from the save.
  static HotspotServices::ItemDiscoveredSignal& OnItemDiscovered() { return HotspotServices::OnItemDiscovered(); }

  // ---- scene values ----
  std::vector<host::Ref<host::GameObject>> backgrounds;  // each carries an ExplorationBackground
  std::vector<host::Ref<host::GameObject>> dialogs;      // each carries an ExplorationDialog
  std::vector<host::Ref<HotspotAnimator>> hotspotAnimators;
  host::Ref<ContextController> contextController;  // the scene's context popup; may be absent

  // ---- records ----
  // hotspot id -> id of the element it was seen in, in the order first seen.
  std::vector<std::pair<std::string, std::string>> seenHotspots;
  std::vector<CollectedHintspot> collectedHintspots;  // one per (word, panel, element)
  bool isAllLoaded = false;

  // The listener of HotspotController::OnHotspotClicked.
  void HandleHotspotClicked(const std::string& hotspotName, const std::vector<ActionData>& actions,
                            host::Vec2 position);
  // The listener of ScenarioController::OnDiscoveredItemsLoaded: shows them without feedback.
  void HandleLoadedDiscoverItems(const std::vector<std::string>& discoveredItems);
  void HandleHotspotSeen(const HotspotSeenEvent& event);
  void HandleHintspotsCollectedEvent(const HintspotsCollectedEvent& event);

  bool CheckRecordedHintSpots(const std::string& hintspotId, const std::string& dtPanelId,
                              const std::string& explorationElementId) const;
  bool CheckRecordedHotspots(const std::string& hotspotId, const std::string& parentExplorationElementId) const;

  // The first of `backgrounds` / `dialogs` with that element id, or none.
  host::GameObject* FindBackground(const std::string& elementId) const;
  ExplorationDialog* FindDialog(const std::string& elementId);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine LoadRecords();
  void NavigateToScreen(ActionData::ActionType type, const std::string& value);
  void SwitchTime(const std::string& enteredId);
  void OpenDialog(const std::string& dialogId, host::Vec2 position);
  void AddHint(const std::string& textKey, host::Vec2 position);
  void DiscoverItem(const ActionData& action, host::Vec2 position);
  void SaveSeenHotspots() const;
  void SaveCollectedHintspots() const;
  void InstallHooks();
  void RemoveHooks();
  void BuildDialogsDictionary();

  static host::Ref<ExplorationController>& InstanceSlot();

  std::vector<std::pair<std::string, host::Ref<ExplorationDialog>>> dialogsDictionary_;
  std::size_t dictionaryBuiltFrom_ = 0;  // the number of `dialogs` the dictionary was built from
  bool isInstance_ = false;
};

}  // namespace game
