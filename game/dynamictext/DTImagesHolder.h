#pragma once
// The run's registry of inline pictures: reference id -> picture. Created once, kept alive
// across scene changes; an unknown id shows `brokenSprite`.
#include <string>
#include <unordered_map>
#include <vector>

#include "host/scene/Component.h"
#include "host/ui/Sprite.h"

namespace game {

struct ImageReference {
  std::string refId;
  host::SpritePtr sprite;
  const std::string& referenceId() const { return refId; }
  const host::SpritePtr& spriteImage() const { return sprite; }
};

class DTImagesHolder : public host::Component {
 public:
  std::vector<ImageReference> imageReferences;  // editor-set
  host::SpritePtr brokenSprite;                 // editor-set: shown for an unknown id

  static DTImagesHolder* Instance() { return instance_.Get(); }
  // The registered picture, else the broken one; none without a holder.
  static host::SpritePtr GetSprite(const std::string& referenceId);
  static bool IsReady() { return instance_.IsAlive(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unordered_map<std::string, host::SpritePtr> imageReferenceDictionary_;
  static inline host::Ref<DTImagesHolder> instance_;
};

}  // namespace game
