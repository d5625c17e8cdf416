#pragma once
// SolutionController: the single judge of a scenario's thinking elements.
//
// For every element it records the words placed in its blanks (in placement order), knows how
// many blanks count, judges the words against the scenario's solution (SolutionJudge), tells
// the element the result through OnSolutionCheckCompleted and saves the element's placements
// after every change through the player profile. A mistake check also publishes a right/wrong
// verdict for every blank (MistakeCheckerEvent).
//
// Elements listed in the exception table (scenario number -> element name) admit several
// correct arrangements (SolutionPermutaionDictionary). For them the count, the header it
// drives and the mistake markers all come from one judgement: the regular check when it finds
// every word right, else the accepted arrangement closest to the player's words when one
// matches any of them (the count is then the number of blanks it finds right, the regular
// verdicts standing for blanks it does not list), else the regular check.
//
// An element whose data is broken (see SolutionJudge, and a text-ordered element without a
// storyPostCardLabels entry) is left unjudged: one error line naming the scenario, the element
// and the puzzle id, no OnSolutionCheckCompleted with a result and no MistakeCheckerEvent. Its
// words are still recorded and saved, and every other element goes on as usual.
//
// One live controller per scenario screen (Instance). While it is the instance it answers the
// dynamic text engine's puzzleHintType/handleSolution hooks and the profile's solvedPuzzles
// hook, and empties them again when destroyed. Everything runs on the game thread; the
// notification and the event are delivered synchronously.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/solution/FilledPuzzles.h"
#include "game/solution/PostcardType.h"
#include "game/solution/SolutionArrangements.h"
#include "game/solution/SolutionJudge.h"
#include "host/core/Signal.h"
#include "host/scene/Component.h"

namespace game {

class SolutionController : public host::Component {
 public:
  // Sent as the correct answers while blanks are still empty (with a total of 1).
  static constexpr int emptySlotsExist = -1;
  static constexpr bool CAN_VIBRATE_TRUE = true;
  static constexpr bool CAN_VIBRATE_FALSE = false;
  static constexpr bool MISTAKE_CHECK_TRUE = true;
  static constexpr bool MISTAKE_CHECK_FALSE = false;

  static SolutionController* Instance() { return instance_.Get(); }

  // The scenario whose solution is judged. The record is not owned (content records live for
  // the whole run) and its postcard label lists are filled here from the localized texts in the
  // current language (at once, or when the controller wakes if it is made inside a scene
  // builder, whose objects wake only once the scene is built). Call once, right after adding
  // the component.
  void SetScenarioData(ScenarioSetupData* scenario);
  ScenarioSetupData* GetScenarioData() const { return scenario_; }

  // (element name, correct answers, total, may vibrate).
  host::Signal<const std::string&, int, int, bool> OnSolutionCheckCompleted;

  // A blank got a word; an empty key means it was emptied.
  void HandleSolution(PostcardType kind, const std::string& elementName, const std::string& puzzleId,
                      const std::string& textKey, bool canVibrate);
  // Saved placements restored: records them in order, then checks.
  void UpdateLoadedFilledPuzzles(PostcardType kind, const std::string& elementName,
                                 const std::vector<std::string>& puzzleIds, const std::vector<std::string>& textKeys);
  void CheckSolvedPuzzles(PostcardType kind, const std::string& elementName, bool canVibrate,
                          bool isMistakeCheckEnabled);
  // Forgets every placement recorded (the scenario was reset); nothing is saved or checked.
  void ClearFilledPuzzles() { filledPuzzlesDictionary_.clear(); }

  void SetPuzzleAmountOfThinkingElement(const std::string& elementName, int amount);
  int GetPuzzleAmountInThinkingElement(const std::string& elementName) const;  // 0 when unknown
  int CheckFilledPuzzleCount(const std::string& elementName) const;            // 0 when unknown
  bool IsAllPuzzlesInThinkingElementFilled(const std::string& elementName) const;

  static std::string GetGroupId(const std::string& groupid) { return SolutionJudge::GetGroupId(groupid); }
  static std::map<std::string, std::string> GetPairs(const std::string& groupid) { return SolutionJudge::GetPairs(groupid); }
  // The id of every blank ("[labelid=<id>]", with or without attributes after the id) in order
  // of appearance (duplicates kept).
  static std::vector<std::string> ExtractLabelIds(const std::string& text);
  static bool IsItAExceptionThinkingElement(int scenarioNumber, const std::string& elementName);
  // Puzzle id -> whether its word is the closest accepted arrangement's; empty when no
  // arrangement matches any of the words.
  static std::map<std::string, bool> CheckMostMatchingSolutionAndReturnResult(
      const std::vector<std::string>& savedPuzzleIds, const std::vector<std::string>& savedTextKeys);
  // The verdicts of a judged element with every blank filled (`amount` words): per recorded
  // word -1 not judged, 0 wrong, 1 right, and the count of right blanks. `arrangements` is
  // given for an element whose check uses the accepted arrangements, else null. This is the
  // whole rule by which an element reads solved (the count equals `amount`); the case checker
  // applies it too.
  static int CombineVerdicts(const Judgement& judgement, const SolutionArrangements* arrangements, int amount,
                             const FilledPuzzles& filled, std::vector<signed char>& verdictOf);

  // ---- read by the thinking elements, the drop-in labels and the profile ----
  // The puzzle of that id (puzzleDataByPuzzleID), or null.
  const PuzzleData* GetPuzzleData(const std::string& puzzleId) const { return judge_.FindPuzzle(puzzleId); }
  const std::map<std::string, FilledPuzzles>& filledPuzzlesDictionary() const { return filledPuzzlesDictionary_; }
  // The element's postcard label entry, or null.
  const StoryPostCardLabels* GetStoryPostCardLabels(const std::string& elementName) const;
  // The scenario this controller judges in as it appears in messages.
  std::string ScenarioName() const;
  // The scenario controller's current scenario number, else this controller's scenario's.
  int CurrentScenarioNumber() const;

  // ---- process-wide tables ----
  // Scenario number -> name of the element whose mistake check uses the accepted arrangements.
  static const std::map<int, std::string>& ThinkingPanelMistakeCheckerExceptions();
  static void InitializeExceptions();
  // Every accepted arrangement of every controller that woke during the run.
  static const std::vector<pidTKSolutionPairs>& SolutionPermutaionDictionary();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int CheckAndSetNoOfPuzzles(PostcardType kind, const std::string& elementName);
  void AddFilledPuzzles(const std::string& elementName, const std::string& puzzleId, const std::string& textKey);
  void Check(PostcardType kind, const std::string& elementName, bool canVibrate, bool isMistakeCheckEnabled,
             const std::string& placedPuzzleId);
  void ReportBrokenElement(const std::string& elementName, const Judgement& judgement);
  void SaveElement(const std::string& elementName);
  void InstallHooks();
  void RemoveHooks();
  // Fills the postcard label lists of the scenario from their texts in the current language.
  void ReadPostcardLabels();

  static inline host::Ref<SolutionController> instance_;

  ScenarioSetupData* scenario_ = nullptr;  // not owned
  SolutionJudge judge_;
  std::map<std::string, FilledPuzzles> filledPuzzlesDictionary_;
  std::map<std::string, int> puzzleAmounts_;
  std::set<std::string> reportedProblems_;  // each broken-data line is logged once
  bool isInstance_ = false;
};

}  // namespace game
