// String tables come from translators' spreadsheets: any bytes parse or fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/platform/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result = host::StringTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.csv");
  if (result.table) {
    for (const auto& [key, line] : result.table->keysInOrder()) {
      for (const auto& locale : result.table->locales()) (void)result.table->Get(key, locale);
    }
  }
  return 0;
}
