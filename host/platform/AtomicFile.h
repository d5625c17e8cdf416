#pragma once
// Writing a file so that a crash at any moment leaves either the old or the new content:
// the bytes go to a temporary file beside the target ("<name>.tmp-<pid>-<n>"), which is
// flushed to disk (fsync), renamed over the target, and the folder is fsynced so the rename
// itself survives a power cut. A crash before the rename leaves a stray temporary file that
// readers ignore; the target is untouched.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// False with `error` filled when any step failed; the target is then unchanged.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);
// The file's bytes; nullopt when it is missing, not a regular file, or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
// True for the names WriteFileAtomically gives its temporary files.
bool IsAtomicTempFile(const std::filesystem::path& file);

// For tests: called after the temporary file is written and flushed, before the rename.
// Returning false stops there as if the process had died: the temporary file stays and the
// write reports failure.
void SetAtomicWriteFaultHook(std::function<bool(const std::filesystem::path& temp)> hook);

}  // namespace host
