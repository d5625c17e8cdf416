/*
 * Turns controller JSON into a state machine in which names have become indices, so an Animator
 * needs no lookups while stepping. Parse reads parameters, then states, then the default and the
 * transitions, because the later parts are resolved against the earlier ones. Problems found on
 * the way are thrown from the nested readers and end up in Parse's catch blocks, which fill the
 * error text and return null, so a half-read controller is not handed out. Load only fetches the
 * text and derives the folder for clip files.
 */
#include "host/anim/AnimatorController.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/anim/AnimationJson.h"
#include "host/core/ContentRoot.h"

namespace host {

using nlohmann::json;

namespace {

const StrictJson& READER = ANIMATION_JSON;

// A state's clip that did not load: its own error, passed on as it is.
struct ControllerError {
  std::string message;
};

constexpr std::string_view NON_EMPTY_TEXT = "expected a non-empty text";

}  // namespace

// Returns the first match or -1. Since -1 in Transition::from means any state, a failed lookup
// must be caught before it is stored for good.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The name is copied into the state before the clip is moved away. defaultState keeps its 0, which
// is this one state.
std::shared_ptr<const AnimatorController> AnimatorController::SingleClip(AnimationClip clip) {
  auto controller = std::make_shared<AnimatorController>();
  State state;
  if (clip.name.empty()) clip.name = "Default";
  state.name = clip.name;
  state.clip = std::make_shared<const AnimationClip>(std::move(clip));
  controller->states.push_back(std::move(state));
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& source,
                                                                    const std::string& baseDir,
                                                                    std::string& error) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    // Syntax errors are handled apart from the rest because only they carry a byte position, from
    // which the place in the text is told.
    error = StrictJson::SyntaxError(text, e.byte, source, StrictJson::SyntaxReason(e.what()));
    return nullptr;
  }
  try {
    const auto o = READER.ReadObject(j, "", {"parameters", "default", "states", "transitions"},
                                     "a controller is a JSON object");
    auto c = std::make_shared<AnimatorController>();

    o.Array(
        "parameters",
        [&](const json& pj, const std::string& w) {
          const auto po = READER.ReadObject(pj, w, {"name", "type", "default"}, "a parameter is a JSON object");
          Parameter p;
          p.name = po.NonEmptyString("name", NON_EMPTY_TEXT);
          const std::string type = po.NonEmptyString("type", NON_EMPTY_TEXT);
          if (type == "bool") {
            p.type = Parameter::Type::Bool;
          } else if (type == "trigger") {
            p.type = Parameter::Type::Trigger;
          } else {
            po.Fail("type", "unknown parameter type '" + type + "' (bool or trigger)");
          }
          // Accepted for triggers too, though Animator starts them unset whatever it says.
          p.defaultValue = po.Bool("default");
          // Checked before the parameter is added, so it meets only earlier ones. Unique names
          // keep each later lookup unambiguous.
          if (c->FindParameter(p.name) >= 0) po.Fail("name", "parameter '" + p.name + "' is declared twice");
          c->parameters.push_back(std::move(p));
        },
        "expected a list of parameters");

    // Missing, not a list and empty all get the same message. At least one state must exist
    // because defaultState is 0 when "default" is left out.
    const json* states = o.Find("states");
    if (states == nullptr || !states->is_array() || states->empty()) {
      o.Fail("states", "a controller needs at least one state");
    }
    o.Array("states", [&](const json& sj, const std::string& w) {
      const auto so = READER.ReadObject(sj, w, {"name", "clip", "speed"}, "a state is a JSON object");
      State s;
      s.name = so.NonEmptyString("name", NON_EMPTY_TEXT);
      if (c->FindState(s.name) >= 0) so.Fail("name", "state '" + s.name + "' is declared twice");
      s.speed = so.Number("speed", s.speed);
      // Without "clip" the pointer stays null and the state only counts time.
      if (const json* cj = so.Find("clip")) {
        std::string clipError;
        std::optional<AnimationClip> clip;
        if (cj->is_string()) {
          const std::string rel = cj->get<std::string>();
          // Clip files are content paths below the controller's folder.
          const ContentRoot folder(baseDir);
          const ContentRoot::Resolved file = folder.Resolve(rel);
          if (!file) so.Fail("clip", "clip path '" + rel + "' must be relative and stay inside the content folder");
          // The resolved path opens the file, while errors show the path as content: folder "ui"
          // and clip "idle.json" give "ui/idle.json" with the platform's separator.
          const std::string shown = baseDir.empty() ? rel : (std::filesystem::path(baseDir) / rel).string();
          clip = AnimationClip::Load(file.file, shown, clipError);
        } else {
          // A clip written in place belongs to this file, so its errors get this source and the
          // place of the "clip" field.
          clip = AnimationClip::FromJson(*cj, source, clipError, so.At("clip"));
        }
        // The clip's message already names its own source; a separate type keeps the handler below
        // from putting this file's name in front.
        if (!clip) throw ControllerError{clipError};
        // An unnamed clip takes the state's name, so warnings about its tracks can still tell
        // which one is meant.
        if (clip->name.empty()) clip->name = s.name;
        s.clip = std::make_shared<const AnimationClip>(std::move(*clip));
      }
      c->states.push_back(std::move(s));
    });

    if (const json* d = o.Find("default")) {
      if (!d->is_string()) o.Fail("default", "expected a state name");
      // Resolved only now, since all states must be known. FindState's -1 is turned into an error
      // and never reaches an Animator.
      c->defaultState = c->FindState(d->get<std::string>());
      if (c->defaultState < 0) o.Fail("default", "no state named '" + d->get<std::string>() + "'");
    }

    o.Array(
        "transitions",
        [&](const json& tj, const std::string& w) {
          const auto to = READER.ReadObject(tj, w, {"from", "to", "trigger", "when", "atEnd"},
                                            "a transition is a JSON object");
          Transition t;
          const std::string from = to.NonEmptyString("from", NON_EMPTY_TEXT);
          // For "*" the field keeps its -1, any state.
          if (from != "*") {
            t.from = c->FindState(from);
            if (t.from < 0) to.Fail("from", "no state named '" + from + "'");
          }
          const std::string target = to.NonEmptyString("to", NON_EMPTY_TEXT);
          t.to = c->FindState(target);
          if (t.to < 0) to.Fail("to", "no state named '" + target + "'");
          if (to.Find("trigger") != nullptr) {
            const std::string trigger = to.NonEmptyString("trigger", NON_EMPTY_TEXT);
            t.trigger = c->FindParameter(trigger);
            // The index is tested first, as -1 must not reach the list. A bool of that name is
            // refused too, because Animator clears this value when the transition fires.
            if (t.trigger < 0 || c->parameters[static_cast<std::size_t>(t.trigger)].type != Parameter::Type::Trigger) {
              to.Fail("trigger", "no trigger parameter named '" + trigger + "'");
            }
          }
          if (const json* when = to.Find("when")) {
            // Its fields are parameter names, so any name may appear.
            if (!when->is_object()) to.Fail("when", "expected { \"parameter\": true or false, ... }");
            for (const auto& [name, value] : when->items()) {
              // The parameter name is added to the place, so an error points at the one entry in
              // "when" that is wrong.
              const std::string at = to.At("when") + "/" + name;
              Condition cond;
              cond.parameter = c->FindParameter(name);
              if (cond.parameter < 0 ||
                  c->parameters[static_cast<std::size_t>(cond.parameter)].type != Parameter::Type::Bool) {
                READER.Fail(at, "no bool parameter named '" + name + "'");
              }
              cond.value = READER.Bool(value, at);
              t.conditions.push_back(cond);
            }
          }
          t.atEnd = to.Bool("atEnd");
          // With nothing to wait for, such a transition would be taken at the first try in its
          // source state, and that state would never play.
          if (t.trigger < 0 && t.conditions.empty() && !t.atEnd) {
            READER.Fail(w, "a transition needs a trigger, a condition in \"when\" or \"atEnd\"");
          }
          // The written order is kept because Animator takes the first transition that fits.
          c->transitions.push_back(std::move(t));
        },
        "expected a list of transitions");
    return c;
  } catch (const StrictJsonError& e) {
    error = source + ": " + e.what();
  } catch (const ControllerError& e) {
    error = e.message;
  } catch (const json::exception& e) {
    // Catches what the JSON library itself throws while values are read, beyond the strict
    // reader's own errors.
    error = source + ": " + e.what();
  }
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path, std::string& error) {
  // Binary mode leaves line ends as they are, so byte positions in syntax errors match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The file's own folder becomes the base for clips: "ui/menu.json" gives "ui", a bare
  // "menu.json" gives an empty one.
  return Parse(text.str(), path, std::filesystem::path(path).parent_path().string(), error);
}

}  // namespace host
