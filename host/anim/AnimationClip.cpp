#include "host/anim/AnimationClip.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace host {

using nlohmann::json;

namespace {

struct ClipError {
  std::string message;
};

[[noreturn]] void Fail(std::string_view where, const std::string& message) {
  throw ClipError{std::string(where) + ": " + message};
}

float Number(const json& j, std::string_view where) {
  if (!j.is_number()) Fail(where, "expected a number");
  return j.get<float>();
}

}  // namespace

void AnimationTrack::Evaluate(float time, bool stepped, float* out) const {
  if (keys.empty()) return;
  const auto copy = [&](const AnimationKey& k) { std::copy(k.value, k.value + size, out); };
  if (time <= keys.front().time) return copy(keys.front());
  if (time >= keys.back().time) return copy(keys.back());
  // The last key at or before `time`.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& a = *(next - 1);
  const AnimationKey& b = *next;
  if (stepped || step || b.time <= a.time) return copy(a);
  const float f = (time - a.time) / (b.time - a.time);
  for (int i = 0; i < size; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
}

std::optional<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& source,
                                                     std::string& error, std::string_view where) {
  const std::string root(where);
  try {
    if (!j.is_object()) Fail(source + (root.empty() ? "" : ": " + root), "a clip is a JSON object");
    const auto at = [&](const std::string& member) { return source + ": " + root + "/" + member; };
    AnimationClip clip;
    if (j.contains("name")) {
      if (!j["name"].is_string()) Fail(at("name"), "expected a text");
      clip.name = j["name"].get<std::string>();
    }
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) Fail(at("loop"), "expected true or false");
      clip.loop = j["loop"].get<bool>();
    }
    float last = 0;
    if (j.contains("tracks")) {
      const json& tracks = j["tracks"];
      if (!tracks.is_array()) Fail(at("tracks"), "expected a list of tracks");
      for (std::size_t t = 0; t < tracks.size(); ++t) {
        const std::string tw = at("tracks/" + std::to_string(t));
        const json& tj = tracks[t];
        if (!tj.is_object()) Fail(tw, "a track is a JSON object");
        AnimationTrack track;
        if (tj.contains("path")) {
          if (!tj["path"].is_string()) Fail(tw + "/path", "expected a text");
          track.path = tj["path"].get<std::string>();
        }
        if (!tj.contains("property") || !tj["property"].is_string() || tj["property"].get<std::string>().empty()) {
          Fail(tw + "/property", "a track needs the name of the property it animates");
        }
        track.property = tj["property"].get<std::string>();
        if (tj.contains("step")) {
          if (!tj["step"].is_boolean()) Fail(tw + "/step", "expected true or false");
          track.step = tj["step"].get<bool>();
        }
        if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty()) {
          Fail(tw + "/keys", "a track needs at least one key");
        }
        const json& keys = tj["keys"];
        for (std::size_t k = 0; k < keys.size(); ++k) {
          const std::string kw = tw + "/keys/" + std::to_string(k);
          const json& kj = keys[k];
          if (!kj.is_array() || kj.size() != 2) Fail(kw, "a key is [time, value]");
          AnimationKey key;
          key.time = Number(kj[0], kw + "/0");
          if (key.time < 0) Fail(kw + "/0", "key times cannot be negative");
          int size = 1;
          if (kj[1].is_array()) {
            size = static_cast<int>(kj[1].size());
            if (size < 1 || size > 4) Fail(kw + "/1", "a value has 1 to 4 numbers");
            for (int i = 0; i < size; ++i) {
              key.value[i] = Number(kj[1][static_cast<std::size_t>(i)], kw + "/1/" + std::to_string(i));
            }
          } else if (kj[1].is_boolean()) {
            key.value[0] = kj[1].get<bool>() ? 1.0f : 0.0f;
          } else {
            key.value[0] = Number(kj[1], kw + "/1");
          }
          if (k == 0) {
            track.size = size;
          } else {
            if (size != track.size) Fail(kw + "/1", "every key of a track has the same number of values");
            if (key.time < track.keys.back().time) Fail(kw + "/0", "key times must not decrease");
          }
          track.keys.push_back(key);
        }
        last = std::max(last, track.keys.back().time);
        clip.tracks.push_back(std::move(track));
      }
    }
    if (j.contains("events")) {
      const json& events = j["events"];
      if (!events.is_array()) Fail(at("events"), "expected a list of events");
      for (std::size_t e = 0; e < events.size(); ++e) {
        const std::string ew = at("events/" + std::to_string(e));
        const json& ej = events[e];
        if (!ej.is_object() || !ej.contains("name") || !ej["name"].is_string() ||
            ej["name"].get<std::string>().empty()) {
          Fail(ew, "an event needs a name");
        }
        if (!ej.contains("time")) Fail(ew, "an event needs a time");
        AnimationEvent event;
        event.name = ej["name"].get<std::string>();
        event.time = Number(ej["time"], ew + "/time");
        if (event.time < 0) Fail(ew + "/time", "event times cannot be negative");
        last = std::max(last, event.time);
        clip.events.push_back(std::move(event));
      }
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    clip.length = last;
    if (j.contains("length")) {
      clip.length = Number(j["length"], at("length"));
      if (clip.length < last) Fail(at("length"), "the length is shorter than the clip's last key or event");
    }
    return clip;
  } catch (const ClipError& e) {
    error = e.message;
  } catch (const json::exception& e) {
    error = source + ": " + e.what();
  }
  return std::nullopt;
}

std::string JsonParseReason(std::string_view what) {
  // The library's text reads "[json.exception...] parse error at line L, column C: <reason>".
  const auto colon = what.find(": ");
  std::string reason(colon == std::string_view::npos ? what : what.substr(colon + 2));
  return "not valid JSON (" + reason + ")";
}

std::string JsonSyntaxError(std::string_view text, std::size_t offset, const std::string& source,
                            const std::string& message) {
  offset = std::min(offset, text.size());
  int line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

std::optional<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& source,
                                                  std::string& error) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    error = JsonSyntaxError(text, e.byte, source, JsonParseReason(e.what()));
    return std::nullopt;
  }
  return FromJson(j, source, error);
}

std::optional<AnimationClip> AnimationClip::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

}  // namespace host
