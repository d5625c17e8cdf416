/*
 * Converts packages to names and back.
 */
#include "game/core/PackageName.h"

namespace game {

std::string ToString(PackageName package) {
  switch (package) {
    case PackageName::None: return "None";
    case PackageName::MainGame: return "MainGame";
    case PackageName::DLC1: return "DLC1";
    case PackageName::DLC2: return "DLC2";
  }
  return std::to_string(static_cast<int>(package));
}

std::optional<PackageName> PackageNameFromString(std::string_view name) {
  // Comparing through ToString keeps one spelling for both directions; a new member needs adding
  // here and in the switch. A numeric text such as "7" gives nullopt.
  for (PackageName p : {PackageName::None, PackageName::MainGame, PackageName::DLC1, PackageName::DLC2}) {
    if (ToString(p) == name) return p;
  }
  return std::nullopt;
}

}  // namespace game
