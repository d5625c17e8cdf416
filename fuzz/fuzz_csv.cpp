// Definition tables are authored by hand: the reader must survive any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/content/CSVError.h"
#include "game/content/CSVReader.h"
#include "host/core/Log.h"

// Parses the input as table text and reads a text and a number column from each row; a CSVError is
// an accepted outcome, while any other exception escapes and stops the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (host::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  host::Log::Capture swallow;
  try {
    game::CSVReader reader = game::CSVReader::LoadFromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    int rows = 0;
    // The cap bounds a run: the body sees at most 99,999 rows.
    while (reader.NextLine() && ++rows < 100000) {
      (void)reader.Get("key", "");
      (void)reader.Get("value", 0);
    }
  } catch (const game::CSVError&) {
  }
  return 0;
}
