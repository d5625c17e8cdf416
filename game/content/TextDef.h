#pragma once
// Access to localized text (being completed: the synchronous lookup only for now).
#include <string>

namespace game {

class TextDef {
 public:
  static std::string GetText(const std::string& stringTable, const std::string& entryName);
};

}  // namespace game
