#pragma once
// The state machine an Animator plays: named states each playing a clip, boolean and trigger
// parameters, and transitions between states. Content, read from JSON:
//
//   {
//     "parameters": [{ "name": "focused", "type": "bool", "default": false },
//                    { "name": "Pop", "type": "trigger" }],
//     "default": "Idle",                         optional; else the first state
//     "states": [
//       { "name": "Idle", "clip": "idle.json" }, a clip file next to this file, or
//       { "name": "Focus", "clip": { ... }, "speed": 1.5 }   a clip written in place
//     ],
//     "transitions": [
//       { "from": "Idle", "to": "Focus", "when": { "focused": true } },
//       { "from": "*", "to": "Pop", "trigger": "Pop" },      "*": from any state
//       { "from": "Pop", "to": "Idle", "atEnd": true }       when the clip has played through
//     ]
//   }
//
// A transition fires when all its conditions hold: its trigger is set (and is then used up),
// every bool in "when" has the given value, and with "atEnd" the state's clip has reached its
// end. Transitions are tried in the order written; at most one fires per frame. A transition
// from "*" without a trigger does not re-enter the state it would lead to.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/anim/AnimationClip.h"

namespace host {

struct AnimatorController {
  struct Parameter {
    enum class Type { Bool, Trigger };
    std::string name;
    Type type = Type::Bool;
    bool defaultValue = false;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: the state only waits
    float speed = 1;
  };
  struct Condition {
    int parameter = -1;
    bool value = true;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    int trigger = -1;
    std::vector<Condition> conditions;
    bool atEnd = false;
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

  // One state named after the clip (or "Default"), playing it; no parameters.
  static std::shared_ptr<const AnimatorController> SingleClip(AnimationClip clip);

  // Reads a controller. Clip files are content paths inside `baseDir` (host/core/ContentRoot.h):
  // a path that is absolute, climbs out with ".." or leads out through a link is refused.
  // Reading is strict (an unknown field is an error). On failure returns null and sets `error`
  // (file and line or member).
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source,
                                                         const std::string& baseDir, std::string& error);
  static std::shared_ptr<const AnimatorController> Load(const std::string& path, std::string& error);
};

}  // namespace host
