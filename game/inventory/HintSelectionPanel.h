#pragma once
// The hint selection panel: the player's inventory of the words collected in the scenario.
//
// A panel body slides in from the right edge of the screen (its horizontal pivot goes from 0,
// closed, to 1, open) and shows one page of a grid of word cells, one cell per inventory slot,
// with numbered page tabs along its bottom edge. Two modes:
//   unfiltered  (Show with no blank): every slot up to the scenario's total, empty ones as empty
//               cells. Dragging a cell onto another cell or onto a page tab moves words (only
//               swaps move words, and each swap is saved at once); while no thinking element is
//               focused, pressing two cells in turn swaps them too. While one is focused, a press
//               hands the word to the blank selected in that element's text panel.
//   filtered    (Show for a selected blank): only the words whose kinds the blank accepts, packed
//               without gaps (words of kind None never); a press hands the word to the caller.
//
// The grid's cells are DTDropInLabelHintSelection labels from the scene's label pool; every
// rebuild returns them and takes them again. A cell that is dragged leaves the grid for the
// drag layer (its cell stays as an empty place holder) and goes back to the pool when the drag
// ends, or when the panel closes during the drag, so the grid never holds more cells than its
// page has and no pooled label is lost.
//
// Names a player or a test finds (see InventoryPrefabs): the grid is "Page<n>" for the page in
// view (n counted from 1, as its tab shows it), a cell is "Slot<i>" for the slot index i it
// shows (counted from 0, as saved).
//
// Sections: editor-set parts, state, opening and closing, paging and grid, reordering and
// hand-over, controller navigation, event handlers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/content/HintTypeDef.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/dynamictext/DTDragComponent.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DTDropInLabelHintSelectionPool.h"
#include "game/inventory/SlotHintData.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/tween/Tween.h"
#include "host/ui/Button.h"
#include "host/ui/GridLayoutGroup.h"
#include "host/ui/Label.h"

namespace game {

class DTPanel;
class HintSelectionTab;
struct ScenarioSetupData;

class HintSelectionPanel : public host::Component {
 public:
  using SelectionCallback = std::function<void(DTDropinLabel*)>;
  static constexpr int EMPTYINDEX = -1;
  static constexpr int NOTFOUND = -1;

  // ---- editor-set parts ----
  host::Ref<DTDropInLabelHintSelectionPool> labelPool;  // where the cells come from (the scene's pool when unset)
  host::Ref<host::GridLayoutGroup> gridLayout;          // cell size, spacing and the area it fills
  host::Ref<host::GameObject> noHintsFound;             // shown when the page in view has no entry
  host::Ref<host::RectTransform> transformToAnimate;    // the panel body that slides
  host::Ref<host::RectTransform> dragTransform;         // a dragged cell travels under it
  host::Ref<host::GameObject> bottomTabsRoot;           // the tab bar
  std::vector<host::Ref<HintSelectionTab>> tabs;        // in page order, as many as the most pages
  host::Ref<host::Button> darkenedBackground;           // the background behind the panel
  host::Ref<host::Label> title;                         // optional heading, by mode
  host::Ref<host::Label> caption;                       // optional line under the grid, by mode
  float animationDurationShow = 0.3f;
  float animationDurationHide = 0.3f;

  // ---- state ----
  SelectionCallback onSelectionChange;        // the caller's hand-over (filtered mode)
  host::Ref<DTDropinLabel> currentlySelected; // the blank it was opened for; none = unfiltered
  host::Ref<DTPanel> activeDtPanel;           // the text panel holding that blank
  host::Tween openCloseSequence;
  float animateToTarget = 0;
  std::shared_ptr<const ScenarioSetupData> scenarioData;
  int indexBeingDragged = EMPTYINDEX;
  int currentPageIndex = 0;
  int pageIndexBeforeSelection = 0;
  std::vector<SlotHintData> filteredHints;       // scratch, capacity 66
  std::vector<SlotHintData> hintsForCurrentPage; // the entries of the page in view
  int cachedTotalCellsForPage = -1;
  int selectedSlotIdxForReOrder = EMPTYINDEX;
  bool hasNavigationFocus = false;
  std::vector<host::Ref<DTDropInLabelHintSelection>> dropinLabelReferences;  // in cell order
  host::Ref<DTDropInLabelHintSelection> draggedLabel;

  HintSelectionPanel();

  // The scene's panel (the first one created), or none.
  static HintSelectionPanel* Instance();

  // ---- opening and closing ----
  // Opens, or refreshes while open. With a blank: filtered for the kinds it accepts, and a
  // press hands the word to `onChosen`. All three may be none (unfiltered).
  void Show(DTPanel* dtPanel, DTDropinLabel* blank, SelectionCallback onChosen);
  void Hide();
  bool isShowing() const { return isShowing_; }
  bool IsFiltered() const { return currentlySelected.IsAlive(); }
  // The slide has finished (or none ran).
  bool IsSettled() const { return !openCloseSequence.IsActive(); }

  // ---- paging and grid ----
  // Rows x columns that fit the grid's area (horizontal spacing not counted); computed once.
  int GetTotalCellsForPage();
  int GetTotalPagesRequired();
  // Cells of all pages in unfiltered mode; 0 (and an error) while filtered.
  int MaxCellsForAllPages();
  // Fills filteredHints for the current mode.
  void GetFilteredHints();
  // Fills hintsForCurrentPage with the entries of page `pageIndex` (of filteredHints).
  void GetHintsForPageIdx(int pageIndex);
  // Returns the grid's cells to the pool and lays out the page in view again.
  void CreateOnGridLayout();
  void UpdatePageTabs();

  // ---- selection and reordering ----
  // Marks as selected exactly the cells showing the word of `newSelected` (none: unmarks all).
  void UpdateSeletected(DTDropinLabel* newSelected);
  // Presses may reorder: unfiltered, and no thinking element is focused.
  bool CanReorder() const;

  // ---- controller navigation ----
  void SetNavigationFocus(bool focus);
  bool HasNavigationFocus() const { return hasNavigationFocus; }
  // The first cell marked for navigation, or none.
  DTDropinLabel* GetSelectedDropInLabel() const;
  DTDropinLabel* GetPreselectedNavigationItem() const { return GetSelectedDropInLabel(); }
  const std::vector<host::Ref<DTDropInLabelHintSelection>>& GetDropinLabelReferences() const {
    return dropinLabelReferences;
  }
  // Where controller navigation goes from each cell and tab, worked out at every rebuild.
  // Cells are two columns in cell order; a missing target is none (-1 / nullptr).
  struct NavigationNode {
    host::Component* self = nullptr;  // a cell (DTDropInLabelHintSelection) or a tab
    host::Component* left = nullptr;
    host::Component* right = nullptr;
    host::Component* up = nullptr;
    host::Component* down = nullptr;
    host::Component* previous = nullptr;  // linear order
    host::Component* next = nullptr;
  };
  const std::vector<NavigationNode>& GetNavigation() const { return navigation_; }

  // ---- what the cells and tabs call ----
  void OnSelectionChangeInPanel(DTDropinLabel* pressed);
  void OnStartDragLabel(DTDragComponent* handle, host::PointerEventData& pointer);
  void OnEndDragLabel(DTDragComponent* handle, host::PointerEventData& pointer);
  void OnSwitchLabels(DTDropInLabelHintSelection* first, DTDropInLabelHintSelection* second);
  void OnBackgroundClicked();

  // ---- event handlers ----
  void OnHintFound(const HintFoundEvent& e);
  void OnPageChanged(const HintPanelPageChangedEvent& e);
  void OnTabDrop(const HintPanelOnTabDropEvent& e);
  void OnLabelCleared(const DTDropInLabelClearEvent& e);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine StartUp();
  void UpdateTween(float duration);
  void ReturnGridLabels();
  void ReturnDraggedLabel();
  void SwitchHints(int firstSlotIndex, int secondSlotIndex);
  void WireNavigation();
  void ClampPage(int pages);
  void UpdateTexts();
  DTDropInLabelHintSelectionPool* Pool() const;
  const ScenarioSetupData* Scenario();
  static const std::vector<std::string>& Slots();

  bool isShowing_ = false;
  bool filtered_ = false;         // the mode of the last opening
  bool startedUp_ = false;        // the start-up routine has run (the cell list exists)
  bool subscribed_ = false;
  std::vector<NavigationNode> navigation_;
  std::function<void(DTDropinLabel*)> pressCallback_;
  DTDropinLabel::DragEvent startDragCallback_, endDragCallback_;
  std::function<void(DTDropInLabelHintSelection*, DTDropInLabelHintSelection*)> switchCallback_;
};

}  // namespace game
