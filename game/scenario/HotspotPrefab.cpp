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

}  // namespace

HotspotController* HotspotPrefab::Create(host::GameObject* parent, const HotspotSetupData& data) {
  host::GameObject* go = host::GameObject::Create(std::string(NAME_PREFIX) + data.hotspotId, parent);
  host::RectTransform* t = go->transform();
  t->SetAnchors({0, 1}, {0, 1});
  t->SetPivot({0, 1});
  t->SetAnchoredPosition({static_cast<float>(data.hotspotPosition.x), -static_cast<float>(data.hotspotPosition.y)});
  t->SetSizeDelta({std::max(static_cast<float>(data.hotspotSize.x), HotspotLook::MIN_SIZE.x),
                   std::max(static_cast<float>(data.hotspotSize.y), HotspotLook::MIN_SIZE.y)});

  auto* image = go->AddComponent<host::Image>();
  auto* hotspot = go->AddComponent<HotspotController>();
  if (!data.asset.image.empty()) {
    image->SetSprite(data.asset.image);
    image->SetPreserveAspect(true);
  } else {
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
