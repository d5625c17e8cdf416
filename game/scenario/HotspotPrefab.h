#pragma once
// Builds the hotspot of a record under its element's picture: an object named
// "Hotspot:<hotspotId>" placed at the record's position and size (picture pixels from the
// top-left corner), with its picture, a button and the HotspotController. A hotspot without
// a picture of its own is a clear touch area with a marker at its centre ("Marker": a lens to
// look closer, an arrow the way a move between rooms goes, a clock for a time switch), whose
// colour shows the seen state.
// The click cue follows its actions: a move between rooms sounds as one, a time switch as one.
#include "game/content/ScenarioRecords.h"

namespace host {
class GameObject;
}

namespace game {

class HotspotController;

struct HotspotPrefab {
  static constexpr const char* NAME_PREFIX = "Hotspot:";
  static constexpr const char* MARKER_NAME = "Marker";  // the centre mark of a hotspot without a picture
  static HotspotController* Create(host::GameObject* parent, const HotspotSetupData& data);
};

}  // namespace game
