#include "game/content/TextResources.h"

#include <fstream>
#include <sstream>


namespace game {

namespace {
TextResources::Loader& Installed() {
  static TextResources::Loader loader;
  return loader;
}
}  // namespace

std::optional<std::string> TextResources::Load(const std::string& name) {
  static const Loader fallback = DefaultLoader();
  const Loader& loader = Installed() ? Installed() : fallback;
  return loader(name);
}

void TextResources::SetLoader(Loader loader) { Installed() = std::move(loader); }

TextResources::Loader TextResources::DirectoryLoader(std::filesystem::path directory, std::string extension) {
  return [directory = std::move(directory), extension = std::move(extension)](
             const std::string& name) -> std::optional<std::string> {
    const std::filesystem::path relative(name);
    bool climbs = false;
    for (const auto& part : relative) climbs = climbs || part == "..";
    // Such a name is no resource (LoadFromFile then tries it as a plain path).
    if (name.empty() || relative.is_absolute() || climbs) return std::nullopt;
    std::ifstream in(directory / (name + extension), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

TextResources::Loader TextResources::DefaultLoader() {
  return DirectoryLoader(std::filesystem::path(QV_CONTENT_DIR) / "tables");
}

}  // namespace game
