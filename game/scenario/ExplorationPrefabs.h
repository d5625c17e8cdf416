#pragma once
// Builds the exploration elements of a scenario from their records.
//
//   Background   <id>                       1920 x 1080 over the reference canvas, a CanvasGroup
//                <id>/Picture               the picture, operationSize pixels, scaled to cover
//                <id>/Picture/Hotspot:<h>   its hotspots (picture pixels from the top-left)
//                <id>/Picture/Text<i>       a text panel per text key, if any
//   Dialog       <id>                       inactive until opened, over the whole screen
//                <id>/CloseDialogImage      the dimming backdrop; a press closes the dialog
//                <id>/DialogTransform       the body, centred, operationSize
//                  .../Viewport             the zoomable viewport (ZoomPanel, scroll view, clip)
//                  .../Viewport/Content     the zoom target, holding the picture
//                  .../Viewport/Content/Picture/Hotspot:<h>, .../Picture/Text<i>
//
// Background returns its object switched on: one that starts hidden is built under a parent
// that is switched off, or switched off before its parent is, so that it wakes when first shown.
// Dialog returns its object switched off; it wakes when first opened.
//
// A missing picture shows the sprite loader's broken-picture placeholder. Text panels sit on
// the writing area of the paper the case pictures draw (TEXT_AREA, as fractions of the
// picture), one above the other when an element has several; a text key without a table
// reads the scenario's own table ("LocTable_" + scenario identifier).
#include <string>

#include "game/content/ScenarioRecords.h"
#include "host/core/Math.h"

namespace host {
class GameObject;
}

namespace game {

struct ExplorationPrefabs {
  static constexpr host::Vec2 REFERENCE_SIZE{1920, 1080};
  static constexpr host::Vec2 DEFAULT_DIALOG_SIZE{1200, 800};
  // The writing area of the paper: left, top, width, height as fractions of the picture.
  struct Area {
    float left, top, width, height;
  };
  static constexpr Area TEXT_AREA{0.19f, 0.2f, 0.56f, 0.52f};

  static host::GameObject* Background(host::GameObject* parent, const ExplorationElementSetupData& data);
  static host::GameObject* Dialog(host::GameObject* parent, const ExplorationElementSetupData& data,
                                  const std::string& scenarioIdentifier);
};

}  // namespace game
