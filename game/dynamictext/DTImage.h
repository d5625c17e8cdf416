#pragma once
// An inline picture of a line, looked up by reference id in DTImagesHolder. Its width in the
// line is the width of its own rectangle.
#include <string>

#include "game/dynamictext/DTComponent.h"
#include "host/ui/Image.h"

namespace game {

class DTImage : public DTComponent {
 public:
  host::Ref<host::Image> image;  // editor-set
  std::string imageReferenceId;

  void SetImageReference(const std::string& referenceId);

  DTComponentTypes GetComponentType() const override { return DTComponentTypes::Image; }
  float GetPixelWidth() const override;
  std::string GetRawText() const override;  // "[image=<id>]"

 protected:
  void OnRecycle() override { imageReferenceId.clear(); }
};

}  // namespace game
