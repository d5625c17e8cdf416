#pragma once
// Records a session: every input event the host takes in, with its frame, plus the frame
// times and the scenes that load, into a recording file (format in SessionRecording.h).
//
//   host::SessionRecorder recorder(file, header);   // header: seed, version, folders, options
//   ...make the World...
//   recorder.Attach(world, width, height);          // before any device is added
//   ...run; the window backend hands it what only the window sees (text, focus, size, quit)...
//   recorder.Finish();                              // the end line; also on destruction
//
// It listens where input comes into the host, so every kind is seen whatever backend or test
// delivers it: the UI's pointer queue (UISystem::pointerTap) and the input system's queue
// (InputSystem::ingestTap). Only what comes in between frames is recorded: input the game
// queues itself while a frame runs is made again by the replayed frames. For a press it also
// notes the name path of the object under the pointer, and for each loaded scene its name, so
// that a replay can tell when the game no longer plays as recorded.
//
// Each line is flushed as it is written: the recording of a run that crashes holds everything
// up to the crash.
#include <cstdint>
#include <fstream>
#include <string>

#include "host/backends/SessionRecording.h"
#include "host/scene/SceneManager.h"
#include "host/scene/World.h"

namespace host {

class SessionRecorder {
 public:
  // Opens `file` for writing (replacing it); ok() is false, with the error logged, when it
  // cannot.
  SessionRecorder(std::string file, RecordingHeader header);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  bool ok() const { return ok_; }
  const std::string& file() const { return file_; }

  // Writes the header with the drawable size and starts listening to `world` (not owned; the
  // recorder lets go of it when it goes).
  void Attach(World& world, int width, int height);
  // An event the backend took in that neither queue sees (the window's own).
  void Take(const RecordedEvent& event);
  // Writes the end line with the number of frames stepped and stops listening. Idempotent.
  void Finish();

 private:
  class Watch;  // the world system that sees every frame begin
  friend class Watch;

  void Write(RecordingJson line);
  void OnFrame(const World& world);
  void OnSceneLoaded(Scene& scene, SceneManager::LoadMode mode);
  void Detach();

  std::string file_;
  RecordingHeader header_;
  std::ofstream out_;
  bool ok_ = false;
  bool finished_ = false;
  World* world_ = nullptr;  // not owned; null once it is gone or after Finish
  Watch* watch_ = nullptr;  // owned by world_
  Delegate<void(Scene&, SceneManager::LoadMode)> sceneListener_;
  std::int64_t frames_ = 0;
  float lastDt_ = -1;
};

}  // namespace host
