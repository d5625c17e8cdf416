/*
 * Shows the player's word slots as a paged grid of pooled cells and lets a word be chosen for a
 * blank, swapped by two presses or moved by dragging. The central step is CreateOnGridLayout: it
 * returns the old cells, refills filteredHints, cuts out the current page, takes cells from the
 * pool and wires their navigation. Cells carry their slot index, and a move swaps two slots in the
 * profile rather than two cells. draggedLabel and indexBeingDragged keep a cell in the player's
 * hand out of these rebuilds. Event subscriptions start only once the profile is ready.
 */
#include "game/inventory/HintSelectionPanel.h"

#include <algorithm>
#include <string>

#include "game/content/GameDataLoader.h"
#include "game/content/ScenarioRecords.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTPanel.h"
#include "game/inventory/HintSelectionTab.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/progress/PlayerProfileController.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/tween/Tweens.h"
#include "host/ui/Layout.h"

namespace game {
namespace {

using HintTypes = HintTypeDef::HintTypes;

const std::string HINTS(GameGlobals::stringTableHints);

host::Ref<HintSelectionPanel>& InstanceSlot() {
  static host::Ref<HintSelectionPanel> instance;
  // The reset clears the slot, so no reference to a panel is carried over into the next run.
  static const host::ProcessStateReset reset([] { instance.Reset(); });
  return instance;
}

// Texts of the panel's own lines, from the "General" table.
constexpr const char* TITLE_KEY = "INVENTORY_TITLE";
constexpr const char* TITLE_FILTERED_KEY = "INVENTORY_TITLE_FILTERED";
constexpr const char* CAPTION_KEY = "INVENTORY_CAPTION";
constexpr const char* CAPTION_FILTERED_KEY = "INVENTORY_CAPTION_FILTERED";

}  // namespace

// The three lists are cleared and refilled on rebuilds; reserving the slot maximum up front avoids
// repeated growth.
HintSelectionPanel::HintSelectionPanel() {
  filteredHints.reserve(GameGlobals::MAX_HINT_SLOTS);
  hintsForCurrentPage.reserve(GameGlobals::MAX_HINT_SLOTS);
  dropinLabelReferences.reserve(GameGlobals::MAX_HINT_SLOTS);
}

HintSelectionPanel* HintSelectionPanel::Instance() { return InstanceSlot().Get(); }

// ---------------------------------------------------------------- lifecycle

void HintSelectionPanel::Awake() {
  // The first living panel keeps the slot; a later one does not replace it but still sets up its
  // own callbacks.
  if (!InstanceSlot().IsAlive()) InstanceSlot() = this;
  // The callbacks are handed to pooled cells, which can outlive this panel. They hold a reference
  // instead of a bare this, so a call after the panel's end does nothing.
  host::Ref<HintSelectionPanel> self(this);
  pressCallback_ = [self](DTDropinLabel* label) {
    if (HintSelectionPanel* panel = self.Get()) panel->OnSelectionChangeInPanel(label);
  };
  startDragCallback_ = [self](DTDragComponent* handle, host::PointerEventData& e) {
    if (HintSelectionPanel* panel = self.Get()) panel->OnStartDragLabel(handle, e);
  };
  endDragCallback_ = [self](DTDragComponent* handle, host::PointerEventData& e) {
    if (HintSelectionPanel* panel = self.Get()) panel->OnEndDragLabel(handle, e);
  };
  switchCallback_ = [self](DTDropInLabelHintSelection* first, DTDropInLabelHintSelection* second) {
    if (HintSelectionPanel* panel = self.Get()) panel->OnSwitchLabels(first, second);
  };
}

void HintSelectionPanel::Start() { StartRoutine(StartUp()); }

host::Routine HintSelectionPanel::StartUp() {
  // Everything below waits for the profile, since the slots come from it. Show can run during this
  // wait, hence the isShowing_ tests further down.
  co_await host::Until(&PlayerProfileController::IsReady);
  // A hook that has no scenario yet leaves the current value alone; Scenario() asks again when it
  // is needed.
  if (auto scenario = InventoryScenarioHooks::Current().scenarioData()) scenarioData = std::move(scenario);
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &HintSelectionPanel::OnHintFound);
  bus.SubscribeTo(this, &HintSelectionPanel::OnPageChanged);
  bus.SubscribeTo(this, &HintSelectionPanel::OnTabDrop);
  bus.SubscribeTo(this, &HintSelectionPanel::OnLabelCleared);
  if (host::Button* background = darkenedBackground.Get()) {
    background->onClick.Add(host::Delegate<void()>(this, &HintSelectionPanel::OnBackgroundClicked));
  }
  // OnDestroy reads this flag, so a panel destroyed before the profile was ready does not
  // unsubscribe handlers it never added.
  subscribed_ = true;
  startedUp_ = true;
  // Pivot x 0 is the closed position and 1 the open one, as in UpdateTween. A panel already shown
  // must not be snapped shut here.
  if (host::RectTransform* body = transformToAnimate.Get(); body != nullptr && !isShowing_) {
    body->SetPivot({0, body->pivot().y});
  }
  // Warm the pool with the cells of the page in view, unless a Show came first.
  if (!isShowing_) {
    CreateOnGridLayout();
    ReturnGridLabels();
  }
}

void HintSelectionPanel::OnDestroy() {
  // Only the registered panel may empty the slot; another panel's end leaves it untouched.
  if (InstanceSlot().Get() == this) InstanceSlot().Reset();
  if (!subscribed_) return;
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &HintSelectionPanel::OnHintFound);
  bus.UnsubscribeFrom(this, &HintSelectionPanel::OnPageChanged);
  bus.UnsubscribeFrom(this, &HintSelectionPanel::OnTabDrop);
  bus.UnsubscribeFrom(this, &HintSelectionPanel::OnLabelCleared);
  if (host::Button* background = darkenedBackground.Get()) {
    background->onClick.Remove(host::Delegate<void()>(this, &HintSelectionPanel::OnBackgroundClicked));
  }
  subscribed_ = false;
}

// ---------------------------------------------------------------- collaborators

DTDropInLabelHintSelectionPool* HintSelectionPanel::Pool() const {
  // A pool set on this panel takes precedence over the shared one. The result can be null, which
  // callers test for.
  if (DTDropInLabelHintSelectionPool* own = labelPool.Get()) return own;
  return DTDropInLabelHintSelectionPool::Instance();
}

const ScenarioSetupData* HintSelectionPanel::Scenario() {
  // The hook is asked on each call until it supplies a scenario; from then on the stored one is
  // used.
  if (!scenarioData) scenarioData = InventoryScenarioHooks::Current().scenarioData();
  return scenarioData.get();
}

const std::vector<std::string>& HintSelectionPanel::Slots() {
  // A static empty list lets the method return a reference even without a profile, so callers need
  // no null test.
  static const std::vector<std::string> none;
  PlayerProfileController* profile = PlayerProfileController::Instance();
  return profile != nullptr ? profile->GetCurrentPlayerData().hintSlots : none;
}

void HintSelectionPanel::SwitchHints(int firstSlotIndex, int secondSlotIndex) {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const ScenarioSetupData* scenario = Scenario();
  // A swap needs both the profile that holds the slots and the scenario passed along with it;
  // lacking either, the order stays as it was.
  if (profile == nullptr || scenario == nullptr) {
    host::Log::Warning("HintSelectionPanel: no scenario or profile, the words are not moved");
    return;
  }
  profile->SwitchHints(*scenario, firstSlotIndex, secondSlotIndex);
}

// ---------------------------------------------------------------- opening and closing

void HintSelectionPanel::Show(DTPanel* dtPanel, DTDropinLabel* blank, SelectionCallback onChosen) {
  activeDtPanel = dtPanel;
  currentlySelected = blank;
  onSelectionChange = std::move(onChosen);
  // A first press left over from an earlier reordering is dropped, or the next press would swap
  // with a forgotten slot.
  selectedSlotIdxForReOrder = EMPTYINDEX;
  if (blank != nullptr) {
    // Only an unfiltered page is remembered: the next unfiltered opening goes back to it.
    if (!filtered_) pageIndexBeforeSelection = currentPageIndex;
    currentPageIndex = 0;
  } else {
    currentPageIndex = pageIndexBeforeSelection;
  }
  // Set before the calls below, because UpdateTexts picks its lines by it.
  filtered_ = blank != nullptr;
  UpdateTexts();
  // Tabs come before the grid: WireNavigation, called at the end of CreateOnGridLayout, links only
  // the tabs that are active by then.
  UpdatePageTabs();
  CreateOnGridLayout();
  if (!isShowing_) {
    isShowing_ = true;
    UpdateTween(animationDurationShow);
  }
}

void HintSelectionPanel::Hide() {
  // Cleared first, because UpdateTween derives its direction from this flag.
  isShowing_ = false;
  UpdateTween(animationDurationHide);
  if (DTDropinLabel* blank = currentlySelected.Get()) blank->SetSelected(false);
  // Has to precede ReturnGridLabels, which empties the list that this call walks to remove the
  // marks.
  SetNavigationFocus(false);
  ReturnGridLabels();
  // A cell still being dragged goes back as well: its drag ends with the panel.
  ReturnDraggedLabel();
}

void HintSelectionPanel::UpdateTween(float duration) {
  host::RectTransform* body = transformToAnimate.Get();
  if (body == nullptr) return;
  const float target = isShowing_ ? 1.0f : 0.0f;
  // A running animation towards the same end is left to finish; one towards the other end is
  // stopped and replaced. Without this test, repeated calls would restart the animation each time.
  if (openCloseSequence.IsActive()) {
    if (animateToTarget == target) return;
    openCloseSequence.Kill();
  }
  animateToTarget = target;
  // The x is kept as it stands, so a reversal halfway is not preceded by a jump to either end.
  body->SetPivot({body->pivot().x, 0});
  openCloseSequence = host::DoPivotX(body, target, duration);
}

void HintSelectionPanel::UpdateTexts() {
  if (host::Label* heading = title.Get()) {
    heading->SetText(DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral),
                                              filtered_ ? TITLE_FILTERED_KEY : TITLE_KEY));
  }
  if (host::Label* line = caption.Get()) {
    line->SetText(DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral),
                                           filtered_ ? CAPTION_FILTERED_KEY : CAPTION_KEY));
  }
}

// ---------------------------------------------------------------- paging and grid

int HintSelectionPanel::GetTotalCellsForPage() {
  // A negative value means not measured yet. The first result is kept, even a zero, so later
  // changes to the grid's size are not noticed here.
  if (cachedTotalCellsForPage >= 0) return cachedTotalCellsForPage;
  host::GridLayoutGroup* grid = gridLayout.Get();
  if (grid == nullptr) return 0;  // not kept: the grid may be set later
  const host::Vec2 area = grid->transform()->rect().size();
  const host::Vec2 cell = grid->cellSize();
  const host::Vec2 spacing = grid->spacing();
  // The cast drops a row that fits only in part: height 550 with cells of 90 and spacing 10 gives
  // 550 / 100 = 5 rows. The test avoids dividing by zero.
  const int rows = cell.y + spacing.y > 0 ? static_cast<int>(area.y / (cell.y + spacing.y)) : 0;
  const int columns = cell.x > 0 ? static_cast<int>(area.x / cell.x) : 0;
  cachedTotalCellsForPage = rows * columns;
  if (cachedTotalCellsForPage <= 0) host::Log::Error("HintSelectionPanel: the grid has no room for a single cell");
  return cachedTotalCellsForPage;
}

int HintSelectionPanel::GetTotalPagesRequired() {
  const int cells = GetTotalCellsForPage();
  if (cells <= 0) return 0;
  int n = 0;
  // In filtered mode the count comes from filteredHints, so GetFilteredHints must have run first.
  // Otherwise the scenario's total counts, which includes places still empty.
  if (IsFiltered()) {
    n = static_cast<int>(filteredHints.size());
  } else if (const ScenarioSetupData* scenario = Scenario()) {
    n = scenario->totalHints;
  }
  // Rounds up: 13 entries at 6 cells a page give (13 + 5) / 6 = 3 pages, while 12 give 17 / 6 = 2.
  return n <= 0 ? 0 : (n + cells - 1) / cells;
}

int HintSelectionPanel::MaxCellsForAllPages() {
  if (IsFiltered()) {
    host::Log::Error("MaxCellsForAllPages should not be called when the selection is filtered for a specific label type");
    return 0;
  }
  // The last page is counted in full: 13 words at 6 cells a page make 3 pages and 18 places, so
  // players can also use the spare ones.
  return GetTotalCellsForPage() * GetTotalPagesRequired();
}

// Refills the list from the profile. Each entry keeps its original slot index, because positions
// in the filtered list no longer match the slots and swaps need the real index.
void HintSelectionPanel::GetFilteredHints() {
  filteredHints.clear();
  const std::vector<std::string>& slots = Slots();
  const int count = std::min(static_cast<int>(slots.size()), GameGlobals::MAX_HINT_SLOTS);
  DTDropinLabel* blank = currentlySelected.Get();
  // Without a blank, empty slots are listed too, as places a word can be moved to, up to the
  // capacity of all pages.
  if (blank == nullptr) {
    const int capacity = MaxCellsForAllPages();
    for (int i = 0; i < count && i < capacity; ++i) filteredHints.push_back({i, slots[static_cast<std::size_t>(i)]});
    return;
  }
  const auto accepted = static_cast<std::int32_t>(blank->GetAllowedHintTypes());
  for (int i = 0; i < count; ++i) {
    const std::string& key = slots[static_cast<std::size_t>(i)];
    const auto kinds = static_cast<std::int32_t>(GameDataLoader::GetHintTypeForString(key));
    // A word passes only if it has a kind and all its kinds are accepted. With accepted 011, kinds
    // 001 passes, 101 fails because of its extra bit, and 0 fails the first test.
    if (kinds != 0 && (kinds & ~accepted) == 0) filteredHints.push_back({i, key});
  }
}

void HintSelectionPanel::GetHintsForPageIdx(int pageIndex) {
  hintsForCurrentPage.clear();
  const int cells = GetTotalCellsForPage();
  const int total = static_cast<int>(filteredHints.size());
  // Page 1 with 6 cells and 10 entries covers 6 to 9. For page 2 the start, 12, lies past the end,
  // 10, and the page stays empty.
  const int start = std::max(0, pageIndex) * cells;
  const int end = std::min(start + cells, total);
  for (int i = start; i < end; ++i) hintsForCurrentPage.push_back(filteredHints[static_cast<std::size_t>(i)]);
}

void HintSelectionPanel::ReturnGridLabels() {
  DTDropInLabelHintSelectionPool* pool = Pool();
  DTDropInLabelHintSelection* dragged = draggedLabel.Get();
  for (const host::Ref<DTDropInLabelHintSelection>& ref : dropinLabelReferences) {
    DTDropInLabelHintSelection* label = ref.Get();
    // The dragged cell stays out of the pool, or it could be handed out again while still in the
    // player's hand.
    if (label == nullptr || label == dragged) continue;
    label->SetPreSelected(false);
    if (pool != nullptr) pool->Return(label);
  }
  // The navigation nodes point at the cells just returned, so they are dropped together with the
  // list.
  dropinLabelReferences.clear();
  navigation_.clear();
}

void HintSelectionPanel::ReturnDraggedLabel() {
  DTDropInLabelHintSelection* dragged = draggedLabel.Get();
  // The drag state is cleared before the cell goes back. A late OnEndDragLabel for the same cell
  // then finds no match and leaves without returning it twice.
  draggedLabel.Reset();
  indexBeingDragged = EMPTYINDEX;
  if (dragged == nullptr) return;
  dragged->SetPreSelected(false);
  if (DTDropInLabelHintSelectionPool* pool = Pool()) pool->Return(dragged);
}

void HintSelectionPanel::ClampPage(int pages) {
  // A page beyond the last (the scenario's total went down) shows the last one.
  if (currentPageIndex >= pages && pages > 0) currentPageIndex = pages - 1;
  if (currentPageIndex < 0) currentPageIndex = 0;
}

void HintSelectionPanel::CreateOnGridLayout() {
  // The order matters: cells go back before new ones are taken, and the page count that ClampPage
  // receives depends on the freshly filtered list.
  ReturnGridLabels();
  GetFilteredHints();
  ClampPage(GetTotalPagesRequired());
  GetHintsForPageIdx(currentPageIndex);

  host::GridLayoutGroup* grid = gridLayout.Get();
  DTDropInLabelHintSelectionPool* pool = Pool();
  if (grid != nullptr) grid->gameObject()->SetName("Page" + std::to_string(currentPageIndex + 1));
  if (grid != nullptr && pool != nullptr) {
    const DTDropinLabel* blank = currentlySelected.Get();
    for (const SlotHintData& entry : hintsForCurrentPage) {
      DTDropInLabelHintSelection* label = pool->Get(grid->gameObject());
      // A pool that yields no cell ends the page early; the cells obtained so far remain usable.
      if (label == nullptr) break;
      label->gameObject()->SetName("Slot" + std::to_string(entry.slotIdx));
      // Matched by slot rather than by cell, so the placeholder also reappears correctly when the
      // player pages away and back during a drag.
      const bool beingDragged = entry.slotIdx == indexBeingDragged;
      label->SetContextType(DTDropinLabel::ContTextType::HintSelectionPanel);
      label->SetTextKey(HINTS, beingDragged ? std::string() : entry.textKey, DTDropinLabel::USE_CURRENT_SIZE_TRUE,
                        DTDropinLabel::SHOW_SOLUTION_TRUE);
      // The origin of a dragged word stays an empty place holder that takes no drop.
      label->SetOccupied(beingDragged);
      label->SetSelected(blank != nullptr && !beingDragged && !entry.textKey.empty() && entry.textKey == blank->textKey);
      // Presses, drags and swaps read the slot back from the cell, as its grid position says
      // nothing about the slot on a later page or in a filtered list.
      label->SetSaveSlotIndex(entry.slotIdx);
      label->CanBeReplaced(true);
      label->Configure(pressCallback_, nullptr, nullptr);
      label->ConfigureDragEvents(startDragCallback_, endDragCallback_, nullptr, dragTransform.Get());
      label->RegisterSwitchAction(switchCallback_);
      dropinLabelReferences.emplace_back(label);
    }
  }
  if (host::GameObject* empty = noHintsFound.Get()) empty->SetActive(hintsForCurrentPage.empty());
  // Runs after the loop because it links the cells now in dropinLabelReferences.
  WireNavigation();
  if (grid != nullptr) host::LayoutRebuilder::ForceRebuildLayoutImmediate(grid->transform());
}

void HintSelectionPanel::UpdatePageTabs() {
  // The page count below depends on this list in filtered mode, so it is refreshed before
  // counting.
  GetFilteredHints();
  const int pages = GetTotalPagesRequired();
  // Clamped before the loop, so that the tabs are configured with a page that exists.
  ClampPage(pages);
  if (host::GameObject* bar = bottomTabsRoot.Get()) bar->SetActive(pages > 1);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    HintSelectionTab* tab = tabs[i].Get();
    if (tab == nullptr) continue;
    // The position in tabs is the page number; an unset entry is skipped without shifting the tabs
    // after it.
    const int page = static_cast<int>(i);
    tab->gameObject()->SetActive(page < pages);
    tab->Configure(page, currentPageIndex);
  }
}

// ---------------------------------------------------------------- selection and reordering

void HintSelectionPanel::UpdateSeletected(DTDropinLabel* newSelected) {
  if (!startedUp_) {
    host::Log::Error("HintSelectionPanel: dropinLabelReferences was not created");
    return;
  }
  for (const host::Ref<DTDropInLabelHintSelection>& ref : dropinLabelReferences) {
    DTDropInLabelHintSelection* label = ref.Get();
    if (label == nullptr) continue;
    // Compared by text key, so several cells with the same word are marked together. A null
    // argument removes all marks, and empty cells are not marked.
    label->SetSelected(newSelected != nullptr && !label->textKey.empty() && label->textKey == newSelected->textKey);
  }
}

bool HintSelectionPanel::CanReorder() const {
  // A filtered opening is always for a focused thinking element, whatever the hook says.
  return !IsFiltered() && !InventoryScenarioHooks::Current().isThinkingElementFocused();
}

void HintSelectionPanel::OnSelectionChangeInPanel(DTDropinLabel* pressed) {
  auto* cell = dynamic_cast<DTDropInLabelHintSelection*>(pressed);
  if (cell == nullptr) return;
  // Reordering takes two presses: the first marks a cell and remembers its slot, the second swaps
  // the two slots and rebuilds the grid. Otherwise the press is a choice for the focused blank.
  if (CanReorder()) {
    if (selectedSlotIdxForReOrder == EMPTYINDEX) {
      cell->SetSelected(true);
      selectedSlotIdxForReOrder = cell->GetSaveSlotIndex();
      return;
    }
    const int first = selectedSlotIdxForReOrder;
    const std::vector<std::string>& slots = Slots();
    if (first >= 0 && first < static_cast<int>(slots.size())) {
      // The text is read before SwitchHints, while slot first still holds its old word; after the
      // swap that slot would give the wrong one.
      cell->SetTextKey(HINTS, slots[static_cast<std::size_t>(first)], DTDropinLabel::USE_CURRENT_SIZE_TRUE,
                       DTDropinLabel::SHOW_SOLUTION_TRUE);
    }
    SwitchHints(cell->GetSaveSlotIndex(), first);
    selectedSlotIdxForReOrder = EMPTYINDEX;
    CreateOnGridLayout();
    return;
  }
  // The focus may have moved to another blank since Show, so the panel is asked again before the
  // choice is passed on.
  if (DTPanel* panel = activeDtPanel.Get()) currentlySelected = panel->GetSelectedDropInLabel();
  if (!currentlySelected.IsAlive()) return;
  if (onSelectionChange) onSelectionChange(pressed);
}

void HintSelectionPanel::OnStartDragLabel(DTDragComponent* handle, host::PointerEventData&) {
  auto* label = handle != nullptr ? handle->GetComponent<DTDropInLabelHintSelection>() : nullptr;
  if (label == nullptr) return;
  // Both fields are set before the rebuild: draggedLabel keeps the cell from being returned, and
  // indexBeingDragged turns its slot into the placeholder.
  draggedLabel = label;
  indexBeingDragged = label->GetSaveSlotIndex();
  CreateOnGridLayout();
}

void HintSelectionPanel::OnEndDragLabel(DTDragComponent* handle, host::PointerEventData&) {
  auto* label = handle != nullptr ? handle->GetComponent<DTDropInLabelHintSelection>() : nullptr;
  // A cell handed back while it was dragged (the panel closed) has nothing left to end here.
  if (label == nullptr || label != draggedLabel.Get()) return;
  // The dragged cell left the cell list when the drag began: it goes back to the pool here,
  // or it would stay as one cell too many (or be lost to the pool).
  ReturnDraggedLabel();
  if (isShowing_) {
    // With the drag index cleared, this rebuild replaces the placeholder with whatever word the
    // slot now holds, swapped or not.
    CreateOnGridLayout();
  } else {
    ReturnGridLabels();
  }
}

void HintSelectionPanel::OnSwitchLabels(DTDropInLabelHintSelection* first, DTDropInLabelHintSelection* second) {
  if (first == nullptr || second == nullptr) return;
  // Only the profile changes here; the grid catches up when OnEndDragLabel rebuilds it.
  SwitchHints(first->GetSaveSlotIndex(), second->GetSaveSlotIndex());
}

void HintSelectionPanel::OnBackgroundClicked() {
  if (!isShowing_) return;
  InventoryScenarioHooks& hooks = InventoryScenarioHooks::Current();
  // Closing goes through the hook instead of calling Hide directly, so whoever supplies the hook
  // decides how the panel is closed.
  hooks.hidePanel(*this);
  hooks.playSound("panelToggleArrowClick");
}

// ---------------------------------------------------------------- controller navigation

void HintSelectionPanel::SetNavigationFocus(bool focus) {
  hasNavigationFocus = focus;
  for (const host::Ref<DTDropInLabelHintSelection>& ref : dropinLabelReferences) {
    if (DTDropInLabelHintSelection* label = ref.Get()) label->SetPreSelected(false);
  }
  if (!focus) return;
  const DTDropinLabel* blank = currentlySelected.Get();
  DTDropInLabelHintSelection* mark = nullptr;
  if (blank != nullptr && !blank->textKey.empty()) {
    for (const host::Ref<DTDropInLabelHintSelection>& ref : dropinLabelReferences) {
      DTDropInLabelHintSelection* label = ref.Get();
      if (label != nullptr && label->textKey == blank->textKey) {
        mark = label;
        break;
      }
    }
  }
  if (mark == nullptr && InventoryScenarioHooks::Current().isDirectionalPadMode() && !dropinLabelReferences.empty()) {
    mark = dropinLabelReferences.front().Get();
  }
  if (mark != nullptr) mark->SetPreSelected(true);
}

// Returns the cell under the controller's mark, which is Preselected, not the one highlighted
// through SetSelected.
DTDropinLabel* HintSelectionPanel::GetSelectedDropInLabel() const {
  for (const host::Ref<DTDropInLabelHintSelection>& ref : dropinLabelReferences) {
    DTDropInLabelHintSelection* label = ref.Get();
    if (label != nullptr && label->Preselected) return label;
  }
  return nullptr;
}

void HintSelectionPanel::WireNavigation() {
  navigation_.clear();
  const int n = static_cast<int>(dropinLabelReferences.size());
  std::vector<HintSelectionTab*> activeTabs;
  host::GameObject* bar = bottomTabsRoot.Get();
  const bool barVisible = bar != nullptr && bar->activeSelf();
  // Tabs on a hidden bar are left out, or the controller could move onto something invisible.
  if (barVisible) {
    for (const host::Ref<HintSelectionTab>& ref : tabs) {
      HintSelectionTab* tab = ref.Get();
      if (tab != nullptr && tab->gameObject()->activeSelf()) activeTabs.push_back(tab);
    }
  }
  host::Component* firstTab = activeTabs.empty() ? nullptr : activeTabs.front();
  // Out-of-range positions give null, so the links below need no bounds checks of their own.
  auto cell = [this, n](int i) -> host::Component* {
    return i >= 0 && i < n ? dropinLabelReferences[static_cast<std::size_t>(i)].Get() : nullptr;
  };
  for (int i = 0; i < n; ++i) {
    NavigationNode node;
    node.self = cell(i);
    node.left = cell(i - 1);
    node.right = cell(i + 1);
    // Vertical links step by two, a row of two cells. With 5 cells, cell 4 has 2 above and none
    // below, so down falls to the first tab if there is one. Left and right step by one and cross
    // row ends: right of cell 1 is cell 2.
    node.up = cell(i - 2);
    node.down = cell(i + 2);
    node.previous = cell(i - 1);
    node.next = cell(i + 1);
    if (firstTab != nullptr) {
      if (node.up == nullptr) node.up = firstTab;
      if (node.down == nullptr) node.down = firstTab;
      // Only next leads from the last cell to the tabs; right stays null there.
      if (i == n - 1) node.next = firstTab;
    }
    navigation_.push_back(node);
  }
  for (std::size_t t = 0; t < activeTabs.size(); ++t) {
    NavigationNode node;
    node.self = activeTabs[t];
    // From a tab, up reaches the last cell and down the first. Both are null on an empty page,
    // where only the links between tabs remain.
    node.up = cell(n - 1);
    node.down = cell(0);
    node.left = t > 0 ? activeTabs[t - 1] : nullptr;
    node.previous = t > 0 ? activeTabs[t - 1] : cell(n - 1);
    node.right = node.next = t + 1 < activeTabs.size() ? activeTabs[t + 1] : nullptr;
    navigation_.push_back(node);
  }
}

// ---------------------------------------------------------------- event handlers

void HintSelectionPanel::OnHintFound(const HintFoundEvent&) {
  // A closed panel has no cells; its next opening builds them.
  if (!isShowing_) return;
  // A new word can change the number of pages in filtered mode, so the tabs are updated before the
  // grid.
  UpdatePageTabs();
  CreateOnGridLayout();
}

void HintSelectionPanel::OnPageChanged(const HintPanelPageChangedEvent& e) {
  currentPageIndex = e.Data();
  // Page turns in the unfiltered view move the remembered page too; those made while choosing for
  // a blank do not.
  if (!IsFiltered()) pageIndexBeforeSelection = currentPageIndex;
  if (isShowing_) CreateOnGridLayout();
}

void HintSelectionPanel::OnTabDrop(const HintPanelOnTabDropEvent& e) {
  const PageSlotHintData* dropped = e.Data();
  if (dropped == nullptr || dropped->slotIdx < 0) return;
  // The list may be stale or never filled, so it is rebuilt before the target page is searched.
  GetFilteredHints();
  const int cells = GetTotalCellsForPage();
  const int total = static_cast<int>(filteredHints.size());
  const int start = std::max(0, dropped->pageIdx) * cells;
  const int end = std::min(start + cells, total);
  // The word goes to the first empty place on the tab's page: for page 1 with 6 cells, entries 6
  // to 11 are tried in order. If none is empty, nothing moves.
  for (int i = start; i < end; ++i) {
    const SlotHintData& entry = filteredHints[static_cast<std::size_t>(i)];
    if (!entry.textKey.empty()) continue;
    SwitchHints(dropped->slotIdx, entry.slotIdx);
    if (isShowing_) CreateOnGridLayout();
    return;
  }
}

void HintSelectionPanel::OnLabelCleared(const DTDropInLabelClearEvent& e) {
  if (!isShowing_) return;
  for (const host::Ref<DTDropInLabelHintSelection>& ref : dropinLabelReferences) {
    DTDropInLabelHintSelection* label = ref.Get();
    // Only the highlight goes; the word stays in its cell and its slot.
    if (label != nullptr && label->textKey == e.Data()) label->SetSelected(false);
  }
}

}  // namespace game
