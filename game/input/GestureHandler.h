#pragma once
// GestureHandler: turns a press on the user-interface element it sits on into scene-wired
// events.
//   LongTap       gestureEvent once the press has lasted waitTime seconds (once per press);
//                 releasing earlier fires nothing, and a long press fires no end event
//   LongTapDebug  the same after debugWaitTime seconds
//   Touch         gestureEvent on press, gestureEndEvent on release
// Losing the application's focus or being paused fires gestureEndEvent for every kind.
#include "host/core/Signal.h"
#include "host/scene/Component.h"
#include "host/ui/EventData.h"

namespace game {

class GestureHandler : public host::Component, public host::IPointerDownHandler, public host::IPointerUpHandler {
 public:
  enum class Gesture { LongTap = 0, Touch = 1, LongTapDebug = 2 };

  // ---- scene values ----
  Gesture gesture = Gesture::LongTap;
  host::Signal<> gestureEvent;
  host::Signal<> gestureEndEvent;
  float waitTime = 0.65f;
  float debugWaitTime = 1.5f;

  // ---- run-time state ----
  bool haveTouch = false;
  float currentTime = 0;

  void OnPointerDown(host::PointerEventData& e) override;
  void OnPointerUp(host::PointerEventData& e) override;
  void OnApplicationFocus(bool hasFocus);
  void OnApplicationPause(bool paused);

 protected:
  void Update() override;
};

}  // namespace game
