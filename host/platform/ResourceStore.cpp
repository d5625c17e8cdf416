#include "host/platform/ResourceStore.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/core/Log.h"

namespace host {
namespace {

ResourceStore* installed = nullptr;

void Refuse(std::string_view contentPath, std::string_view why) {
  Log::Error(fmt::format("ResourceStore: refused content path \"{0}\": {1}", contentPath, why));
}

// True when `path` is `base` or lies under it (both lexically normal and absolute).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& base) {
  auto p = path.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++p) {
    if (b->empty()) continue;  // the trailing "" of a path ending in "/"
    if (p == path.end() || *p != *b) return false;
  }
  return true;
}

}  // namespace

std::string ContentFolderProblem(const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(folder, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    return fmt::format("{0} does not exist", folder.string());
  }
  if (ec) return fmt::format("{0} cannot be used: {1}", folder.string(), ec.message());
  if (!std::filesystem::is_directory(status)) return fmt::format("{0} is not a folder", folder.string());
  return {};
}

ResourceStore::ResourceStore(std::filesystem::path contentRoot) {
  std::error_code ec;
  root_ = std::filesystem::absolute(contentRoot, ec).lexically_normal();
  canonical_ = std::filesystem::weakly_canonical(root_, ec);
  if (ec) canonical_ = root_;
  if (const std::string problem = ContentFolderProblem(root_); !problem.empty()) {
    Log::Error("ResourceStore: content folder " + problem);
  }
}

std::optional<std::filesystem::path> ResourceStore::ResolvePath(std::string_view contentPath) const {
  if (contentPath.empty()) {
    Refuse(contentPath, "empty");
    return std::nullopt;
  }
  if (contentPath.find('\0') != std::string_view::npos) {
    Refuse(contentPath, "contains a NUL character");
    return std::nullopt;
  }
  std::filesystem::path relative{std::string(contentPath)};
  if (relative.is_absolute() || relative.has_root_path()) {
    Refuse(contentPath, "absolute paths are not content paths");
    return std::nullopt;
  }
  for (const auto& part : relative) {
    if (part == "..") {
      Refuse(contentPath, "\"..\" leaves the content folder");
      return std::nullopt;
    }
  }
  std::filesystem::path full = (root_ / relative).lexically_normal();
  // Symbolic links inside the content folder are fine as long as they end inside it.
  std::error_code ec;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(full, ec);
  if (ec) {
    // Not a way out of the folder: the system could not follow the path (a name too long, a
    // folder that cannot be searched).
    Refuse(contentPath, fmt::format("it cannot be resolved in the content folder {0}: {1}", root_.string(), ec.message()));
    return std::nullopt;
  }
  if (!IsInside(resolved, canonical_)) {
    Refuse(contentPath, fmt::format("it leads outside the content folder {0}", root_.string()));
    return std::nullopt;
  }
  return full;
}

bool ResourceStore::Exists(std::string_view contentPath) const {
  auto path = ResolvePath(contentPath);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(std::string_view contentPath) const {
  auto path = ResolvePath(contentPath);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    Log::Error(fmt::format("ResourceStore: no resource \"{0}\" ({1})", contentPath, path->string()));
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Error(fmt::format("ResourceStore: cannot read resource \"{0}\" ({1})", contentPath, path->string()));
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view contentPath) const {
  auto bytes = LoadBytes(contentPath);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<nlohmann::json> ResourceStore::LoadJson(std::string_view contentPath) const {
  auto text = LoadText(contentPath);
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error(fmt::format("ResourceStore: \"{0}\" is not valid JSON: {1}", contentPath, e.what()));
    return std::nullopt;
  }
}

ResourceStore& ResourceStore::Current() {
  if (installed != nullptr) return *installed;
  static ResourceStore standIn;
  return standIn;
}

void ResourceStore::SetCurrent(ResourceStore* store) { installed = store; }

}  // namespace host
