/*
 * Keeps accepted arrangements in two forms, as authored pairs and as integer pairs in one flat
 * array, and finds the one nearest to a set of placed words. Append numbers the ids and keys and
 * closes the arrangement's range in starts_; FindBest translates the placed words through the same
 * tables and then compares integers. Tables, flat array and ranges depend on one another, so
 * Append and Clear change them together.
 */
#include "game/solution/SolutionArrangements.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/core/Log.h"

namespace game {
namespace {

// Intern hands out numbers from 0 upwards, so neither negative value can be mistaken for a real id
// or key.
constexpr int NOT_RECORDED = -1;
constexpr int UNKNOWN_KEY = -2;  // a recorded key that no arrangement lists

}  // namespace

// A new text gets the current table size as its number and a known one keeps its own: "a", "b",
// "a" yields 0, 1, 0. The numbers have no gaps, which lets FindBest use them as vector indexes.
int SolutionArrangements::Intern(Numbers& numbers, const std::string& text) {
  return numbers.emplace(text, static_cast<int>(numbers.size())).first->second;
}

int SolutionArrangements::Find(const Numbers& numbers, const std::string& text) {
  auto it = numbers.find(text);
  return it == numbers.end() ? NOT_RECORDED : it->second;
}

void SolutionArrangements::Append(const DictionaryData& data) {
  pidTKSolutionPairs pairs;
  const std::size_t start = numbered_.size();
  for (const pidTKSolutionPair& pair : data.pairs) {
    const int id = Intern(puzzleIdNumbers_, pair.Key);
    const int key = Intern(keyNumbers_, pair.Value);
    // The search begins at this arrangement's first pair; the same puzzle id in earlier
    // arrangements is normal and no duplicate.
    auto same = std::find_if(numbered_.begin() + static_cast<std::ptrdiff_t>(start), numbered_.end(),
                             [id](const auto& p) { return p.first == id; });
    if (same != numbered_.end()) {
      host::Log::Warning(fmt::format(
          "SolutionController: accepted arrangement {0} lists puzzle id \"{1}\" twice; its later key \"{2}\" is used",
          list_.size(), pair.Key, pair.Value));
      same->second = key;
      // numbered_ and pairs grow in step, so the offset from start is also the position in pairs.
      pairs[static_cast<std::size_t>(same - numbered_.begin()) - start].Value = pair.Value;
      continue;
    }
    numbered_.emplace_back(id, key);
    pairs.push_back(pair);
  }
  list_.push_back(std::move(pairs));
  // With the leading 0, arrangements of 3 and 2 pairs leave starts_ as {0, 3, 5}.
  starts_.push_back(numbered_.size());
}

void SolutionArrangements::Clear() {
  list_.clear();
  numbered_.clear();
  // The leading 0 has to come back, or the next arrangement would have no start.
  starts_.assign(1, 0);
  puzzleIdNumbers_.clear();
  keyNumbers_.clear();
}

SolutionArrangements::Best SolutionArrangements::FindBest(const FilledPuzzles& filled) const {
  Best best;
  if (list_.empty()) return best;

  // For every numbered puzzle id: the first recorded word's index and its key's number.
  std::vector<int> recordedIndex(puzzleIdNumbers_.size(), NOT_RECORDED);
  std::vector<int> recordedKey(puzzleIdNumbers_.size(), UNKNOWN_KEY);
  for (std::size_t r = 0; r < filled.size(); ++r) {
    const int id = Find(puzzleIdNumbers_, filled.puzzleIds[r]);
    if (id == NOT_RECORDED || recordedIndex[static_cast<std::size_t>(id)] != NOT_RECORDED) continue;
    recordedIndex[static_cast<std::size_t>(id)] = static_cast<int>(r);
    // Reads textKeys at a puzzleIds index, so both lists must have the same length.
    const int key = Find(keyNumbers_, filled.textKeys[r]);
    recordedKey[static_cast<std::size_t>(id)] = key == NOT_RECORDED ? UNKNOWN_KEY : key;
  }
  // An unrecorded puzzle id has UNKNOWN_KEY, which no listed key equals.
  auto matches = [&](const std::pair<int, int>& pair) {
    return recordedKey[static_cast<std::size_t>(pair.first)] == pair.second;
  };

  int bestMatches = 0, bestPairs = 0, bestEven = 0;
  for (std::size_t a = 0; a + 1 < starts_.size(); ++a) {
    const std::pair<int, int>* arrangement = numbered_.data() + starts_[a];
    const std::size_t size = starts_[a + 1] - starts_[a];
    int matchCount = 0, pairCount = 0, evenCount = 0;
    // Example with four listed ids: matches at 0, 1 and 3 give 3 matches, 1 pair, 1 even; matches
    // at 0, 2 and 3 give 3, 1 and 2, so the second arrangement wins on evens.
    for (std::size_t i = 0; i < size; ++i) {
      if (!matches(arrangement[i])) continue;
      ++matchCount;
      if (i % 2 == 0) {
        ++evenCount;
        if (i + 1 < size && matches(arrangement[i + 1])) ++pairCount;
      }
    }
    bool better = false;
    if (matchCount > bestMatches) {
      bestMatches = matchCount;
      bestPairs = pairCount;
      better = true;
    } else if (matchCount == bestMatches && pairCount > bestPairs) {
      bestPairs = pairCount;
      better = true;
    } else if (matchCount == bestMatches && pairCount == bestPairs && evenCount > bestEven) {
      better = true;
    }
    if (better) {
      bestEven = evenCount;
      best.index = static_cast<int>(a);
    }
  }
  if (best.index < 0) return best;
  const std::size_t a = static_cast<std::size_t>(best.index);
  for (std::size_t i = starts_[a]; i < starts_[a + 1]; ++i) {
    const int index = recordedIndex[static_cast<std::size_t>(numbered_[i].first)];
    if (index != NOT_RECORDED) best.verdicts.emplace_back(index, matches(numbered_[i]));
  }
  return best;
}

}  // namespace game
