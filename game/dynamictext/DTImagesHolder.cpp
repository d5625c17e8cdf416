/*
 * Builds a lookup table from the editor-set list on waking, then serves static lookups through
 * whichever holder woke last.
 */
#include "game/dynamictext/DTImagesHolder.h"

#include "host/scene/GameObject.h"

namespace game {

void DTImagesHolder::Awake() {
  for (const ImageReference& reference : imageReferences) {
    if (reference.refId.empty()) continue;
    imageReferenceDictionary_.emplace(reference.refId, reference.sprite);  // the first of a repeated id wins
  }
  instance_ = this;
  host::DontDestroyOnLoad(gameObject());
}

void DTImagesHolder::OnDestroy() {
  // A holder that a later one has replaced must leave the newer registration alone.
  if (instance_.Get() == this) instance_.Reset();
}

host::SpritePtr DTImagesHolder::GetSprite(const std::string& referenceId) {
  DTImagesHolder* holder = instance_.Get();
  if (holder == nullptr) return nullptr;
  auto it = holder->imageReferenceDictionary_.find(referenceId);
  // An id registered with a null sprite yields null, not the broken picture.
  return it != holder->imageReferenceDictionary_.end() ? it->second : holder->brokenSprite;
}

}  // namespace game
