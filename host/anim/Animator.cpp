/*
 * Steps an object's state machine once a frame: enter a requested state or move the current clip
 * on, write the tracked values, raise the events passed, then try the transitions. Play, OnEnable
 * and SetController only leave a request in pending_, which the next Tick takes up. Enter resolves
 * the clip's tracks into bindings_, and Apply writes through those until another state is entered.
 * Event listeners can call back in here, so FireEvents checks entries_ and pending_ after raising
 * an event.
 */
#include "host/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "host/anim/AnimationEvents.h"
#include "host/anim/AnimatorSystem.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace host {

namespace {
// Frame times summed in floating point may fall a hair short of a key or event time.
constexpr double kTolerance = 1e-5;
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  pending_ = -1;
  time_ = 0;
  bindings_.clear();
  if (!controller_) return;
  // One slot per parameter, in the same order, so a parameter's index also finds its value. A
  // trigger starts unset even if its default is true.
  for (const auto& p : controller_->parameters) values_.push_back(p.type == AnimatorController::Parameter::Type::Bool && p.defaultValue);
  // While the animator is inactive no request is made; OnEnable makes it later.
  if (isActiveAndEnabled() && !controller_->states.empty()) pending_ = controller_->defaultState;
}

void Animator::OnEnable() {
  World::Current().System<AnimatorSystem>().Add(this);
  if (controller_ && !controller_->states.empty()) pending_ = controller_->defaultState;
}

void Animator::OnDisable() {
  if (World* world = World::CurrentOrNull()) world->System<AnimatorSystem>().Remove(this);
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  if (!controller_ || state_ < 0) return none;
  return controller_->states[static_cast<std::size_t>(state_)].name;
}

// Only the last request before a Tick counts. An unknown name leaves an earlier request standing.
bool Animator::Play(std::string_view stateName) {
  const int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0) {
    Log::Warning("Animator on '" + gameObject()->name() + "': no state named '" + std::string(stateName) + "'.");
    return false;
  }
  pending_ = s;
  return true;
}

// A parameter of the other type counts as missing, so SetBool on a trigger warns and changes
// nothing.
int Animator::ParameterIndex(std::string_view name, AnimatorController::Parameter::Type type) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].type != type) {
    Log::Warning("Animator on '" + gameObject()->name() + "': no " +
                 (type == AnimatorController::Parameter::Type::Bool ? "bool" : "trigger") + " parameter named '" +
                 std::string(name) + "'.");
    return -1;
  }
  return i;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = ParameterIndex(name, AnimatorController::Parameter::Type::Trigger);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = ParameterIndex(name, AnimatorController::Parameter::Type::Trigger);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = ParameterIndex(name, AnimatorController::Parameter::Type::Bool);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

// Unlike the setters this neither checks the type nor warns: a trigger's name tells whether it is
// set, an unknown name gives false.
bool Animator::GetBool(std::string_view name) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  return i >= 0 && values_[static_cast<std::size_t>(i)];
}

// ---- stepping ----

void Animator::Tick(float dt) {
  if (!controller_ || controller_->states.empty()) return;
  const Ref<Animator> self(this);
  if (pending_ >= 0) {
    const int s = pending_;
    // Cleared before Enter, because FireEvents takes a pending_ of 0 or more as a new request and
    // would stop after the first event at time 0.
    pending_ = -1;
    Enter(s);
  } else if (state_ >= 0) {
    const float stateSpeed = controller_->states[static_cast<std::size_t>(state_)].speed;
    Advance(static_cast<double>(dt) * speed_ * stateSpeed);
  }
  // A Play made by an event listener in this step goes before the transitions and waits for the
  // next Tick.
  if (self.Get() == nullptr || !isActiveAndEnabled() || pending_ >= 0) return;
  TryTransition();
}

void Animator::Enter(int s) {
  state_ = s;
  // Counted even when the same state is entered again, which comparing state_ would not show.
  ++entries_;
  time_ = 0;
  Bind();
  const AnimationClip* clip = controller_->states[static_cast<std::size_t>(s)].clip.get();
  // A state without a clip, or with one of no length, has ended as soon as it is entered, so
  // "atEnd" need not wait.
  reachedEnd_ = clip == nullptr || clip->length <= 0;
  Apply();
  FireEvents(0, 0, true);
}

void Animator::Bind() {
  bindings_.clear();
  const AnimationClip* clip = controller_->states[static_cast<std::size_t>(state_)].clip.get();
  if (clip == nullptr) return;
  for (const AnimationTrack& track : clip->tracks) {
    GameObject* target = track.path.empty() ? gameObject() : gameObject()->FindChild(track.path);
    // Clip names are not part of the key, so a second clip with the same faulty path and property
    // stays silent.
    const std::string key = track.path + "\n" + track.property;
    if (target == nullptr) {
      if (reported_.insert(key).second) {
        Log::Warning("Animator on '" + gameObject()->name() + "': clip '" + clip->name + "' animates '" +
                     track.path + "', which does not exist.");
      }
      continue;
    }
    Binding b;
    b.property = AnimatedProperties::Find(track.property, b.part);
    // A single part takes one number per key, a whole property takes its full size; 0 stands for
    // an unknown property.
    const int wanted = b.property == nullptr ? 0 : (b.part >= 0 ? 1 : b.property->size);
    if (b.property == nullptr || track.size != wanted) {
      if (reported_.insert(key).second) {
        Log::Warning("Animator on '" + gameObject()->name() + "': clip '" + clip->name + "' animates property '" +
                     track.property + "' of '" + (track.path.empty() ? gameObject()->name() : track.path) + "', " +
                     (b.property == nullptr ? "which is unknown."
                                            : "with " + std::to_string(track.size) + " values where it takes " +
                                                  std::to_string(wanted) + "."));
      }
      continue;
    }
    b.object = target;
    b.track = &track;
    bindings_.push_back(b);
  }
}

void Animator::Apply() {
  const auto t = static_cast<float>(time_);
  for (const Binding& b : bindings_) {
    GameObject* go = b.object.Get();
    if (go == nullptr || go->IsDestroyPending()) continue;
    float value[4] = {0, 0, 0, 0};
    b.track->Evaluate(t, b.property->discrete, value);
    if (b.part < 0) {
      b.property->set(*go, value);
    } else {
      // Only one part is animated, so the others are read back and kept: {0.2, 0.4, 0.6, 1} with
      // part 3 at 0.5 is written as {0.2, 0.4, 0.6, 0.5}.
      float whole[4] = {0, 0, 0, 0};
      if (!b.property->get(*go, whole)) continue;
      whole[b.part] = value[0];
      b.property->set(*go, whole);
    }
  }
}

void Animator::Advance(double delta) {
  const AnimationClip* clip = controller_->states[static_cast<std::size_t>(state_)].clip.get();
  if (clip == nullptr) {
    time_ += delta;
    return;
  }
  // With a clip, a zero or negative step does nothing: no values are written, no events fire and
  // the clip never runs backwards.
  if (delta <= 0) return;
  const double length = clip->length;
  const std::uint64_t entry = entries_;
  if (!clip->loop || length <= 0) {
    const double from = time_;
    time_ = std::min(time_ + delta, length);
    // Snapping to the exact end makes the last key's values show. At length 2.5 a time of 2.499995
    // becomes 2.5; later steps then start and stop at 2.5 and repeat no event.
    if (time_ + kTolerance >= length) {
      time_ = length;
      reachedEnd_ = true;
    }
    Apply();
    FireEvents(from, time_, false);
    return;
  }
  // Looping: fire each cycle's events in order, then show the time reached.
  double from = time_;
  double to = time_ + delta;
  std::vector<std::pair<double, double>> spans;  // (from, to] pieces; a wrap restarts at 0 included
  int cycles = 0;
  // Each wrap closes one piece. With length 1, from 0.9 and a step of 0.3, the pieces are (0.9, 1]
  // and 0 to 0.2 with 0 included. The count bounds the wraps made in one step.
  while (to + kTolerance >= length && cycles < 1000) {
    spans.emplace_back(from, length);
    to -= length;
    from = -1;  // the next piece includes time 0
    ++cycles;
    reachedEnd_ = true;
  }
  // The tolerance can wrap a hair early: 0.999995 less a length of 1 is just below 0.
  if (to < 0) to = 0;
  spans.emplace_back(from, to);
  time_ = to;
  // Values are written once, for the final time, so listeners to events of earlier cycles already
  // see the object as it is after the whole step.
  Apply();
  for (const auto& [a, b] : spans) {
    if (!FireEvents(a < 0 ? 0 : a, b, a < 0)) return;
    if (entries_ != entry) return;
  }
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
  const AnimationClip* clip = controller_->states[static_cast<std::size_t>(state_)].clip.get();
  if (clip == nullptr || clip->events.empty()) return true;
  const Ref<Animator> self(this);
  const std::uint64_t entry = entries_;
  const auto clipRef = controller_->states[static_cast<std::size_t>(state_)].clip;  // kept alive meanwhile
  for (const AnimationEvent& e : clipRef->events) {
    // Both bounds are shifted by the same tolerance, so neighbouring steps don't fire an event
    // twice. An event at 0.5 fires in a step ending at 0.499995; the next step starts there and
    // skips it, as 0.5 is not above 0.500005.
    const bool after = includeFrom ? e.time + kTolerance >= from : e.time > from + kTolerance;
    if (!after) continue;
    // Relies on the events being sorted by time.
    if (e.time > to + kTolerance) break;
    Raise(e.name);
    if (self.Get() == nullptr || !isActiveAndEnabled() || entries_ != entry || pending_ >= 0) return false;
  }
  return true;
}

void Animator::Raise(const std::string& name) {
  const Ref<Animator> self(this);
  onAnimationEvent.Invoke(name);
  if (self.Get() == nullptr) return;
  // The receivers are gathered before the first is called, since a call may add or remove
  // components. One destroyed by an earlier receiver no longer resolves and is passed over.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : gameObject()->components()) {
    if (dynamic_cast<AnimationEventReceiver*>(c.get()) != nullptr && !c->IsDestroyPending()) {
      receivers.emplace_back(c.get());
    }
  }
  for (const Ref<Component>& r : receivers) {
    if (Component* c = r.Get()) dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(name);
  }
}

bool Animator::TryTransition() {
  for (const AnimatorController::Transition& t : controller_->transitions) {
    if (t.from >= 0 && t.from != state_) continue;
    // Without this, a "*" transition whose conditions stay true would enter its state again each
    // frame and hold it at time 0. With a trigger, re-entry is allowed and restarts the state.
    if (t.from < 0 && t.trigger < 0 && t.to == state_) continue;
    if (t.trigger >= 0 && !values_[static_cast<std::size_t>(t.trigger)]) continue;
    bool ok = true;
    for (const AnimatorController::Condition& c : t.conditions) {
      if (values_[static_cast<std::size_t>(c.parameter)] != c.value) ok = false;
    }
    if (!ok || (t.atEnd && !reachedEnd_)) continue;
    // The trigger is used up only when the transition is taken; if a condition or the end is still
    // lacking, it stays set for later. Clearing it before Enter lets an event at time 0 set it
    // anew.
    if (t.trigger >= 0) values_[static_cast<std::size_t>(t.trigger)] = false;
    Enter(t.to);
    return true;
  }
  return false;
}

}  // namespace host
