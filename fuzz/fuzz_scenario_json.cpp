// A scenario file is written by case authors and read strictly: any bytes must load or be
// refused with exactly one error naming the file, never crash or hang. The bytes go through
// the loader's own entry point, as the file of chapter 1, scenario 1 of a content folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/ScenarioContentLoader.h"
#include "host/core/Log.h"

namespace {

constexpr const char* IDENTIFIER = "chapter_01_scenario_01";

// A content folder of its own under the temporary directory, made once for the run and
// removed at its end.
struct ContentFolder {
  std::filesystem::path root;
  ContentFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_scenario_json.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    std::filesystem::create_directories(root / "scenarios");
  }
  ~ContentFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (host::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  static const ContentFolder folder;
  const std::filesystem::path& root = folder.root;
  {
    std::ofstream file(root / "scenarios" / (std::string(IDENTIFIER) + ".json"), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) std::abort();
  }
  host::Log::Capture swallow;
  game::ScenarioContentLoader loader(root);
  const auto scenario = loader.LoadScenario(IDENTIFIER);
  // Loaded without a word, or refused with one error.
  if ((scenario != nullptr) != (loader.errorCount() == 0) || loader.errorCount() > 1) std::abort();
  return 0;
}
