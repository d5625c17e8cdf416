#pragma once
// The player's data folder holds one level below the per-user data folder of the system
// (~/.local/share/QuillVerdict/ on Linux). Builds before that kept it one level deeper, in
// "QuillVerdict/QuillVerdict/"; the game moves such a folder's content up once, so the progress
// kept there is found.
#include <filesystem>

namespace host {

// Moves every entry of "<dataDir>/QuillVerdict/" up into `dataDir` when that nested folder
// holds preferences and `dataDir` holds none; an entry never replaces one `dataDir` already
// has. Returns whether the preferences moved. Logs what it did.
bool MoveNestedDataFolderUp(const std::filesystem::path& dataDir);

}  // namespace host
