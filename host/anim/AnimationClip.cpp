/*
 * Reads animation clips from JSON and samples their tracks at a given time. Load reads a file and
 * hands its text to Parse, which hands the parsed value to FromJson; a failure at any stage gives
 * nullopt and a message in the error argument. Evaluate depends on what FromJson enforces: key
 * times that never decrease and one value size per track.
 */
#include "host/anim/AnimationClip.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/anim/AnimationJson.h"

namespace host {

using nlohmann::json;

namespace {

const StrictJson& READER = ANIMATION_JSON;

}  // namespace

// Writes `size` floats, so `out` needs room for that many; a track without keys leaves it
// untouched. Before the first key and after the last, the end values are held.
void AnimationTrack::Evaluate(float time, bool stepped, float* out) const {
  if (keys.empty()) return;
  const auto copy = [&](const AnimationKey& k) { std::copy(k.value, k.value + size, out); };
  // These two returns also protect the search below: past them, `time` lies strictly between the
  // first and last key, so both `next - 1` and `next` are real keys.
  if (time <= keys.front().time) return copy(keys.front());
  if (time >= keys.back().time) return copy(keys.back());
  // The last key at or before `time`.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  // With keys at 0, 1, 1 and 2, time 1 picks the second key at 1, while times just before it blend
  // towards the first. Two keys at one time thus make a jump.
  const AnimationKey& a = *(next - 1);
  const AnimationKey& b = *next;
  if (stepped || step || b.time <= a.time) return copy(a);
  // Keys (1, 10) and (3, 20) at time 1.5 give f = 0.25 and the value 12.5.
  const float f = (time - a.time) / (b.time - a.time);
  for (int i = 0; i < size; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
}

// Checks report problems by throwing, and the catches at the end turn that into `error` and
// nullopt, so no half-read clip gets out. `error` is written only on failure.
std::optional<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& source,
                                                     std::string& error, std::string_view where) {
  try {
    const auto o = READER.ReadObject(j, std::string(where), {"name", "length", "loop", "tracks", "events"},
                                     "a clip is a JSON object");
    AnimationClip clip;
    clip.name = o.String("name");
    clip.loop = o.Bool("loop");
    // Latest time of any key or event, used below as the default and the lower limit of the clip's
    // length.
    float last = 0;
    o.Array(
        "tracks",
        [&](const json& tj, const std::string& tw) {
          const auto t = READER.ReadObject(tj, tw, {"path", "property", "step", "keys"}, "a track is a JSON object");
          AnimationTrack track;
          track.path = t.String("path");
          track.property = t.NonEmptyString("property", "a track needs the name of the property it animates");
          track.step = t.Bool("step");
          const json* keys = t.Find("keys");
          // The loop and the `keys.back()` after it need a non-empty array, so this has to throw
          // before they are reached.
          if (keys == nullptr || !keys->is_array() || keys->empty()) t.Fail("keys", "a track needs at least one key");
          for (std::size_t k = 0; k < keys->size(); ++k) {
            const std::string kw = t.At("keys") + "/" + std::to_string(k);
            const json& kj = (*keys)[k];
            if (!kj.is_array() || kj.size() != 2) READER.Fail(kw, "a key is [time, value]");
            AnimationKey key;
            key.time = READER.Number(kj[0], kw + "/0");
            if (key.time < 0) READER.Fail(kw + "/0", "key times cannot be negative");
            int size = 1;
            if (kj[1].is_array()) {
              size = static_cast<int>(kj[1].size());
              if (size < 1 || size > 4) READER.Fail(kw + "/1", "a value has 1 to 4 numbers");
              for (int i = 0; i < size; ++i) {
                key.value[i] = READER.Number(kj[1][static_cast<std::size_t>(i)], kw + "/1/" + std::to_string(i));
              }
            } else if (kj[1].is_boolean()) {
              // Booleans become 1 or 0, so on/off tracks can be written as true and false.
              key.value[0] = kj[1].get<bool>() ? 1.0f : 0.0f;
            } else {
              key.value[0] = READER.Number(kj[1], kw + "/1");
            }
            // The first key fixes the track's size; Evaluate copies and blends that many floats
            // from every key, so later keys must match it.
            if (k == 0) {
              track.size = size;
            } else {
              if (size != track.size) READER.Fail(kw + "/1", "every key of a track has the same number of values");
              // Equal times are accepted, which is how a track jumps; decreasing ones would break
              // the binary search in Evaluate.
              if (key.time < track.keys.back().time) READER.Fail(kw + "/0", "key times must not decrease");
            }
            track.keys.push_back(key);
          }
          last = std::max(last, track.keys.back().time);
          clip.tracks.push_back(std::move(track));
        },
        "expected a list of tracks");
    o.Array(
        "events",
        [&](const json& ej, const std::string& ew) {
          if (!ej.is_object()) READER.Fail(ew, "an event needs a name");
          const auto e = READER.ReadObject(ej, ew, {"time", "name"});
          const json* name = e.Find("name");
          if (name == nullptr || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            READER.Fail(ew, "an event needs a name");
          }
          const json* time = e.Find("time");
          if (time == nullptr) READER.Fail(ew, "an event needs a time");
          AnimationEvent event;
          event.name = name->get<std::string>();
          event.time = READER.Number(*time, e.At("time"));
          if (event.time < 0) e.Fail("time", "event times cannot be negative");
          last = std::max(last, event.time);
          clip.events.push_back(std::move(event));
        },
        "expected a list of events");
    // Events may be listed in any order in the file; the stable sort keeps those sharing a time in
    // their listed order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // With a last key at 1.5 and an event at 2, an omitted length becomes 2, and a stated 1.8 is
    // rejected. A longer length is allowed and holds the final values to the end.
    clip.length = o.Number("length", last);
    if (clip.length < last) o.Fail("length", "the length is shorter than the clip's last key or event");
    return clip;
  } catch (const StrictJsonError& e) {
    error = source + ": " + e.what();
  } catch (const json::exception& e) {
    error = source + ": " + e.what();
  }
  return std::nullopt;
}

// Syntax errors are handled here because they carry a byte offset into `text`, which the message
// is built from; errors of content are left to FromJson.
std::optional<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& source,
                                                  std::string& error) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    error = StrictJson::SyntaxError(text, e.byte, source, StrictJson::SyntaxReason(e.what()));
    return std::nullopt;
  }
  return FromJson(j, source, error);
}

// The path string serves both as the file to open and as the source name in messages.
std::optional<AnimationClip> AnimationClip::Load(const std::string& path, std::string& error) {
  return Load(std::filesystem::path(path), path, error);
}

std::optional<AnimationClip> AnimationClip::Load(const std::filesystem::path& file, const std::string& source,
                                                 std::string& error) {
  // Binary mode keeps the bytes as stored, so the offset of a syntax error counts the file's own
  // bytes, line endings included.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = source + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), source, error);
}

}  // namespace host
