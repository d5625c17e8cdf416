#pragma once
// A per-locale integer (a text size, for example), picked by the selected locale's code.
#include <string>
#include <vector>

namespace game {

struct LocalizedOverrideInt {
  std::string locale;  // "en", "zh-TW"
  int value = 0;
};

class LocalizedOverrideInts {
 public:
  std::vector<LocalizedOverrideInt> localizedOverrides;

  // The value of the first record for the selected locale; else outValue = -1 and false.
  bool GetValue(int& outValue) const;
};

}  // namespace game
