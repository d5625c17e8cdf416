/*
 * Builds the object tree of a tutorial hand in code and attaches hands to a finished scenario
 * scene. PlaceInFirstCase first records tasks the player has already done, then walks the
 * scenario's elements, finds their scene objects by path and calls Create for hotspots and dialog
 * texts. Drag hands take another way: the zoom panel receives the DragHint prefab and instantiates
 * it itself. Objects that are not found are skipped without a message.
 */
#include "game/scenario/TutorialTouchAnimationPrefab.h"

#include <string>

#include "game/scenario/HotspotLook.h"
#include "game/scenario/HotspotPrefab.h"
#include "game/scenario/ZoomPanel.h"
#include "host/ui/Image.h"

namespace game {

namespace {

using host::GameObject;
using host::Vec2;
using Type = TutorialTouchAnimation::TutorialType;

// art/tutorial/pointer.svg is 96 x 120 with its fingertip at (40, 14); drawn 1.25 times that.
constexpr float POINTER_SCALE = 1.25f;
// This is 120 x 150, the drawing's own proportions, so preserving the aspect adds no margins and
// the fingertip offset below holds.
constexpr Vec2 POINTER_SIZE{96 * POINTER_SCALE, 120 * POINTER_SCALE};
// The pointer's middle from the fingertip (y up). At rest the tip is TAP_TRAVEL below the
// target: each tap brings it onto the target, so the target stays in sight between taps.
constexpr Vec2 POINTER_FROM_TIP{(48 - 40) * POINTER_SCALE, -(60 - 14) * POINTER_SCALE - TutorialTouchAnimation::TAP_TRAVEL};
// The animation scales the ring from 0.6 to 1.5, so it grows from 60 to 150 pixels across.
constexpr Vec2 RING_SIZE{100, 100};
constexpr Vec2 ARROWS_SIZE{340, 80};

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
  // Any action of a hotspot may be the one that opens a dialog, not just its first. The result
  // points into the room's own list and is valid only as long as that list is unchanged.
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

TutorialTouchAnimation* TutorialTouchAnimationPrefab::Create(Type type, GameObject* parent, float tipBelow) {
  // Woken with its values set.
  GameObject* root = GameObject::Create(NameOf(type), parent);
  // Awake reads the type and the pointer's placement, so waking during AddComponent would use the
  // default type and a rest of zero.
  root->SetActive(false);
  root->transform()->SetSizeDelta({0, 0});
  GameObject* holder = GameObject::Create("Hand", root);
  holder->transform()->SetSizeDelta({0, 0});
  auto* hand = root->AddComponent<TutorialTouchAnimation>();
  hand->tutorialType = type;
  hand->animationHolder = holder;
  if (type == Type::DragDialog) {
    // A drag hand leaves tapRing unset, which Animate accepts.
    Picture("Arrows", holder, {0, 0}, ARROWS_SIZE, "art/tutorial/drag_arrows.svg");
  } else {
    hand->tapRing = Picture("Ring", holder, {0, 0}, RING_SIZE, "art/tutorial/tap_ring.svg")->gameObject();
  }
  // A drag's hand rests on the sweep itself.
  const Vec2 pointerAt = type == Type::DragDialog
                             ? Vec2{POINTER_FROM_TIP.x, POINTER_FROM_TIP.y + TutorialTouchAnimation::TAP_TRAVEL}
                             : Vec2{POINTER_FROM_TIP.x, POINTER_FROM_TIP.y - tipBelow};
  // With tipBelow 20 the pointer's middle is at (10, -95.5): the fingertip rests 38 below the
  // origin and rises 18 to touch 20 below it. A drag's pointer is at (10, -57.5), its fingertip
  // level with the arrows.
  hand->pointer = Picture("Pointer", holder, pointerAt, POINTER_SIZE, "art/tutorial/pointer.svg")->gameObject();
  root->SetActive(true);
  return hand;
}

const host::Prefab& TutorialTouchAnimationPrefab::DragHint() {
  static const host::Prefab prefab("TutorialDragHint", [](GameObject& root) {
    root.transform()->SetSizeDelta({0, 0});
    // Below the middle of the view, where the pages of the case's dialogs leave room.
    root.transform()->SetAnchoredPosition(DRAG_HINT_AT);
    // The hand is a child of the root because it destroys its own object when done. The root,
    // which the zoom panel keeps a reference to, survives that.
    Create(Type::DragDialog, &root);
  });
  return prefab;
}

void TutorialTouchAnimationPrefab::PlaceInFirstCase(const ScenarioSetupData& scenario, GameObject* exploration) {
  if (exploration == nullptr) return;
  // Comes before any hand is created, so that each finds its record already written at its first
  // check.
  TutorialTouchAnimation::CompleteWordTasksWhenPlayedBefore(scenario);
  bool firstRoom = true;
  for (const ExplorationElementSetupData& element : scenario.explorationElements) {
    if (element.type == ExplorationElementType::Background && firstRoom) {
      // Cleared even if no hand can be placed: a later room never takes over from the first.
      firstRoom = false;
      const HotspotSetupData* target = FirstHotspot(element);
      GameObject* hotspot =
          target == nullptr
              ? nullptr
              : exploration->FindChild("VisibleBackgrounds/" + element.id + "/Picture/" + HotspotPrefab::NAME_PREFIX +
                                       target->hotspotId);
      // Half the mark's size brings the fingertip to the mark's lower edge at the top of each tap.
      if (hotspot != nullptr) Create(Type::TouchHotspot, hotspot, HotspotLook::MARKER_SIZE / 2);
    } else if (element.type == ExplorationElementType::Dialog) {
      GameObject* viewport = exploration->FindChild("Dialogs/" + element.id + "/DialogTransform/Viewport");
      GameObject* content = viewport != nullptr ? viewport->FindChild("Content") : nullptr;
      if (content == nullptr) continue;
      // A dialog without texts gets no phrase hand but can still get the drag hint.
      if (!element.textKeys.empty()) Create(Type::TouchPhrase, content);
      if (auto* zoom = viewport->GetComponent<ZoomPanel>()) {
        // The panel creates its hint in Awake, so both values must be set before it first wakes.
        // The flag also makes its drags send the signal that completes the drag task.
        zoom->showDragTutorial = true;
        zoom->dragTutorialTemplate = DragHint();
      }
    }
  }
}

}  // namespace game
