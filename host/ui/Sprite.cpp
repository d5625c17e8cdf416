#include "host/ui/Sprite.h"

#include <map>

#include "host/core/Log.h"
#include "host/core/ServiceSlot.h"

namespace host {

namespace {

// Stands in until a backend installs the real loader: it knows no pixels, so every sprite is
// "missing" with a 100 x 100 native size, and each path is reported once.
class StandInSpriteLoader final : public SpriteLoader {
 public:
  SpritePtr Load(const std::string& contentPath) override {
    auto it = cache_.find(contentPath);
    if (it != cache_.end()) return it->second;
    Log::Warning("No picture loader installed; " + contentPath + " is drawn as a missing picture");
    auto sprite = std::make_shared<const Sprite>(contentPath, Vec2{100, 100}, true);
    cache_.emplace(contentPath, sprite);
    return sprite;
  }

 private:
  std::map<std::string, SpritePtr> cache_;
};

constinit ServiceSlot<SpriteLoader, StandInSpriteLoader> slot;

}  // namespace

SpriteLoader& SpriteLoader::Current() { return slot.Current(); }

void SpriteLoader::SetCurrent(SpriteLoader* loader) { slot.Install(loader); }

}  // namespace host
