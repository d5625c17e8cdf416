/*
 * Keeps a process-wide list of the enabled layers, ranks the open ones and gathers the highlight
 * stops of a layer's tree. Enabling a layer registers it under a rising number and disabling it
 * removes it. The order is worked out afresh on each OpenLayers call, so a changed sorting order
 * or priority counts from the next call. CollectItems judges tappability and screen cover from the
 * current layout, and can add components to the tree it walks.
 */
#include "game/input/NavigationLayer.h"

#include <algorithm>
#include <tuple>

#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/scene/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/EventData.h"
#include "host/ui/Selectable.h"
#include "host/ui/UISystem.h"

namespace game {

namespace {

struct Registry {
  std::vector<host::Ref<NavigationLayer>> layers;
  std::uint64_t sequence = 0;
};

Registry& Layers() {
  static Registry registry;
  // Registered once, on the first call; the callback empties the list and restarts the numbering
  // together.
  static const host::ProcessStateReset reset([] { registry = Registry{}; });
  return registry;
}

// Whether `go` covers the whole screen (a dialog's backdrop, a splash's skip).
bool IsBackdrop(const host::GameObject& go) {
  const host::UISystem& ui = host::UISystem::Current();
  const host::Rect rect = go.transform()->WorldRect();
  // One unit of slack on each side absorbs rounding: on a 1920 by 1080 screen, a rect from (1, 1)
  // to (1919, 1079) still counts.
  return rect.x <= 1 && rect.y <= 1 && rect.xMax() >= static_cast<float>(ui.screenWidth()) - 1 &&
         rect.yMax() >= static_cast<float>(ui.screenHeight()) - 1;
}

// Whether a tap on `go` would reach a click handler of its own that takes it now.
bool IsTappable(const host::GameObject& go) {
  bool clickable = false;
  for (const auto& c : go.components()) {
    if (!c->isActiveAndEnabled() || host::InterfaceCast<host::IPointerClickHandler>(c.get()) == nullptr) continue;
    // A non-interactable Selectable rules out only itself; another click handler on the same
    // object can still qualify.
    if (const auto* selectable = host::ComponentCast<host::Selectable>(c.get()); selectable != nullptr && !selectable->IsInteractable()) {
      continue;
    }
    clickable = true;
    break;
  }
  if (!clickable) return false;
  if (!host::CanvasGroup::AllowsInteraction(&go) || !host::CanvasGroup::AllowsRaycasts(&go)) return false;
  if (host::CanvasGroup::EffectiveAlpha(&go) < 0.01f) return false;
  const host::Rect rect = go.transform()->WorldRect();
  if (rect.width <= 0 || rect.height <= 0) return false;
  // Off screen (a panel slid away): not reachable by a tap either.
  const host::UISystem& ui = host::UISystem::Current();
  const host::Vec2 centre = rect.center();
  // Only the centre is tested, edges included: on a 1920 wide screen, a button from x 1900 to 2000
  // has its centre at 1950 and is rejected.
  return centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(ui.screenWidth()) &&
         centre.y <= static_cast<float>(ui.screenHeight());
}

}  // namespace

void NavigationLayer::OnEnable() {
  Registry& registry = Layers();
  // Re-enabling takes a new number, which lifts the layer above its equals.
  enabledSequence_ = ++registry.sequence;
  registry.layers.emplace_back(this);
}

void NavigationLayer::OnDisable() {
  auto& layers = Layers().layers;
  // Sweeps out references to destroyed layers as well.
  layers.erase(std::remove_if(layers.begin(), layers.end(),
                              [this](const host::Ref<NavigationLayer>& ref) { return ref.Get() == this || ref.Get() == nullptr; }),
               layers.end());
}

NavigationLayer* NavigationLayer::Mark(host::GameObject* root, host::GameObject* defaultItem) {
  if (root == nullptr) return nullptr;
  auto* layer = root->GetOrAddComponent<NavigationLayer>();
  // Marking again without a default item keeps the earlier one.
  if (defaultItem != nullptr) layer->defaultItem = defaultItem;
  return layer;
}

std::vector<NavigationLayer*> NavigationLayer::OpenLayers() {
  std::vector<NavigationLayer*> open;
  const host::World* world = host::World::CurrentOrNull();
  if (world == nullptr) return open;
  for (const host::Ref<NavigationLayer>& ref : Layers().layers) {
    NavigationLayer* layer = ref.Get();
    if (layer == nullptr || !layer->isActiveAndEnabled()) continue;
    const host::Scene* scene = layer->gameObject()->scene();
    if (scene == nullptr || &scene->world() != world) continue;
    open.push_back(layer);
  }
  // Compared left to right, so sorting order 10 with priority 0 beats order 0 with priority 5. A
  // layer without a root canvas ranks as order 0.
  auto keyOf = [](const NavigationLayer* layer) {
    const host::Canvas* canvas = host::Canvas::RootCanvasOf(layer->gameObject());
    return std::make_tuple(canvas != nullptr ? canvas->sortingOrder() : 0, layer->priority, layer->enabledSequence());
  };
  // The swapped operands sort in descending order, topmost first.
  std::sort(open.begin(), open.end(), [&](const NavigationLayer* a, const NavigationLayer* b) { return keyOf(b) < keyOf(a); });
  return open;
}

NavigationLayer* NavigationLayer::Topmost() {
  const std::vector<NavigationLayer*> open = OpenLayers();
  return open.empty() ? nullptr : open.front();
}

std::vector<ButtonNavigationItem*> NavigationLayer::CollectItems() {
  std::vector<ButtonNavigationItem*> items, backdrops;
  std::vector<host::GameObject*> stack{gameObject()};
  while (!stack.empty()) {
    host::GameObject* go = stack.back();
    stack.pop_back();
    if (!go->activeInHierarchy()) continue;
    // Skips the whole subtree, not just the excluded object.
    if (std::find(excluded.begin(), excluded.end(), go) != excluded.end()) continue;
    // The root carries this layer itself, so without this test the walk would end at once.
    if (go != gameObject()) {
      const NavigationLayer* nested = go->GetComponent<NavigationLayer>();
      if (nested != nullptr && nested->enabled()) continue;
    }
    ButtonNavigationItem* item = go->GetComponent<ButtonNavigationItem>();
    // A disabled item opts its object out: no replacement is added, yet its children are still
    // visited.
    if (item != nullptr && !item->enabled()) {
      item = nullptr;
    } else {
      // A node that names its button is a stop while that button takes a tap.
      const host::GameObject* target = item != nullptr && item->button.Get() != nullptr ? item->button->gameObject() : go;
      if (!IsTappable(*target)) {
        item = nullptr;
      } else if (item == nullptr && collectButtons) {
        item = go->AddComponent<ButtonNavigationItem>();
        item->contextType = collectedContext;
        item->button = go->GetComponent<host::Button>();
      }
    }
    if (item != nullptr) (IsBackdrop(*go) ? backdrops : items).push_back(item);
    const auto& children = go->children();
    // Pushed in reverse because the stack pops the last entry first: children A, B, C go on as C,
    // B, A, so A and its subtree come before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
  // A backdrop is a stop only where there is nothing else to press (the splash, a page to
  // turn); beside buttons, the back action does what tapping beside them does.
  return items.empty() ? backdrops : items;
}

}  // namespace game
