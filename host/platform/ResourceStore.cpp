/*
 * Reads content files by content path. Loads build on each other, LoadJson on LoadText and that on
 * LoadBytes, which resolves the path first; a failure is logged at the step that meets it and
 * passes up as nullopt. The slot for the current store is kept here as well.
 */
#include "host/platform/ResourceStore.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "host/core/ServiceSlot.h"

namespace host {
namespace {

constinit ServiceSlot<ResourceStore> slot;

void Refuse(std::string_view contentPath, std::string_view why) {
  Log::Error(fmt::format("ResourceStore: refused content path \"{0}\": {1}", contentPath, why));
}

}  // namespace

std::string ContentFolderProblem(const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(folder, ec);
  // Tested before ec, because status() may report a missing path through ec too, and that would
  // hide the plainer message.
  if (status.type() == std::filesystem::file_type::not_found) {
    return fmt::format("{0} does not exist", folder.string());
  }
  if (ec) return fmt::format("{0} cannot be used: {1}", folder.string(), ec.message());
  if (!std::filesystem::is_directory(status)) return fmt::format("{0} is not a folder", folder.string());
  return {};
}

// A bad folder is logged, not thrown, so the store exists either way and its loads fail one by
// one.
ResourceStore::ResourceStore(std::filesystem::path contentRoot) : root_(contentRoot) {
  if (const std::string problem = ContentFolderProblem(root_.path()); !problem.empty()) {
    Log::Error("ResourceStore: content folder " + problem);
  }
}

std::optional<std::filesystem::path> ResourceStore::ResolvePath(std::string_view contentPath) const {
  ContentRoot::Resolved resolved = root_.Resolve(contentPath);
  if (!resolved) {
    Refuse(contentPath, resolved.reason);
    return std::nullopt;
  }
  // Moves the path out of the local result; a plain return of a member would copy it.
  return std::move(resolved.file);
}

bool ResourceStore::Exists(std::string_view contentPath) const {
  auto path = ResolvePath(contentPath);
  std::error_code ec;
  // With ec given, a failing query does not throw and counts as not existing.
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(std::string_view contentPath) const {
  auto path = ResolvePath(contentPath);
  if (!path) return std::nullopt;
  std::error_code ec;
  // Stops missing files and folders before the open, so they get a clear message.
  if (!std::filesystem::is_regular_file(*path, ec)) {
    Log::Error(fmt::format("ResourceStore: no resource \"{0}\" ({1})", contentPath, path->string()));
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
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
    // An empty file ends up in the catch as well, since empty text is not valid JSON.
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error(fmt::format("ResourceStore: \"{0}\" is not valid JSON: {1}", contentPath, e.what()));
    return std::nullopt;
  }
}

ResourceStore& ResourceStore::Current() { return slot.Current(); }

void ResourceStore::SetCurrent(ResourceStore* store) { slot.Install(store); }

}  // namespace host
