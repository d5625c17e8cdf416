/*
 * Runs one scenario scene: it restores the saved progress, slides between backgrounds, toggles the
 * thinking panel, stores collected words and records completion. Awake claims the single instance
 * and installs hooks through which other modules reach this object; Start then waits for the
 * player profile before Restore reads anything from it. The hooks and the tweens hold a plain
 * pointer to the controller, so OnDestroy has to undo them. Most methods depend on
 * scenarioSetupData and do nothing, or return an empty answer, without it.
 */
#include "game/scenario/ScenarioController.h"

#include <fmt/format.h>

#include "game/content/GameDataLoader.h"
#include "game/content/TextDef.h"
#include "game/core/EventHandler.h"
#include "game/platform/AchievementEvent.h"
#include "game/platform/AnalyticsHelperEvents.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/ProgressEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/platform/SoundManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ScenarioProgressSource.h"
#include "game/progress/TextCodec.h"
#include "game/scenario/ExplorationController.h"
#include "game/scenario/HotspotServices.h"
#include "game/scenario/TextIntroScreen.h"
#include "game/scenario/TopScenarioMenu.h"
#include "game/solution/SolutionController.h"
#include "game/solution/SolutionSources.h"
#include "game/solution/TipsController.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingControllerSources.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementSources.h"
#include "host/audio/AudioClipLoader.h"
#include "host/audio/AudioSource.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/RectTransform.h"
#include "host/scene/World.h"
#include "host/tween/Tweens.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/EventSystem.h"
#include "host/ui/UISystem.h"

namespace game {

namespace {

// Holds the one live controller. The reset is registered on the first call and empties the
// reference together with the rest of the process state.
host::Ref<ScenarioController>& InstanceSlot() {
  static host::Ref<ScenarioController> instance;
  static const host::ProcessStateReset reset([] { instance.Reset(); });
  return instance;
}

}  // namespace

// The callbacks outlive scenes, so their listeners are process state like the hook tables.
host::Signal<bool>& ScenarioController::OnThinkingPanelVisable() {
  static host::Signal<bool> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}
host::Signal<bool>& ScenarioController::OnExplorationPanelAnimationComplete() {
  static host::Signal<bool> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}
host::Signal<const std::vector<std::string>&>& ScenarioController::OnDiscoveredItemsLoaded() {
  static host::Signal<const std::vector<std::string>&> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}
host::Signal<const ScenarioSetupData&, int, int>& ScenarioController::OnShowCompletionPanel() {
  static host::Signal<const ScenarioSetupData&, int, int> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}

host::Signal<host::GameObject*>& ScenarioController::OnTopMenuTipsClick() {
  static host::Signal<host::GameObject*> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}
host::Signal<bool>& ScenarioController::OnShowHowToPlay() {
  static host::Signal<bool> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}

ScenarioController* ScenarioController::Instance() { return InstanceSlot().Get(); }

void ScenarioController::OnTipsButton() { OnTopMenuTipsClick().Invoke(gameObject()); }

void ScenarioController::ShowHowToPlay(bool show) {
  // The callback copies the flag and calls a static signal, so it uses nothing of this controller
  // when it runs.
  host::World::Current().DelayedCall(0.1f, [show] { OnShowHowToPlay().Invoke(show); }, false, Id());
}

// ---- lifecycle ----

void ScenarioController::Awake() {
  // A second controller destroys its own object and leaves before it installs hooks or starts a
  // routine. Start and OnDestroy repeat the test, because they can still be called on the rejected
  // one.
  if (ScenarioController* live = Instance(); live != nullptr && live != this) {
    host::Destroy(gameObject());
    return;
  }
  InstanceSlot() = this;
  InstallHooks();
  Component::StartRoutine(InitializationRoutine());
}

void ScenarioController::Start() {
  if (Instance() != this) return;
  Component::StartRoutine(RestoreRoutine());
}

void ScenarioController::OnDestroy() {
  // Without this test a rejected duplicate would empty the slot that the live controller holds.
  if (Instance() != this) return;
  RemoveHooks();
  // The completion callbacks of the room and panel tweens capture this object, so the tweens must
  // not outlive it.
  roomTween_.Kill();
  colourTween_.Kill();
  thinkingPanelTween_.Kill();
  InstanceSlot().Reset();
}

host::Routine ScenarioController::InitializationRoutine() {
  // Waits for the texts to be ready, then writes the validation report. Nothing in the restore
  // waits for this routine.
  co_await host::Until(&TextDef::IsReady);
  ScenarioValidationTest();
  co_await host::NextFrame();
}

host::Routine ScenarioController::RestoreRoutine() {
  // Restore reads the profile straight away, so it must not run before the profile reports that it
  // is ready.
  co_await host::Until(&PlayerProfileController::IsReady);
  Restore();
  co_await host::NextFrame();
}

void ScenarioController::Restore() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr || !scenarioSetupData) return;
  // A reset held every save until now: the scene that held the old records is gone.
  profile->ReleaseSaveHold();
  const ScenarioSetupData& scenario = *scenarioSetupData;
  // Loaded early because RepairLastCompleted depends on it, and because OnScenarioCompleted does
  // nothing once this flag is set.
  isScenarioSavedAsCompleted_ = profile->LoadScenarioCompletionStatus(scenario);
  if (isScenarioSavedAsCompleted_) RepairLastCompleted();
  // The saved slots go in first, then the automatic words are requested, and the counter event
  // comes last, so its listeners read the slots after both steps.
  profile->GetCurrentPlayerData().hintSlots = profile->GetCollectedHintForScenario(scenario);
  profile->AddAutomaticHints(scenario);
  EventHandler::Instance().Publish(HintCounterUpdateEvent());
  // The success flag is ignored: the introduction is considered whenever the load calls back.
  profile->LoadScenario(scenario, [this](bool) { ShowIntroOnFirstVisit(); });
  if (TopScenarioMenu* top = topScenarioMenu.Get()) {
    // After a reset of the profile the counters show the emptied slots.
    top->Configure([] { EventHandler::Instance().Publish(HintCounterUpdateEvent()); });
  }
  LoadDiscoveredItems();
  AnalyticsHelperEvents::OnScenarioEnter(profile, scenario);

  // With no active background, the music and the clear colour stay as they are. PlayMusicOf
  // accepts a null element, so only the colour needs the test below.
  if (host::GameObject* shown = CurrentBackground()) {
    const ExplorationElementSetupData* element = scenario.FindExplorationElement(shown->name());
    PlayMusicOf(element, true);
    if (element != nullptr) {
      host::World::Current().System<host::UISystem>().clearColor = element->backgroundColor;
    }
  }
  // Controller navigation starts with nothing selected.
  if (host::EventSystem* events = host::EventSystem::current()) events->SetSelectedGameObject(nullptr);
  started_ = true;
}

// A case the player has not begun (no word collected, so not one with automatic words) opens
// with its introduction.
void ScenarioController::ShowIntroOnFirstVisit() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  TextIntroScreen* intro = textIntroScreen.Get();
  if (profile == nullptr || intro == nullptr || !scenarioSetupData) return;
  if (!profile->ShouldShowIntoText(*scenarioSetupData)) return;
  // An empty entry gives an empty text without a lookup in the text tables.
  const auto text = [](const LocalizedString& entry) {
    return entry.IsEmpty() ? std::string() : TextDef::GetText(entry);
  };
  intro->Show(text(scenarioSetupData->scenarioIntro), text(scenarioSetupData->chapterIntro));
}

// A completed scenario whose unlock of the next one was lost (the process ended between the
// two records of an older save) unlocks it now: completion never runs again for it.
void ScenarioController::RepairLastCompleted() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const int number = GetCurrentScenarioNumber();
  // The number is also 0 when there is no setup data, so this return protects the dereferences
  // below it.
  if (profile == nullptr || number <= 0) return;
  // For completed scenario 3 with 2 on record, 2 >= 3 fails and 3 is recorded. With 3 or more on
  // record there is nothing to repair, and the record is never lowered.
  if (profile->GetLastCompletedScenario(*scenarioSetupData) >= number) return;
  host::Log::Warning(fmt::format("Scenario {} is completed but did not unlock the next one; unlocking it now.",
                                 scenarioSetupData->scenarioNumber));
  profile->SetLastCompletedScenario(*scenarioSetupData, number, false);
}

// Reports to the log which parts are connected; a missing one changes nothing in how the scene
// goes on.
void ScenarioController::ScenarioValidationTest() const {
  const auto line = [](bool set, const char* what) {
    host::Log::Information("[" + GameGlobals::FormattedValidationText(set) + "] has " + what);
  };
  const std::string rule(39, '=');
  host::Log::Information(rule);
  line(scenarioSetupData != nullptr, "ScenariData");
  line(explorationController.IsAlive(), "explorationController");
  line(solutionController.IsAlive(), "solutionController");
  line(thinkingController.IsAlive(), "thinkingController");
  if (const ThinkingController* thinking = thinkingController.Get()) thinking->ValidationTest();
  host::Log::Information(rule);
}

// ---- queries ----

int ScenarioController::GetCurrentChapterNumber() const {
  // Gives 0 both without setup data and for a number that does not parse, so a caller cannot tell
  // the two apart.
  return scenarioSetupData ? textcodec::ParseInt32(scenarioSetupData->chapterNumber).value_or(0) : 0;
}

int ScenarioController::GetCurrentScenarioNumber() const {
  return scenarioSetupData ? textcodec::ParseInt32(scenarioSetupData->scenarioNumber).value_or(0) : 0;
}

std::string ScenarioController::GetCurrentScenarioName() const {
  return GameGlobals::GetPrefixForScenario(GetCurrentChapterNumber(), GetCurrentScenarioNumber());
}

std::string ScenarioController::GetStringTableName() {
  const ScenarioController* live = Instance();
  // This is static and works on the live controller; with none, or with one lacking setup data,
  // the name is empty.
  if (live == nullptr || !live->scenarioSetupData) return "";
  return GameGlobals::GetStringTableNameForScenario(live->GetCurrentChapterNumber(), live->GetCurrentScenarioNumber());
}

int ScenarioController::FindHintInSlot(const std::string& textKey) const {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // An empty key must be refused here: free slots hold the empty string, so it would otherwise
  // match the first free slot.
  if (profile == nullptr || textKey.empty()) return -1;
  const std::vector<std::string>& slots = profile->GetCurrentPlayerData().hintSlots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] == textKey) return static_cast<int>(i);
  }
  return -1;
}

host::GameObject* ScenarioController::CurrentBackground() const {
  host::GameObject* parent = VisableRoomParent.Get();
  if (parent == nullptr || !scenarioSetupData) return nullptr;
  // FirstActiveBackground dereferences the setup data without a test of its own, so the check
  // above has to come first.
  return FirstActiveBackground(*parent);
}

// The object itself first, then its descendants depth-first; an inactive object hides its subtree.
host::GameObject* ScenarioController::FirstActiveBackground(host::GameObject& go) const {
  if (!go.activeSelf()) return nullptr;
  const ExplorationElementSetupData* element = scenarioSetupData->FindExplorationElement(go.name());
  // An active object that is not a background is passed through, so a background nested inside it
  // is still found.
  if (element != nullptr && element->type == ExplorationElementType::Background) return &go;
  for (const auto& child : go.children()) {
    if (host::GameObject* found = FirstActiveBackground(*child)) return found;
  }
  return nullptr;
}

// ---- collecting ----

void ScenarioController::AddHint(const std::string& textKey, bool skipSave) {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const std::string key = GameDataLoader::GetCollectedHintKey(textKey);
  // Played before the checks, so a press on a word already collected, or one that finds no room,
  // is heard as well.
  HotspotServices::Current().playCue("hotspotClick");
  // Keeps a word from taking two slots.
  if (profile == nullptr || !scenarioSetupData || key.empty() || FindHintInSlot(key) != -1) return;
  // Works on a copy and hands the whole list to SaveHintSlots. The first empty slot is filled and
  // the others keep their places: a, empty, c with the new word d becomes a, d, c.
  std::vector<std::string> slots = profile->GetCurrentPlayerData().hintSlots;
  for (std::string& slot : slots) {
    if (!slot.empty()) continue;
    slot = key;
    profile->SaveHintSlots(*scenarioSetupData, slots, skipSave);
    return;
  }
  host::Log::Warning("No free inventory slot for " + key + "; the word is not stored.");
}

// ---- moving between backgrounds ----

void ScenarioController::MoveToNewExplorationBackground(host::GameObject* from, host::GameObject* to,
                                                        ActionType direction) {
  if (from == nullptr || !scenarioSetupData) return;
  // A tap during a slide would measure from a background still on its way.
  if (isMovingRoom_) return;
  const ExplorationElementSetupData* left = scenarioSetupData->FindExplorationElement(from->name());
  const ExplorationElementSetupData* entered =
      to != nullptr ? scenarioSetupData->FindExplorationElement(to->name()) : nullptr;
  // Leaving a room without music starts none for the entered one. The false carries the playback
  // position over, so related tracks can continue at the same point.
  if (left != nullptr && !left->music.empty()) PlayMusicOf(entered, false);

  // The resting place of the old background is where the new one will arrive, so it is read before
  // the old one changes parent.
  const host::Vec2 at = from->transform()->anchoredPosition();
  if (host::GameObject* hidden = UnvisibleRoomParents.Get()) from->SetParent(hidden, false);
  host::Vec2 start = at;
  // Picks the side the new background comes from. With a rest position of (0, 0) and an X offset
  // of 1000, Navigation_Right starts at (1000, 0) and slides left to (0, 0); Navigation_Left
  // starts at (-1000, 0).
  switch (direction) {
    case ActionType::Navigation_Up: start = at + host::Vec2{0, roomAnimationOffsetY}; break;
    case ActionType::Navigation_Down: start = at - host::Vec2{0, roomAnimationOffsetY}; break;
    case ActionType::Navigation_Left: start = at - host::Vec2{roomAnimationOffsetX, 0}; break;
    case ActionType::Navigation_Right: start = at + host::Vec2{roomAnimationOffsetX, 0}; break;
    case ActionType::Navigation_Time: break;
    // Any other action only leaves: nothing is brought in, and the old background is hidden at
    // once further down.
    default: to = nullptr; break;
  }
  if (to != nullptr) {
    if (host::GameObject* shown = VisableRoomParent.Get()) to->SetParent(shown, false);
    to->transform()->SetAnchoredPosition(start);
  }
  // The colour takes twice as long as the slide, so it is still changing when the new background
  // has arrived.
  if (entered != nullptr) TweenBackdropColour(entered->backgroundColor, 2 * backgroundAnimDuration);

  if (direction == ActionType::Navigation_Time) {
    // The entered element listens only once it has been active: wake it before it is told.
    if (to != nullptr && !to->activeSelf()) {
      // Made fully transparent before it is activated, so it does not flash up ahead of the fade.
      if (host::CanvasGroup* group = to->GetComponent<host::CanvasGroup>()) group->SetAlpha(0);
      to->SetActive(true);
    }
    EventHandler::Instance().Publish(ExplorationElementFadeInEvent(from->name(), to != nullptr ? to->name() : ""));
    // A time change ends here: this method starts no slide, publishes no layer event and does not
    // set isMovingRoom_ for it.
    return;
  }
  // Held as a reference and tested in the completion, since the old background may be gone when
  // the slide ends.
  host::Ref<host::GameObject> leaving(from);
  if (to == nullptr) {
    MovingRoomAnimationComplete(leaving);
    return;
  }
  to->SetActive(true);
  EventHandler::Instance().Publish(ActivateLayerEvent(to->name()));
  // From here until MovingRoomAnimationComplete, further moves are refused at the top of this
  // method.
  isMovingRoom_ = true;
  roomTween_ = host::DoAnchorPos(to->transform(), at, backgroundAnimDuration);
  roomTween_.OnComplete([this, leaving] { MovingRoomAnimationComplete(leaving); });
}

void ScenarioController::MovingRoomAnimationComplete(host::Ref<host::GameObject> from) {
  // Cleared before the signal, so a listener may start the next move. The old background is
  // inactive by then as well.
  isMovingRoom_ = false;
  if (host::GameObject* left = from.Get()) left->SetActive(false);
  OnExplorationPanelAnimationComplete().Invoke(true);
}

void ScenarioController::TweenBackdropColour(host::Color to, float duration) {
  // The new tween is given a reader of the current clear colour, so a change made midway continues
  // from the colour on screen.
  colourTween_.Kill();
  colourTween_ = host::DoColor([] { return host::World::Current().System<host::UISystem>().clearColor; },
                               [](host::Color c) { host::World::Current().System<host::UISystem>().clearColor = c; },
                               to, duration);
  colourTween_.SetTarget(this);
}

void ScenarioController::PlayMusicOf(const ExplorationElementSetupData* element, bool resetPlaybackTime) {
  // An element without music leaves the current track playing; it does not silence it.
  if (element == nullptr || element->music.empty()) return;
  host::AudioClipPtr clip = host::AudioClipLoader::Current().Load(element->music);
  if (!clip) return;
  // The game's sound player keeps the music across scenes; a scene started on its own plays
  // its music from a source of its own.
  SoundManager* sound = SoundManager::Instance();
  auto* source = sound == nullptr ? GetComponent<host::AudioSource>() : nullptr;
  // After this line exactly one of the two players is in use: source is set whenever sound is
  // null, and the choices below rely on that.
  if (sound == nullptr && source == nullptr) source = gameObject()->AddComponent<host::AudioSource>();
  const bool playing = sound != nullptr ? sound->CurrentMusic() == element->music
                                        : source->clip() == clip && source->isPlaying();
  // The same track goes on undisturbed, even when a restart from the beginning was requested.
  if (playing) return;
  std::int64_t start = 0;
  if (!resetPlaybackTime) {
    start = sound != nullptr ? sound->GetMusicTime() : source->timeSamples();
    // A position at or past the end cannot be used. At sample 500000 of the old track, a new clip
    // of 400000 samples starts at 0, while one of 600000 starts at 500000.
    if (start >= clip->samples()) {
      host::Log::Warning(fmt::format(
          "Current time ({0}) is greater than new track length ({1}). Resetting playback time.", start, clip->samples()));
      start = 0;
    }
  }
  if (sound != nullptr) {
    sound->ChangeBackgroundMusic(element->music, start, false);
    return;
  }
  // The clip goes in before the position, which was checked against the length of this clip.
  source->SetClip(clip);
  source->SetLoop(true);
  source->SetTimeSamples(start);
  source->Play();
}

// ---- the thinking panel and the backdrop ----

void ScenarioController::ShowHideThinkingPanel() {
  host::RectTransform* panel = thinkingPanelTransform.Get();
  // The state flips at the press and not at the end of the slide, so a press during the slide
  // turns the panel back.
  isThinkingPanelVisable_ = !isThinkingPanelVisable_;
  if (panel == nullptr) {
    // With no panel there is no slide to wait for, so both signals go out immediately.
    OnThinkingPanelVisable().Invoke(isThinkingPanelVisable_);
    ThinkingElementSources::ThinkingPanelVisible().Invoke(isThinkingPanelVisable_);
    return;
  }
  thinkingPanelTween_.Kill();
  // Activated before it slides in, or the movement would not be seen. Sliding out leaves the
  // object active.
  if (isThinkingPanelVisable_) panel->gameObject()->SetActive(true);
  const bool shown = isThinkingPanelVisable_;
  thinkingPanelTween_ =
      host::DoAnchorPos(panel, shown ? thinkingPanelShowPos : thinkingPanelHidePos, thimkingAnimDuration);
  thinkingPanelTween_.OnComplete([this, shown] {
    // Listeners hear of the change when the slide ends. The captured value is the state this slide
    // was started for.
    OnThinkingPanelVisable().Invoke(shown);
    ThinkingElementSources::ThinkingPanelVisible().Invoke(shown);
  });
}

void ScenarioController::ShowHintSelectionPanel(DTPanel* dtPanel, DTDropinLabel* currentlySelected,
                                                std::function<void(DTDropinLabel*)> onSelectionChange) {
  InventoryScenarioHooks::ShowHintSelectionPanel(dtPanel, currentlySelected, std::move(onSelectionChange));
}

void ScenarioController::HideHintSelectionPanel() {
  InventoryScenarioHooks::HideHintSelectionPanel();
  // Worked out afresh instead of simply switched off, because a focussed thinking element may
  // still need the backdrop.
  UpdateFadedBackgroundStatus();
}

void ScenarioController::ToggleHintSelectionPanel() {
  if (HintSelectionPanel* panel = hintSelectionPanel.Get()) InventoryScenarioHooks::Current().togglePanel(*panel);
}

bool ScenarioController::NeedFadedBackground() const {
  const HintSelectionPanel* panel = hintSelectionPanel.Get();
  ThinkingController* thinking = thinkingController.Get();
  return (panel != nullptr && panel->isShowing()) ||
         (thinking != nullptr && thinking->GetFocussedScenarioElement() != nullptr);
}

void ScenarioController::EnableFadedBackground(bool on) {
  if (host::GameObject* backdrop = fadedBackground.Get()) backdrop->SetActive(on);
}

void ScenarioController::UpdateFadedBackgroundStatus() { EnableFadedBackground(NeedFadedBackground()); }

// ---- discovered items ----

void ScenarioController::LoadDiscoveredItems() {
  host::Log::Information("Loading Discovered Items");
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // Without a profile or setup data the list becomes empty, and the signal is still raised so that
  // listeners get that empty list.
  discoveredItems = profile != nullptr && scenarioSetupData ? profile->LoadDiscoveredItems(*scenarioSetupData)
                                                            : std::vector<std::string>{};
  OnDiscoveredItemsLoaded().Invoke(discoveredItems);
}

// Changes the list in memory only; other modules read it through the discoveredItems hook.
void ScenarioController::NewItemDiscovered(const std::string& item) { discoveredItems.push_back(item); }

void ScenarioController::ForgetProgressInMemory() {
  discoveredItems.clear();
  // Lets OnScenarioCompleted run again for this scenario.
  isScenarioSavedAsCompleted_ = false;
  // The member is held under a more general type, so a component of another kind is skipped here.
  if (auto* rooms = dynamic_cast<ExplorationController*>(explorationController.Get())) {
    rooms->seenHotspots.clear();
    rooms->collectedHintspots.clear();
  }
  if (SolutionController* judge = solutionController.Get()) judge->ClearFilledPuzzles();
}

// ---- completion ----

void ScenarioController::OnScenarioCompleted(const std::string& /*thinkingElementName*/) {
  // Completion runs once: the flag is set below, or by Restore for a case finished earlier.
  if (isScenarioSavedAsCompleted_ || !scenarioSetupData) return;
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr) return;
  const ScenarioSetupData& scenario = *scenarioSetupData;
  const TipsController* tips = tipsController.Get();
  const int earned = tips != nullptr ? static_cast<int>(tips->EarnedTipIds().size()) : 0;
  // Without a tips screen nothing is earned, but the scenario still has its tips.
  const int total = static_cast<int>(tips != nullptr ? tips->tipsData.tips.size() : scenario.tips.tips.size());
  // The controller may be gone when the delay ends, so the callback checks this reference instead
  // of using a plain pointer. The two counts are fixed now and passed by value.
  host::Ref<ScenarioController> self(this);
  host::World::Current().DelayedCall(
      0.1f,
      [self, earned, total] {
        if (ScenarioController* live = self.Get(); live != nullptr && live->scenarioSetupData) {
          OnShowCompletionPanel().Invoke(*live->scenarioSetupData, earned, total);
        }
      },
      false, Id());
  HotspotServices::Current().playCue("scenarioComplete");

  // Must be read before the save below, which can move it; the first-time test at the end needs
  // the old value.
  const int lastBefore = profile->GetLastCompletedScenario(scenario);
  // The completed list and the unlock of the next scenario reach the file in one flush: a
  // completed case never runs its completion again, so the two must not be parted.
  profile->SaveScenarioCompletion(scenario, GetCurrentScenarioNumber());
  // Set before the events go out, so a listener that reports completion again is stopped at the
  // top.
  isScenarioSavedAsCompleted_ = true;

  ActivityActionData activity;
  activity.Action = ActivityActionData::ActivityAction::EndScenario;
  activity.Name = std::string(GameGlobals::scenarioNamePrefix) + scenario.scenarioNumber;
  EventHandler::Instance().Publish(ActivityActionEvent(activity));
  EventHandler::Instance().Publish(RequestCloudSave());
  AchievementEvent::ScenarioCompleted(scenario);
  // The first case closed (also again, while no later one is) ends the first-time experience.
  if (profile->GetLastCompletedScenario(scenario) == 1) AnalyticsHelperEvents::OnFTUEComplete();
  // Scenario 3 with 2 completed before gives 3 == 2 + 1 and counts as a first time. Scenario 2
  // finished again with 3 on record compares 2 with 4 and does not.
  if (GetCurrentScenarioNumber() == lastBefore + 1) AnalyticsHelperEvents::OnScenarioCompletedFirstTime(profile, scenario);
  host::Log::Information(fmt::format("Scenario {} completed (last completed before: {}).", scenario.identifier,
                                     lastBefore));
}

void ScenarioController::ReportScenarioExit() {
  if (!scenarioSetupData) return;
  AnalyticsHelperEvents::OnScenarioExit(PlayerProfileController::Instance(), *scenarioSetupData);
}

// ---- hooks ----

void ScenarioController::InstallHooks() {
  // These callbacks capture this controller, so each one set here must be put back in RemoveHooks.
  DTCollaborators& text = DTCollaborators::Get();
  text.isHintInSlots = [this](const std::string& key) { return FindHintInSlot(key) != -1; };
  text.addHint = [this](const std::string& key, bool skipSave) { AddHint(key, skipSave); };

  HotspotServices& hotspots = HotspotServices::Current();
  hotspots.isProfileReady = [] { return PlayerProfileController::IsReady(); };
  hotspots.currentScenarioIdentifier = [this] {
    return scenarioSetupData ? GetCurrentScenarioName() : std::string();
  };

  ThinkingControllerSources::Current().onScenarioCompleted = [this](const std::string& reason) {
    OnScenarioCompleted(reason);
  };

  SolutionSources::Current().currentScenarioNumber = [this]() -> std::optional<int> {
    // No setup data gives no value, which stays distinct from the 0 of a number that does not
    // parse.
    if (!scenarioSetupData) return std::nullopt;
    return GetCurrentScenarioNumber();
  };

  ScenarioProgressSource& progress = ScenarioProgressSource::Current();
  progress.currentScenario = [this]() -> std::optional<ScenarioProgressSource::ChapterAndScenario> {
    if (!scenarioSetupData) return std::nullopt;
    return ScenarioProgressSource::ChapterAndScenario{GetCurrentChapterNumber(), GetCurrentScenarioNumber()};
  };
  // Returns a copy of the list, so the receiver is not affected by later discoveries.
  progress.discoveredItems = [this] { return discoveredItems; };
  hooksInstalled_ = true;
}

void ScenarioController::RemoveHooks() {
  // Hooks that this controller never installed are left alone, and a second call does nothing.
  if (!hooksInstalled_) return;
  hooksInstalled_ = false;
  DTCollaborators& text = DTCollaborators::Get();
  text.isHintInSlots = nullptr;
  text.addHint = nullptr;

  // A freshly built object carries the default callbacks. Only the two replaced by InstallHooks
  // are copied back, so callbacks set by others in the same table survive.
  const HotspotServices hotspotDefaults;
  HotspotServices& hotspots = HotspotServices::Current();
  hotspots.isProfileReady = hotspotDefaults.isProfileReady;
  hotspots.currentScenarioIdentifier = hotspotDefaults.currentScenarioIdentifier;

  // The same method with a temporary: the default is copied out of it before it goes away.
  ThinkingControllerSources::Current().onScenarioCompleted = ThinkingControllerSources().onScenarioCompleted;
  SolutionSources::Current().currentScenarioNumber = SolutionSources().currentScenarioNumber;

  const ScenarioProgressSource progressDefaults;
  ScenarioProgressSource& progress = ScenarioProgressSource::Current();
  progress.currentScenario = progressDefaults.currentScenario;
  progress.discoveredItems = progressDefaults.discoveredItems;
}

}  // namespace game
