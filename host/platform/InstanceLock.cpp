#include "host/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {

InstanceLock::InstanceLock(const std::filesystem::path& folder) : file_(folder / FILE_NAME) {
  bool writable = true;
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    int error = errno;
    if (error == EACCES || error == EROFS || error == EPERM) {
      // A read-only folder or file: a lock on a file opened for reading works as well.
      writable = false;
      fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd_ < 0) {
        readOnlyFolder_ = errno == ENOENT;
        if (!readOnlyFolder_) error = errno;
      }
    }
    if (fd_ < 0) {
      error_ = std::strerror(error);
      return;
    }
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      error_ = std::strerror(errno);
      return;
    }
    state_ = State::Busy;
    char text[32] = {};
    const ssize_t n = ::pread(fd_, text, sizeof text - 1, 0);
    if (n > 0) holder_ = static_cast<pid_t>(std::strtol(text, nullptr, 10));
    if (holder_ < 0) holder_ = 0;
    return;
  }
  state_ = State::Held;
  if (writable && ::ftruncate(fd_, 0) == 0) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
      // The id only serves the message of a second instance; the lock works without it.
    }
  }
}

InstanceLock::~InstanceLock() {
  // Closing the file releases the lock; the id stays until the next holder overwrites it.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace host
