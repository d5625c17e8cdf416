/*
 * Answers navigation requests by finding the reachable layer, bringing its nodes up to date and
 * moving or pressing one highlighted node. Requests run through RefreshItems, which drops a
 * highlight left on another layer and rewires if needed, and then EnsureSelection, which picks a
 * node when none in reach is highlighted. The controller flag and the list of enabled owners are
 * shared by all instances, and Current decides which one responds. LateUpdate watches for layers
 * opening or closing and keeps the frame on its node.
 */
#include "game/input/ControllerNavigation.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/core/UIDialog.h"
#include "game/core/UIDialogManager.h"
#include "game/core/events/InputEvents.h"
#include "game/input/ButtonNavigationItem.h"
#include "game/input/NavigationLayer.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"

namespace game {

namespace {

struct State {
  bool controllerInUse = false;
  std::vector<host::Ref<ControllerNavigation>> owners;  // enabled owners, oldest first
};

State& Shared() {
  static State state;
  // The lambda puts the flag and the owner list back to their defaults; it needs no capture
  // because `state` is static.
  static const host::ProcessStateReset reset([] { state = State{}; });
  return state;
}

// PlaceFrame keeps the bracket size between these two values.
constexpr float CORNER_SIZE = 26;      // the brackets' size around anything large enough
constexpr float MIN_CORNER_SIZE = 12;

}  // namespace

bool ControllerNavigation::ControllerInUse() { return Shared().controllerInUse; }

void ControllerNavigation::NoteControllerInUse(bool inUse) { Shared().controllerInUse = inUse; }

ControllerNavigation* ControllerNavigation::Current() {
  auto& owners = Shared().owners;
  // Searches from the back, where OnEnable appends, so the most recently enabled owner wins and an
  // older one takes over again once it is gone.
  for (auto it = owners.rbegin(); it != owners.rend(); ++it) {
    if (ControllerNavigation* owner = it->Get(); owner != nullptr && owner->isActiveAndEnabled()) return owner;
  }
  return nullptr;
}

ControllerNavigation* ControllerNavigation::AddToScene() {
  return host::GameObject::Create("ControllerNavigation")->AddComponent<ControllerNavigation>();
}

void ControllerNavigation::Awake() { BuildFrame(); }

void ControllerNavigation::BuildFrame() {
  host::GameObject* root = host::GameObject::Create("SelectionFrameCanvas", gameObject());
  auto* canvas = root->AddComponent<host::Canvas>();
  canvas->SetScaleMode(host::Canvas::ScaleMode::ConstantPixelSize);
  canvas->SetSortingOrder(FRAME_SORTING_ORDER);
  host::GameObject* frame = host::GameObject::Create("SelectionFrame", root);
  host::RectTransform* t = frame->transform();
  // With both anchors on one point the size delta is the frame's actual size, and the centred
  // pivot lets PlaceFrame position it by the node's centre.
  t->SetAnchors({0, 0}, {0, 0});
  t->SetPivot({0.5f, 0.5f});
  // Four corner brackets, the one picture turned a quarter for each corner.
  struct Corner {
    const char* name;
    host::Vec2 anchor;
    float rotation;
  };
  const Corner corners[] = {{"TopLeft", {0, 1}, 0}, {"TopRight", {1, 1}, -90}, {"BottomRight", {1, 0}, 180}, {"BottomLeft", {0, 0}, 90}};
  for (const Corner& c : corners) {
    host::GameObject* go = host::GameObject::Create(c.name, frame);
    host::RectTransform* ct = go->transform();
    ct->SetAnchors(c.anchor, c.anchor);
    ct->SetPivot({0.5f, 0.5f});
    ct->SetSizeDelta({CORNER_SIZE, CORNER_SIZE});
    // The bracket's centre sits inside the frame's corner, so each arm runs along an edge.
    ct->SetAnchoredPosition({c.anchor.x == 0 ? CORNER_SIZE / 2 : -CORNER_SIZE / 2, c.anchor.y == 0 ? CORNER_SIZE / 2 : -CORNER_SIZE / 2});
    ct->SetLocalRotation(c.rotation);
    auto* image = go->AddComponent<host::Image>();
    image->SetSprite(FRAME_CORNER_SPRITE);
    // The brackets lie over the highlighted element and must not catch the pointer meant for it.
    image->SetRaycastTarget(false);
  }
  frame->SetActive(false);
  frame_ = frame;
}

void ControllerNavigation::OnEnable() {
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &ControllerNavigation::OnMove);
  bus.SubscribeTo(this, &ControllerNavigation::OnSubmit);
  bus.SubscribeTo(this, &ControllerNavigation::OnClear);
  bus.SubscribeTo(this, &ControllerNavigation::OnDeviceChanged);
  Shared().owners.emplace_back(this);
}

void ControllerNavigation::OnDisable() {
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &ControllerNavigation::OnMove);
  bus.UnsubscribeFrom(this, &ControllerNavigation::OnSubmit);
  bus.UnsubscribeFrom(this, &ControllerNavigation::OnClear);
  bus.UnsubscribeFrom(this, &ControllerNavigation::OnDeviceChanged);
  auto& owners = Shared().owners;
  // Also drops references to owners that no longer exist, so the list does not collect dead
  // entries.
  owners.erase(std::remove_if(owners.begin(), owners.end(),
                              [this](const host::Ref<ControllerNavigation>& ref) { return ref.Get() == this || ref.Get() == nullptr; }),
               owners.end());
}

void ControllerNavigation::AdoptActiveDialog() {
  const UIDialog* dialog = UIDialogManager::GetActivedialog();
  host::GameObject* holder = dialog != nullptr ? dialog->GetHolder() : nullptr;
  // A holder that already has a layer keeps its settings, which makes repeated calls harmless to a
  // dialog wired by hand.
  if (holder == nullptr || holder->GetComponent<NavigationLayer>() != nullptr) return;
  auto* layer = holder->AddComponent<NavigationLayer>();
  layer->modal = true;
  layer->priority = DIALOG_PRIORITY;
}

// Walks the open layers from the topmost down, and the last one visited is the result. A modal
// layer ends the walk even without nodes, a blocking one only if it has some. If a bar with b1 and
// b2 lies above a blocking layer with s1 and s2, the items become s1, s2, b1, b2. Passing null
// asks for the layer alone.
NavigationLayer* ControllerNavigation::ReachedLayer(std::vector<ButtonNavigationItem*>* items) {
  AdoptActiveDialog();
  NavigationLayer* reached = nullptr;
  for (NavigationLayer* layer : NavigationLayer::OpenLayers()) {
    std::vector<ButtonNavigationItem*> own = layer->CollectItems();
    const bool blocks = layer->Blocks();
    if (items != nullptr) {
      // The blocking layer's nodes come first in the ring; the bars above it follow.
      items->insert(blocks ? items->begin() : items->end(), own.begin(), own.end());
    }
    reached = layer;
    if (layer->modal || (blocks && !own.empty())) break;
  }
  return reached;
}

std::vector<ButtonNavigationItem*> ControllerNavigation::RefreshItems() {
  std::vector<ButtonNavigationItem*> items;
  NavigationLayer* layer = ReachedLayer(&items);
  // The highlight is dropped before any wiring, so EnsureSelection afterwards sees no selection
  // and picks one for the new layer.
  if (layer != layer_.Get()) {
    // Another layer came on top: the old layer's highlight goes.
    if (ButtonNavigationItem* old = selection_.Get()) old->SetSelected(false);
    selection_.Reset();
    layer_ = layer;
  }
  // Layers that do not collect keep the links their owners set; rewiring would overwrite them.
  if (layer != nullptr && layer->collectButtons) {
    // Wired anew only when a node came, went or moved since the last wiring.
    std::vector<WiredNode> wiring;
    wiring.reserve(items.size());
    for (const ButtonNavigationItem* item : items) wiring.push_back({item->Id(), item->gameObject()->transform()->position()});
    // Ids and positions are compared in list order, so a changed order causes a new wiring too.
    if (wiring != wired_) {
      ButtonNavigationItem::ConfigureNavigation(items);
      wired_ = std::move(wiring);
    }
  }
  return items;
}

void ControllerNavigation::Highlight(ButtonNavigationItem* item) {
  ButtonNavigationItem* old = selection_.Get();
  // The old node is deselected first, so two nodes do not show their graphics together. Passing
  // null just removes the highlight.
  if (old != nullptr && old != item) old->SetSelected(false);
  selection_ = item;
  if (item != nullptr) item->SetSelected(true);
  PlaceFrame();
}

// True means this call settled the highlight, even if that left it empty, so the request has been
// used up. False guarantees that the selection exists and is among the items, which OnMove relies
// on when it dereferences it.
bool ControllerNavigation::EnsureSelection(const std::vector<ButtonNavigationItem*>& items) {
  ButtonNavigationItem* current = selection_.Get();
  if (current != nullptr && std::find(items.begin(), items.end(), current) != items.end()) return false;
  if (items.empty()) {
    Highlight(nullptr);
    return true;
  }
  // The layer's chosen default, else the button its dialog gave the focus, else the first.
  ButtonNavigationItem* pick = items.front();
  const NavigationLayer* layer = layer_.Get();
  const host::EventSystem* events = host::EventSystem::current();
  // A later match replaces an earlier one, so the layer's default comes last in order to win. With
  // items A, B and C, focus on B and default C, the pick is C; if the default is not in reach, it
  // is B.
  for (const host::GameObject* preferred : {events != nullptr ? events->currentSelectedGameObject() : nullptr,
                                            layer != nullptr ? layer->defaultItem.Get() : nullptr}) {
    for (ButtonNavigationItem* item : items) {
      if (preferred != nullptr && item->gameObject() == preferred) pick = item;
    }
  }
  Highlight(pick);
  return true;
}

void ControllerNavigation::OnMove(const NavigationMoveRequestEvent& event) {
  if (Current() != this) return;
  const std::vector<ButtonNavigationItem*> items = RefreshItems();
  if (EnsureSelection(items)) return;
  // The event's number is used directly as a Direction, so its values have to match that enum.
  ButtonNavigationItem* target = selection_->GetNextItemForDirection(
      static_cast<ButtonNavigationItem::Direction>(event.Data()), ButtonNavigationItem::SKIP_DEACTIVATED_TRUE);
  // Skipping hidden nodes found no target, so the highlight stays where it is.
  if (target == nullptr) return;
  // This already deselects the old node and selects the new one, so only the reference and the
  // frame remain to be updated.
  selection_->HandleNavigationChange(target);
  selection_ = target;
  PlaceFrame();
}

void ControllerNavigation::OnSubmit(const NavigationSubmitRequestEvent&) {
  if (Current() != this) return;
  const std::vector<ButtonNavigationItem*> items = RefreshItems();
  // A fresh highlight normally uses up the request, so the player sees the node before pressing
  // it. With three nodes the first submit only highlights; with one it goes on to the tap; with
  // none it stops here.
  if (EnsureSelection(items) && items.size() != 1) return;
  if (ButtonNavigationItem* item = selection_.Get()) item->PerformButtonPress(ButtonNavigationItem::DESELECT_FALSE);
}

void ControllerNavigation::OnClear(const NavigationClearRequestEvent&) {
  if (Current() != this) return;
  Highlight(nullptr);
}

void ControllerNavigation::OnDeviceChanged(const InputDeviceChangedEvent& event) {
  NoteControllerInUse(event.DetectedGamepad());
  // Reapplies the node's graphics under the new flag; a node that is already selected publishes
  // nothing.
  if (ButtonNavigationItem* item = selection_.Get()) item->SetSelected(true);
  PlaceFrame();
}

bool ControllerNavigation::FrameShown() const {
  const host::GameObject* frame = frame_.Get();
  return frame != nullptr && frame->activeSelf();
}

void ControllerNavigation::LateUpdate() {
  if (ControllerInUse()) {
    // A dialog opened or closed under the controller: its default node takes the highlight.
    // (Layers are only walked when the open ones changed.)
    std::vector<host::ObjectId> open;
    for (const NavigationLayer* layer : NavigationLayer::OpenLayers()) open.push_back(layer->Id());
    if (open != openSeen_) {
      openSeen_ = std::move(open);
      // A change among the open layers matters only if it moves the reachable layer; otherwise the
      // highlight is left alone.
      if (ReachedLayer(nullptr) != layer_.Get()) {
        EnsureSelection(RefreshItems());
        // Starts a countdown of 90 frames, about 1.5 seconds at 60 frames per second, in which the
        // search is repeated while nothing is highlighted.
        retryFrames_ = RETRY_FRAMES;
      }
    } else if (retryFrames_ > 0 && selection_.Get() == nullptr) {
      // The new layer's buttons may take taps only once it has faded or slid in.
      --retryFrames_;
      EnsureSelection(RefreshItems());
    }
  }
  // Runs every frame, so the frame follows a node that moves, resizes or becomes hidden without
  // any request.
  PlaceFrame();
}

void ControllerNavigation::PlaceFrame() {
  host::GameObject* frame = frame_.Get();
  if (frame == nullptr) return;
  const ButtonNavigationItem* item = selection_.Get();
  const bool show = ControllerInUse() && item != nullptr && item->gameObject()->activeInHierarchy();
  if (frame->activeSelf() != show) frame->SetActive(show);
  if (!show) return;
  const host::Rect rect = item->gameObject()->transform()->WorldRect();
  host::RectTransform* t = frame->transform();
  // The margin is added on both sides: a node of 40 by 20 gets a frame of 52 by 32. Its brackets
  // come out at 20 / 2 + 6 = 16, so two of them exactly fill the shorter side.
  t->SetSizeDelta({rect.width + 2 * FRAME_MARGIN, rect.height + 2 * FRAME_MARGIN});
  t->SetPosition(rect.center());
  // Small things (a short word) get smaller brackets, so the four never run into each other.
  const float corner = std::clamp(std::min(rect.width, rect.height) / 2 + FRAME_MARGIN, MIN_CORNER_SIZE, CORNER_SIZE);
  for (const auto& child : frame->children()) {
    host::RectTransform* ct = child->transform();
    // The anchor set in BuildFrame tells which corner a bracket belongs to. Its offset is half the
    // current size, inwards, so it must be recomputed whenever the size changes.
    const host::Vec2 anchor = ct->anchorMin();
    ct->SetSizeDelta({corner, corner});
    ct->SetAnchoredPosition({anchor.x == 0 ? corner / 2 : -corner / 2, anchor.y == 0 ? corner / 2 : -corner / 2});
  }
}

}  // namespace game
