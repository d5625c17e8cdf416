#include "game/scenario/TutorialTouchAnimationPrefab.h"

#include <string>

#include "game/scenario/HotspotPrefab.h"
#include "game/scenario/ZoomPanel.h"
#include "host/ui/Image.h"

namespace game {

namespace {

using host::GameObject;
using host::Vec2;
using Type = TutorialTouchAnimation::TutorialType;

constexpr Vec2 POINTER_SIZE{96, 120};
// The fingertip of art/tutorial/pointer.svg is at (40, 14) of its 96 x 120: the pointer's
// middle sits this far from the tip (y up).
constexpr Vec2 POINTER_FROM_TIP{48 - 40, -(60 - 14)};
constexpr Vec2 RING_SIZE{84, 84};
constexpr Vec2 ARROWS_SIZE{260, 60};

host::Image* Picture(const char* name, GameObject* parent, Vec2 at, Vec2 size, const char* sprite) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(at);
  go->transform()->SetSizeDelta(size);
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(std::string(sprite));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return image;
}

// The hotspot the first room's hand points at: the first that opens a dialog, else the first.
const HotspotSetupData* FirstHotspot(const ExplorationElementSetupData& room) {
  for (const HotspotSetupData& hotspot : room.hotspots) {
    for (const ActionData& action : hotspot.hotspotActions) {
      if (action.actionType == ActionData::ActionType::OpenDialog) return &hotspot;
    }
  }
  return room.hotspots.empty() ? nullptr : &room.hotspots.front();
}

}  // namespace

std::string TutorialTouchAnimationPrefab::NameOf(Type type) {
  switch (type) {
    case Type::TouchHotspot: return std::string(NAME_PREFIX) + "TouchHotspot";
    case Type::TouchPhrase: return std::string(NAME_PREFIX) + "TouchPhrase";
    case Type::DragDialog: return std::string(NAME_PREFIX) + "DragDialog";
  }
  return std::string(NAME_PREFIX) + "Unknown";
}

TutorialTouchAnimation* TutorialTouchAnimationPrefab::Create(Type type, GameObject* parent) {
  // Woken with its values set.
  GameObject* root = GameObject::Create(NameOf(type), parent);
  root->SetActive(false);
  root->transform()->SetSizeDelta({0, 0});
  GameObject* holder = GameObject::Create("Hand", root);
  holder->transform()->SetSizeDelta({0, 0});
  auto* hand = root->AddComponent<TutorialTouchAnimation>();
  hand->tutorialType = type;
  hand->animationHolder = holder;
  if (type == Type::DragDialog) {
    Picture("Arrows", holder, {0, 0}, ARROWS_SIZE, "art/tutorial/drag_arrows.svg");
  } else {
    hand->tapRing = Picture("Ring", holder, {0, 0}, RING_SIZE, "art/tutorial/tap_ring.svg")->gameObject();
  }
  hand->pointer = Picture("Pointer", holder, POINTER_FROM_TIP, POINTER_SIZE, "art/tutorial/pointer.svg")->gameObject();
  root->SetActive(true);
  return hand;
}

const host::Prefab& TutorialTouchAnimationPrefab::DragHint() {
  static const host::Prefab prefab("TutorialDragHint", [](GameObject& root) {
    root.transform()->SetSizeDelta({0, 0});
    Create(Type::DragDialog, &root);
  });
  return prefab;
}

void TutorialTouchAnimationPrefab::PlaceInFirstCase(const ScenarioSetupData& scenario, GameObject* exploration) {
  if (exploration == nullptr) return;
  TutorialTouchAnimation::CompleteWordTasksWhenPlayedBefore(scenario);
  bool firstRoom = true;
  for (const ExplorationElementSetupData& element : scenario.explorationElements) {
    if (element.type == ExplorationElementType::Background && firstRoom) {
      firstRoom = false;
      const HotspotSetupData* target = FirstHotspot(element);
      GameObject* hotspot =
          target == nullptr
              ? nullptr
              : exploration->FindChild("VisibleBackgrounds/" + element.id + "/Picture/" + HotspotPrefab::NAME_PREFIX +
                                       target->hotspotId);
      if (hotspot != nullptr) {
        Create(Type::TouchHotspot, hotspot)->transform()->SetAnchoredPosition(HOTSPOT_TIP_OFFSET);
      }
    } else if (element.type == ExplorationElementType::Dialog) {
      GameObject* viewport = exploration->FindChild("Dialogs/" + element.id + "/DialogTransform/Viewport");
      GameObject* content = viewport != nullptr ? viewport->FindChild("Content") : nullptr;
      if (content == nullptr) continue;
      if (!element.textKeys.empty()) Create(Type::TouchPhrase, content);
      if (auto* zoom = viewport->GetComponent<ZoomPanel>()) {
        zoom->showDragTutorial = true;
        zoom->dragTutorialTemplate = DragHint();
      }
    }
  }
}

}  // namespace game
