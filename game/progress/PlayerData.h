#pragma once
// The in-memory profile: who is playing (the id every progress key starts with), the hint
// slots of the scenario being played and the content package last chosen for play.
#include <string>
#include <vector>

#include "game/core/GameGlobals.h"
#include "game/core/PackageName.h"

namespace game {

struct PlayerData {
  // "LOCAL" until the profile is first initialised, then the current player id.
  std::string gamerProfileId = "LOCAL";
  // MAX_HINT_SLOTS keys of the "Hints" table; empty text is a free slot.
  std::vector<std::string> hintSlots = std::vector<std::string>(GameGlobals::MAX_HINT_SLOTS);
  // Set by the package choice, read by scenario selection; never stored.
  PackageName currentSelectedPackage = PackageName::None;
};

}  // namespace game
