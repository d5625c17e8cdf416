#pragma once
// The dynamic text engine's one seam to the game systems around it.
//
// Text panels, hint words and drop-in labels call into the scenario controller, the solution
// controller, the thinking elements, the exploration controller, the vibrator and controller
// navigation. Those systems plug in here by filling the hooks they own (each in its own
// Awake/Start, clearing them in OnDestroy); an empty hook means the system is absent and the
// call does nothing (or gives the neutral answer written next to it). The engine never
// reaches those classes directly, so they can land later without changes here.
//
// Text access goes through the same seam so tests can answer it directly. The defaults use
// the game's TextDef (asynchronous, re-delivered after each language change) when it runs,
// TextDef::GetText at once otherwise, and the localization service's selected language.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/content/HintTypeDef.h"
#include "host/core/Math.h"
#include "host/core/Object.h"
#include "host/core/Signal.h"

namespace host {
class Component;
class GameObject;
}  // namespace host

namespace game {

class DTDropinLabel;

// What a label needs to know about the thinking element (deduction panel) it sits in.
struct DTThinkingElementInfo {
  // The kinds of thinking element, numbered as the scenario data numbers them.
  enum class PostcardType {
    StoryPostcard = 0,
    IdentityPostcard = 1,
    OtherPostcard = 2,
    LabelsWithFlexibleOrder = 3,
    CardGame = 4,            // a placed word is also passed to the card game
    CardGame_JustOrder = 5,  // the cards are only put in order
  };

  bool valid = false;       // false: the label is in no thinking element
  int elementType = 0;      // the element's type, passed through to the solution bookkeeping
  std::string elementName;  // the element's name (its identity within the scenario)
  int postcardType = -1;    // a PostcardType; -1 when not known

  bool Is(PostcardType type) const { return valid && postcardType == static_cast<int>(type); }
  bool IsCardGame() const { return Is(PostcardType::CardGame) || Is(PostcardType::CardGame_JustOrder); }
};

struct DTCollaborators {
  using HintTypes = HintTypeDef::HintTypes;

  // ---- ScenarioController ----
  // Whether `key` is already in one of the player's hint slots. Absent: false.
  std::function<bool(const std::string& key)> isHintInSlots;
  // AddHint(key, skipSave): puts the word into the lowest free slot (mapping the key first).
  std::function<void(const std::string& key, bool skipSave)> addHint;
  // The scenario's shared draggable label (the drag copy of puzzle blanks). Absent: none.
  std::function<DTDropinLabel*()> sharedDraggableLabel;
  // The interface root's scale factor, dividing pointer motion while dragging. Absent: the
  // root canvas scale factor of the dragged object is used.
  std::function<float()> interfaceScaleFactor;

  // ---- SolutionController ----
  // The accepted kinds of the puzzle record `puzzleId`; nothing when there is no record.
  std::function<std::optional<HintTypes>(const std::string& puzzleId)> puzzleHintType;
  // HandleSolution(element type, element name, puzzle id, placed key, canVibrate).
  std::function<void(int elementType, const std::string& elementName, const std::string& puzzleId,
                     const std::string& textKey, bool canVibrate)>
      handleSolution;

  // ---- ThinkingElement ----
  // The thinking element `object` sits in. Absent: none.
  std::function<DTThinkingElementInfo(const host::GameObject& object)> thinkingElementOf;

  // ---- ExplorationElement / ExplorationController ----
  // The id of the exploration element `object` sits in. Absent: none.
  std::function<std::optional<std::string>(const host::GameObject& object)> explorationElementIdOf;
  // Whether the collected hint spot records hold this spot. Absent: false.
  std::function<bool(const std::string& hintspotId, const std::string& dtPanelId, const std::string& elementId)>
      isHintspotCollected;

  // ---- Vibrator ----
  std::function<void(const std::string& preset)> vibrate;  // "pop" after a collected word

  // ---- ButtonNavigationItem (controller navigation) ----
  // Links the navigation node of `label` in a panel's label order: `previous` is its left,
  // upper and "previous" neighbour, `next` its right, lower and "next" one (either may be
  // null); `first`/`last` mark the ends of the chain.
  std::function<void(DTDropinLabel& label, DTDropinLabel* previous, DTDropinLabel* next, bool first, bool last)>
      linkNavigation;
  // Makes the navigation node of `owner` (a label or a hint word) interactable or not.
  std::function<void(host::Component& owner, bool interactable)> setNavigationInteractable;

  // ---- Localized text ----
  // Delivers the entry now or later, and again after every language change for as long as
  // `owner` lives. Absent: TextDef::GetTextAsync when a TextDef runs, else TextDef::GetText at once.
  std::function<void(const std::string& table, const std::string& key, host::ObjectId owner,
                     std::function<void(const std::string& text)> deliver)>
      getTextAsync;
  std::function<std::string(const std::string& table, const std::string& key)> getText;  // Absent: TextDef
  std::function<bool()> isTextReady;                    // Absent: true
  std::function<std::string()> selectedLanguageCode;    // Absent: the selected locale, else "en"
  // Raised by the localization service after the selected language changed.
  static host::Signal<>& LanguageChanged();

  // The installed hooks (all empty until a system fills them).
  static DTCollaborators& Get();
  // Empties every hook (test fixtures, between tests).
  static void Reset();

  // ---- calls with the absent-system answers ----
  static bool IsHintInSlots(const std::string& key);
  static void AddHint(const std::string& key, bool skipSave);
  static DTDropinLabel* SharedDraggableLabel();
  static std::optional<HintTypes> PuzzleHintType(const std::string& puzzleId);
  static void HandleSolution(const DTThinkingElementInfo& element, const std::string& puzzleId,
                             const std::string& textKey, bool canVibrate);
  static DTThinkingElementInfo ThinkingElementOf(const host::GameObject& object);
  static std::optional<std::string> ExplorationElementIdOf(const host::GameObject& object);
  static bool IsHintspotCollected(const std::string& hintspotId, const std::string& dtPanelId,
                                  const std::string& elementId);
  static void Vibrate(const std::string& preset);
  static void LinkNavigation(DTDropinLabel& label, DTDropinLabel* previous, DTDropinLabel* next, bool first,
                             bool last);
  static void SetNavigationInteractable(host::Component& owner, bool interactable);
  static void GetTextAsync(const std::string& table, const std::string& key, host::ObjectId owner,
                           std::function<void(const std::string& text)> deliver);
  static std::string GetText(const std::string& table, const std::string& key);
  static bool IsTextReady();
  static std::string SelectedLanguageCode();
};

}  // namespace game
