/*
 * Turns a content path into a file under the root in two stages: CheckText refuses by the text
 * alone, then Resolve follows links on disk and compares the result with the root's own resolved
 * form. The first check that fails sets the refusal and its reason and ends the call, so the file
 * is filled in only on success.
 */
#include "host/core/ContentRoot.h"

#include <fmt/format.h>

namespace host {
namespace fs = std::filesystem;

namespace {

// True when `path` is `base` or lies under it (both lexically normal and absolute).
bool IsInside(const fs::path& path, const fs::path& base) {
  // Compares whole parts, not characters: /srv/content2 is outside /srv/content because the third
  // parts differ.
  auto p = path.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++p) {
    if (b->empty()) continue;  // the trailing "" of a path ending in "/"
    if (p == path.end() || *p != *b) return false;
  }
  return true;
}

}  // namespace

ContentRoot::ContentRoot(const fs::path& root) {
  std::error_code ec;
  root_ = fs::absolute(root.empty() ? fs::path(".") : root, ec).lexically_normal();
  if (ec) root_ = root.lexically_normal();
  // weakly_canonical accepts a path whose last parts do not exist, so a missing root folder is no
  // error here.
  canonical_ = fs::weakly_canonical(root_, ec);
  if (ec) canonical_ = root_;
}

ContentRoot::Refusal ContentRoot::CheckText(std::string_view contentPath) {
  if (contentPath.empty()) return Refusal::Empty;
  if (contentPath.find('\0') != std::string_view::npos) return Refusal::NulCharacter;
  const fs::path relative{std::string(contentPath)};
  if (relative.is_absolute() || relative.has_root_path()) return Refusal::Absolute;
  for (const auto& part : relative) {
    // Checked on the path as given, since lexically_normal would fold "a/../b" into "b" and hide
    // the step.
    if (part == "..") return Refusal::ParentStep;
  }
  return Refusal::None;
}

ContentRoot::Resolved ContentRoot::Resolve(std::string_view contentPath) const {
  Resolved result;
  result.refusal = CheckText(contentPath);
  switch (result.refusal) {
    case Refusal::None: break;
    case Refusal::Empty: result.reason = "empty"; return result;
    case Refusal::NulCharacter: result.reason = "contains a NUL character"; return result;
    case Refusal::Absolute: result.reason = "absolute paths are not content paths"; return result;
    case Refusal::ParentStep: result.reason = "\"..\" leaves the content folder"; return result;
    case Refusal::OutsideRoot:
    case Refusal::Unresolvable: return result;  // not found by the text alone
  }
  fs::path full = (root_ / fs::path(std::string(contentPath))).lexically_normal();
  // Symbolic links inside the content folder are fine as long as they end inside it.
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(full, ec);
  if (ec) {
    result.refusal = Refusal::Unresolvable;
    result.fault = ec;
    result.reason = fmt::format("it cannot be resolved inside the content folder {0}: {1}", root_.string(),
                                ec.message());
    return result;
  }
  if (!IsInside(resolved, canonical_)) {
    result.refusal = Refusal::OutsideRoot;
    result.reason = fmt::format("it leads outside the content folder {0}", root_.string());
    return result;
  }
  // The file keeps its links unresolved; the resolved form served only the inside test.
  result.file = std::move(full);
  return result;
}

}  // namespace host
