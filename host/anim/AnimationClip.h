#pragma once
// An authored animation: property tracks with keyframes on objects below the animated one,
// and named events at times. Clips are content, read from JSON:
//
//   {
//     "name": "LogoIn",
//     "length": 2.5,                 optional; else the last key or event time
//     "loop": false,                 optional
//     "tracks": [
//       { "path": "Logo/Image",      object relative to the animator's ("" = itself)
//         "property": "color.a",     see AnimatedProperties.h
//         "step": false,             optional: hold each key until the next (no blending)
//         "keys": [[0, 0], [0.5, 1]] [time, value]; value is a number or [x, y, ...]
//       }
//     ],
//     "events": [{ "time": 2.4, "name": "SplashAnimationsCompleted" }]
//   }
//
// Between keys values are blended linearly (stepped with "step" or for on/off properties);
// before the first key the first value holds, after the last the last. Reading is strict
// (host/core/StrictJson.h): a field not shown above is an error too.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace host {

struct AnimationKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
};

struct AnimationTrack {
  std::string path;
  std::string property;
  bool step = false;
  int size = 1;  // floats per key value
  std::vector<AnimationKey> keys;  // times never decrease

  // The value at `time` into `out` (size floats).
  void Evaluate(float time, bool stepped, float* out) const;
};

struct AnimationEvent {
  float time = 0;
  std::string name;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time (stable)

  // Reads a clip; on failure returns nothing and sets `error` to a message naming `source`
  // and the line (syntax) or the member (content) at fault.
  static std::optional<AnimationClip> FromJson(const nlohmann::json& json, const std::string& source,
                                               std::string& error, std::string_view where = "");
  static std::optional<AnimationClip> Parse(std::string_view text, const std::string& source,
                                            std::string& error);
  static std::optional<AnimationClip> Load(const std::string& path, std::string& error);
  // Reads `file`, naming it `source` in errors.
  static std::optional<AnimationClip> Load(const std::filesystem::path& file, const std::string& source,
                                           std::string& error);
};

}  // namespace host
