#pragma once
// Events raised by the input interpreter and controller navigation.
#include "game/core/EventBase.h"
#include "host/core/Math.h"

namespace game {

class ButtonNavigationItem;

// Requests from menus and the interpreter, without payload.
class BackButtonEvent : public EventBase<> {};
class NextPageEvent : public EventBase<> {};
class PreviousPageEvent : public EventBase<> {};
class HelpButtonEvent : public EventBase<> {};
class StartButtonEvent : public EventBase<> {};
class UINorthButtonEvent : public EventBase<> {};
class LeftShoulderButtonEvent : public EventBase<> {};
class RightShoulderButtonEvent : public EventBase<> {};
class RightTriggerButtonEvent : public EventBase<> {};
class OnJumpToScrollButtonEvent : public EventBase<> {};

// Stick movement.
class LeftStickMoveEvent : public EventBase<host::Vec2> {
  using EventBase::EventBase;
};
class RightStickMoveEvent : public EventBase<host::Vec2> {
  using EventBase::EventBase;
};

// Switch between pointer and gamepad presentation.
class InputDeviceChangedEvent : public EventBase<> {
 public:
  InputDeviceChangedEvent() = default;
  explicit InputDeviceChangedEvent(bool detectedGamepad) : detectedGamepad_(detectedGamepad) {}
  bool DetectedGamepad() const { return detectedGamepad_; }

 private:
  bool detectedGamepad_ = false;
};

// The kinds of device change the input system reports.
enum class InputDeviceChange { Added, Removed, Disconnected, Reconnected, Enabled, Disabled, UsageChanged,
                               ConfigurationChanged };

// A gamepad connection changed.
class ControllerConnectionChangeEvent : public EventBase<InputDeviceChange> {
  using EventBase::EventBase;
};

// Both items are valid during dispatch only.
struct NavigationChangedData {
  ButtonNavigationItem* previousSelection = nullptr;
  ButtonNavigationItem* newSelectetion = nullptr;
};

// Controller navigation moved.
class ButtonNavigationItemChangedEvent : public EventBase<NavigationChangedData> {
  using EventBase::EventBase;
};

// A navigation item became selected.
class ButtonNavigationItemSelectionChangedEvent : public EventBase<ButtonNavigationItem*> {
  using EventBase::EventBase;
};

// The directions a controller moves the selection in (values as the navigation items use them).
enum class NavigationDirection { Left = 0, Right = 1, Up = 2, Down = 3, Next = 4, Previous = 5 };

// What the interpreter asks of the screen's controller navigation: move the highlight, press the
// highlighted item, or clear the highlight. The navigation of the topmost screen layer answers.
class NavigationMoveRequestEvent : public EventBase<NavigationDirection> {
  using EventBase::EventBase;
};
class NavigationSubmitRequestEvent : public EventBase<> {};
class NavigationClearRequestEvent : public EventBase<> {};

enum class VibrationFrequency { Low = 0, Medium = 1, High = 2 };

// Vibrate the gamepad too.
class VibrateFeedbackEvent : public EventBase<VibrationFrequency> {
  using EventBase::EventBase;
};

}  // namespace game
