/*
 * Moves the content of a nested data folder up one level, entry by entry. Once the preferences
 * have moved, the first check ends later calls at once, so entries left behind are not tried
 * again.
 */
#include "host/platform/DataFolder.h"

#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "host/core/Log.h"

namespace host {

bool MoveNestedDataFolderUp(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  const fs::path nested = dataDir / "QuillVerdict";
  std::error_code ec;
  if (!fs::is_regular_file(nested / "preferences.sqlite", ec) || fs::exists(dataDir / "preferences.sqlite", ec)) {
    return false;
  }
  bool movedPreferences = false;
  int left = 0;
  std::vector<fs::path> entries;  // listed first: the loop empties the folder it lists
  for (const fs::directory_entry& entry : fs::directory_iterator(nested, ec)) entries.push_back(entry.path());
  for (const fs::path& entry : entries) {
    const fs::path target = dataDir / entry.filename();
    std::error_code entryError;
    // symlink_status does not follow links, so even a dangling link counts as taken; rename would
    // otherwise replace it.
    if (fs::exists(fs::symlink_status(target, entryError))) {
      ++left;
      continue;
    }
    fs::rename(entry, target, entryError);
    // One entry that cannot be moved does not stop the others; it only keeps the nested folder
    // from being removed.
    if (entryError) {
      ++left;
      Log::Warning(fmt::format("Platform: cannot move {0} to {1}: {2}", entry.string(), target.string(),
                               entryError.message()));
      continue;
    }
    movedPreferences = movedPreferences || entry.filename() == "preferences.sqlite";
  }
  if (left == 0) fs::remove(nested, ec);
  if (movedPreferences) {
    Log::Information(fmt::format("Platform: moved the data of an earlier version from {0} up to {1}",
                                 nested.string(), dataDir.string()));
  }
  return movedPreferences;
}

}  // namespace host
