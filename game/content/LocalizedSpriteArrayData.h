#pragma once
// A set of pictures per locale (card faces, for example), with a default set.
#include <string>
#include <vector>

#include "host/ui/Sprite.h"

namespace game {

struct ImageArray {
  std::string localeIdentifer;  // "en", "ja"
  std::vector<host::SpritePtr> sprites;
};

class LocalizedSpriteArrayData {
 public:
  std::vector<host::SpritePtr> defaultSprites;
  std::vector<ImageArray> localizedSprites;

  // The sprites of the first record for the selected locale; else defaultSprites.
  const std::vector<host::SpritePtr>& GetSprites() const;
};

}  // namespace game
