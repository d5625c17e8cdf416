#pragma once
// A thinking element: one deduction puzzle of a scenario, drawn as a postcard that the player
// brings into focus. Its blanks (drop-in labels) come from its text panel, whose localized
// text carries them as markup, or are loose blanks placed on the card. The player fills them
// by pressing a blank and then a word of the hint selection panel, by dragging a word onto a
// blank, or by dragging one blank's word onto another (a swap); the order-only card game
// swaps two cards pressed one after the other.
//
// Every change goes to the solution controller, which counts the right words and calls the
// element back (OnSolutionCheckFeedback): the element then shows its status sentence (its
// ThinkingElementHeader), plays a sound, locks itself when everything is right and, when it
// is required for the solution, publishes ThinkingElementCorrectlyCompleted. The element only
// reads the saved placements ("solvedpuzzledata_" + name); the solution controller writes
// them after every change.
//
// Everything around the element is reached through ThinkingElementSources (and the dynamic
// text engine's DTCollaborators, whose thinkingElementOf hook the live elements answer).
//
// Sections: scene values, run-time state, configuration and start, restoring, pressing and
// placing, check feedback and status, locking, focus, swapping, blanks and discovery.
#include <functional>
#include <string>
#include <vector>

#include "game/core/events/InputEvents.h"
#include "game/core/events/ThinkingEvents.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/thinking/ThinkingHeaderMessage.h"
#include "host/anim/AnimationEvents.h"
#include "host/anim/Animator.h"
#include "host/core/Signal.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/tween/Tween.h"
#include "host/ui/Sprite.h"

namespace game {

class DTDropinLabel;
class DTLocalizedPanel;
class DTPanel;
class ThinkingController;
class ThinkingElementHeader;

class ThinkingElement : public host::Component {
 public:
  using PostcardType = DTThinkingElementInfo::PostcardType;
  enum class InputMode { Normal = 0, Swapping = 1, Locked = 2 };
  static constexpr int EMPTYSPOT = -1;
  static constexpr bool CAN_VIBRATE_FALSE = false;
  static constexpr bool MISTAKE_CHECK_FALSE = false;

  // ---- scene values ----
  std::string thinkingElementName;  // identity in solution data, saves and events; unique in a scenario
  PostcardType thinkingElementType = PostcardType::StoryPostcard;
  bool _isRequiredForSolution = false;
  bool _isDisocvered = false;
  bool _isAllPuzzlesPreFilled = false;   // every blank is a given fact
  bool _isIdentityPanelException = false;
  host::Ref<DTPanel> dtPanel;                           // text with blanks, or none
  std::vector<host::Ref<DTDropinLabel>> dropInLabels;   // loose blanks, in navigation order
  host::SpritePtr thinkingElementIcon, thinkingElementIconOutline;  // shown by the selector
  host::Ref<ThinkingElementHeader> headerController;
  host::Ref<host::Animator> animator;
  host::Ref<host::AnimationEventForwarder> animationEventHandler;  // reports the end of the focus animation
  float focusTweenDuration = 0.5f;

  // ---- run-time state ----
  int noOfPuzzles = 0;                     // blanks that count (set by the solution controller)
  bool isPuzzleCompletlyFilledIn = false;  // a check found every blank filled; stays set
  bool isAllSolutionsCorrect = false;      // the last full check found every blank right
  bool PlayerDataLoadedAndAppliedFirstTime = false;
  host::Ref<DTDropinLabel> selectecForSwap;  // the card chosen first in swapping mode
  std::vector<std::string> solvedPuzzleIds, solvedTextKeys;  // the saved placements, paired by index
  host::Tween focusTweener;
  host::Ref<host::GameObject> originalTransform;  // the parent at start, where the card lives unfocused
  int spotIndex = EMPTYSPOT;
  bool isPanelAllowedForFocus = false;  // follows ThinkingElementSources::ThinkingPanelVisible
  // The owner; it outlives its elements (both live as long as the scenario screen).
  ThinkingController* thinkingController = nullptr;
  std::function<void(DTDropinLabel*)> onDtDropInLabelPress;  // the owner's blank-pressed callback
  host::Signal<ThinkingElement*> onDiscoveryCallback;
  host::Signal<ThinkingElement*> onCompletionStateUpdateCallback;
  std::string selectedDropInLabelID;  // puzzle id of the blank chosen by controller navigation

  ThinkingElement();

  // ---- properties ----
  bool IsRequiredForSolution() const { return thinkingElementType == PostcardType::StoryPostcard || _isRequiredForSolution; }
  bool IsDiscovered() const { return thinkingElementType == PostcardType::StoryPostcard || _isDisocvered; }
  int NoOfPuzzles() const { return noOfPuzzles; }
  bool IsFocussedElement() const { return spotIndex != EMPTYSPOT; }
  // What the dynamic text engine needs to know about this element.
  DTThinkingElementInfo Info() const;
  // The thinking element `object` sits in (itself or an ancestor, inactive ones included), or null.
  static ThinkingElement* Of(const host::GameObject& object);
  // The live elements, in creation order.
  static std::vector<ThinkingElement*> LiveElements();

  // ---- configuration ----
  // Called once by the owner. `elementText` is not used.
  void Configure(ThinkingController* controller, const std::string& elementText,
                 std::function<void(DTDropinLabel*)> onDropInLabelPress);
  // The start-up self check: false (with its log line) when the element lacks its blanks,
  // its header or its animator.
  bool ValidationTest() const;

  // ---- restoring ----
  void GetSolvedPuzzleDataFromSave();
  void OnSolvedPuzzleDataLoaded();

  // ---- pressing and placing ----
  void OnDropInLabelPress(DTDropinLabel* pressed);
  // The hand-over callback given to the hint selection panel: `selectedDrop` is the chosen word.
  void OnNewSelectionFromHintPanel(DTDropinLabel* selectedDrop);
  void ShowHintSelectionPanel(DTDropinLabel* pressed);

  // ---- check feedback and status ----
  void OnSolutionCheckFeedback(const std::string& elementName, int correctAnswers, int totalNoOfPuzzles, bool canVibrate);
  void UpdateTitleText(int correctAnswers);
  void UpdateTitleTextOnDiscovery();
  bool HasUndiscoveredMaterial() const;
  void SetDiscovered(bool discovered);

  // ---- locking and input ----
  void LockThinkingPanelWhenCompleted();
  InputMode GetInputMode() const;

  // ---- focus ----
  void OnPanelZoomIn(int spot);
  void OnPanelZoomOut();
  void UpdateElementPosition();
  // Only moves (the focus look is the animator's).
  void StartFocusAnimation(bool focus, int spot);
  host::Vec2 GetTargetPosition();
  void ForceRebuildPanels();

  // ---- swapping ----
  void SelectForSwap(DTDropinLabel* label);
  void CancelSwap();

  // ---- blanks ----
  // The text panel's blanks when there is a text panel, else the loose blanks.
  std::vector<DTDropinLabel*> GetDropinLabels() const;
  DTPanel* GetDTPanel() const;
  void SetSelected(DTDropinLabel* label);
  // The blank whose puzzle id is the one stored by SetSelected, or null.
  DTDropinLabel* GetSelectDropInLabel() const;
  void DeselectAllLoseDropinLabels();
  // The next active blank after `from` in GetDropinLabels order (the stand-in for navigation).
  DTDropinLabel* NextBlankInOrder(const DTDropinLabel& from) const;

  // ---- listeners ----
  void RegisterDiscoveryCallback(host::Signal<ThinkingElement*>::Listener listener) { onDiscoveryCallback.Add(std::move(listener)); }
  void UnregisterDiscoveryCallback(const host::Signal<ThinkingElement*>::Listener& listener) { onDiscoveryCallback.Remove(listener); }
  void RegisterCompletionStateUpdate(host::Signal<ThinkingElement*>::Listener listener) {
    onCompletionStateUpdateCallback.Add(std::move(listener));
  }
  void UnRegisterCompletionStateUpdate(const host::Signal<ThinkingElement*>::Listener& listener) {
    onCompletionStateUpdateCallback.Remove(listener);
  }
  const host::SpritePtr& GetThinkingElementIcon() const { return thinkingElementIcon; }
  const host::SpritePtr& GetThinkingElementIconOutline() const { return thinkingElementIconOutline; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine Initialize();
  bool UsesLooseBlanks() const;
  bool HasTextPanel() const { return GetDTPanel() != nullptr; }
  void SetHeader(ThinkingHeaderMessage message);
  void Check();
  void RestoreAndCheck();
  void OnLocalizationApplied(DTLocalizedPanel* panel);
  void OnThinkingPanelVisible(bool visible);
  void OnFocusAnimationEvent(std::string name);
  void OnPuzzleAmountSet(const ThinkingElementPuzzleAmountSetEvent& event);
  void OnNavigationSelectionChanged(const ButtonNavigationItemSelectionChangedEvent& event);
  void FollowNavigation(bool follow);
  void Unsubscribe();

  bool subscribedToSolution_ = false;
  bool followingNavigation_ = false;
};

}  // namespace game
