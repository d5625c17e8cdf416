#pragma once
// The on-screen zoom toggle of a dialog's picture: a press toggles its panel and shows the
// icon of what the next press does (zoom in while not zoomed, zoom out while zoomed). While
// enabled it also answers ZoomButtonEvent (the pad's zoom action) as a press.
#include "host/core/Object.h"
#include "host/scene/Component.h"
#include "host/ui/Sprite.h"

namespace host {
class Image;
}

namespace game {

class ZoomButtonEvent;
class ZoomPanel;

class ZoomPanelButton : public host::Component {
 public:
  host::Ref<ZoomPanel> zoomPanel;
  host::Ref<host::Image> buttonSprite;
  host::SpritePtr iconZoomIn;
  host::SpritePtr iconZoomOut;

  void OnButtonPress();  // bound to the button's click
  void UpdateIcon();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnZoomButton(const ZoomButtonEvent&);
};

}  // namespace game
