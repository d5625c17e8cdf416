#pragma once
// InputHelpImage: a small picture of the control that performs a function ("Esc" on a key, the
// pad's east button), taken from the image set of the device the player uses. It follows the
// device: the frame the player touches another kind of device, it shows that device's picture.
// Without a picture for its function (the set has none) it hides its image and caption.
//
// Made by InputHelpImage::Create: an object `name` under `parent` with the image and, for
// pictures with a caption, a label over it.
#include <string>

#include "game/input/InputImageData.h"
#include "host/scene/Component.h"
#include "host/ui/Sprite.h"

namespace host {
class Image;
class Label;
class RectTransform;
}  // namespace host

namespace game {

class InputHelpImage : public host::Component {
 public:
  static constexpr float DEFAULT_HEIGHT = 54;

  // ---- scene values ----
  InputImageEnum inputFunction = InputImageEnum::Confirm;
  host::Ref<host::Image> image;
  host::Ref<host::Label> caption;          // the word on a key; may be absent
  host::Ref<host::RectTransform> rectTransform;
  float height = DEFAULT_HEIGHT;           // the picture is scaled to this height; 0: its own size

  static InputHelpImage* Create(const std::string& name, host::GameObject* parent, InputImageEnum function,
                                float height = DEFAULT_HEIGHT);
  // Where a prompt sits on the element it belongs to.
  enum class Place { InsideLeft, InsideRight, TopRightCorner };
  // A prompt "Prompt" on `target`: vertically centred inside its left or right edge (a
  // button), or inside its top-right corner (a dialog's sheet), `inset` from the edges.
  static InputHelpImage* Attach(host::GameObject* target, InputImageEnum function, Place place,
                                float height = DEFAULT_HEIGHT, float inset = 14);

  // Shows the image only when there is a picture, and sizes the element to it.
  void SetSprite(const host::SpritePtr& sprite);
  // Takes the picture and caption of the current set again.
  void Refresh();
  // The set the picture was taken from ("" before the first refresh).
  const std::string& shownSet() const { return shownSet_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::string shownSet_;
};

}  // namespace game
