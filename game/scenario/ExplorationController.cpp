/*
 * Turns hotspot presses into scene changes, popups, hints and discoveries, and remembers what the
 * player has seen and collected. Awake claims the single instance slot, subscribes to signals and
 * bus events and installs the hooks; Start then runs a routine that fills the records from the
 * profile. A press arrives as a list of actions run in order through one switch, which hands each
 * known kind to the method or service that performs it. Seen and collected events change the
 * in-memory lists and are then passed to the profile for saving. The hooks find those lists
 * through the instance slot at call time, and OnDestroy undoes the subscriptions and hooks.
 */
#include "game/scenario/ExplorationController.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/content/GameDataLoader.h"
#include "game/core/EventHandler.h"
#include "game/core/events/ThinkingEvents.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ContextController.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/ExplorationElementController.h"
#include "game/scenario/HotspotAnimator.h"
#include "game/scenario/HotspotController.h"
#include "game/scenario/ItemDiscoveryController.h"
#include "game/scenario/ScenarioController.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/Scene.h"
#include "host/ui/CanvasGroup.h"

namespace game {

namespace {

using Type = ActionData::ActionType;
using ClickedListener = HotspotController::HotspotClickedSignal::Listener;
using ItemsLoadedListener = host::Signal<const std::vector<std::string>&>::Listener;

// Null both when there is no scenario controller and when it has no current scenario; loading and
// saving are skipped in either case.
const ScenarioSetupData* CurrentScenario() {
  const ScenarioController* scenario = ScenarioController::Instance();
  return scenario != nullptr ? scenario->GetCurrentScenarioData() : nullptr;
}

// An object without an element gives the empty id, which FindBackground refuses, so a time switch
// starting from such an object moves nothing.
std::string ElementIdOf(const host::GameObject& object) {
  const ExplorationElementController* element = ExplorationElementController::Of(object);
  return element != nullptr ? element->ElementId() : std::string();
}

}  // namespace

// The reference and its reset are function-local statics, so they are created on first use and the
// reset is registered once. A process-state reset empties the slot, letting a later controller
// claim it.
host::Ref<ExplorationController>& ExplorationController::InstanceSlot() {
  static host::Ref<ExplorationController> instance;
  static const host::ProcessStateReset reset([] { instance.Reset(); });
  return instance;
}

ExplorationController* ExplorationController::Instance() { return InstanceSlot().Get(); }

void ExplorationController::Awake() {
  // A second controller destroys its object and leaves before subscribing to anything. Its
  // isInstance_ stays false, which keeps Start from loading records and OnDestroy from removing
  // the hooks of the controller that holds the slot.
  if (InstanceSlot().Get() != nullptr && InstanceSlot().Get() != this) {
    host::Destroy(gameObject());
    return;
  }
  InstanceSlot() = this;
  isInstance_ = true;
  seenHotspots.clear();
  collectedHintspots.clear();
  BuildDialogsDictionary();
  HotspotController::OnHotspotClicked().Add(ClickedListener(this, &ExplorationController::HandleHotspotClicked));
  ScenarioController::OnDiscoveredItemsLoaded().Add(
      ItemsLoadedListener(this, &ExplorationController::HandleLoadedDiscoverItems));
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &ExplorationController::HandleHotspotSeen);
  bus.SubscribeTo(this, &ExplorationController::HandleHintspotsCollectedEvent);
  InstallHooks();
}

void ExplorationController::OnDestroy() {
  if (!isInstance_) return;
  // The removals mirror Awake one for one, each built from the same object and method. A
  // subscription added there needs its counterpart here, or a signal would go on calling a
  // destroyed controller.
  HotspotController::OnHotspotClicked().Remove(ClickedListener(this, &ExplorationController::HandleHotspotClicked));
  ScenarioController::OnDiscoveredItemsLoaded().Remove(
      ItemsLoadedListener(this, &ExplorationController::HandleLoadedDiscoverItems));
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &ExplorationController::HandleHotspotSeen);
  bus.UnsubscribeFrom(this, &ExplorationController::HandleHintspotsCollectedEvent);
  RemoveHooks();
  if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

void ExplorationController::Start() {
  if (isInstance_) StartRoutine(LoadRecords());
}

// The routine belongs to this component and stops with it, so `this` outlives every resume.
host::Routine ExplorationController::LoadRecords() {
  // Until the profile is ready isAllLoaded stays false, and the isExplorationLoaded hook passes
  // that on to whoever asks.
  co_await host::Until(&PlayerProfileController::IsReady);
  // Saved hotspots are appended one by one below, so the list has to start empty or entries could
  // appear twice.
  seenHotspots.clear();
  collectedHintspots.clear();
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (const ScenarioSetupData* scenario = CurrentScenario(); profile != nullptr && scenario != nullptr) {
    std::optional<PlayerProfileController::SeenHotspots> seen;
    // Two conditions must hold: the load succeeded and it produced a value. Otherwise the list
    // simply stays empty.
    if (profile->LoadSeenHotspots(*scenario, seen) && seen) {
      for (const auto& [hotspot, element] : *seen) seenHotspots.emplace_back(hotspot, element);
    }
    std::optional<std::vector<CollectedHintspot>> collected;
    if (profile->LoadCollectedHintspots(*scenario, collected) && collected) collectedHintspots = std::move(*collected);
  }
  co_await host::NextFrame();
  // Raised one frame after the records are in place, and also when there was no profile or
  // scenario to load from, so that nothing waits forever on a save that does not exist.
  isAllLoaded = true;
}

// ---------------------------------------------------------------- hooks

void ExplorationController::InstallHooks() {
  HotspotServices& services = HotspotServices::Current();
  services.explorationElementIdOf = [](const host::GameObject& object) { return ElementIdOf(object); };
  services.isExplorationLoaded = [] {
    const ExplorationController* exploration = Instance();
    // No controller counts as loaded: with nothing to restore, a hotspot has no reason to wait.
    return exploration == nullptr || exploration->isAllLoaded;
  };
  services.checkRecordedHotspots = [](const std::string& hotspotId, const std::string& elementId) {
    const ExplorationController* exploration = Instance();
    return exploration != nullptr && exploration->CheckRecordedHotspots(hotspotId, elementId);
  };
  services.closeDialog = [](host::Component& dialog) {
    // An exploration dialog must close through its own handler, which pops it from the dialog
    // stack and plays the closing animation before switching it off. Other components have no such
    // steps here and are deactivated directly.
    if (auto* exploration = host::ComponentCast<ExplorationDialog>(&dialog)) {
      exploration->OnBackgroundPressed();
    } else {
      dialog.gameObject()->SetActive(false);
    }
  };
  services.dialogComponent = [](ExplorationDialog* dialog) -> host::Component* { return dialog; };
  // The capture copies the hook installed so far before the assignment replaces it. Reading
  // services.contextController inside the body instead would find this very lambda and recurse.
  // The copy answers when the scene has no popup of its own.
  services.contextController = [fallback = services.contextController]() -> ContextController* {
    const ExplorationController* exploration = Instance();
    if (exploration != nullptr && exploration->contextController.Get() != nullptr) {
      return exploration->contextController.Get();
    }
    return fallback();
  };

  DTCollaborators& text = DTCollaborators::Get();
  text.explorationElementIdOf = [](const host::GameObject& object) -> std::optional<std::string> {
    const ExplorationElementController* element = ExplorationElementController::Of(object);
    // Unlike the hotspot hook above, this one keeps "no element" apart from "an element whose id
    // is empty".
    if (element == nullptr) return std::nullopt;
    return element->ElementId();
  };
  text.isHintspotCollected = [](const std::string& hintspotId, const std::string& dtPanelId,
                                const std::string& elementId) {
    const ExplorationController* exploration = Instance();
    return exploration != nullptr && exploration->CheckRecordedHintSpots(hintspotId, dtPanelId, elementId);
  };

  ScenarioProgressSource& progress = ScenarioProgressSource::Current();
  progress.seenHotspots = [] {
    const ExplorationController* exploration = Instance();
    // The list is returned by value, so the caller holds a snapshot that later events do not
    // change.
    return exploration != nullptr ? exploration->seenHotspots : std::vector<std::pair<std::string, std::string>>{};
  };
  progress.collectedHintspots = [] {
    const ExplorationController* exploration = Instance();
    return exploration != nullptr ? exploration->collectedHintspots : std::vector<CollectedHintspot>{};
  };
}

void ExplorationController::RemoveHooks() {
  // A freshly constructed object supplies the default answers. Just the fields set by InstallHooks
  // are copied back, which leaves other services, such as playClip and playCue, as they are. A
  // hook added there must be added here too, or it would outlast the controller.
  const HotspotServices defaults;
  HotspotServices& services = HotspotServices::Current();
  services.explorationElementIdOf = defaults.explorationElementIdOf;
  services.isExplorationLoaded = defaults.isExplorationLoaded;
  services.checkRecordedHotspots = defaults.checkRecordedHotspots;
  services.closeDialog = defaults.closeDialog;
  services.dialogComponent = defaults.dialogComponent;
  services.contextController = defaults.contextController;

  DTCollaborators& text = DTCollaborators::Get();
  text.explorationElementIdOf = nullptr;
  text.isHintspotCollected = nullptr;

  const ScenarioProgressSource progressDefaults;
  ScenarioProgressSource& progress = ScenarioProgressSource::Current();
  progress.seenHotspots = progressDefaults.seenHotspots;
  progress.collectedHintspots = progressDefaults.collectedHintspots;
}

// ---------------------------------------------------------------- lookups

host::GameObject* ExplorationController::FindBackground(const std::string& elementId) const {
  // Refused up front because an element may itself have an empty id, and a failed lookup elsewhere
  // must not match it by chance.
  if (elementId.empty()) return nullptr;
  for (const auto& ref : backgrounds) {
    host::GameObject* object = ref.Get();
    if (object == nullptr) continue;
    const auto* element = object->GetComponent<ExplorationElementController>();
    if (element != nullptr && element->ElementId() == elementId) return object;
  }
  return nullptr;
}

// Empty references and objects without a dialog component are left out. Two dialogs with the same
// id both go in, in scene order, and FindDialog returns the earlier one.
void ExplorationController::BuildDialogsDictionary() {
  dialogsDictionary_.clear();
  for (const auto& ref : dialogs) {
    host::GameObject* object = ref.Get();
    ExplorationDialog* dialog = object != nullptr ? object->GetComponent<ExplorationDialog>() : nullptr;
    if (dialog == nullptr) continue;
    host::Log::Information("CAREFULL :" + object->name() + " " + dialog->ElementId());
    dialogsDictionary_.emplace_back(dialog->ElementId(), dialog);
  }
  // Counts all of `dialogs`, including entries skipped above, because FindDialog compares it with
  // dialogs.size(). With three entries of which one is empty it stores 3, not 2; storing 2 would
  // rebuild the dictionary on every lookup.
  dictionaryBuiltFrom_ = dialogs.size();
}

ExplorationDialog* ExplorationController::FindDialog(const std::string& elementId) {
  // A scene may hand over its dialogs after the controller woke (it wakes first, so that it
  // hears every event before the elements do).
  if (dictionaryBuiltFrom_ != dialogs.size()) BuildDialogsDictionary();
  for (const auto& [id, dialog] : dialogsDictionary_) {
    // The stored reference may have lost its dialog since the build; the result is then null, just
    // as for an unknown id.
    if (id == elementId) return dialog.Get();
  }
  return nullptr;
}

// ---------------------------------------------------------------- a press

void ExplorationController::HandleHotspotClicked(const std::string&, const std::vector<ActionData>& actions,
                                                 host::Vec2 position) {
  bool wordsStored = false;
  for (const ActionData& action : actions) {
    switch (action.actionType) {
      case Type::Navigation:
      case Type::Navigation_Up:
      case Type::Navigation_Down:
      case Type::Navigation_Left:
      case Type::Navigation_Right: NavigateToScreen(action.actionType, action.actionValue); break;
      case Type::Context:
        if (ContextController* popup = HotspotServices::Current().contextController()) {
          // The popup is built inactive, so it is switched on before it is given its text and
          // position.
          if (!popup->gameObject()->activeSelf()) popup->gameObject()->SetActive(true);
          popup->PrepareContext(action.actionValue, position);
        }
        break;
      case Type::OpenDialog: OpenDialog(action.actionValue, position); break;
      case Type::AddHint:
        AddHint(action.actionValue, position);
        // Set for every hint action, even for a word already held, so a press with several of them
        // still leads to a single save after the loop.
        wordsStored = true;
        break;
      case Type::DiscoverItem: DiscoverItem(action, position); break;
      case Type::Navigation_Time: SwitchTime(action.actionValue); break;
      case Type::PlayAnimation:
        for (const auto& ref : hotspotAnimators) {
          if (HotspotAnimator* animator = ref.Get(); animator != nullptr && animator->GetAnimationId() == action.actionValue) {
            animator->TriggerAnimation();
          }
        }
        break;
      case Type::PlayMusic: HotspotServices::Current().playClip(action.actionValue); break;
      case Type::CardCollection:
        // An unnamed card publishes nothing, so listeners can count on a card id in the event.
        if (!action.actionValue.empty()) EventHandler::Instance().Publish(CardCollectionEvent(action.actionValue));
        break;
      default: break;  // a kind this version does not know
    }
  }
  // The press's words are stored together, without a flush each, and made durable here, once:
  // nothing else need flush them (a hotspot that opens a dialog is saved as seen only when the
  // dialog has been explored), and the player has seen them arrive.
  if (wordsStored) PlayerPrefsHelper::Save();
}

void ExplorationController::NavigateToScreen(ActionData::ActionType type, const std::string& value) {
  std::string left, entered;
  // Without a '>' both ids stay empty, neither background is found and the press moves nothing.
  if (const auto split = value.find('>'); split != std::string::npos) {
    left = value.substr(0, split);
    const auto end = value.find('>', split + 1);
    // Takes the text between the first '>' and the next one, or up to the end. For "hall>attic"
    // split is 4 and end is npos, giving "attic"; for "hall>attic>x" end is 10, so the length is
    // 10 - 4 - 1 = 5 and the result is "attic" again.
    entered = value.substr(split + 1, end == std::string::npos ? std::string::npos : end - split - 1);
  }
  if (type == Type::Navigation) return;
  ScenarioController* scenario = ScenarioController::Instance();
  // A tap during a slide would start from a background still on its way.
  if (scenario == nullptr || scenario->IsMovingBetweenBackgrounds()) return;
  host::GameObject* from = FindBackground(left);
  host::GameObject* to = FindBackground(entered);
  if (from == nullptr || to == nullptr) return;
  scenario->MoveToNewExplorationBackground(from, to, type);
}

// The value names just the destination; the starting point is whatever the scenario controller
// shows now. That background must also be listed in `backgrounds`, since it is looked up again by
// its id, and with nothing shown the empty id ends the switch.
void ExplorationController::SwitchTime(const std::string& enteredId) {
  ScenarioController* scenario = ScenarioController::Instance();
  if (scenario == nullptr || scenario->IsMovingBetweenBackgrounds()) return;
  host::GameObject* shown = scenario->CurrentBackground();
  const std::string leftId = shown != nullptr ? ElementIdOf(*shown) : std::string();
  if (leftId == enteredId) return;
  host::GameObject* from = FindBackground(leftId);
  host::GameObject* to = FindBackground(enteredId);
  if (from == nullptr || to == nullptr) return;
  // The entered element subscribes to the fade-in when it first wakes: wake it before it is
  // told, invisible until its fade begins.
  if (!to->activeSelf()) {
    if (auto* group = to->GetComponent<host::CanvasGroup>()) group->SetAlpha(0);
    to->SetActive(true);
  }
  scenario->MoveToNewExplorationBackground(from, to, Type::Navigation_Time);
}

void ExplorationController::OpenDialog(const std::string& dialogId, host::Vec2 position) {
  ExplorationDialog* dialog = FindDialog(dialogId);
  if (dialog == nullptr) {
    host::Log::Error("Could not find Dialog with ID: " + dialogId +
                     ". Ensure that all Dialogs are added to the ExplorationController component, and that the ID "
                     "matches the 'Action Value' on the Hotspot.");
    return;
  }
  // Open, or still closing: it stays as it is.
  if (dialog->gameObject()->activeSelf()) return;
  // The position is the point the dialog grows out of, and it shrinks back towards it when closed.
  dialog->ActivateDialog(position);
}

void ExplorationController::AddHint(const std::string& textKey, host::Vec2 position) {
  ScenarioController* scenario = ScenarioController::Instance();
  if (scenario == nullptr) return;
  // Slots hold words under their collected key, as a word tapped in a text does.
  const std::string collected = GameDataLoader::GetCollectedHintKey(textKey);
  // A result of -1 means that no slot holds the word yet. The question has to come before the
  // AddHint call below: once the word is stored it would be found, and the flight to the inventory
  // would never play.
  if (scenario->FindHintInSlot(collected) == -1) {
    EventHandler::Instance().Publish(
        HintFoundAnimationEvent(HintFoundAnimationEventData{collected, host::Vec3(position), nullptr}));
  }
  // Takes the original key, not the collected one used for the slot lookup.
  scenario->AddHint(textKey, true);
}

void ExplorationController::DiscoverItem(const ActionData& action, host::Vec2 position) {
  // Raised before the scenario check, so listeners show the discovery even when there is no
  // scenario controller to record it.
  OnItemDiscovered().Invoke(action, position);
  ScenarioController* scenario = ScenarioController::Instance();
  if (scenario == nullptr) return;
  // Has to precede the save, which writes the controller's whole discoveredItems list rather than
  // the single new item.
  scenario->NewItemDiscovered(action.actionValue);
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (const ScenarioSetupData* data = scenario->GetCurrentScenarioData(); profile != nullptr && data != nullptr) {
    profile->SaveDiscoveredItems(*data, scenario->discoveredItems);
  }
}

void ExplorationController::HandleLoadedDiscoverItems(const std::vector<std::string>& discoveredItems) {
  if (discoveredItems.empty()) {
    host::Log::Information("discoveredItems is null or empty.");
    return;
  }
  // Slots whose object has never been active do not listen yet: reach them over the scene.
  if (host::Scene* scene = gameObject()->scene()) {
    // Restoring takes two passes: this one walks the object tree from each root and so does not
    // depend on subscriptions, while the signal below informs those already listening.
    for (host::GameObject* root : scene->GetRootGameObjects()) {
      ItemDiscoveryController::RestoreDiscovered(*root, discoveredItems);
    }
  }
  for (const std::string& item : discoveredItems) {
    // Each saved id is wrapped in a DiscoverItem action so that listeners receive the same shape
    // as for a fresh discovery. DiscoverItem itself is not called, so nothing is recorded or saved
    // again.
    OnItemDiscovered().Invoke(ActionData{Type::DiscoverItem, item}, host::Vec2{});
  }
}

// ---------------------------------------------------------------- records

void ExplorationController::HandleHotspotSeen(const HotspotSeenEvent& event) {
  // A hotspot id has one entry, and the latest element wins. With ("door", "hall") recorded,
  // seeing "door" in "attic" turns the entry into ("door", "attic") at the same place in the list,
  // and a check for "door" in "hall" then answers false.
  auto it = std::find_if(seenHotspots.begin(), seenHotspots.end(),
                         [&event](const auto& entry) { return entry.first == event.HotspotId(); });
  if (it == seenHotspots.end()) {
    seenHotspots.emplace_back(event.HotspotId(), event.ExplorationElementId());
  } else if (it->second != event.ExplorationElementId()) {
    it->second = event.ExplorationElementId();
  }
  // Runs for every event, even one that changed nothing, and passes on the whole list.
  SaveSeenHotspots();
}

void ExplorationController::HandleHintspotsCollectedEvent(const HintspotsCollectedEvent& event) {
  const CollectedHintspot record{event.HintspotId(), event.DTPanelId(), event.ExplorationElementId()};
  // Repeating a record leaves the list as it is, while the same word collected in another panel or
  // element adds a new one.
  if (std::find(collectedHintspots.begin(), collectedHintspots.end(), record) == collectedHintspots.end()) {
    collectedHintspots.push_back(record);
  }
  SaveCollectedHintspots();
}

// With no profile or no current scenario the save is skipped silently; the in-memory list keeps
// the change, and the next successful save includes it.
void ExplorationController::SaveSeenHotspots() const {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const ScenarioSetupData* scenario = CurrentScenario();
  if (profile != nullptr && scenario != nullptr) profile->SaveSeenHotspots(*scenario, seenHotspots);
}

// Follows the same rule as SaveSeenHotspots: the full list goes out, or nothing when the profile
// or scenario is absent.
void ExplorationController::SaveCollectedHintspots() const {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const ScenarioSetupData* scenario = CurrentScenario();
  if (profile != nullptr && scenario != nullptr) profile->SaveCollectedHintspots(*scenario, collectedHintspots);
}

bool ExplorationController::CheckRecordedHotspots(const std::string& hotspotId,
                                                  const std::string& parentExplorationElementId) const {
  for (const auto& [id, element] : seenHotspots) {
    // The first match can decide at once because HandleHotspotSeen keeps one entry per hotspot id.
    // A hotspot recorded under a different element counts as not seen here.
    if (id == hotspotId) return element == parentExplorationElementId;
  }
  return false;
}

bool ExplorationController::CheckRecordedHintSpots(const std::string& hintspotId, const std::string& dtPanelId,
                                                   const std::string& explorationElementId) const {
  for (const CollectedHintspot& record : collectedHintspots) {
    if (record.hintspotId == hintspotId) {
      return record.dtPanelId == dtPanelId && record.explorationElementId == explorationElementId;
    }
  }
  return false;
}

}  // namespace game
