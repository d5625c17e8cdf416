/*
 * Drives a world through the recorded frames and compares what it does with what was recorded.
 * Play walks the entries once, in file order: for each frame it sets the frame time, delivers the
 * events through Inject, runs the step hook and lets CheckScenes compare the scenes that loaded.
 * The first difference goes through Fail into error_ and ends the run as a Mismatch.
 */
#include "host/backends/SessionReplayer.h"

#include <fmt/format.h>

#include "host/input/InputSystem.h"
#include "host/scene/Scene.h"
#include "host/ui/UISystem.h"

namespace host {
namespace {

constexpr const char* NO_LONGER_FITS = " (the recording no longer fits this build of the game)";

std::string Quoted(const std::string& path) { return path.empty() ? "nothing" : "'" + path + "'"; }

}  // namespace

// The exception is built for its formatted text and not thrown. Returning false lets the checks
// report and leave in one statement.
bool SessionReplayer::Fail(int line, std::int64_t frame, const std::string& what) {
  error_ = RecordingError(recording_.file, line, frame, what + NO_LONGER_FITS).what();
  return false;
}

SessionReplayer::Outcome SessionReplayer::Play(World& world, const Hooks& hooks) {
  error_.clear();
  framesPlayed_ = 0;
  std::vector<std::string> loaded;
  // Kept as a named object because the same delegate is needed again to unsubscribe.
  const Delegate<void(Scene&, SceneManager::LoadMode)> listener(
      [&loaded](Scene& scene, SceneManager::LoadMode) { loaded.push_back(scene.name()); });
  world.scenes().sceneLoaded += listener;
  // The listener writes into a local vector, so it must be off the world on every way out of Play,
  // exceptions included. Declared after both, this guard is destroyed before them.
  struct Unsubscribe {
    World& world;
    const Delegate<void(Scene&, SceneManager::LoadMode)>& listener;
    ~Unsubscribe() { world.scenes().sceneLoaded -= listener; }
  } unsubscribe{world, listener};

  const std::vector<RecordingEntry>& entries = recording_.entries;
  std::size_t next = 0;
  // Carried from frame to frame, since the recording notes a frame time when it changes.
  float dt = 0;
  // The line to name when a mismatch has no entry of its own; it starts at the header's line.
  int lastLine = 1;
  // Goes one round past the last frame to deliver what came in after it. With 300 frames, rounds 1
  // to 300 step the world, and round 301 takes its entries, perhaps a quit, and stops before the
  // step.
  for (std::int64_t frame = 1; frame <= recording_.frames + 1; ++frame) {
    std::vector<const RecordingEntry*> expectedScenes;
    bool quit = false;
    for (; next < entries.size() && entries[next].frame == frame; ++next) {
      const RecordingEntry& entry = entries[next];
      lastLine = entry.line;
      switch (entry.kind) {
        case RecordingEntry::Kind::Event:
          if (!Inject(world, entry, hooks, quit)) return Outcome::Mismatch;
          break;
        case RecordingEntry::Kind::FrameTime: dt = entry.dt; break;
        // Held back until after the step, because the scene loads while the frame runs.
        case RecordingEntry::Kind::Scene: expectedScenes.push_back(&entry); break;
      }
    }
    // Tested once all entries of the frame are taken, so events recorded beside the quit are still
    // delivered, but the frame itself does not run.
    if (quit) return Outcome::Quit;
    if (frame > recording_.frames) break;
    // Cleared right before the step, so that the comparison covers the loads of this frame's step
    // alone.
    loaded.clear();
    // The step hook must be set: calling an empty std::function throws. The resize hook is the
    // optional one.
    hooks.step(dt);
    framesPlayed_ = frame;
    if (!CheckScenes(world, frame, expectedScenes, loaded, lastLine)) return Outcome::Mismatch;
    if (world.quitRequested()) {
      // With 300 recorded frames, a game that quits in frame 299 is a mismatch; in frame 300 it
      // ends the replay as Quit.
      if (frame < recording_.frames) {
        Fail(lastLine, frame,
             fmt::format("the game quit here, but the recording goes on to frame {0}", recording_.frames));
        return Outcome::Mismatch;
      }
      return Outcome::Quit;
    }
  }
  return Outcome::Finished;
}

bool SessionReplayer::Inject(World& world, const RecordingEntry& entry, const Hooks& hooks, bool& quit) {
  return std::visit(
      [&](const auto& event) -> bool {
        using T = std::decay_t<decltype(event)>;
        if constexpr (std::is_same_v<T, RecordedPointer>) {
          UISystem& ui = world.System<UISystem>();
          // The raycast comes before the press is queued, so a press that would land on another
          // object never reaches the UI. An empty path on both sides counts as a match: nothing
          // was hit then or now.
          if (event.input.type == PointerInput::Type::Down) {
            const RaycastResult hit = ui.Raycast(event.input.position);
            const GameObject* object = hit.gameObject.Get();
            const std::string path = object != nullptr ? object->Path() : "";
            if (path != event.hit) {
              return Fail(entry.line, entry.frame,
                          fmt::format("the press at ({0}, {1}) finds {2} under the pointer, but the recording "
                                      "pressed {3}",
                                      event.input.position.x, event.input.position.y, Quoted(path), Quoted(event.hit)));
            }
          }
          ui.QueuePointer(event.input);
        } else if constexpr (std::is_same_v<T, RecordedDeviceAdded>) {
          const int id = world.System<InputSystem>().AddDevice(event.layout, event.name).id();
          if (id != event.deviceId) {
            return Fail(entry.line, entry.frame,
                        fmt::format("the device '{0}' was added as device {1}, but the recording has it as device {2}",
                                    event.name, id, event.deviceId));
          }
        } else if constexpr (std::is_same_v<T, InputSystem::Queued>) {
          world.System<InputSystem>().Ingest(event);
        } else if constexpr (std::is_same_v<T, RecordedResize>) {
          if (hooks.resize) hooks.resize(event.width, event.height);
        } else if constexpr (std::is_same_v<T, RecordedQuit>) {
          quit = true;
        }
        // RecordedText, RecordedFocus: nothing in the host takes them in yet.
        return true;
      },
      entry.event);
}

bool SessionReplayer::CheckScenes(World& world, std::int64_t frame, const std::vector<const RecordingEntry*>& expected,
                                  const std::vector<std::string>& loaded, int lastLine) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const RecordingEntry& entry = *expected[i];
    // Scenes are compared by position, so order and repeats count. If A and B are expected and
    // just A loaded, the check fails at B.
    if (i < loaded.size() && loaded[i] == entry.scene) continue;
    // Asked first, so that a scene missing from the build is reported as missing and not as one
    // the game failed to enter.
    if (world.scenes().BuildIndexOf(entry.scene) < 0) {
      return Fail(entry.line, frame, fmt::format("the recording enters the scene '{0}', which this build does not have",
                                                 entry.scene));
    }
    const Scene* active = world.scenes().GetActiveScene();
    return Fail(entry.line, frame,
                i < loaded.size()
                    ? fmt::format("the recording enters the scene '{0}' here, but the game entered '{1}'", entry.scene,
                                  loaded[i])
                    : fmt::format("the recording enters the scene '{0}' here, but the game stays in '{1}'", entry.scene,
                                  active != nullptr ? active->name() : ""));
  }
  // The expected scenes have all matched by now, so the first surplus load sits at index
  // expected.size().
  if (loaded.size() > expected.size()) {
    return Fail(lastLine, frame,
                fmt::format("the game entered the scene '{0}', which the recording does not enter here",
                            loaded[expected.size()]));
  }
  return true;
}

}  // namespace host
