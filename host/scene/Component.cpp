/*
 * Passes a component's requests on to the current World, with enable changes going to the
 * lifecycle and routines to the scheduler under the component's object id.
 */
#include "host/scene/Component.h"

#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace host {

Component::~Component() = default;

RectTransform* Component::transform() const {
  return gameObject_ != nullptr ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
  // The function returns a reference, so the case without a game object needs a string that
  // outlives the call.
  static const std::string empty;
  return gameObject_ != nullptr ? gameObject_->name() : empty;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the object is inactive only the flag changes; RefreshActivation hands the component to
  // the lifecycle once the object becomes active.
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) return;
  World::Current().lifecycle().EnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  return World::Current().routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { World::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { World::Current().routines().StopAllOf(Id()); }

}  // namespace host
