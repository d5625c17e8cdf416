#pragma once
// The content package a scenario belongs to. The member names are part of progress keys
// ("LOCALUSER_MainGame_..."), so they never change.
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class PackageName { None = 0, MainGame = 1, DLC1 = 2, DLC2 = 3 };

// "None", "MainGame", "DLC1", "DLC2"; the number in decimal for a value outside the list.
std::string ToString(PackageName package);
// The member of that exact (case-sensitive) name.
std::optional<PackageName> PackageNameFromString(std::string_view name);

}  // namespace game
