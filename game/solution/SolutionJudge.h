#pragma once
// SolutionJudge: compares the words placed in one thinking element with a scenario's solution
// data and tells which are right. It is the pure part of the solution controller: no events,
// no saving, no scene.
//
// Group ids of a puzzle (PuzzleData::groupid):
//   "unique"          the one right answer is possibleAnswers[0];
//   a plain name      the blanks of the group take any of their possible answers, each once;
//   g=x1>y1=x2>y2     the pair form, for Name blanks whose answers come as first/last name
//                     pairs (x1 goes with y1). A first-name blank sets the expected last name
//                     for the next Name blank of its group.
//
// Each check starts with no expected last name, so a check never depends on an earlier one.
// A blank that starts its group with a word that is the second text of a pair (a last name
// placed before its first name) clears the expectation left by another group.
//
// Broken data is found before any word is judged, and such an element gets no verdicts at
// all (Judgement::problem): a recorded or listed puzzle id without a puzzle, a recorded id
// that is not one of the element's blanks, a puzzle without possible answers, a malformed
// pair group (a part that is not "first>second", an empty group name, the pair form on a
// blank that does not take exactly Name, a first-name blank with an answer outside the
// pairs), and an element without blanks that holds words.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/solution/FilledPuzzles.h"

namespace game {

struct Judgement {
  enum class Problem {
    None,
    MissingLabelEntry,   // set by the controller: a text-ordered element without its label entry
    UnknownPuzzleId,
    MalformedPairGroup,
    NoPossibleAnswers,
    NoBlanks,
  };
  struct Verdict {
    int filledIndex = 0;  // index into the FilledPuzzles that were judged
    bool right = false;
  };

  Problem problem = Problem::None;
  std::string problemPuzzleId;  // the puzzle id the problem is about (may be empty)
  std::string problemDetail;    // what is wrong, for the error line

  int correctAnswers = 0;
  std::vector<Verdict> verdicts;  // every judged blank, in check order

  bool IsJudged() const { return problem == Problem::None; }
};

class SolutionJudge {
 public:
  SolutionJudge() = default;
  // Keeps its own copy of the puzzles; the first puzzle of an id wins (later ones are
  // reported with a warning).
  explicit SolutionJudge(const Solutions& solutions);

  // The first puzzle with that id, or null.
  const PuzzleData* FindPuzzle(const std::string& puzzleId) const;
  std::size_t PuzzleCount() const { return rules_.size(); }

  // Judges `blankCount` blanks. With `orderList` (the element's blanks in text order) blank i
  // is the word recorded for orderList[i]; without one it is the i-th recorded word. Blanks
  // without a word are skipped.
  Judgement Judge(const std::vector<std::string>* orderList, int blankCount, const FilledPuzzles& filled) const;

  // The text before the first '=' (the whole id when there is none).
  static std::string GetGroupId(const std::string& groupid);
  // The pairs of a pair-form group id: every '='-separated part after the first that splits on
  // '>' into exactly two texts; a later pair with the same first text replaces the earlier.
  static std::map<std::string, std::string> GetPairs(const std::string& groupid);
  // Not "unique" and holding both '=' and '>'.
  static bool IsPairForm(const std::string& groupid);

 private:
  struct Rule {
    PuzzleData puzzle;
    bool unique = false;
    bool isName = false;                  // the blank takes exactly Name
    std::string groupName;                // GetGroupId
    std::vector<std::pair<std::string, std::string>> pairs;  // first -> second
    bool firstAnswerStartsPair = false;   // possibleAnswers[0] is the first text of a pair
    Judgement::Problem problem = Judgement::Problem::None;
    std::string problemDetail;

    const std::string* SecondOf(std::string_view first) const;
    bool HasSecond(std::string_view second) const;
    bool Accepts(std::string_view key) const;
  };
  struct GroupState {
    std::string_view name;
    std::vector<std::string_view> keys;
  };

  static Rule MakeRule(const PuzzleData& puzzle);
  const Rule* FindRule(const std::string& puzzleId) const;
  static bool JudgeWord(const Rule& rule, const std::string& key, std::vector<GroupState>& groups,
                        std::string_view& expectedPairTextKey);

  std::vector<Rule> rules_;
  std::unordered_map<std::string, int> byId_;  // puzzle id -> index into rules_
};

}  // namespace game
