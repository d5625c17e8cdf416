// A saved game from another device is outside input: parsing and applying any bytes must
// never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/progress/PlayerPrefsHelper.h"
#include "host/core/Log.h"
#include "host/platform/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (host::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  host::MemoryPreferenceStore store;
  host::PreferenceStore::SetCurrent(&store);
  const auto parsed = game::PlayerPrefsHelper::TryConvertBytesToKeyData(std::span<const std::uint8_t>(data, size));
  game::PlayerPrefsHelper::ApplyCloudDataToPlayerPrefs(parsed);
  host::PreferenceStore::SetCurrent(nullptr);
  return 0;
}
