#pragma once
// IntermissionSceneData: an intermission as content describes it, one JSON file per
// intermission at "intermissions/<name>.json" (see content/README.md): its music and its
// frames, each a picture placed on the page with its speech bubbles. Read strictly: an unknown
// field, a wrong type or a missing required field fails the whole file with its JSON pointer.
#include <optional>
#include <string>
#include <vector>

#include "host/core/Math.h"

namespace game {

struct IntermissionSceneData {
  enum class Tail { Left, Right };
  struct Bubble {
    std::string textKey;  // in the "Intermissions" table
    host::Vec2 position;  // centre, relative to the frame's centre, in canvas units
    host::Vec2 size{420, 150};
    Tail tail = Tail::Left;
    float delayBeforeNextAction = 0.5f;
  };
  struct Frame {
    std::string picture;  // a content path
    host::Vec2 position;  // centre, relative to the page's centre (1920 x 1080 canvas units)
    host::Vec2 size{600, 400};
    float rotation = 0;  // degrees
    float timeTillNextFrame = 3;
    std::vector<Bubble> bubbles;
  };

  std::string name;
  std::string music;  // a content path, or empty
  std::vector<Frame> frames;

  // The content path of the intermission named `name`; empty when `name` is not made of
  // lower-case letters, digits and underscores only.
  static std::string PathOf(const std::string& name);
  // The intermission from the current resource store; none, with `error` set, when the file is
  // missing or faulty.
  static std::optional<IntermissionSceneData> Load(const std::string& name, std::string* error = nullptr);
  // The same from JSON text; `source` names it in errors.
  static std::optional<IntermissionSceneData> Parse(const std::string& name, const std::string& text,
                                                    std::string* error = nullptr);
};

}  // namespace game
