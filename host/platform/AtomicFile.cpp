/*
 * Replaces files through a temporary neighbour and reads whole files back. A write goes through
 * create, write, fsync, close, fault hook, rename and folder sync in that order, and any failure
 * up to the rename leaves the target as it was. Apart from a stop by the hook, a failed step after
 * creation also removes the temporary file.
 */
#include "host/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/core/ProcessState.h"

namespace host {
namespace {

std::function<bool(const std::filesystem::path&)>& FaultHook() {
  static std::function<bool(const std::filesystem::path&)> hook;
  static const ProcessStateReset reset([] { hook = {}; });
  return hook;
}

// Reads errno, so callers use it before the close and unlink that clean up, as those may overwrite
// it. The result is false so that it can be returned directly.
bool Fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what + ": " + std::strerror(errno);
  return false;
}

// write may take fewer bytes than offered: if it takes 4 of 10, the loop goes on with the other 6.
// A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool IsAtomicTempFile(const std::filesystem::path& file) {
  return file.filename().string().find(".tmp-") != std::string::npos;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = target;
  // The process id and counter keep concurrent writers of one target off each other's temporary
  // file.
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "create " + temp.string());
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    bool ok = Fail(error, "write " + temp.string());
    ::close(fd);
    ::unlink(temp.c_str());
    return ok;
  }
  // A delayed write error may surface only at close, so the rename waits for its result.
  if (::close(fd) != 0) {
    bool ok = Fail(error, "close " + temp.string());
    ::unlink(temp.c_str());
    return ok;
  }
  if (FaultHook() && !FaultHook()(temp)) {
    if (error != nullptr) *error = "stopped before renaming " + temp.string();
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    bool ok = Fail(error, "rename " + temp.string() + " to " + target.string());
    ::unlink(temp.c_str());
    return ok;
  }
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    // The new content is in place either way; a failed folder sync only weakens power-cut safety.
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  // A folder opens as a stream like a file does, and its first read throws.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    // Read in blocks: a character-wise stream iterator costs more than the disk for small files.
    std::string text;
    text.reserve(static_cast<std::size_t>(std::filesystem::file_size(file, ec)));
    char block[1 << 14];
    // The last block is usually short: 20000 bytes arrive as 16384 and then 3616, where read fails
    // but gcount still counts the bytes to keep.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
      text.append(block, static_cast<std::size_t>(in.gcount()));
      if (!in) break;
    }
    if (in.bad()) return std::nullopt;
    return text;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;  // a read error
  }
}

void SetAtomicWriteFaultHook(std::function<bool(const std::filesystem::path& temp)> hook) {
  FaultHook() = std::move(hook);
}

}  // namespace host
