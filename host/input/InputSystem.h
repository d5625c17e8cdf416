#pragma once
// The input system of a world: its devices, the events backends queue, and the action maps
// that listen.
//
// Backends (host/backends/sdl2/SdlInput.cpp, tests) add devices and queue state changes at any
// time; everything is delivered in the world's Input phase, in the order it was queued:
//   device changes   onDeviceChange(device, change), after the device list changed; removing
//                    a device releases its held controls (actions bound to them cancel);
//   state changes    the device's control takes the value, onEvent(event, device) runs, then
//                    the enabled maps' actions see the change. A value equal to the current
//                    one is dropped.
// Events of a device that is not connected, or is disabled, are dropped. What a callback
// queues during the Input phase is delivered in the next frame's.
//
// Touches: backends queue fingers; the touchscreen gives each finger a slot (touch0..touch9)
// and the first finger of a gesture is the primary touch ("press", "position"). With
// multi-touch off, a finger that comes down while another is held is ignored until it lifts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Signal.h"
#include "host/input/Haptics.h"
#include "host/input/InputDevice.h"
#include "host/scene/World.h"

namespace host {

class InputActionMap;

enum class InputDeviceChange { Added, Removed, Reconnected };
const char* ToString(InputDeviceChange change);

struct InputEvent {
  int deviceId = 0;
  std::string control;  // e.g. "buttonSouth", "leftStick", "touch0/position"
  Vec2 value;
  Vec2 previous;
};

class InputSystem : public WorldSystem {
 public:
  enum class TouchPhase { Began, Moved, Ended };

  InputSystem();
  ~InputSystem() override;

  // The current world's input system.
  static InputSystem& Current() { return World::Current().System<InputSystem>(); }

  void Input(World& world) override;    // delivers what was queued
  void Advance(World& world) override;  // runs haptic patterns (real time)

  // ---- for backends ----
  // Takes the device, gives it its id and queues its Added notice; it counts as connected from
  // that notice on.
  InputDevice& AddDevice(std::unique_ptr<InputDevice> device);
  InputDevice& AddDevice(std::string layout, std::string name);
  void RemoveDevice(int deviceId);
  // A removed device that came back (the same id).
  void ReconnectDevice(int deviceId);
  void QueueState(int deviceId, std::string control, Vec2 value);
  void QueueState(int deviceId, std::string control, float value) { QueueState(deviceId, std::move(control), Vec2{value, 0}); }
  void QueueTouch(int deviceId, std::int64_t fingerId, TouchPhase phase, Vec2 position);
  // A disabled device's events are dropped and its held controls are released.
  void SetDeviceEnabled(int deviceId, bool enabled);

  // ---- for the game ----
  InputDevice* FindDevice(int deviceId) const;
  std::vector<InputDevice*> connectedDevices() const;
  // The gamepad that sent the latest event, else the first connected gamepad; may be null.
  InputDevice* currentGamepad() const;

  bool multiTouchEnabled() const { return multiTouchEnabled_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

  Haptics& haptics() { return haptics_; }

  Signal<const InputEvent&, InputDevice&> onEvent;
  Signal<InputDevice&, InputDeviceChange> onDeviceChange;

  // ---- what backends hand in, as it arrives ----
  // Every call of the backend methods above becomes one of these, queued in arrival order.
  // Session recording (host/backends/SessionRecorder.h) sees each through `ingestTap` the
  // moment it is queued (an Added change once its device is in the list) and a replay hands
  // it back through Ingest. A new kind of input is a new alternative here and its case in
  // host/backends/SessionEvents.cpp; nothing else in the recorder changes.
  struct Change {
    int deviceId;
    InputDeviceChange change;
  };
  struct State {
    int deviceId;
    std::string control;
    Vec2 value;
  };
  struct Touch {
    int deviceId;
    std::int64_t fingerId;
    TouchPhase phase;
    Vec2 position;
  };
  struct Enable {
    int deviceId;
    bool enabled;
  };
  using Queued = std::variant<Change, State, Touch, Enable>;
  std::function<void(const Queued&)> ingestTap;
  // Queues what a backend method would have queued (a replay's way in; Added needs AddDevice).
  void Ingest(Queued queued);

 private:
  friend class InputActionMap;

  void RegisterMap(InputActionMap* map);
  void UnregisterMap(InputActionMap* map);
  bool IsRegistered(const InputActionMap* map) const;

  void Deliver(const Change& change);
  void Deliver(const State& state);
  void Deliver(const Touch& touch);
  void Deliver(const Enable& enable);
  void ApplyState(InputDevice& device, const std::string& control, Vec2 value);
  void ReleaseAll(InputDevice& device);

  std::vector<std::unique_ptr<InputDevice>> devices_;  // index = id - 1; kept when removed
  std::vector<Queued> queue_;
  std::vector<InputActionMap*> maps_;                  // enabled maps; not owned
  int lastGamepad_ = 0;
  bool multiTouchEnabled_ = true;
  Haptics haptics_;
};

}  // namespace host
