#pragma once
// Where named text resources (the definition tables) come from. The game asks by name
// without extension ("chapterdata"); the loader installed here answers with the text or with
// nothing. By default the tables are read from the content folder's tables/ directory.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace game {

class TextResources {
 public:
  using Loader = std::function<std::optional<std::string>(const std::string& name)>;

  static std::optional<std::string> Load(const std::string& name);
  // Installs `loader`; an empty one restores the default.
  static void SetLoader(Loader loader);
  // Reads `<directory>/<name><extension>`. A name that is absolute or climbs out of the
  // directory ("..") is never a resource: it gives nothing.
  static Loader DirectoryLoader(std::filesystem::path directory, std::string extension = ".csv");
  static Loader DefaultLoader();
};

}  // namespace game
