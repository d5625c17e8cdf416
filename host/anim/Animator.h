#pragma once
// Plays an AnimatorController on its game object: one state at a time, its clip's tracks
// written to the objects they name (paths relative to this object), its events raised to
// listeners.
//
// Timing. Animators step in the world's tween phase (after routines, before LateUpdate).
//   - A state entered in frame F (by Play, a transition, or the default state when the
//     animator is enabled) shows its clip at time 0 in frame F's tween phase, and its events
//     at time 0 fire then; each later frame moves it on by dt x speed x the state's speed.
//     So an event at time t fires in the first frame whose clip time reaches t: at 60 Hz an
//     event at 0.5 s of a state entered in frame F fires in frame F + 30.
//   - A clip that loops wraps round (events on both sides of the wrap fire, in order); one
//     that does not stays on its last values.
//   - Transitions are tried after the step, at most one a frame; the state they lead to is
//     shown at time 0 in the same frame.
// Enabling the animator starts again from the default state; parameters keep their values.
// A property or object that a clip names but that does not exist is reported once (warning)
// and left out.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/AnimatedProperties.h"
#include "host/anim/AnimatorController.h"
#include "host/core/Signal.h"
#include "host/scene/GameObject.h"

namespace host {

class Animator final : public Component {
 public:
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Enters the named state from its start (at once in the next tween phase); false and a
  // warning when there is no such state.
  bool Play(std::string_view stateName);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // Real time ignores the time scale.
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool on) { unscaledTime_ = on; }

  // "" before the first state was entered.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  // Seconds into the current state's clip (within the cycle for a looping clip).
  double CurrentTime() const { return time_; }

  // Every event of the played clips, by name, before the receivers on this object get it.
  Signal<std::string> onAnimationEvent;

  // One step; called by the AnimatorSystem.
  void Tick(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Binding {
    Ref<GameObject> object;
    const AnimatedProperty* property = nullptr;
    int part = -1;
    const AnimationTrack* track = nullptr;
  };

  int ParameterIndex(std::string_view name, AnimatorController::Parameter::Type type) const;
  void Enter(int state);
  void Bind();
  void Apply();
  void Advance(double delta);
  // Fires the clip's events with from < time <= to (from included when `includeFrom`);
  // false when the animator changed state or died meanwhile.
  bool FireEvents(double from, double to, bool includeFrom);
  void Raise(const std::string& name);
  bool TryTransition();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> values_;  // per parameter: the bool, or whether the trigger is set
  int state_ = -1;
  int pending_ = -1;
  std::uint64_t entries_ = 0;  // counts state entries, to notice a Play from an event
  double time_ = 0;
  bool reachedEnd_ = false;  // the clip has played through at least once in this state
  float speed_ = 1;
  bool unscaledTime_ = false;
  std::vector<Binding> bindings_;
  std::set<std::string> reported_;  // missing objects and properties already warned about
};

}  // namespace host
