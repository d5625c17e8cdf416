#pragma once
// The row of time-switch buttons on a background: the button of the moment this background
// shows is not pressable and wears its highlight frame; every other button is pressable.
#include <vector>

#include "host/scene/Component.h"

namespace host {
class Button;
}

namespace game {

class HotspotTimeNavigation : public host::Component {
 public:
  std::vector<host::Ref<host::GameObject>> selectFrameImages;  // the highlight frame of each button
  std::vector<host::Ref<host::Button>> buttons;                // same order
  int selectedIndex = 0;                                       // the moment this background shows
  std::vector<host::Ref<host::GameObject>> timeButtonImages;   // not used

  // Sets every entry up; a missing frame or button is logged and its entry skipped.
  void SetupTimeNavigationHotspotImages();

 protected:
  void Start() override { SetupTimeNavigationHotspotImages(); }
};

}  // namespace game
