#include "game/content/TextDef.h"

namespace game {

std::string TextDef::GetText(const std::string&, const std::string& entryName) { return entryName; }

}  // namespace game
