#pragma once
// One running game per data folder. Two instances on one folder would each write their own
// stale values over the other's (two increments of one key give +1), so the first instance
// holds an advisory lock (flock) on "<folder>/quill-verdict.lock" for its whole run, with its
// process id written into the file; a second instance finds the lock taken, reads who holds
// it, and says so.
//
// The kernel drops the lock when the holder's process ends, however it ends, so a crash never
// leaves the folder locked; the stale id left in the file is overwritten by the next holder.
// The lock belongs to the open file, so a second InstanceLock on the same folder is refused
// even within one process. A folder that cannot hold the file (read-only, and no lock file in
// it yet) cannot be locked; nothing of the game's is written there then anyway.
#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace host {

class InstanceLock {
 public:
  enum class State {
    Held,         // this object holds the folder
    Busy,         // another instance holds it
    Unavailable,  // the lock file cannot be opened (see error())
  };
  static constexpr const char* FILE_NAME = "quill-verdict.lock";

  explicit InstanceLock(const std::filesystem::path& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  // The process holding the folder when Busy; 0 when its lock file does not say.
  pid_t holder() const { return holder_; }
  // Why the lock file could not be opened, when Unavailable.
  const std::string& error() const { return error_; }
  // True when the folder could not be locked because it may not be written.
  bool FolderIsReadOnly() const { return readOnlyFolder_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::Unavailable;
  pid_t holder_ = 0;
  std::string error_;
  bool readOnlyFolder_ = false;
};

// Thrown by Platform when another running instance holds the data folder.
class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace host
