#pragma once
// Events of the thinking puzzles, the mistake checker, the card game and the solution.
#include <map>
#include <string>

#include "game/core/EventBase.h"

namespace game {

class DTDropinLabel;
class CollectedThinkingElementsSelectorButton;

struct MistakeCheckerEventData {
  std::string thinkingElementName;
  int correctAnswers = 0;
  int totalNoOfPuzzles = 0;
  std::map<std::string, bool> puzzleMistakeCheckResults;  // puzzle id -> placed word is right
};

struct ThinkingElementCompletedData {
  std::string ThinkingElementName;
  bool IsRequiredForSolution = false;
};

struct ThinkingElementPuzzleAmountData {
  std::string ThinkingElementName;
  int TotalPuzzleAmount = 0;
};

struct CardGameLoadData {
  std::string puzzleId;
  std::string textKey;
};

// Both labels are valid during dispatch only.
struct CardGamePlacedData {
  DTDropinLabel* targetLabel = nullptr;
  DTDropinLabel* droppedInLabel = nullptr;
};

// The puzzle was rebuilt around a new selection; the payload is the label now selected.
class ThinkingElement_NewSelectionAndPanelRebuilded : public EventBase<DTDropinLabel*> {
  using EventBase::EventBase;
};

// A puzzle is solved.
class ThinkingElementCorrectlyCompleted : public EventBase<ThinkingElementCompletedData> {
  using EventBase::EventBase;
};

// Tells a puzzle how many blanks it counts.
class ThinkingElementPuzzleAmountSetEvent : public EventBase<ThinkingElementPuzzleAmountData> {
  using EventBase::EventBase;
};

// Result of a mistake check.
class MistakeCheckerEvent : public EventBase<MistakeCheckerEventData> {
  using EventBase::EventBase;
};

// Open the help popup of the puzzle in view; the payload is the puzzle's name.
class HelpButtoMistakeCheckerEvent : public EventBase<std::string> {
  using EventBase::EventBase;
};

// A puzzle button of the selector was created.
class ThinkingElementButtonCreatedEvent : public EventBase<CollectedThinkingElementsSelectorButton*> {
  using EventBase::EventBase;
};

// A card was found; the payload is the action's value (the card id).
class CardCollectionEvent : public EventBase<std::string> {
  using EventBase::EventBase;
};

// A saved card placement was restored.
class CardGameDataLoaded : public EventBase<CardGameLoadData> {
  using EventBase::EventBase;
};

// A card was put into a label.
class CardGameCardPlaced : public EventBase<CardGamePlacedData> {
  using EventBase::EventBase;
};

// A card was taken out of a label.
class CardGameCardRemoved : public EventBase<CardGameLoadData> {
  using EventBase::EventBase;
};

// Two labels exchanged their cards.
class CardGameCardSwitch : public EventBase<CardGamePlacedData> {
  using EventBase::EventBase;
};

}  // namespace game
