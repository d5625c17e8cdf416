/*
 * Turns one hotspot record into an object ready to press. Two scans over the record's actions
 * choose the click cue and, for a record without an image, the marker; Create then builds the
 * rectangle, the graphic and the button and ties them to the controller. The image handed to the
 * controller is whichever graphic carries the seen colour: the hotspot's own picture, or the
 * marker child while the parent stays clear.
 */
#include "game/scenario/HotspotPrefab.h"

#include <algorithm>

#include "game/scenario/HotspotController.h"
#include "game/scenario/HotspotLook.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"

namespace game {

namespace {

// A time switch anywhere in the list wins, which is why it has a pass of its own:
// {Navigation_Left, Navigation_Time} gives TimeSwitch, not Navigation. An empty list gives Normal.
HotspotController::SoundOnClick CueFor(const HotspotSetupData& data) {
  using Type = ActionData::ActionType;
  for (const ActionData& a : data.hotspotActions) {
    if (a.actionType == Type::Navigation_Time) return HotspotController::SoundOnClick::TimeSwitch;
  }
  for (const ActionData& a : data.hotspotActions) {
    switch (a.actionType) {
      case Type::Navigation_Up:
      case Type::Navigation_Down:
      case Type::Navigation_Left:
      case Type::Navigation_Right: return HotspotController::SoundOnClick::Navigation;
      default: break;
    }
  }
  return HotspotController::SoundOnClick::Normal;
}

// The marker a hotspot without a picture of its own shows: where it leads, or that there is
// something to look at; a move between rooms points its way.
struct Marker {
  const char* picture;
  float rotation;
};

// Here the first action that has a marker decides, unlike in CueFor: {Navigation_Left,
// Navigation_Time} shows the arrow turned by 180 although its cue is the time switch's.
Marker MarkerFor(const HotspotSetupData& data) {
  using Type = ActionData::ActionType;
  for (const ActionData& a : data.hotspotActions) {
    switch (a.actionType) {
      case Type::Navigation_Time: return {"art/ui/hotspot_time.svg", 0};
      case Type::Navigation_Right: return {"art/ui/hotspot_go.svg", 0};
      case Type::Navigation_Up: return {"art/ui/hotspot_go.svg", 90};
      case Type::Navigation_Left: return {"art/ui/hotspot_go.svg", 180};
      case Type::Navigation_Down: return {"art/ui/hotspot_go.svg", -90};
      default: break;
    }
  }
  return {"art/ui/hotspot_look.svg", 0};
}

}  // namespace

HotspotController* HotspotPrefab::Create(host::GameObject* parent, const HotspotSetupData& data) {
  host::GameObject* go = host::GameObject::Create(std::string(NAME_PREFIX) + data.hotspotId, parent);
  host::RectTransform* t = go->transform();
  t->SetAnchors({0, 1}, {0, 1});
  t->SetPivot({0, 1});
  // Record y grows downward and anchored y upward, so a record at (300, 120) is placed at (300,
  // -120).
  t->SetAnchoredPosition({static_cast<float>(data.hotspotPosition.x), -static_cast<float>(data.hotspotPosition.y)});
  // Each axis is raised on its own: a record of 40 by 200 becomes 96 by 200.
  t->SetSizeDelta({std::max(static_cast<float>(data.hotspotSize.x), HotspotLook::MIN_SIZE.x),
                   std::max(static_cast<float>(data.hotspotSize.y), HotspotLook::MIN_SIZE.y)});

  auto* area = go->AddComponent<host::Image>();
  auto* hotspot = go->AddComponent<HotspotController>();
  host::Image* image = area;
  if (!data.asset.image.empty()) {
    image->SetSprite(data.asset.image);
    image->SetPreserveAspect(true);
  } else {
    // The whole rectangle takes the press; the marker at its centre shows the seen state.
    area->SetColor(HotspotLook::TOUCH_AREA);
    host::GameObject* markerObject = host::GameObject::Create(MARKER_NAME, go);
    host::RectTransform* m = markerObject->transform();
    // Both sides are at least 96 by now, so the marker is 76 wide; the other two bounds matter
    // only if MARKER_SIZE outgrows MIN_SIZE.
    const float side = std::min({HotspotLook::MARKER_SIZE, t->sizeDelta().x, t->sizeDelta().y});
    m->SetSizeDelta({side, side});
    const Marker marker = MarkerFor(data);
    m->SetLocalRotation(marker.rotation);
    image = markerObject->AddComponent<host::Image>();
    image->SetSprite(std::string(marker.picture));
    image->SetRaycastTarget(false);
    // Set before the shared SetColor below, which paints the incomplete colour on the chosen
    // graphic.
    hotspot->colourIncomplete = HotspotLook::BareIncomplete();
    hotspot->colourComplete = HotspotLook::BareComplete();
  }
  image->SetColor(hotspot->colourIncomplete);
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(image);
  button->onClick += host::Delegate<void()>(hotspot, &HotspotController::HotspotButtonClicked);

  hotspot->hotspotData = data;
  hotspot->image = image;
  hotspot->soundOnClick = CueFor(data);
  return hotspot;
}

}  // namespace game
