#include "game/content/TextResources.h"

#include <filesystem>

#include "host/core/ProcessState.h"
#include "host/platform/ResourceStore.h"

namespace game {

namespace {
TextResources::Loader& Installed() {
  static TextResources::Loader loader;
  static const host::ProcessStateReset reset([] { loader = {}; });
  return loader;
}
}  // namespace

std::optional<std::string> TextResources::Load(const std::string& name) {
  static const Loader fallback = DefaultLoader();
  const Loader& loader = Installed() ? Installed() : fallback;
  return loader(name);
}

void TextResources::SetLoader(Loader loader) { Installed() = std::move(loader); }

TextResources::Loader TextResources::DefaultLoader() {
  return [](const std::string& name) -> std::optional<std::string> {
    const std::filesystem::path relative(name);
    bool climbs = false;
    for (const auto& part : relative) climbs = climbs || part == "..";
    if (name.empty() || relative.is_absolute() || climbs) return std::nullopt;
    const std::string contentPath = "tables/" + name + ".csv";
    const host::ResourceStore& store = host::ResourceStore::Current();
    if (!store.Exists(contentPath)) return std::nullopt;  // a missing table is an empty table
    return store.LoadText(contentPath);
  };
}

}  // namespace game
