#pragma once
// Where a thinking element reaches the scenario screen around it: the solution controller
// (the judge), the scenario controller (the hint selection panel, the darkened backdrop, the
// scenario being played, sounds and vibration), the thinking controller (the blank being
// worked on, the other elements and the focus spots), controller navigation and the item
// slots of discoveries. Those components install the callables while a scenario scene runs
// and put the defaults back when it ends. No hook is ever empty: the defaults are small
// stand-ins that are enough for a screen made of thinking elements alone (and its tests):
//
//   checkCompleted, checkSolvedPuzzles, updateLoadedFilledPuzzles, labelsInSolver
//                             the scene's SolutionController (its Instance); while none runs,
//                             checkCompleted is null (elements wait for one) and nothing is judged;
//   scenarioData              the scenario the solution controller judges (none without one:
//                             nothing is restored or saved);
//   showHintSelectionPanel    the scene's hint selection panel (InventoryScenarioHooks), if any;
//   updateFadedBackgroundStatus, playSound, vibratePattern   do nothing;
//   cardPlaced                the element's card game (CardMiniGame among its children), if any;
//   fadedBackgroundElementHolder   none (a focused element stays under its own parent);
//   isDirectionalPadMode, isVirtualMouseMode   false (the input is the pointer or touch);
//   currentlySelected / setCurrentlySelected   a blank kept here; when none is kept and an
//                             element is focused, the selected blank of its text panel;
//   thinkingElements          every live thinking element, in creation order;
//   bestAvailableSpot         the thinking controller's rule over those elements and the
//                             active spots below;
//   activeSpotPositions       no spot (a focused element stays where it is);
//   discoverableItems         none;
//   dropinLabelOfNavigationItem   none;
//   nextBlank                 the next active blank of the element in its own order.
//
// Replace a hook with another callable, never with an empty one; Reset (and
// ResetProcessState) puts the defaults back. A word placed in a blank is reported through
// the dynamic text engine's handleSolution hook (DTCollaborators), the same road a dropped
// word takes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/dynamictext/DTCollaborators.h"
#include "host/core/Math.h"
#include "host/core/Signal.h"

namespace host {
class GameObject;
}

namespace game {

class ButtonNavigationItem;
class DTDropinLabel;
class DTPanel;
class ThinkingElement;
struct ScenarioSetupData;

struct ThinkingElementSources {
  using PostcardType = DTThinkingElementInfo::PostcardType;
  // (element name, correct answers, total, may vibrate): the solution controller's check result.
  using CheckCompleted = host::Signal<const std::string&, int, int, bool>;
  using SelectionCallback = std::function<void(DTDropinLabel*)>;

  // The focus spot the thinking controller hands to an element that asks for one.
  struct Spot {
    int index = 0;
    ThinkingElement* occupant = nullptr;  // the element already there (may be the asking one)
  };

  // Every hook set to its default.
  ThinkingElementSources();

  // ---- SolutionController ----
  std::function<CheckCompleted*()> checkCompleted;
  std::function<void(PostcardType kind, const std::string& elementName, bool canVibrate, bool isMistakeCheckEnabled)>
      checkSolvedPuzzles;
  std::function<void(PostcardType kind, const std::string& elementName, const std::vector<std::string>& puzzleIds,
                     const std::vector<std::string>& textKeys)>
      updateLoadedFilledPuzzles;
  // The puzzle ids of the element's postcard label entry in text order (labelsInSolver).
  std::function<std::optional<std::vector<std::string>>(const std::string& elementName)> labelsInSolver;

  // ---- ScenarioController ----
  // The scenario being played; the record is not owned.
  std::function<const ScenarioSetupData*()> scenarioData;
  std::function<void(DTPanel* dtPanel, DTDropinLabel* blank, SelectionCallback onSelectionChange)>
      showHintSelectionPanel;
  std::function<void()> updateFadedBackgroundStatus;
  std::function<host::GameObject*()> fadedBackgroundElementHolder;
  std::function<bool()> isDirectionalPadMode;
  std::function<bool()> isVirtualMouseMode;
  std::function<void(std::string_view soundName)> playSound;
  // Milliseconds on and off; `repeat` is the index to repeat from, -1 for once.
  std::function<void(const std::vector<long>& pattern, int repeat)> vibratePattern;

  // ---- ThinkingController and ThinkingElementPositioner ----
  std::function<DTDropinLabel*()> currentlySelected;
  std::function<void(DTDropinLabel*)> setCurrentlySelected;  // null clears
  std::function<std::vector<ThinkingElement*>()> thinkingElements;
  std::function<Spot(ThinkingElement& asking)> bestAvailableSpot;
  std::function<std::vector<host::Vec2>()> activeSpotPositions;  // world positions, in spot order

  // ---- discoveries, navigation and the card game ----
  // The discovered state of each discoverable item among the element's children.
  std::function<std::vector<bool>(const host::GameObject& element)> discoverableItems;
  std::function<DTDropinLabel*(ButtonNavigationItem* item)> dropinLabelOfNavigationItem;
  // The blank after `from` (its next navigation item with the directional pad, else the next
  // one in the "next" direction), skipping inactive ones; null when there is none.
  std::function<DTDropinLabel*(ThinkingElement& element, DTDropinLabel& from, bool directionalPad)> nextBlank;
  std::function<void(ThinkingElement& element, DTDropinLabel& blank, DTDropinLabel& word)> cardPlaced;

  // Raised by the scenario controller when the thinking panel's slide has finished (shown or not).
  static host::Signal<bool>& ThinkingPanelVisible();

  // The one table the game uses; starts with the defaults.
  static ThinkingElementSources& Current();
  // Puts the defaults back into the same table (references to it stay valid).
  static void Reset();

  // The rule of the thinking controller: with k spots, the first index 0 .. k-1 that no
  // element occupies (the occupant of an index is the last element of `elements` whose spot
  // index it is), else k - 1 with its occupant; index 0 and no occupant without spots.
  static Spot BestSpot(const std::vector<ThinkingElement*>& elements, int spotCount);
};

}  // namespace game
