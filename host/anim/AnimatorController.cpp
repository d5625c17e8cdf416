#include "host/anim/AnimatorController.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace host {

using nlohmann::json;

namespace {

struct ControllerError {
  std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  throw ControllerError{where + ": " + message};
}

std::string Text(const json& j, const char* member, const std::string& where) {
  if (!j.contains(member) || !j[member].is_string() || j[member].get<std::string>().empty()) {
    Fail(where + "/" + member, "expected a non-empty text");
  }
  return j[member].get<std::string>();
}

bool SafeRelative(const std::string& path) {
  const std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return !path.empty();
}

}  // namespace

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
    error = JsonSyntaxError(text, e.byte, source, JsonParseReason(e.what()));
    return nullptr;
  }
  try {
    if (!j.is_object()) Fail(source, "a controller is a JSON object");
    const auto at = [&](const std::string& member) { return source + ": /" + member; };
    auto c = std::make_shared<AnimatorController>();

    if (j.contains("parameters")) {
      const json& ps = j["parameters"];
      if (!ps.is_array()) Fail(at("parameters"), "expected a list of parameters");
      for (std::size_t i = 0; i < ps.size(); ++i) {
        const std::string w = at("parameters/" + std::to_string(i));
        if (!ps[i].is_object()) Fail(w, "a parameter is a JSON object");
        Parameter p;
        p.name = Text(ps[i], "name", w);
        const std::string type = Text(ps[i], "type", w);
        if (type == "bool") {
          p.type = Parameter::Type::Bool;
        } else if (type == "trigger") {
          p.type = Parameter::Type::Trigger;
        } else {
          Fail(w + "/type", "unknown parameter type '" + type + "' (bool or trigger)");
        }
        if (ps[i].contains("default")) {
          if (!ps[i]["default"].is_boolean()) Fail(w + "/default", "expected true or false");
          p.defaultValue = ps[i]["default"].get<bool>();
        }
        if (c->FindParameter(p.name) >= 0) Fail(w + "/name", "parameter '" + p.name + "' is declared twice");
        c->parameters.push_back(std::move(p));
      }
    }

    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
      Fail(at("states"), "a controller needs at least one state");
    }
    const json& ss = j["states"];
    for (std::size_t i = 0; i < ss.size(); ++i) {
      const std::string w = at("states/" + std::to_string(i));
      if (!ss[i].is_object()) Fail(w, "a state is a JSON object");
      State s;
      s.name = Text(ss[i], "name", w);
      if (c->FindState(s.name) >= 0) Fail(w + "/name", "state '" + s.name + "' is declared twice");
      if (ss[i].contains("speed")) {
        if (!ss[i]["speed"].is_number()) Fail(w + "/speed", "expected a number");
        s.speed = ss[i]["speed"].get<float>();
      }
      if (ss[i].contains("clip")) {
        const json& cj = ss[i]["clip"];
        std::string clipError;
        std::optional<AnimationClip> clip;
        if (cj.is_string()) {
          const std::string rel = cj.get<std::string>();
          if (!SafeRelative(rel)) {
            Fail(w + "/clip", "clip path '" + rel + "' must be relative and stay inside the content folder");
          }
          const std::string full = baseDir.empty() ? rel : (std::filesystem::path(baseDir) / rel).string();
          clip = AnimationClip::Load(full, clipError);
        } else {
          clip = AnimationClip::FromJson(cj, source, clipError, "/states/" + std::to_string(i) + "/clip");
        }
        if (!clip) throw ControllerError{clipError};
        if (clip->name.empty()) clip->name = s.name;
        s.clip = std::make_shared<const AnimationClip>(std::move(*clip));
      }
      c->states.push_back(std::move(s));
    }

    if (j.contains("default")) {
      if (!j["default"].is_string()) Fail(at("default"), "expected a state name");
      c->defaultState = c->FindState(j["default"].get<std::string>());
      if (c->defaultState < 0) Fail(at("default"), "no state named '" + j["default"].get<std::string>() + "'");
    }

    if (j.contains("transitions")) {
      const json& ts = j["transitions"];
      if (!ts.is_array()) Fail(at("transitions"), "expected a list of transitions");
      for (std::size_t i = 0; i < ts.size(); ++i) {
        const std::string w = at("transitions/" + std::to_string(i));
        const json& tj = ts[i];
        if (!tj.is_object()) Fail(w, "a transition is a JSON object");
        Transition t;
        const std::string from = Text(tj, "from", w);
        if (from != "*") {
          t.from = c->FindState(from);
          if (t.from < 0) Fail(w + "/from", "no state named '" + from + "'");
        }
        const std::string to = Text(tj, "to", w);
        t.to = c->FindState(to);
        if (t.to < 0) Fail(w + "/to", "no state named '" + to + "'");
        if (tj.contains("trigger")) {
          const std::string trigger = Text(tj, "trigger", w);
          t.trigger = c->FindParameter(trigger);
          if (t.trigger < 0 || c->parameters[static_cast<std::size_t>(t.trigger)].type != Parameter::Type::Trigger) {
            Fail(w + "/trigger", "no trigger parameter named '" + trigger + "'");
          }
        }
        if (tj.contains("when")) {
          if (!tj["when"].is_object()) Fail(w + "/when", "expected { \"parameter\": true or false, ... }");
          for (const auto& [name, value] : tj["when"].items()) {
            Condition cond;
            cond.parameter = c->FindParameter(name);
            if (cond.parameter < 0 ||
                c->parameters[static_cast<std::size_t>(cond.parameter)].type != Parameter::Type::Bool) {
              Fail(w + "/when/" + name, "no bool parameter named '" + name + "'");
            }
            if (!value.is_boolean()) Fail(w + "/when/" + name, "expected true or false");
            cond.value = value.get<bool>();
            t.conditions.push_back(cond);
          }
        }
        if (tj.contains("atEnd")) {
          if (!tj["atEnd"].is_boolean()) Fail(w + "/atEnd", "expected true or false");
          t.atEnd = tj["atEnd"].get<bool>();
        }
        if (t.trigger < 0 && t.conditions.empty() && !t.atEnd) {
          Fail(w, "a transition needs a trigger, a condition in \"when\" or \"atEnd\"");
        }
        c->transitions.push_back(std::move(t));
      }
    }
    return c;
  } catch (const ControllerError& e) {
    error = e.message;
  } catch (const json::exception& e) {
    error = source + ": " + e.what();
  }
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, std::filesystem::path(path).parent_path().string(), error);
}

}  // namespace host
