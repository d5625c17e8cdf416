#include "game/solution/SolutionArrangements.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/core/Log.h"

namespace game {
namespace {

constexpr int NOT_RECORDED = -1;
constexpr int UNKNOWN_KEY = -2;  // a recorded key that no arrangement lists

}  // namespace

int SolutionArrangements::Intern(const std::string& text) {
  auto [it, added] = numbers_.emplace(text, static_cast<int>(numbers_.size()));
  return it->second;
}

int SolutionArrangements::Find(const std::string& text) const {
  auto it = numbers_.find(text);
  return it == numbers_.end() ? NOT_RECORDED : it->second;
}

void SolutionArrangements::Append(const DictionaryData& data) {
  pidTKSolutionPairs pairs;
  std::vector<std::pair<int, int>> numbered;
  for (const pidTKSolutionPair& pair : data.pairs) {
    const int id = Intern(pair.Key);
    const int key = Intern(pair.Value);
    auto same = std::find_if(numbered.begin(), numbered.end(), [id](const auto& p) { return p.first == id; });
    if (same != numbered.end()) {
      host::Log::Warning(fmt::format(
          "SolutionController: accepted arrangement {0} lists puzzle id \"{1}\" twice; its later key \"{2}\" is used",
          list_.size(), pair.Key, pair.Value));
      same->second = key;
      pairs[static_cast<std::size_t>(same - numbered.begin())].Value = pair.Value;
      continue;
    }
    numbered.emplace_back(id, key);
    pairs.push_back(pair);
  }
  list_.push_back(std::move(pairs));
  numbered_.push_back(std::move(numbered));
}

void SolutionArrangements::Clear() {
  list_.clear();
  numbered_.clear();
  numbers_.clear();
}

SolutionArrangements::Best SolutionArrangements::FindBest(const FilledPuzzles& filled) const {
  Best best;
  if (numbered_.empty()) return best;

  // For every interned puzzle id: the first recorded word's index and its key's number.
  std::vector<int> recordedIndex(numbers_.size(), NOT_RECORDED);
  std::vector<int> recordedKey(numbers_.size(), UNKNOWN_KEY);
  for (std::size_t r = 0; r < filled.size(); ++r) {
    const int id = Find(filled.puzzleIds[r]);
    if (id == NOT_RECORDED || recordedIndex[static_cast<std::size_t>(id)] != NOT_RECORDED) continue;
    recordedIndex[static_cast<std::size_t>(id)] = static_cast<int>(r);
    const int key = Find(filled.textKeys[r]);
    recordedKey[static_cast<std::size_t>(id)] = key == NOT_RECORDED ? UNKNOWN_KEY : key;
  }
  auto matches = [&](const std::pair<int, int>& pair) {
    return recordedKey[static_cast<std::size_t>(pair.first)] == pair.second;
  };
  auto isRecorded = [&](const std::pair<int, int>& pair) {
    return recordedIndex[static_cast<std::size_t>(pair.first)] != NOT_RECORDED;
  };

  int bestMatches = 0, bestPairs = 0, bestEven = 0;
  for (std::size_t a = 0; a < numbered_.size(); ++a) {
    const auto& arrangement = numbered_[a];
    int matchCount = 0, pairCount = 0, evenCount = 0;
    for (std::size_t i = 0; i < arrangement.size(); ++i) {
      if (!isRecorded(arrangement[i]) || !matches(arrangement[i])) continue;
      ++matchCount;
      if (i % 2 == 0) {
        ++evenCount;
        if (i + 1 < arrangement.size() && isRecorded(arrangement[i + 1]) && matches(arrangement[i + 1])) ++pairCount;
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
  for (const auto& pair : numbered_[static_cast<std::size_t>(best.index)]) {
    if (isRecorded(pair)) best.verdicts.emplace_back(recordedIndex[static_cast<std::size_t>(pair.first)], matches(pair));
  }
  return best;
}

}  // namespace game
