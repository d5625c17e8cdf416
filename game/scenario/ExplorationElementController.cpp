/*
 * Follows what the player has found in one background or dialog and tells the opening hotspot when
 * nothing is left. Waking subscribes to the event bus and registers with each text panel; the
 * panels' reports rebuild the word lists, and the element cannot count as explored until they have
 * reported. Collected words and switching the object off then lead to CheckCollectedStatus, which
 * asks ExplorationController about the hotspots and words. The element also claims its layer when
 * shown and fades itself in over the background being left.
 */
#include "game/scenario/ExplorationElementController.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/scenario/ExplorationController.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/tween/Tweens.h"
#include "host/ui/CanvasGroup.h"

namespace game {

namespace {

// The panels under `object` on objects that are active themselves, depth first. While the
// element wakes its children are not active in the hierarchy yet, so activeSelf decides.
void CollectPanels(host::GameObject& object, std::vector<DTLocalizedPanel*>& out) {
  if (!object.activeSelf()) return;
  for (DTLocalizedPanel* panel : object.GetComponents<DTLocalizedPanel>()) out.push_back(panel);
  for (const auto& child : object.children()) CollectPanels(*child, out);
}

}  // namespace

ExplorationElementController::NavigationItemsCallback& ExplorationElementController::onNavigationItemsCreated() {
  static NavigationItemsCallback callback;
  static const host::ProcessStateReset reset([] { callback = nullptr; });
  return callback;
}

ExplorationElementController* ExplorationElementController::Of(const host::GameObject& object) {
  for (const host::GameObject* at = &object; at != nullptr; at = at->parent()) {
    if (auto* element = at->GetComponent<ExplorationElementController>()) return element;
  }
  return nullptr;
}

void ExplorationElementController::Awake() {
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &ExplorationElementController::OnHotspotClickRefferal);
  bus.SubscribeTo(this, &ExplorationElementController::OnHintspotsCollected);
  bus.SubscribeTo(this, &ExplorationElementController::OnFadeIn);
  subscribed_ = true;
  GatherPanels();
}

void ExplorationElementController::OnDestroy() {
  fadeTween_.Kill();
  // An element whose object was never activated has not run Awake, so it has no subscriptions to
  // take back.
  if (!subscribed_) return;
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &ExplorationElementController::OnHotspotClickRefferal);
  bus.UnsubscribeFrom(this, &ExplorationElementController::OnHintspotsCollected);
  bus.UnsubscribeFrom(this, &ExplorationElementController::OnFadeIn);
}

void ExplorationElementController::Start() {
  if (initialStartCalled) return;
  initialStartCalled = true;
  // A background built under any other parent starts without claiming the layer; it does so in
  // OnFadeIn when it is entered.
  const host::GameObject* parent = gameObject()->parent();
  if (parent != nullptr && parent->name() == VISIBLE_BACKGROUNDS) {
    EventHandler::Instance().Publish(ActivateLayerEvent(gameObject()->name()));
  }
}

void ExplorationElementController::OnEnable() {
  // Unlike Start this runs on every opening, so a dialog claims its layer each time. It reads the
  // record's type and id, which have to be set before the object is switched on.
  if (IsDialog()) EventHandler::Instance().Publish(ActivateLayerEvent(gameObject()->name()));
}

void ExplorationElementController::OnDisable() {
  // Switched off because it is going away with its scene: nothing to report any more.
  if (gameObject()->IsDestroyPending()) return;
  CheckCollectedStatus();
}

void ExplorationElementController::GatherPanels() {
  std::vector<DTLocalizedPanel*> panels;
  CollectPanels(*gameObject(), panels);
  allHintReferences.clear();
  allHintReferences.reserve(ALLOC_EXPLORATION_HINTS);
  dtLocPanelReferences.clear();
  panelCount_ = panels.size();
  reported_.clear();
  if (panels.empty()) {
    hintReferencesLoaded_ = true;
    return;
  }
  host::Ref<ExplorationElementController> self(this);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    DTLocalizedPanel* panel = panels[i];
    // IsFullyExplored looks collected words up under this number, so adding, removing or
    // reordering active panels changes which records a panel is matched with.
    panel->SetDtPanelId(static_cast<int>(i));
    // The panel may wake before the hooks that tell it its element are in place.
    panel->parentExplorationElementId = ElementId();
    // The callback holds a Ref and checks it, because a panel may report after the element is
    // gone.
    panel->RegisterForLocalizationAppliedEvent([self](DTLocalizedPanel* reported) {
      if (ExplorationElementController* element = self.Get()) element->OnPanelLocalizationApplied(reported);
    });
  }
}

void ExplorationElementController::OnPanelLocalizationApplied(DTLocalizedPanel* panel) {
  // A panel reports after every build (a language change builds again): its entry is replaced
  // by its current words instead of being added twice. The lists stay in panel order.
  std::vector<DTLocalizedPanel*> panels;
  CollectPanels(*gameObject(), panels);
  dtLocPanelReferences.clear();
  allHintReferences.clear();
  for (DTLocalizedPanel* p : panels) {
    // The reporting panel is taken even if its first-time flag is not set yet; others join only
    // once they have applied their text. If the second of two panels reports first, the lists hold
    // its words alone, and the first panel's go in front when it reports.
    if (!p->localizationAppliedFirstTime && p != panel) continue;
    if (p->hintReferences.empty()) continue;
    dtLocPanelReferences.emplace_back(p);
    for (const auto& hint : p->hintReferences) allHintReferences.push_back(hint);
  }
  // The cached nodes belong to the words just replaced, so the next request has to collect them
  // afresh.
  navigationItemsBuilt_ = false;
  cachedStaticNavigationItems_.clear();

  // Counted once per panel: a panel that builds twice before another reports is still one.
  if (std::find(reported_.begin(), reported_.end(), panel->Id()) != reported_.end()) return;
  // With two panels, the reports A, A, B give a size of 1, an early return, then a size of 2, and
  // only the last goes on. Rebuilds after that stop at the check above, so the loaded event is not
  // repeated.
  reported_.push_back(panel->Id());
  if (reported_.size() != panelCount_) return;
  CheckCollectedStatus();
  hintReferencesLoaded_ = true;
  if (onNavigationItemsCreated()) onNavigationItemsCreated()(GettDynamicButtonNavigationItems());
  EventHandler::Instance().Publish(ExplorationElementControllerPanelsLocalizationLoaded(ElementId()));
}

const std::vector<host::Component*>& ExplorationElementController::GettDynamicButtonNavigationItems() {
  if (!navigationItemsBuilt_) {
    navigationItemsBuilt_ = true;
    cachedStaticNavigationItems_.clear();
    for (const auto& ref : allHintReferences) {
      DTTextHint* hint = ref.Get();
      if (hint == nullptr) continue;
      if (host::Component* item = hint->GetButtonNavigation()) cachedStaticNavigationItems_.push_back(item);
    }
  }
  return cachedStaticNavigationItems_;
}

void ExplorationElementController::OnDynamicNavigationItemsCreated(NavigationItemsCallback callback) {
  onNavigationItemsCreated() = std::move(callback);
  if (hintReferencesLoaded_ && onNavigationItemsCreated()) onNavigationItemsCreated()(GettDynamicButtonNavigationItems());
}

void ExplorationElementController::OnHotspotClickRefferal(const HotspotClickRefferalEvent& event) {
  if (event.ChildExplorationElementId() == ElementId()) parentHotspotId = event.HotspotId();
}

void ExplorationElementController::OnHintspotsCollected(const HintspotsCollectedEvent&) { CheckCollectedStatus(); }

bool ExplorationElementController::IsFullyExplored() const {
  // Words that have not arrived yet cannot have been collected.
  if (!hintReferencesLoaded_) return false;
  const ExplorationController* exploration = ExplorationController::Instance();
  // An element without hotspots skips this test, and one without listed panels skips the next, so
  // a loaded element with neither counts as explored.
  if (!hotspotsInExplorationElement.empty()) {
    if (exploration == nullptr || exploration->seenHotspots.empty()) return false;
    for (const HotspotSetupData& hotspot : hotspotsInExplorationElement) {
      if (!exploration->CheckRecordedHotspots(hotspot.hotspotId, ElementId())) return false;
    }
  }
  for (const auto& ref : dtLocPanelReferences) {
    const DTLocalizedPanel* panel = ref.Get();
    if (panel == nullptr) continue;
    // A panel had words when it was listed; if it has none now, the answer is no rather than
    // explored by default.
    if (panel->hintReferences.empty() || exploration == nullptr) return false;
    for (const auto& hintRef : panel->hintReferences) {
      const DTTextHint* hint = hintRef.Get();
      if (hint == nullptr) continue;
      if (!exploration->CheckRecordedHintSpots(hint->hintspotId(), panel->dtPanelId, ElementId())) return false;
    }
  }
  return true;
}

void ExplorationElementController::CheckCollectedStatus() {
  if (hotspotsInExplorationElement.empty()) hotspotsInExplorationElement = explorationElementData.hotspots;
  // Without an opening hotspot there is nothing to mark as seen. Once there is one, the event goes
  // out on every check that finds the element explored, not just the first.
  if (parentHotspotId.empty()) return;
  if (IsFullyExplored()) EventHandler::Instance().Publish(DialogChildsSeenEvent(parentHotspotId, ElementId()));
}

void ExplorationElementController::OnFadeIn(const ExplorationElementFadeInEvent& event) {
  if (event.MovingToBackgroundName() != ElementId()) return;
  gameObject()->SetActive(true);
  EventHandler::Instance().Publish(ActivateLayerEvent(gameObject()->name()));
  const std::string left = event.MovingFromBackgroundName();
  host::Ref<host::GameObject> self(gameObject());
  auto switchOff = [left, self] {
    // Looked up by name only when the fade ends, since the background left may be gone by then.
    // The comparison with self keeps a move from an element to itself from switching it off.
    const ExplorationController* exploration = ExplorationController::Instance();
    host::GameObject* from = exploration != nullptr ? exploration->FindBackground(left) : nullptr;
    if (from != nullptr && from != self.Get()) from->SetActive(false);
  };
  fadeTween_.Kill();
  host::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) {
    switchOff();
    return;
  }
  group->SetAlpha(0);
  host::Ref<host::CanvasGroup> groupRef(group);
  fadeTween_ = host::DoFloat([groupRef] { return groupRef.Get() != nullptr ? groupRef->alpha() : 1.0f; },
                             [groupRef](float a) {
                               if (host::CanvasGroup* g = groupRef.Get()) g->SetAlpha(a);
                             },
                             1.0f, fadeInAnimDuration)
                   .SetTarget(group)
                   .OnComplete(switchOff);
}

}  // namespace game
