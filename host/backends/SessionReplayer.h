#pragma once
// Plays a session recording (SessionRecording.h) into a world, frame by frame: the frame times
// come from the recording instead of the clock, and each recorded event is handed to the host
// where it came in (the UI's pointer queue, the input system's queue, the backend for a new
// size) before the same frame as when it was recorded. The caller has seeded Random and booted
// the first scene as the recorded run did.
//
// It stops at the first place where the game no longer plays as recorded, with one message
// that names the file, the line and the frame: a scene the recording enters that this build
// does not have or that did not load, a scene loaded that the recording does not have, a press
// that finds another object under the pointer than the one the recording pressed, a device
// that gets another id, the game quitting before the recording ends.
//
// Text typed and window focus are recorded but nothing in the host takes them in yet; a replay
// passes over them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/backends/SessionRecording.h"
#include "host/scene/World.h"

namespace host {

class SessionReplayer {
 public:
  enum class Outcome {
    Finished,  // every recorded frame played
    Quit,      // the recorded run ended by quitting (the window closed, or the game asked): save as it did
    Mismatch,  // the game no longer plays as recorded: error() says where
  };
  struct Hooks {
    std::function<void(float dt)> step;                 // runs one frame of `dt` seconds
    std::function<void(int width, int height)> resize;  // the drawable took a new size; may be empty
  };

  explicit SessionReplayer(Recording recording) : recording_(std::move(recording)) {}

  const Recording& recording() const { return recording_; }
  // Plays every frame into `world` (not owned) through `hooks`.
  Outcome Play(World& world, const Hooks& hooks);
  // For Mismatch: "<file>, line <n>, frame <f>: <what no longer fits>".
  const std::string& error() const { return error_; }
  std::int64_t framesPlayed() const { return framesPlayed_; }

 private:
  bool Inject(World& world, const RecordingEntry& entry, const Hooks& hooks, bool& quit);
  bool CheckScenes(World& world, std::int64_t frame, const std::vector<const RecordingEntry*>& expected,
                   const std::vector<std::string>& loaded, int lastLine);
  bool Fail(int line, std::int64_t frame, const std::string& what);

  Recording recording_;
  std::string error_;
  std::int64_t framesPlayed_ = 0;
};

}  // namespace host
