#pragma once
// The words placed in one thinking element's blanks: puzzle ids and placed hint text keys,
// two parallel lists in placement order. A puzzle id appears at most once.
#include <cstddef>
#include <string>
#include <vector>

namespace game {

struct FilledPuzzles {
  std::vector<std::string> puzzleIds;
  std::vector<std::string> textKeys;

  std::size_t size() const { return puzzleIds.size(); }
  bool empty() const { return puzzleIds.empty(); }
  // The index of `puzzleId`; -1 when it holds no word.
  int IndexOf(const std::string& puzzleId) const {
    for (std::size_t i = 0; i < puzzleIds.size(); ++i) {
      if (puzzleIds[i] == puzzleId) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace game
