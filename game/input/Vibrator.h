#pragma once
// Vibrator: haptic feedback with the player's on/off setting, over the host's haptics service
// (rumble of the gamepad in use, where it has motors; a logged no-op otherwise).
//
// One persistent instance, reached through Instance(), which makes an object "Vibrator" with
// the component when there is none. A later duplicate destroys itself. The setting is the
// integer "VibrationOption" of the preference store: 1 means off, anything else or nothing on.
// While it is off no effect plays and no event is published.
#include <cstdint>
#include <vector>

#include "host/scene/Component.h"

namespace game {

class Vibrator : public host::Component {
 public:
  static constexpr const char* VIBRATION_KEY = "VibrationOption";
  static constexpr const char* OBJECT_NAME = "Vibrator";

  static Vibrator* Instance();

  void Vibrate();      // default vibration; VibrateFeedbackEvent(Low)
  void VibratePop();   // a short pop; VibrateFeedbackEvent(Low)
  void VibratePeek();  // a light peek; VibrateFeedbackEvent(Medium)
  void VibrateNope();  // three short buzzes; no event
  // A pattern in milliseconds (off, on, off, ...), repeated from `repeat`, or once for -1.
  void VibrateAndroidCustom(int repeat, const std::vector<std::int64_t>& pattern);
  void CancelAndroid();

  static void Enable();
  static void Disable();
  static bool IsDisabled();
  // Stores the in-memory setting (1 when off, 0 when on); the store's Save makes it durable.
  static void SaveVibrationSettings();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Initialise();

  bool initialized = false;
};

}  // namespace game
