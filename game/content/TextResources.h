#pragma once
// Where named text resources (the definition tables) come from. The game asks by name
// without extension ("chapterdata"); the loader installed here answers with the text or with
// nothing. By default they are "tables/<name>.csv" of the host's resource store.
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
  // "tables/<name>.csv" of host::ResourceStore::Current(). A name that is absolute or climbs
  // out of the folder ("..") is never a resource: it gives nothing, without a message, so
  // the caller can try it as a plain file path. Otherwise the store's content-path rule
  // applies (a link out of the content folder is refused with an error).
  static Loader DefaultLoader();
};

}  // namespace game
