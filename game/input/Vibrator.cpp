/*
 * Plays haptic effects through the input system's haptics service, gated by one process-wide
 * on/off setting. The setting and the instance reference sit in a static state outside the
 * component, so the static methods work without an instance. Each effect first makes sure that
 * Initialise has run, then tests the setting, and only then plays.
 */
#include "game/input/Vibrator.h"

#include "game/core/EventHandler.h"
#include "game/core/events/InputEvents.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "host/core/ProcessState.h"
#include "host/input/InputSystem.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace game {
namespace {

struct VibratorState {
  host::Ref<Vibrator> instance;
  bool isDisabled = false;
  bool settingRead = false;
};

VibratorState& State() {
  static VibratorState state;
  // A process state reset puts the defaults back, so the next use looks for an instance and reads
  // the preference again.
  static const host::ProcessStateReset reset([] { state = VibratorState{}; });
  return state;
}

host::Haptics& Haptics() { return host::InputSystem::Current().haptics(); }

}  // namespace

Vibrator* Vibrator::Instance() {
  VibratorState& state = State();
  if (Vibrator* existing = state.instance.Get()) return existing;
  host::GameObject* object = host::GameObject::Create(OBJECT_NAME);
  host::DontDestroyOnLoad(object);
  return object->AddComponent<Vibrator>();
}

void Vibrator::Awake() {
  VibratorState& state = State();
  // The first living instance wins; a later one returns before Initialise and removes its whole
  // object, not just the component.
  if (state.instance.Get() != nullptr && state.instance.Get() != this) {
    host::Destroy(gameObject());
    return;
  }
  state.instance = this;
  host::DontDestroyOnLoad(gameObject());
  Initialise();
}

void Vibrator::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the registered instance.
  if (State().instance.Get() == this) State().instance.Reset();
}

void Vibrator::Initialise() {
  if (initialized) return;
  initialized = true;
  Haptics().Initialise();
  VibratorState& state = State();
  if (!state.settingRead) {
    state.settingRead = true;
    state.isDisabled = PlayerPrefsHelper::HasKey(VIBRATION_KEY) && PlayerPrefsHelper::GetInt(VIBRATION_KEY, 0) == 1;
  }
}

void Vibrator::Vibrate() {
  Initialise();
  if (IsDisabled()) return;
  Haptics().Vibrate();
  EventHandler::Instance().Publish(VibrateFeedbackEvent(VibrationFrequency::Low));
}

void Vibrator::VibratePop() {
  Initialise();
  if (IsDisabled()) return;
  Haptics().Pop();
  EventHandler::Instance().Publish(VibrateFeedbackEvent(VibrationFrequency::Low));
}

void Vibrator::VibratePeek() {
  Initialise();
  if (IsDisabled()) return;
  Haptics().Peek();
  EventHandler::Instance().Publish(VibrateFeedbackEvent(VibrationFrequency::Medium));
}

void Vibrator::VibrateNope() {
  Initialise();
  if (IsDisabled()) return;
  Haptics().Nope();
}

void Vibrator::VibrateAndroidCustom(int repeat, const std::vector<std::int64_t>& pattern) {
  Initialise();
  if (IsDisabled()) return;
  Haptics().PlayPattern(pattern, repeat);
}

void Vibrator::CancelAndroid() {
  Initialise();
  // Cancelling is not gated by the setting, unlike the effects above.
  Haptics().Cancel();
}

void Vibrator::Enable() {
  // Marking the setting as read keeps a later lazy load from overwriting this choice with the
  // stored one.
  State().settingRead = true;
  State().isDisabled = false;
}

void Vibrator::Disable() {
  State().settingRead = true;
  State().isDisabled = true;
  Haptics().Cancel();
}

bool Vibrator::IsDisabled() {
  VibratorState& state = State();
  if (!state.settingRead) {
    state.settingRead = true;
    state.isDisabled = PlayerPrefsHelper::HasKey(VIBRATION_KEY) && PlayerPrefsHelper::GetInt(VIBRATION_KEY, 0) == 1;
  }
  return state.isDisabled;
}

void Vibrator::SaveVibrationSettings() {
  // IsDisabled loads the stored value if nothing has done so yet, so an early save does not turn a
  // stored 1 into 0.
  PlayerPrefsHelper::SetInt(VIBRATION_KEY, IsDisabled() ? 1 : 0, false);
}

}  // namespace game
