#pragma once
// ThinkingController: owns the thinking elements of a scenario screen. It configures them,
// keeps the blank the player is working on, knows which elements are in focus, releases the
// focused element when the darkened background behind it is pressed, and decides that the
// scenario is complete when every element needed for the solution has all its solutions
// correct: then it calls the scenario's completion (ThinkingControllerSources).
//
// While it lives it answers the thinking elements' questions about their owner (the current
// blank, the other elements, the best focus spot and the spots' positions, through
// ThinkingElementSources) and the solution controller's count of an element's loose blanks
// (SolutionSources), and puts those hooks back to their defaults when destroyed.
//
// An element is focused while its spot index is not ThinkingElement::EMPTYSPOT. With k
// active spots of the positioner, the best spot for an element that asks is the first index
// below k that no element occupies, else k - 1 with its occupant; index 0 without spots.
#include <string>
#include <vector>

#include "game/core/events/ThinkingEvents.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementPositioner.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/ui/Button.h"

namespace game {

class DTDropinLabel;

class ThinkingController : public host::Component {
 public:
  // What the scenario's completion is told about who completed it.
  static constexpr const char* COMPLETION_REASON = "thinkingController";

  // ---- scene values ----
  std::vector<host::Ref<ThinkingElement>> thinkingElements;  // scene order; empty entries are skipped
  host::Ref<ThinkingElementPositioner> positioner;           // the focus spots (none: no spot)
  host::Ref<host::Button> fadedBackground;                   // the darkened background behind focused elements

  // ---- run-time state ----
  host::Ref<DTDropinLabel> currentlySelectedInThinkingElementselected;  // the blank being worked on
  std::vector<ThinkingElement*> thinkingElementsRequiredForSolution;    // as of the last completion event
  std::vector<ThinkingElement*> focussedThinkingElements;  // rebuilt by GetFoccusedThinkingElements

  // The live elements of the array, in array order.
  std::vector<ThinkingElement*> GetThinkingElements() const;
  // The elements in focus, in array order (the same list, rebuilt at every call).
  const std::vector<ThinkingElement*>& GetFoccusedThinkingElements();
  // The first focused element, or none.
  ThinkingElement* GetFocussedScenarioElement();
  // Whether the start routine has configured the elements.
  bool IsConfigured() const { return configured_; }

  // ---- the blank being worked on ----
  void OnDropInLabelPressedInThinkingPanel(DTDropinLabel* label);
  void SetCurrentlySelected(DTDropinLabel* label);
  void ClearCurrentlySelected();
  // The stored blank; when none is stored and an element is focused, the selected blank of
  // that element's text panel becomes the stored one.
  DTDropinLabel* GetCurrentlySelectedDropInLabel();

  // ---- focus ----
  // The best spot for an element that asks, and the element already there (or none).
  int GetBestAvailableSpotIdx(ThinkingElement*& occupiedByElement);
  void FocusThinkingElement(ThinkingElement* element);  // no effect
  // The darkened background was pressed: the focused element, if any, is released.
  void OnFadedBackgroundPress();

  // ---- completion ----
  void HandleStoryThinkingElementCompleted(const ThinkingElementCorrectlyCompleted& event);

  // The start-up self check: every element is there and passes its own check.
  bool ValidationTest() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine ConfigureElements();
  void RememberNames();
  void RepairElementArray();
  void InstallHooks();
  void RemoveHooks();

  std::vector<std::string> elementNames_;  // the name of each array entry, kept for repairs
  bool configured_ = false;
  bool hooksInstalled_ = false;
};

}  // namespace game
