#pragma once
// The resource store: the game's content read by content path ("tables/chapterdata.csv",
// "scenarios/chapter_01_scenario_01.json") under one content root.
//
// A content path is relative, uses "/" and stays inside the root, by the rule of
// host/core/ContentRoot.h: an absolute path, a path with a ".." part, or one that reaches
// outside the root through a symbolic link is refused with an error naming it; so is the
// empty path. Loaders of other kinds (pictures) call ResolvePath and open the file themselves.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/core/ContentRoot.h"

namespace host {

// Why `folder` cannot serve as a content folder ("... does not exist", "... is not a folder",
// or the system's reason, such as a name too long), or empty when it can.
std::string ContentFolderProblem(const std::filesystem::path& folder);

class ResourceStore {
 public:
  explicit ResourceStore(std::filesystem::path contentRoot = QV_CONTENT_DIR);

  const std::filesystem::path& root() const { return root_.path(); }

  // The file a content path names, when the path is acceptable (the file need not exist).
  // A refusal is logged as an error naming the path.
  std::optional<std::filesystem::path> ResolvePath(std::string_view contentPath) const;
  // Whether an acceptable path names an existing regular file; refusals are still logged.
  bool Exists(std::string_view contentPath) const;

  // The whole file; nothing (with an error naming the path) when it is refused or unreadable.
  std::optional<std::string> LoadText(std::string_view contentPath) const;
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view contentPath) const;
  // The file parsed as JSON; a parse error is logged with the path and the parser's position.
  std::optional<nlohmann::json> LoadJson(std::string_view contentPath) const;

  // The store the game uses. Never null: a store over QV_CONTENT_DIR stands in.
  static ResourceStore& Current();
  // Installs `store` (not owned; it must outlive its use). Null restores the stand-in.
  static void SetCurrent(ResourceStore* store);

 private:
  ContentRoot root_;  // as given, made absolute
};

}  // namespace host
