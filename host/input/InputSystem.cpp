/*
 * Queues what backends report about devices and delivers it in the Input phase, updating device
 * state and then telling listeners and the registered action maps. Queueing changes no control
 * value, so a device stays unconnected until its Added notice is delivered. Callbacks may
 * register, unregister or destroy maps and queue further events, so delivery works on copies of
 * the map list and on a queue taken out beforehand. Events for unknown, disconnected or disabled
 * devices are dropped on delivery, not when queued.
 */
#include "host/input/InputSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/input/InputActionMap.h"

namespace host {

const char* ToString(InputDeviceChange change) {
  switch (change) {
    case InputDeviceChange::Added: return "Added";
    case InputDeviceChange::Removed: return "Removed";
    case InputDeviceChange::Reconnected: return "Reconnected";
  }
  return "?";
}

InputSystem::InputSystem() : haptics_(*this) {}

InputSystem::~InputSystem() {
  // Maps that outlive the system (held by something other than a scene) must not call back.
  for (InputActionMap* map : maps_) map->DetachSystem();
}

InputDevice& InputSystem::AddDevice(std::unique_ptr<InputDevice> device) {
  // The id is the position in `devices_` plus one, and FindDevice relies on that. Removing a
  // device just clears its connected flag; erasing the entry would shift the ids of those after
  // it.
  device->id_ = static_cast<int>(devices_.size()) + 1;
  device->connected_ = false;
  devices_.push_back(std::move(device));
  Ingest(Change{devices_.back()->id_, InputDeviceChange::Added});
  return *devices_.back();
}

InputDevice& InputSystem::AddDevice(std::string layout, std::string name) {
  return AddDevice(std::make_unique<InputDevice>(std::move(layout), std::move(name)));
}

void InputSystem::RemoveDevice(int deviceId) { Ingest(Change{deviceId, InputDeviceChange::Removed}); }

void InputSystem::ReconnectDevice(int deviceId) {
  Ingest(Change{deviceId, InputDeviceChange::Reconnected});
}

void InputSystem::QueueState(int deviceId, std::string control, Vec2 value) {
  Ingest(State{deviceId, std::move(control), value});
}

void InputSystem::QueueTouch(int deviceId, std::int64_t fingerId, TouchPhase phase, Vec2 position) {
  Ingest(Touch{deviceId, fingerId, phase, position});
}

void InputSystem::SetDeviceEnabled(int deviceId, bool enabled) { Ingest(Enable{deviceId, enabled}); }

// Queued items all pass through here, so the tap sees them in queue order, before they are moved
// into the queue.
void InputSystem::Ingest(Queued queued) {
  if (ingestTap) ingestTap(queued);
  queue_.push_back(std::move(queued));
}

InputDevice* InputSystem::FindDevice(int deviceId) const {
  if (deviceId < 1 || deviceId > static_cast<int>(devices_.size())) return nullptr;
  return devices_[static_cast<std::size_t>(deviceId - 1)].get();
}

std::vector<InputDevice*> InputSystem::connectedDevices() const {
  std::vector<InputDevice*> out;
  for (const auto& device : devices_) {
    if (device->connected_ && device->enabled_) out.push_back(device.get());
  }
  return out;
}

// Prefers the gamepad whose state changed last and otherwise takes the first connected one. A
// `lastGamepad_` of 0 means none, since FindDevice gives null for ids below 1.
InputDevice* InputSystem::currentGamepad() const {
  if (InputDevice* last = FindDevice(lastGamepad_); last != nullptr && last->connected_) return last;
  for (const auto& device : devices_) {
    if (device->connected_ && device->isGamepad()) return device.get();
  }
  return nullptr;
}

void InputSystem::RegisterMap(InputActionMap* map) {
  if (!IsRegistered(map)) maps_.push_back(map);
}

void InputSystem::UnregisterMap(InputActionMap* map) { std::erase(maps_, map); }

bool InputSystem::IsRegistered(const InputActionMap* map) const {
  return std::find(maps_.begin(), maps_.end(), map) != maps_.end();
}

void InputSystem::Input(World&) {
  {
    // Iterates over a copy because a callback may change `maps_`. A map destroyed meanwhile has
    // unregistered itself, and IsRegistered compares the pointer without following it, so such a
    // map is skipped.
    const std::vector<InputActionMap*> maps = maps_;
    for (InputActionMap* map : maps) {
      if (IsRegistered(map)) map->RunInitialChecks();
    }
  }
  // Events queued by callbacks during delivery land in the now empty `queue_` and wait for the
  // next Input call. The items being delivered stay in place, so references to them hold.
  std::vector<Queued> queue;
  queue.swap(queue_);
  for (const Queued& item : queue) {
    std::visit([this](const auto& q) { Deliver(q); }, item);
  }
}

void InputSystem::Advance(World& world) { haptics_.Advance(world.time().unscaledDeltaTime); }

void InputSystem::Deliver(const Change& change) {
  InputDevice* device = FindDevice(change.deviceId);
  if (device == nullptr) return;
  switch (change.change) {
    case InputDeviceChange::Added:
    case InputDeviceChange::Reconnected:
      // A repeated notice is ignored. Added and Reconnected have the same effect here and differ
      // in what the listeners are told.
      if (device->connected_) return;
      device->connected_ = true;
      break;
    case InputDeviceChange::Removed:
      if (!device->connected_) return;
      // By the time listeners hear of the removal, the state is empty, the maps have been told and
      // the device reads as disconnected.
      ReleaseAll(*device);
      device->connected_ = false;
      if (lastGamepad_ == device->id_) lastGamepad_ = 0;
      break;
  }
  onDeviceChange.Invoke(*device, change.change);
}

void InputSystem::Deliver(const Enable& enable) {
  InputDevice* device = FindDevice(enable.deviceId);
  if (device == nullptr || device->enabled_ == enable.enabled) return;
  // Enabling does not bring the old values back: controls read zero until new events arrive.
  if (!enable.enabled) ReleaseAll(*device);
  device->enabled_ = enable.enabled;
}

// Used for both removal and disabling. The state is cleared before the maps are told, so an action
// that reads the device then gets zeros.
void InputSystem::ReleaseAll(InputDevice& device) {
  device.state_.clear();
  device.fingers_.fill(-1);
  device.primaryTouch_ = -1;
  const std::vector<InputActionMap*> maps = maps_;
  for (InputActionMap* map : maps) {
    if (IsRegistered(map)) map->OnDeviceRemoved(device);
  }
}

void InputSystem::Deliver(const State& state) {
  InputDevice* device = FindDevice(state.deviceId);
  if (device == nullptr || !device->connected_ || !device->enabled_) return;
  ApplyState(*device, state.control, state.value);
}

void InputSystem::ApplyState(InputDevice& device, const std::string& control, Vec2 value) {
  auto it = device.state_.find(control);
  const Vec2 previous = it != device.state_.end() ? it->second : Vec2{};
  // Repeated values are dropped, but the first report of a control goes through even if it is
  // zero, because nothing is stored for it yet.
  if (it != device.state_.end() && previous == value) return;
  // Stored before anyone is told, so listeners and actions that read the device see the new value;
  // the old one travels in the event.
  device.state_[control] = value;
  if (device.isGamepad()) lastGamepad_ = device.id_;
  onEvent.Invoke(InputEvent{device.id_, control, value, previous}, device);
  // A listener may have removed or disabled the device; its queued notice comes later, so the
  // change still reaches the actions now.
  const std::vector<InputActionMap*> maps = maps_;
  for (InputActionMap* map : maps) {
    if (IsRegistered(map)) map->OnControlChanged(device, control);
  }
}

// Gives each finger a slot while it is down and reports it as that slot's controls, with the
// primary touch mirrored to "position" and "press". With multi-touch on, finger 7 takes slot 0 and
// becomes primary, then finger 9 takes slot 1. When 7 lifts, "press" goes to 0 although 9 is still
// down; the next finger to land takes slot 0 and becomes primary.
void InputSystem::Deliver(const Touch& touch) {
  InputDevice* device = FindDevice(touch.deviceId);
  if (device == nullptr || !device->connected_ || !device->enabled_) return;
  auto& fingers = device->fingers_;
  int slot = -1;
  for (int i = 0; i < InputControls::MAX_TOUCHES; ++i) {
    if (fingers[static_cast<std::size_t>(i)] == touch.fingerId) slot = i;
  }
  const bool anyHeld = std::any_of(fingers.begin(), fingers.end(), [](std::int64_t f) { return f >= 0; });
  switch (touch.phase) {
    case TouchPhase::Began: {
      if (slot >= 0) return;  // already down
      // With multi-touch off, a second finger gets no slot, so its later moves and its end are
      // ignored too.
      if (anyHeld && !multiTouchEnabled_) return;
      auto free = std::find(fingers.begin(), fingers.end(), std::int64_t{-1});
      if (free == fingers.end()) return;
      slot = static_cast<int>(free - fingers.begin());
      *free = touch.fingerId;
      const std::string name = fmt::format("touch{0}", slot);
      // The position goes first so that an action reacting to the press reads where the finger
      // came down.
      ApplyState(*device, name + "/position", touch.position);
      ApplyState(*device, name + "/press", {1, 0});
      if (device->primaryTouch_ < 0) {
        device->primaryTouch_ = slot;
        ApplyState(*device, "position", touch.position);
        ApplyState(*device, "press", {1, 0});
      }
      break;
    }
    case TouchPhase::Moved: {
      if (slot < 0) return;  // a finger that was ignored when it came down
      ApplyState(*device, fmt::format("touch{0}/position", slot), touch.position);
      if (device->primaryTouch_ == slot) ApplyState(*device, "position", touch.position);
      break;
    }
    case TouchPhase::Ended: {
      if (slot < 0) return;
      // Frees the slot before the callbacks run. The local `slot` still names the controls to
      // update, and the last position stays readable after the release.
      fingers[static_cast<std::size_t>(slot)] = -1;
      const std::string name = fmt::format("touch{0}", slot);
      ApplyState(*device, name + "/position", touch.position);
      ApplyState(*device, name + "/press", {0, 0});
      if (device->primaryTouch_ == slot) {
        // The next finger to come down becomes the primary touch.
        device->primaryTouch_ = -1;
        ApplyState(*device, "position", touch.position);
        ApplyState(*device, "press", {0, 0});
      }
      break;
    }
  }
}

}  // namespace host
