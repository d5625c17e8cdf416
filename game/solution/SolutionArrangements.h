#pragma once
// SolutionArrangements: the accepted complete arrangements of the thinking elements that admit
// more than one correct solution, and the search for the one closest to the player's words.
//
// Each arrangement is a list of (puzzle id, hint text key) in authored order; the order matters
// for the tie-breaks of the closest-arrangement rule (FindBest). Ids and keys are also kept as
// small numbers, so the search costs a few integer comparisons per listed pair: it grows
// linearly with the number of arrangements and never explores combinations.
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/solution/FilledPuzzles.h"

namespace game {

// One accepted arrangement: puzzle id -> text key, in pair order, each puzzle id once.
using pidTKSolutionPairs = std::vector<pidTKSolutionPair>;

class SolutionArrangements {
 public:
  struct Best {
    int index = -1;  // into List(); -1 when no arrangement matches any recorded word
    // For every recorded word whose puzzle id the best arrangement lists, in its pair order:
    // the index into the FilledPuzzles and whether the word is the arrangement's.
    std::vector<std::pair<int, bool>> verdicts;
  };

  // Appends one arrangement, its pairs in list order. A puzzle id listed twice keeps its first
  // place and takes the later key (with a warning).
  void Append(const DictionaryData& data);
  void Clear();
  const std::vector<pidTKSolutionPairs>& List() const { return list_; }

  // The closest arrangement, tried in list order. For each listed puzzle id k(i) that holds a
  // word (the first recorded one): a match when the word is the arrangement's; `even` counts
  // the matches at even i, `pairs` the even i whose next listed id also matches. An
  // arrangement becomes the best with more matches; with as many, more pairs; with as many of
  // both, more even matches. Ties keep the earlier one; one that matches nothing never wins.
  Best FindBest(const FilledPuzzles& filled) const;

 private:
  using Numbers = std::unordered_map<std::string, int>;
  static int Intern(Numbers& numbers, const std::string& text);
  static int Find(const Numbers& numbers, const std::string& text);

  std::vector<pidTKSolutionPairs> list_;
  // Every arrangement's (puzzle id, key) as numbers, one after the other: arrangement a is
  // numbered_[starts_[a] .. starts_[a + 1]).
  std::vector<std::pair<int, int>> numbered_;
  std::vector<std::size_t> starts_{0};
  Numbers puzzleIdNumbers_;
  Numbers keyNumbers_;
};

}  // namespace game
