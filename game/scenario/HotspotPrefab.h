#pragma once
// Builds the hotspot of a record under its element's picture: an object named
// "Hotspot:<hotspotId>" placed at the record's position and size (picture pixels from the
// top-left corner), with its picture (or a bare patch), a button and the HotspotController.
// The click cue follows its actions: a move between rooms sounds as one, a time switch as one.
#include "game/content/ScenarioRecords.h"

namespace host {
class GameObject;
}

namespace game {

class HotspotController;

struct HotspotPrefab {
  static constexpr const char* NAME_PREFIX = "Hotspot:";
  static HotspotController* Create(host::GameObject* parent, const HotspotSetupData& data);
};

}  // namespace game
