/*
 * Starts a countdown on press that Update runs down while the press is held; a Touch gesture
 * bypasses the countdown and fires straight from the pointer callbacks.
 */
#include "game/input/GestureHandler.h"

#include "host/scene/World.h"

namespace game {

void GestureHandler::OnPointerDown(host::PointerEventData&) {
  haveTouch = true;
  currentTime = gesture == Gesture::LongTapDebug ? debugWaitTime : waitTime;
  if (gesture == Gesture::Touch) gestureEvent.Invoke();
}

void GestureHandler::OnPointerUp(host::PointerEventData&) {
  haveTouch = false;
  if (gesture == Gesture::Touch) gestureEndEvent.Invoke();
}

void GestureHandler::Update() {
  // Once currentTime has dropped below zero, this check keeps the rest of the same press from
  // firing again.
  if (gesture == Gesture::Touch || !haveTouch || currentTime <= 0) return;
  currentTime -= host::Time::deltaTime();
  if (currentTime < 0) gestureEvent.Invoke();
}

void GestureHandler::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) gestureEndEvent.Invoke();
}

void GestureHandler::OnApplicationPause(bool paused) {
  if (paused) gestureEndEvent.Invoke();
}

}  // namespace game
