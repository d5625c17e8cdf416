#pragma once
// Receiving a clip's named events. An Animator hands every event to its own onAnimationEvent
// signal and then to each component on its game object that implements
// AnimationEventReceiver. AnimationEventForwarder is a ready receiver that passes the name on
// to whoever registered with it.
#include <string>

#include "host/core/Signal.h"
#include "host/scene/Component.h"

namespace host {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& name) = 0;
};

class AnimationEventForwarder final : public Component, public AnimationEventReceiver {
 public:
  AnimationEventForwarder() { receivesFrameCalls_ = false; }

  void Register(Signal<std::string>::Listener listener) { onAnimationEvent.Add(std::move(listener)); }
  void UnRegister(const Signal<std::string>::Listener& listener) { onAnimationEvent.Remove(listener); }
  void OnAnimationEvent(const std::string& name) override { onAnimationEvent.Invoke(name); }

  Signal<std::string> onAnimationEvent;
};

}  // namespace host
