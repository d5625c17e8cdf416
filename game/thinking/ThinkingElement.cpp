/*
 * Runs one puzzle element: it restores saved answers, places words in blanks, reacts to check
 * results and moves in and out of focus. Configure supplies the press callback; Initialize waits
 * for the check signal, then subscribes and restores the save. A press selects a blank and opens
 * the hint panel, the chosen word goes to the solution hook, and the verdict returns through
 * OnSolutionCheckFeedback, which sets the flags, header and lock. The spot index is the focus
 * state that positioning and presses depend on. The surrounding screen is reached through
 * ThinkingElementSources, DTCollaborators and EventHandler, whose subscriptions end in OnDestroy.
 */
#include "game/thinking/ThinkingElement.h"

#include <algorithm>
#include <optional>

#include "game/content/ScenarioRecords.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/progress/PlayerProfileController.h"
#include "game/thinking/ThinkingElementHeader.h"
#include "game/thinking/ThinkingElementSources.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/tween/Tweens.h"

namespace game {
namespace {

const std::string HINTS(GameGlobals::stringTableHints);

// The custom pattern of a completed check (milliseconds on, off, ...), played once.
const std::vector<long> CHECK_VIBRATION_PATTERN = {150, 50, 150, 50, 50};
constexpr int VIBRATION_NO_REPEAT = -1;

ThinkingElementSources& Sources() { return ThinkingElementSources::Current(); }

// The live elements, and whether they installed the dynamic text engine's hook.
struct Registry {
  std::vector<host::Ref<ThinkingElement>> elements;
  // Set only by InstallHook, so that the last element to go does not clear a hook that someone
  // else installed.
  bool installedHook = false;
};

Registry& Live() {
  static Registry registry;
  static const host::ProcessStateReset reset([] { registry = Registry{}; });
  return registry;
}

void InstallHook() {
  auto& hook = DTCollaborators::Get().thinkingElementOf;
  if (hook) return;  // someone else answers it (a test, another system)
  hook = [](const host::GameObject& object) {
    // The object may be a label deep inside an element, so the owner is searched for upwards; an
    // object outside any element gets a default-built info.
    const ThinkingElement* element = ThinkingElement::Of(object);
    return element != nullptr ? element->Info() : DTThinkingElementInfo{};
  };
  Live().installedHook = true;
}

void UninstallHookWhenLast() {
  Registry& live = Live();
  // Runs from OnDestroy, when the dying element may still be reachable. Entries awaiting
  // destruction therefore count as gone; otherwise the last element would keep the list from
  // becoming empty.
  std::erase_if(live.elements, [](const host::Ref<ThinkingElement>& e) { return !e.IsAlive() || e->IsDestroyPending(); });
  if (live.elements.empty() && live.installedHook) {
    DTCollaborators::Get().thinkingElementOf = nullptr;
    live.installedHook = false;
  }
}

const std::string* KeyFor(const std::vector<std::string>& ids, const std::vector<std::string>& keys,
                          const std::string& puzzleId) {
  // The lists are parallel and the shorter one sets the limit: with ids {a, b} and keys {x},
  // looking up b gives null. The returned pointer refers into keys and is valid only while that
  // vector is unchanged.
  for (std::size_t i = 0; i < ids.size() && i < keys.size(); ++i) {
    if (ids[i] == puzzleId) return &keys[i];
  }
  return nullptr;
}

DTDropinLabel* FindByPuzzleId(const std::vector<DTDropinLabel*>& labels, const std::string& puzzleId) {
  for (DTDropinLabel* label : labels) {
    if (label->GetPuzzleId() == puzzleId) return label;
  }
  return nullptr;
}

}  // namespace

ThinkingElement::ThinkingElement() = default;

DTThinkingElementInfo ThinkingElement::Info() const {
  DTThinkingElementInfo info;
  info.valid = true;
  info.elementType = static_cast<int>(thinkingElementType);
  info.elementName = thinkingElementName;
  info.postcardType = static_cast<int>(thinkingElementType);
  return info;
}

ThinkingElement* ThinkingElement::Of(const host::GameObject& object) {
  // Starts at the object itself, so the nearest element on the way up wins.
  for (const host::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (auto* element = o->GetComponent<ThinkingElement>()) return element;
  }
  return nullptr;
}

std::vector<ThinkingElement*> ThinkingElement::LiveElements() {
  std::vector<ThinkingElement*> out;
  for (const host::Ref<ThinkingElement>& ref : Live().elements) {
    ThinkingElement* element = ref.Get();
    if (element != nullptr && !element->IsDestroyPending()) out.push_back(element);
  }
  return out;
}

// Tells where the blanks are restored from: the two postcard types named here use the text panel,
// the other types the dropInLabels array.
bool ThinkingElement::UsesLooseBlanks() const {
  return thinkingElementType != PostcardType::StoryPostcard && thinkingElementType != PostcardType::OtherPostcard;
}

// ---------------------------------------------------------------- configuration and start

void ThinkingElement::Awake() {
  spotIndex = EMPTYSPOT;
  Live().elements.push_back(this);
  InstallHook();
}

void ThinkingElement::Configure(ThinkingController* controller, const std::string& /*elementText*/,
                                std::function<void(DTDropinLabel*)> onDropInLabelPress) {
  thinkingController = controller;
  onDtDropInLabelPress = std::move(onDropInLabelPress);
  // Panel and labels keep this callback, so it goes through a Ref and is ignored once the element
  // is gone.
  host::Ref<ThinkingElement> self(this);
  auto press = [self](DTDropinLabel* pressed) {
    if (ThinkingElement* element = self.Get()) element->OnDropInLabelPress(pressed);
  };
  if (DTPanel* panel = dtPanel.Get()) {
    panel->Configure(press, [](DTPanel*) {}, DTPanel::ContextType::ThinkingElement);
  }
  // Empty entries are dropped before linking, so navigation closes over gaps: from {A, empty, C},
  // A gets C as its next and C gets A as its previous.
  std::vector<DTDropinLabel*> loose;
  for (const host::Ref<DTDropinLabel>& ref : dropInLabels) {
    if (DTDropinLabel* label = ref.Get()) loose.push_back(label);
  }
  for (std::size_t i = 0; i < loose.size(); ++i) {
    DTDropinLabel* label = loose[i];
    if (label->GetContextType() != DTDropinLabel::ContTextType::PreSetLabel) label->allowDragOn = true;
    label->onPress = press;
    DTDropinLabel* previous = i > 0 ? loose[i - 1] : nullptr;
    DTDropinLabel* next = i + 1 < loose.size() ? loose[i + 1] : nullptr;
    // A single label has no neighbours and is marked both first and last.
    DTCollaborators::LinkNavigation(*label, previous, next, i == 0, i + 1 == loose.size());
  }
}

bool ThinkingElement::ValidationTest() const {
  const std::string failed = "[" + GameGlobals::FormattedValidationText(false);
  if (!dtPanel.IsAlive() && dropInLabels.empty()) {
    host::Log::Error(failed + "] has dtPanel or dropInLabels");
    return false;
  }
  if (!headerController.IsAlive()) {
    host::Log::Error(failed + "] reference to headerController");
    return false;
  }
  if (!animator.IsAlive()) {
    host::Log::Error(failed + "] reference to animator");
    return false;
  }
  return true;
}

void ThinkingElement::Start() {
  // Remembers the home parent before any zoom moves the object under the background holder.
  // OnPanelZoomOut and GetTargetPosition bring the element back to it.
  originalTransform = gameObject()->parent();
  // The later header wins where more than one of these conditions holds.
  if (_isAllPuzzlesPreFilled) SetHeader(ThinkingHeaderMessage::SpecialKnownInfo);
  if (_isIdentityPanelException) SetHeader(ThinkingHeaderMessage::EmptySlots);
  if (thinkingElementType == PostcardType::StoryPostcard) {
    SetHeader(ThinkingHeaderMessage::EmptySlots);
    Check();
  }
  StartRoutine(Initialize());
}

// Split by one wait: the steps before it need no check signal, while the subscription to the
// verdict and the restoring of the save come after it. An element destroyed during the wait has
// made only the first group of subscriptions.
host::Routine ThinkingElement::Initialize() {
  ThinkingElementSources& sources = Sources();
  if (thinkingElementType == PostcardType::CardGame_JustOrder) {
    const std::optional<std::vector<std::string>> labels = sources.labelsInSolver(thinkingElementName);
    // Ids are assigned by position, so the counts must agree: three solver labels for four cards
    // leave the ids as they were. This has to precede the restore, which finds saved answers by
    // puzzle id.
    if (labels && !labels->empty() && labels->size() == dropInLabels.size()) {
      for (std::size_t i = 0; i < dropInLabels.size(); ++i) {
        if (DTDropinLabel* card = dropInLabels[i].Get()) card->SetPuzzleId((*labels)[i]);
      }
    }
  }
  ThinkingElementSources::ThinkingPanelVisible().Add(host::Delegate<void(bool)>(this, &ThinkingElement::OnThinkingPanelVisible));
  if (host::AnimationEventForwarder* relay = animationEventHandler.Get()) {
    relay->Register(host::Delegate<void(std::string)>(this, &ThinkingElement::OnFocusAnimationEvent));
  }

  // The signal is looked up again at each poll, because it does not exist until something provides
  // it.
  co_await host::Until([] { return Sources().checkCompleted() != nullptr; });

  Sources().checkCompleted()->Add(
      ThinkingElementSources::CheckCompleted::Listener(this, &ThinkingElement::OnSolutionCheckFeedback));
  EventHandler::Instance().SubscribeTo(this, &ThinkingElement::OnPuzzleAmountSet);
  // Tells Unsubscribe that the two subscriptions above exist.
  subscribedToSolution_ = true;

  // A localized panel triggers the restore from its callback, when its text has been applied;
  // restoring earlier would write into blanks that the text then replaces. Other elements restore
  // at once.
  if (auto* localized = host::ComponentCast<DTLocalizedPanel>(dtPanel.Get())) {
    host::Ref<ThinkingElement> self(this);
    // Again after every language change: the panel is then rebuilt from its text alone.
    localized->RegisterForLocalizationAppliedEvent([self](DTLocalizedPanel* panel) {
      if (ThinkingElement* element = self.Get()) element->OnLocalizationApplied(panel);
    });
  } else {
    RestoreAndCheck();
  }
}

void ThinkingElement::OnLocalizationApplied(DTLocalizedPanel*) { RestoreAndCheck(); }

void ThinkingElement::RestoreAndCheck() {
  // The saved answers must be handed over before the check, so that the verdict includes them.
  GetSolvedPuzzleDataFromSave();
  Check();
}

// Only requests a check. The verdict comes back through the CheckCompleted signal to
// OnSolutionCheckFeedback, here without vibration.
void ThinkingElement::Check() {
  Sources().checkSolvedPuzzles(thinkingElementType, thinkingElementName, CAN_VIBRATE_FALSE, MISTAKE_CHECK_FALSE);
}

void ThinkingElement::OnDestroy() {
  Unsubscribe();
  UninstallHookWhenLast();
}

void ThinkingElement::Unsubscribe() {
  ThinkingElementSources::ThinkingPanelVisible().Remove(
      host::Delegate<void(bool)>(this, &ThinkingElement::OnThinkingPanelVisible));
  if (host::AnimationEventForwarder* relay = animationEventHandler.Get()) {
    relay->UnRegister(host::Delegate<void(std::string)>(this, &ThinkingElement::OnFocusAnimationEvent));
  }
  if (subscribedToSolution_) {
    // The signal can already be gone at teardown, so it is fetched again and tested.
    if (ThinkingElementSources::CheckCompleted* completed = Sources().checkCompleted()) {
      completed->Remove(ThinkingElementSources::CheckCompleted::Listener(this, &ThinkingElement::OnSolutionCheckFeedback));
    }
    EventHandler::Instance().UnsubscribeFrom(this, &ThinkingElement::OnPuzzleAmountSet);
    subscribedToSolution_ = false;
  }
  // Needed when the element is destroyed while in focus; otherwise it does nothing.
  FollowNavigation(false);
}

// ---------------------------------------------------------------- restoring

void ThinkingElement::GetSolvedPuzzleDataFromSave() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const ScenarioSetupData* scenario = Sources().scenarioData();
  // Any missing piece, here or in the load below, leaves the element's current answers untouched.
  if (profile == nullptr || scenario == nullptr) return;
  std::optional<std::vector<std::string>> ids, keys;
  if (!profile->LoadSolvedPuzzlesFromElement(*scenario, thinkingElementName, ids, keys) || !ids || !keys) return;
  solvedPuzzleIds = std::move(*ids);
  solvedTextKeys = std::move(*keys);
  host::Log::Information("Load saved data complete");
  OnSolvedPuzzleDataLoaded();
}

// Applies the loaded lists to the blanks in one of two ways: loose blanks are filled in place,
// while panel blanks are filled and the panel is then rebuilt once. Blanks without a saved key
// keep their content.
void ThinkingElement::OnSolvedPuzzleDataLoaded() {
  ThinkingElementSources& sources = Sources();
  const std::size_t saved = solvedPuzzleIds.size();
  if (UsesLooseBlanks()) {
    noOfPuzzles = static_cast<int>(dropInLabels.size());
    // Passed on before the loop, since the loop can already ask for a check.
    sources.updateLoadedFilledPuzzles(thinkingElementType, thinkingElementName, solvedPuzzleIds, solvedTextKeys);
    const bool cardGame = Info().IsCardGame();
    for (const host::Ref<DTDropinLabel>& ref : dropInLabels) {
      DTDropinLabel* blank = ref.Get();
      if (blank == nullptr) continue;
      const std::string* key = KeyFor(solvedPuzzleIds, solvedTextKeys, blank->GetPuzzleId());
      if (key == nullptr) continue;
      // An identity is shown once it has a name (its word cannot be set while it is hidden).
      if (thinkingElementType == PostcardType::IdentityPostcard) blank->gameObject()->SetActive(true);
      blank->IsSolved = true;
      blank->SetTextKey(HINTS, *key, DTDropinLabel::USE_CURRENT_SIZE_FALSE, DTDropinLabel::SHOW_SOLUTION_TRUE);
      if (cardGame) EventHandler::Instance().Publish(CardGameDataLoaded(CardGameLoadData{blank->GetPuzzleId(), *key}));
      // A check is requested here only when the save covers the whole element: 3 saved of 4 skips
      // it, 4 of 4 runs it after each restored blank. The max matters because a negative count
      // cast to size_t would become a huge number.
      if (saved >= static_cast<std::size_t>(std::max(noOfPuzzles, 0))) Check();
    }
    return;
  }
  sources.updateLoadedFilledPuzzles(thinkingElementType, thinkingElementName, solvedPuzzleIds, solvedTextKeys);
  // When the solver knows no labels for this name, the earlier count stays, for example one set by
  // OnPuzzleAmountSet.
  if (const auto labels = sources.labelsInSolver(thinkingElementName)) noOfPuzzles = static_cast<int>(labels->size());
  DTPanel* panel = dtPanel.Get();
  if (panel == nullptr) return;
  for (DTDropinLabel* blank : GetDropinLabels()) {
    if (const std::string* key = KeyFor(solvedPuzzleIds, solvedTextKeys, blank->GetPuzzleId())) {
      blank->IsSolved = true;
      blank->SetTextKey(HINTS, *key, DTDropinLabel::USE_CURRENT_SIZE_FALSE, DTDropinLabel::SHOW_SOLUTION_TRUE);
    }
    if (saved >= static_cast<std::size_t>(std::max(noOfPuzzles, 0))) Check();
  }
  PlayerDataLoadedAndAppliedFirstTime = true;
  // Comes after the loop so that one rebuild lays out all the restored words.
  panel->OnSizeChangeRebuildPanel(false, nullptr);
}

// ---------------------------------------------------------------- pressing and placing

void ThinkingElement::OnDropInLabelPress(DTDropinLabel* pressed) {
  // Null is an expected input: OnNewSelectionFromHintPanel passes the next blank on even when
  // there is none.
  if (pressed == nullptr) return;
  ThinkingElementSources& sources = Sources();
  sources.setCurrentlySelected(nullptr);
  const bool justOrder = thinkingElementType == PostcardType::CardGame_JustOrder;
  // Swapping needs an unsolved just-order element that is in focus. All other presses take this
  // branch and select the pressed blank.
  if (isAllSolutionsCorrect || !justOrder || !IsFocussedElement()) {
    // Loose blanks have no panel to keep one of them selected.
    if (pressed->GetPanel() == nullptr) DeselectAllLoseDropinLabels();
    sources.setCurrentlySelected(pressed);
    pressed->SetSelected(true);
    // Outside focus a press selects the blank and stops there, without opening the hint panel or
    // releasing other elements.
    if (!IsFocussedElement()) return;
    if (onDtDropInLabelPress) onDtDropInLabelPress(pressed);
    for (ThinkingElement* other : sources.thinkingElements()) {
      if (other != this && other->IsFocussedElement()) other->OnPanelZoomOut();
    }
    // A solved element has nothing left to fill, and just-order cards change places instead of
    // receiving words.
    if (!isAllSolutionsCorrect && !justOrder) {
      ShowHintSelectionPanel(pressed);
      UpdateElementPosition();
    }
    return;
  }
  // The first press picks a card and the second one acts. Pressing card 1 and then card 3
  // publishes the switch and exchanges their labels; pressing card 1 twice finds equal ids and
  // only drops the selection.
  DTDropinLabel* chosen = selectecForSwap.Get();
  if (chosen == nullptr) {
    SelectForSwap(pressed);
    return;
  }
  if (chosen->GetPuzzleId() != pressed->GetPuzzleId()) {
    EventHandler::Instance().Publish(CardGameCardSwitch(CardGamePlacedData{pressed, chosen}));
    pressed->SwitchLabels(chosen, Info());
  }
  CancelSwap();
}

void ThinkingElement::ShowHintSelectionPanel(DTDropinLabel* pressed) {
  host::Ref<ThinkingElement> self(this);
  // With a null blank the panel is still told about the element, but has no blank to offer words
  // for.
  Sources().showHintSelectionPanel(dtPanel.Get(), isAllSolutionsCorrect ? nullptr : pressed, [self](DTDropinLabel* word) {
    if (ThinkingElement* element = self.Get()) element->OnNewSelectionFromHintPanel(word);
  });
}

void ThinkingElement::OnNewSelectionFromHintPanel(DTDropinLabel* selectedDrop) {
  // Places the chosen word in the current blank, reports it as an answer, then moves on to the
  // next blank. The checks up to the hint type leave the blank unchanged when they reject a word.
  ThinkingElementSources& sources = Sources();
  DTDropinLabel* blank = sources.currentlySelected();
  if (blank == nullptr || selectedDrop == nullptr) return;
  // An empty inventory cell holds no word to place.
  if (selectedDrop->textKey.empty()) return;
  if (!HintTypeDef::Fits(selectedDrop->hintType(), blank->GetAllowedHintTypes())) return;

  blank->SetTextKey(HINTS, selectedDrop->textKey, DTDropinLabel::USE_CURRENT_SIZE_FALSE, DTDropinLabel::SHOW_SOLUTION_TRUE);
  if (thinkingElementType == PostcardType::CardGame) sources.cardPlaced(*this, *blank, *selectedDrop);
  DTCollaborators::HandleSolution(Info(), blank->GetPuzzleId(), blank->textKey, CAN_VIBRATE_FALSE);

  blank->IsSolved = true;
  blank->SetSelected(false);
  // Loose blanks have no panel, so for them the label object stays the same and no new lookup is
  // needed.
  if (DTPanel* panel = blank->GetPanel()) {
    const std::string puzzleId = blank->GetPuzzleId();
    panel->OnSizeChangeRebuildPanel(false, nullptr);
    // The rebuild may hand the blank's place to another label object: find it again.
    std::vector<DTDropinLabel*> rebuilt;
    for (const host::Ref<DTDropinLabel>& ref : panel->dropInLabelRefences) {
      if (DTDropinLabel* label = ref.Get()) rebuilt.push_back(label);
    }
    blank = FindByPuzzleId(rebuilt, puzzleId);
    if (blank == nullptr) return;
  }

  const bool directionalPad = sources.isDirectionalPadMode();
  // The flag is read after the answer was reported, so if a verdict has marked the element solved
  // by now, no further blank is chosen.
  DTDropinLabel* next = isAllSolutionsCorrect ? nullptr : sources.nextBlank(*this, *blank, directionalPad);
  // Without a directional pad the work ends when no blank is left. With one it goes on, so that
  // the event below can still announce the rebuilt panel.
  if (!directionalPad && next == nullptr) return;
  if (directionalPad && next != nullptr) blank->SetSelected(false);

  const bool virtualMouse = sources.isVirtualMouseMode();
  // With a pad or virtual mouse and a known selection, listeners are told about the rebuilt panel;
  // only the virtual mouse also presses the next blank here. In the remaining cases the press
  // below does the moving, and a null next is ignored there.
  if (GetSelectDropInLabel() != nullptr && (virtualMouse || directionalPad)) {
    if (virtualMouse) OnDropInLabelPress(next);
    EventHandler::Instance().Publish(ThinkingElement_NewSelectionAndPanelRebuilded(GetSelectDropInLabel()));
    return;
  }
  OnDropInLabelPress(next);
}

// ---------------------------------------------------------------- check feedback and status

void ThinkingElement::OnSolutionCheckFeedback(const std::string& elementName, int correctAnswers, int totalNoOfPuzzles,
                                              bool canVibrate) {
  // The signal carries results for all elements, so those of others are dropped by name.
  if (elementName != thinkingElementName) return;
  // The solution controller sends -1 of 1 while blanks are empty; with a one-blank element
  // that total matches, but no blank was judged.
  if (totalNoOfPuzzles != noOfPuzzles || correctAnswers < 0) {
    UpdateTitleText(correctAnswers);
    return;
  }
  isPuzzleCompletlyFilledIn = true;
  // Recomputed with each full verdict: 4 of 4 makes it true, 3 of 4 false although the element is
  // completely filled in.
  isAllSolutionsCorrect = correctAnswers == totalNoOfPuzzles;
  onCompletionStateUpdateCallback.Invoke(this);
  UpdateTitleText(correctAnswers);
  // The flags are already set at this point because ThinkingController answers this event by
  // reading isAllSolutionsCorrect from the required elements.
  if (isAllSolutionsCorrect && IsRequiredForSolution()) {
    EventHandler::Instance().Publish(ThinkingElementCorrectlyCompleted(ThinkingElementCompletedData{thinkingElementName, true}));
  }
  if (isAllSolutionsCorrect) LockThinkingPanelWhenCompleted();
  if (canVibrate) Sources().vibratePattern(CHECK_VIBRATION_PATTERN, VIBRATION_NO_REPEAT);
}

void ThinkingElement::UpdateTitleText(int correctAnswers) {
  ThinkingElementSources& sources = Sources();
  const int n = noOfPuzzles;
  // Undiscovered material outranks any result, even a full score. For n = 5, a score of 5 is
  // solved, 3 or 4 nearly solved, and 0 to 2 mostly wrong. For n = 2 the limit is 0, so even a
  // score of 0 shows nearly solved.
  if (HasUndiscoveredMaterial()) {
    SetHeader(ThinkingHeaderMessage::Undiscovered);
  } else if (correctAnswers < 0) {
    SetHeader(ThinkingHeaderMessage::EmptySlots);
  } else if (correctAnswers == n) {
    SetHeader(ThinkingHeaderMessage::Solved);
    sources.playSound("solverFullyCorrect");
  } else if (correctAnswers < n - 2) {
    SetHeader(ThinkingHeaderMessage::MostWrong);
    sources.playSound("solverIncorrect");
  } else {
    SetHeader(ThinkingHeaderMessage::NearlySolved);
    sources.playSound("solverAlmostCorrect");
  }
}

void ThinkingElement::UpdateTitleTextOnDiscovery() {
  if (HasUndiscoveredMaterial()) {
    SetHeader(ThinkingHeaderMessage::Undiscovered);
    return;
  }
  // Shown until the verdict of the check that follows replaces it.
  SetHeader(ThinkingHeaderMessage::EmptySlots);
  Check();
}

bool ThinkingElement::HasUndiscoveredMaterial() const {
  const std::vector<bool> items = Sources().discoverableItems(*gameObject());
  // One undiscovered item is enough; an element without discoverable items counts as having
  // nothing hidden.
  return !items.empty() && std::find(items.begin(), items.end(), false) != items.end();
}

void ThinkingElement::SetDiscovered(bool discovered) {
  _isDisocvered = discovered;
  // Invoked at each call with true, also when the element was discovered before; a false value is
  // stored silently.
  if (discovered) onDiscoveryCallback.Invoke(this);
}

void ThinkingElement::SetHeader(ThinkingHeaderMessage message) {
  if (ThinkingElementHeader* header = headerController.Get()) header->SetHeader(message);
}

// ---------------------------------------------------------------- locking and input

void ThinkingElement::LockThinkingPanelWhenCompleted() {
  // Loose blanks and panel blanks are handled separately, since an element may have either or
  // both.
  for (const host::Ref<DTDropinLabel>& ref : dropInLabels) {
    if (DTDropinLabel* blank = ref.Get()) {
      blank->SetIsInteractable(false);
      blank->SetSelected(false);
    }
  }
  if (DTPanel* panel = dtPanel.Get()) {
    panel->SetIsInteractable(false);
    for (DTDropinLabel* blank : GetDropinLabels()) blank->SetSelected(false);
  }
  // Follows the deselection because the controller refills an empty current blank from the
  // selected one of the focused panel.
  Sources().setCurrentlySelected(nullptr);
}

ThinkingElement::InputMode ThinkingElement::GetInputMode() const {
  // Solved comes first, so a solved just-order element is locked and no longer swapping.
  if (isAllSolutionsCorrect) return InputMode::Locked;
  return thinkingElementType == PostcardType::CardGame_JustOrder ? InputMode::Swapping : InputMode::Normal;
}

// ---------------------------------------------------------------- focus

void ThinkingElement::OnPanelZoomIn(int spot) {
  ThinkingElementSources& sources = Sources();
  // Must be set before the steps below: the background status and the target position depend on
  // this element counting as focused. UpdateElementPosition may then replace the given spot with
  // the best available one.
  spotIndex = spot;
  if (!isAllSolutionsCorrect && thinkingElementType != PostcardType::CardGame_JustOrder) {
    ShowHintSelectionPanel(sources.currentlySelected());
  }
  if (host::GameObject* holder = sources.fadedBackgroundElementHolder()) gameObject()->SetParent(holder, true);
  sources.updateFadedBackgroundStatus();
  UpdateElementPosition();
  FollowNavigation(true);
  EventHandler::Instance().Publish(ActivateLayerEvent(gameObject()->name()));
}

void ThinkingElement::OnPanelZoomOut() {
  ThinkingElementSources& sources = Sources();
  EventHandler::Instance().Publish(DeactivateLayerEvent(gameObject()->name()));
  // Emptied before the move and the background update, so that the target becomes the home
  // position and the element no longer counts as focused.
  spotIndex = EMPTYSPOT;
  if (GetInputMode() == InputMode::Swapping) CancelSwap();
  if (host::GameObject* home = originalTransform.Get()) gameObject()->SetParent(home, true);
  UpdateElementPosition();
  sources.updateFadedBackgroundStatus();
  sources.setCurrentlySelected(nullptr);
  if (DTPanel* panel = dtPanel.Get()) panel->DeselectAllDropInLabels();
  FollowNavigation(false);
}

void ThinkingElement::StartFocusAnimation(bool, int) { UpdateElementPosition(); }

void ThinkingElement::UpdateElementPosition() {
  // Stops a move still under way, so that two tweens do not pull the same transform to different
  // places.
  focusTweener.Kill();
  focusTweener = host::DoMove(transform(), GetTargetPosition(), focusTweenDuration);
  if (animationEventHandler.IsAlive()) return;  // the focus animation reports its own end
  host::Ref<ThinkingElement> self(this);
  // The focus may have been lost by the time the move ends, and then no rebuild is wanted.
  focusTweener.OnComplete([self] {
    ThinkingElement* element = self.Get();
    if (element != nullptr && element->IsFocussedElement()) element->ForceRebuildPanels();
  });
}

host::Vec2 ThinkingElement::GetTargetPosition() {
  if (!IsFocussedElement()) {
    host::GameObject* home = originalTransform.Get();
    // If the home parent no longer exists, the element stays where it is.
    return home != nullptr ? home->transform()->position() : transform()->position();
  }
  ThinkingElementSources& sources = Sources();
  const ThinkingElementSources::Spot spot = sources.bestAvailableSpot(*this);
  spotIndex = spot.index;
  const std::vector<host::Vec2> spots = sources.activeSpotPositions();
  // The index is tested against the list because without active spots it is 0 while the list is
  // empty; the element then keeps its position.
  if (spot.index >= 0 && static_cast<std::size_t>(spot.index) < spots.size()) return spots[spot.index];
  return transform()->position();
}

void ThinkingElement::ForceRebuildPanels() {
  DTPanel* panel = dtPanel.Get();
  if (panel == nullptr) return;
  panel->OnSizeChangeRebuildPanel(false, nullptr);
  // The rebuild may have replaced the label objects, so the current blank is stored again from the
  // panel.
  if (DTDropinLabel* selected = panel->GetSelectedDropInLabel()) Sources().setCurrentlySelected(selected);
}

void ThinkingElement::OnFocusAnimationEvent(std::string) { ForceRebuildPanels(); }

void ThinkingElement::OnThinkingPanelVisible(bool visible) { isPanelAllowedForFocus = visible; }

void ThinkingElement::OnPuzzleAmountSet(const ThinkingElementPuzzleAmountSetEvent& event) {
  // This total decides in OnSolutionCheckFeedback whether a result counts as a full verdict, so
  // amounts meant for other elements must be filtered out.
  if (event.Data().ThinkingElementName == thinkingElementName) noOfPuzzles = event.Data().TotalPuzzleAmount;
}

void ThinkingElement::FollowNavigation(bool follow) {
  // Repeated calls with the same value do nothing, which keeps it to one subscription even if the
  // element is zoomed in twice.
  if (follow == followingNavigation_) return;
  followingNavigation_ = follow;
  if (follow) {
    EventHandler::Instance().SubscribeTo(this, &ThinkingElement::OnNavigationSelectionChanged);
  } else {
    EventHandler::Instance().UnsubscribeFrom(this, &ThinkingElement::OnNavigationSelectionChanged);
  }
}

void ThinkingElement::OnNavigationSelectionChanged(const ButtonNavigationItemSelectionChangedEvent& event) {
  DTDropinLabel* label = Sources().dropinLabelOfNavigationItem(event.Data());
  // Moving the navigation cursor acts as a press. Just-order cards are left out, because there
  // each press picks or swaps a card.
  if (label == nullptr || isAllSolutionsCorrect || thinkingElementType == PostcardType::CardGame_JustOrder) return;
  OnDropInLabelPress(label);
}

// ---------------------------------------------------------------- swapping

void ThinkingElement::SelectForSwap(DTDropinLabel* label) {
  if (label == nullptr) return;
  label->SetSelected(true);
  selectecForSwap = label;
}

void ThinkingElement::CancelSwap() {
  // Also called when nothing is chosen, as on zooming out, and then changes nothing.
  if (DTDropinLabel* chosen = selectecForSwap.Get()) chosen->SetSelected(false);
  selectecForSwap.Reset();
}

// ---------------------------------------------------------------- blanks

DTPanel* ThinkingElement::GetDTPanel() const { return dtPanel.Get(); }

std::vector<DTDropinLabel*> ThinkingElement::GetDropinLabels() const {
  std::vector<DTDropinLabel*> out;
  const DTPanel* panel = dtPanel.Get();
  // A panel's own list takes precedence, and dropInLabels is used only without a panel.
  for (const host::Ref<DTDropinLabel>& ref : panel != nullptr ? panel->dropInLabelRefences : dropInLabels) {
    if (DTDropinLabel* label = ref.Get()) out.push_back(label);
  }
  return out;
}

void ThinkingElement::SetSelected(DTDropinLabel* label) {
  // Keeps the id and not the pointer, so the selection can be found again after a rebuild has put
  // another label object in its place.
  selectedDropInLabelID = label != nullptr ? label->GetPuzzleId() : std::string();
}

DTDropinLabel* ThinkingElement::GetSelectDropInLabel() const {
  if (selectedDropInLabelID.empty()) return nullptr;
  return FindByPuzzleId(GetDropinLabels(), selectedDropInLabelID);
}

void ThinkingElement::DeselectAllLoseDropinLabels() {
  for (const host::Ref<DTDropinLabel>& ref : dropInLabels) {
    if (DTDropinLabel* blank = ref.Get()) blank->SetSelected(false);
  }
}

DTDropinLabel* ThinkingElement::NextBlankInOrder(const DTDropinLabel& from) const {
  const std::vector<DTDropinLabel*> blanks = GetDropinLabels();
  auto it = std::find(blanks.begin(), blanks.end(), &from);
  if (it == blanks.end()) {
    // The label may come from before a rebuild, so its puzzle id is tried when the object itself
    // is not in the list.
    it = std::find_if(blanks.begin(), blanks.end(), [&from](const DTDropinLabel* b) { return b->GetPuzzleId() == from.GetPuzzleId(); });
  }
  if (it == blanks.end()) return nullptr;
  // Skips inactive blanks and does not wrap round: in {A, inactive B, C} the blank after A is C,
  // and after C there is none. Whether a blank is already solved plays no part.
  for (++it; it != blanks.end(); ++it) {
    if ((*it)->gameObject()->activeInHierarchy()) return *it;
  }
  return nullptr;
}

}  // namespace game
