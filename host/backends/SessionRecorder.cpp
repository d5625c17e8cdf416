/*
 * Writes a session to a file as one JSON object per line: the header on Attach, then input, frame
 * times and scene loads as they happen, and an end line on Finish. Input arrives through taps on
 * the UI and input systems, and frame times through a Watch system placed in the world. Recorder
 * and Watch point at each other and clear each other's pointer, so either may go first.
 */
#include "host/backends/SessionRecorder.h"

#include "host/core/Log.h"
#include "host/input/InputSystem.h"
#include "host/scene/Scene.h"
#include "host/ui/UISystem.h"

namespace host {

// Made in the recorded world on Attach; its Input phase runs once a frame, after the frame's
// time is set.
class SessionRecorder::Watch final : public WorldSystem {
 public:
  // When the world goes first, this makes a later Detach return at once instead of reaching into a
  // destroyed world.
  ~Watch() override {
    if (recorder != nullptr) recorder->world_ = nullptr, recorder->watch_ = nullptr;
  }
  void Input(World& world) override {
    if (recorder != nullptr) recorder->OnFrame(world);
  }
  SessionRecorder* recorder = nullptr;  // not owned; cleared when the recorder stops
};

SessionRecorder::SessionRecorder(std::string file, RecordingHeader header)
    : file_(std::move(file)), header_(std::move(header)), out_(file_, std::ios::binary | std::ios::trunc) {
  ok_ = static_cast<bool>(out_);
  if (!ok_) Log::Error("Cannot write the recording " + file_);
}

SessionRecorder::~SessionRecorder() { Finish(); }

void SessionRecorder::Attach(World& world, int width, int height) {
  // A recorder serves one world once: repeated calls, and calls after Finish or a failed open, do
  // nothing.
  if (!ok_ || world_ != nullptr || finished_) return;
  header_.width = width;
  header_.height = height;
  Write(HeaderLine(header_));
  world_ = &world;
  watch_ = &world.System<Watch>();
  watch_->recorder = this;
  frames_ = world.time().frameCount;
  world.System<UISystem>().pointerTap = [this](const PointerInput& input) {
    if (world_ == nullptr || world_->InFrame()) return;
    RecordedPointer pointer{input, ""};
    if (input.type == PointerInput::Type::Down) {
      const RaycastResult hit = world_->System<UISystem>().Raycast(input.position);
      if (GameObject* object = hit.gameObject.Get()) pointer.hit = object->Path();
    }
    Take(pointer);
  };
  world.System<InputSystem>().ingestTap = [this](const InputSystem::Queued& queued) {
    if (world_ == nullptr || world_->InFrame()) return;
    const auto* change = std::get_if<InputSystem::Change>(&queued);
    if (change != nullptr && change->change == InputDeviceChange::Added) {
      const InputDevice* device = world_->System<InputSystem>().FindDevice(change->deviceId);
      // Written with layout and name, because the change codec cannot read back an added device.
      if (device != nullptr) Take(RecordedDeviceAdded{device->id(), device->layout(), device->name()});
      return;
    }
    Take(queued);
  };
  sceneListener_ = Delegate<void(Scene&, SceneManager::LoadMode)>(
      [this](Scene& scene, SceneManager::LoadMode mode) { OnSceneLoaded(scene, mode); });
  world.scenes().sceneLoaded += sceneListener_;
}

void SessionRecorder::Take(const RecordedEvent& event) {
  if (world_ == nullptr || finished_) return;
  RecordingJson line;
  // Input taken between frames belongs to the next one: after frame 41 it is written as frame 42.
  line["f"] = world_->time().frameCount + 1;
  WriteEvent(event, line);
  Write(std::move(line));
}

void SessionRecorder::OnFrame(const World& world) {
  frames_ = world.time().frameCount;
  const float dt = world.time().unscaledDeltaTime;
  // A dt is written when it differs from the last: 0.016, 0.016, 0.033 gives lines for the first
  // and third frames. frames_ is updated before this so unchanged frames still count.
  if (dt == lastDt_) return;
  lastDt_ = dt;
  RecordingJson line;
  line["f"] = frames_;
  line["dt"] = CompactNumber(dt);
  Write(std::move(line));
}

void SessionRecorder::OnSceneLoaded(Scene& scene, SceneManager::LoadMode) {
  if (world_ == nullptr) return;
  RecordingJson line;
  line["f"] = world_->time().frameCount;
  line["scene"] = scene.name();
  Write(std::move(line));
}

// The taps and listener capture this, so they must be removed before the recorder goes.
void SessionRecorder::Detach() {
  if (world_ == nullptr) return;
  world_->System<UISystem>().pointerTap = nullptr;
  world_->System<InputSystem>().ingestTap = nullptr;
  world_->scenes().sceneLoaded -= sceneListener_;
  if (watch_ != nullptr) watch_->recorder = nullptr;
  world_ = nullptr;
  watch_ = nullptr;
}

void SessionRecorder::Finish() {
  if (finished_) return;
  finished_ = true;
  // Comes before the ok_ test, so the taps are removed even when writing has failed.
  Detach();
  if (!ok_) return;
  RecordingJson line;
  line["end"] = true;
  line["frames"] = frames_;
  Write(std::move(line));
  out_.close();
  if (!out_) Log::Error("The recording " + file_ + " could not be written completely");
}

void SessionRecorder::Write(RecordingJson line) {
  if (!ok_) return;
  // Names and typed text come from outside: bytes that are not UTF-8 are written as U+FFFD.
  out_ << line.dump(-1, ' ', false, RecordingJson::error_handler_t::replace) << '\n';
  // Flushed per line so that a crash loses as little as possible. The first failure clears ok_,
  // which logs once and silences later writes.
  out_.flush();
  if (!out_) {
    ok_ = false;
    Log::Error("Cannot write the recording " + file_);
  }
}

}  // namespace host
