#pragma once
// The one rule for content paths, which every loader of content files goes through (the
// resource store, sounds, pictures, animation clips, definition tables).
//
// A content path is relative to the content root and uses "/". Refused are: the empty path,
// a path holding a NUL character, an absolute path, any path with a ".." part (even one that
// would come back inside), and a path that leads outside the root through a symbolic link.
// A link inside the root that ends inside it is fine. On Linux a backslash is an ordinary
// character of a file name, so "..\\x" names a file in the root, not its parent.
//
// Each loader reports a refusal in its own words; `reason` is a plain one for those that
// have none of their own.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace host {

class ContentRoot {
 public:
  enum class Refusal {
    None,          // accepted
    Empty,
    NulCharacter,
    Absolute,
    ParentStep,    // a ".." part
    OutsideRoot,   // a symbolic link leads out of the root
    Unresolvable,  // the file system could not resolve it (a link loop, a part not readable)
  };

  struct Resolved {
    std::filesystem::path file;  // when accepted: the root joined with the path (it need not exist)
    Refusal refusal = Refusal::None;
    std::string reason;          // when refused: "\"..\" leaves the content folder", ...
    std::error_code fault;       // for Unresolvable: what the file system said

    explicit operator bool() const { return refusal == Refusal::None; }
  };

  // An empty root is the current folder.
  explicit ContentRoot(const std::filesystem::path& root);

  // The root made absolute (lexically normal, links not resolved).
  const std::filesystem::path& path() const { return root_; }

  Resolved Resolve(std::string_view contentPath) const;

  // The refusals that need no look at the disk (empty, NUL, absolute, ".."), for a caller
  // that checks a name before it makes a content path of it.
  static Refusal CheckText(std::string_view contentPath);

 private:
  std::filesystem::path root_;
  std::filesystem::path canonical_;  // links resolved, for the inside-the-root test
};

}  // namespace host
