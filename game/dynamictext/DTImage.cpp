#include "game/dynamictext/DTImage.h"

#include <fmt/format.h>

#include "game/dynamictext/DTImagesHolder.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"

namespace game {

void DTImage::SetImageReference(const std::string& referenceId) {
  imageReferenceId = referenceId;
  host::Image* picture = image.Get();
  if (picture == nullptr) return;
  host::SpritePtr sprite = DTImagesHolder::GetSprite(referenceId);
  // Without a holder there is no picture to show; a bare image would draw a plain box.
  picture->SetEnabled(sprite != nullptr);
  picture->SetSprite(std::move(sprite));
}

float DTImage::GetPixelWidth() const {
  const float width = transform()->rect().width;
  host::Log::Information(fmt::format("____t.rect.width {0}", width));
  return width;
}

std::string DTImage::GetRawText() const { return GetStringWithTag(imageReferenceId); }

}  // namespace game
