/*
 * Builds the inventory's object trees in code: the word cell, the page tab, the open button and
 * the whole inventory around them. Each builder fills a given root with objects and components,
 * then stores in the panel, tab or button component the references it works with at run time.
 * BuildInventory instantiates the tab and open button prefabs inside the panel body and gives the
 * cell prefab to the label pool as its template. Colours and fonts are read from the current theme
 * while building. The public functions wrap the builders as named prefabs, register them and
 * create the inventory.
 */
#include "game/inventory/InventoryPrefabs.h"

#include <string>

#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/dynamictext/DTBackgroundType.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DTDropInLabelHintSelectionPool.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/HintSelectionTab.h"
#include "game/inventory/OpenHintSelectionPanelButton.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ContentSizeFitter.h"
#include "host/ui/GridLayoutGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/LayoutGroup.h"

namespace game {
namespace {

using HintTypes = HintTypeDef::HintTypes;
using host::GameObject;
using host::Vec2;

// ---- the panel's measures (reference canvas units) ----
constexpr float CONTENT_LEFT = 84;    // from the sheet's left edge: shadow, border and binding holes
constexpr float CONTENT_RIGHT = 56;
constexpr Vec2 CELL_SIZE{270, 84};
constexpr Vec2 CELL_SPACING{20, 22};
constexpr float GRID_TOP = 172;       // below the heading and its rule
// Two cells and one gap fill the width exactly: 270 * 2 + 20 = 560. Six rows and five gaps take 84
// * 6 + 22 * 5 = 614 of the 640, and a seventh row would need 720. Change this together with the
// cell size and spacing.
constexpr Vec2 GRID_SIZE{560, 640};   // 2 columns x 6 rows of cells
constexpr Vec2 TAB_SIZE{76, 88};
constexpr float TAB_BODY_HEIGHT = 80;
// Holds a sunk tab too: 16 of top padding, 25 of sinking and 80 of body make 121.
constexpr float TAB_BAR_HEIGHT = 132;
constexpr float BUTTON_SIZE = 176;

// The kinds a cell is tinted by; combined kinds take the tint of their main kind.
struct CellKind {
  HintTypes type;
  const char* picture;
};
// BuildCell copies these entries, in this order, into every cell's background data. A combined
// kind has an entry of its own that reuses a picture, so Name_Noun shows the noun card and
// Noun_Verb the verb card.
constexpr CellKind CELL_KINDS[] = {
    {HintTypes::Name, "art/ui/cell_name.svg"},         {HintTypes::Verb, "art/ui/cell_verb.svg"},
    {HintTypes::Noun, "art/ui/cell_noun.svg"},         {HintTypes::Special, "art/ui/cell_special.svg"},
    {HintTypes::Number, "art/ui/cell_number.svg"},     {HintTypes::Sign, "art/ui/cell_sign.svg"},
    {HintTypes::Name_Noun, "art/ui/cell_noun.svg"},    {HintTypes::Noun_Verb, "art/ui/cell_verb.svg"},
    {HintTypes::Name_Special, "art/ui/cell_special.svg"},
};
// An empty cell (and a word without a kind).
constexpr const char* CELL_EMPTY = "art/ui/cell_empty.svg";

// Creates a child and places it. Position and size are measured against the anchors and pivot, so
// those are set first. On an axis where the two anchors differ, the size is added to the stretch
// between them: a width of 0 between anchors 0 and 1 means as wide as the parent.
GameObject* Rect(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                 Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  host::RectTransform* t = go->transform();
  t->SetAnchors(anchorMin, anchorMax);
  t->SetPivot(pivot);
  t->SetAnchoredPosition(position);
  t->SetSizeDelta(size);
  return go;
}

GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->StretchToParent();
  return go;
}

// Without a picture the image stays a plain rectangle, used for rules and hit areas. Raycasts are
// off unless asked for, so decoration does not take presses from the buttons around it.
host::Image* Picture(GameObject* go, const char* picture, bool raycast = false) {
  auto* image = go->AddComponent<host::Image>();
  if (picture != nullptr) image->SetSprite(std::string(picture));
  image->SetRaycastTarget(raycast);
  return image;
}

host::Label* Text(GameObject* go, host::Font::Family font, int size, host::Color colour, host::TextAnchor alignment) {
  auto* label = go->AddComponent<host::Label>();
  label->SetFont(font);
  label->SetFontSize(size);
  label->SetColor(colour);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  return label;
}

std::string General(const char* key) { return DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral), key); }

// ---------------------------------------------------------------- cell

void BuildCell(GameObject& root) {
  // The cell is the hint selection label with changes on top. This must run first: the component
  // and the child paths looked up below come from that prefab.
  DTPrefabs::HintSelectionLabel().Build(root);
  const Theme& theme = Theme::Current();
  root.SetName(InventoryPrefabs::CELL);
  root.transform()->SetSizeDelta(CELL_SIZE);
  auto* label = root.GetComponent<DTDropInLabelHintSelection>();
  // The grid sizes the cell, whatever word it shows.
  if (host::ContentSizeFitter* fitter = label->contentSizeFitter.Get()) {
    fitter->SetHorizontalFit(host::ContentSizeFitter::FitMode::Unconstrained);
  }
  if (host::Label* word = label->solutionText.Get()) {
    word->SetFont(theme.textFont);
    word->SetFontSize(theme.wordSize);
    word->SetColor(theme.ink);
    // Clear of the kind's band along the card's left edge.
    word->transform()->SetOffsetMin({14, 0});
    word->transform()->SetOffsetMax({-6, 0});
  }
  label->selectedTextColor = theme.selectedInk;
  label->selectedImageBackgroundColor = theme.selectedPaper;

  if (DTBackgroundType* backgrounds = label->backgroundTypes.Get()) {
    // Drops the label prefab's own entries, so that the cell has just the None entry and those of
    // CELL_KINDS.
    backgrounds->backgroundTypes.clear();
    backgrounds->backgroundTypeData.clear();
    const host::SpritePtr empty = host::SpriteLoader::Get(CELL_EMPTY);
    // Serves empty cells and words without a kind. As with the cards below, one sprite fills both
    // picture fields.
    backgrounds->backgroundTypeData.push_back(LabelBackgroundData{HintTypes::None, empty, empty, nullptr});
    for (const CellKind& kind : CELL_KINDS) {
      const host::SpritePtr card = host::SpriteLoader::Get(kind.picture);
      backgrounds->backgroundTypeData.push_back(LabelBackgroundData{kind.type, card, card, nullptr});
    }
  }
  // The marker children are looked up by path, and a path that is not found is skipped. Renaming
  // them in the label prefab would therefore silently bring back their former pictures here.
  if (GameObject* selected = root.FindChild("Graphics/Selected")) {
    selected->GetComponent<host::Image>()->SetSprite(std::string("art/ui/cell_selected.svg"));
  }
  if (GameObject* preselected = root.FindChild("Graphics/PreSelected")) {
    preselected->GetComponent<host::Image>()->SetSprite(std::string("art/ui/cell_preselected.svg"));
  }
  // The place / replace marker sits in the card's upper right corner.
  if (GameObject* icon = root.FindChild("Graphics/HoverOver/Icon")) {
    icon->transform()->SetAnchors({1, 1}, {1, 1});
    icon->transform()->SetPivot({0.5f, 0.5f});
    // The marker's centre lies 8 units inside the top and right edges.
    icon->transform()->SetAnchoredPosition({-8, -8});
  }
}

// ---------------------------------------------------------------- tab

void BuildTab(GameObject& root) {
  const Theme& theme = Theme::Current();
  root.SetName(InventoryPrefabs::TAB);
  root.transform()->SetSizeDelta(TAB_SIZE);
  // The hit area stays where the tab rests; only its body moves.
  host::Image* hitArea = Picture(&root, nullptr, true);
  // Invisible, yet it still receives the pointer because its raycast target is on.
  hitArea->SetColor(host::Color::Clear());
  auto* button = root.AddComponent<host::Button>();
  // HintSelectionTab paints its own colours, so the button must not tint anything.
  button->SetTransition(host::Selectable::Transition::None);
  button->SetTargetGraphic(hitArea);
  auto* tab = root.AddComponent<HintSelectionTab>();
  // HintSelectionTab::Awake adds its press listener through this reference and skips it when
  // empty, so it has to be set before Awake runs.
  tab->button = button;

  // Hung by its top edge, so an anchored y of 0 is the raised position and a negative y sinks it.
  // At -25 the body reaches from 25 to 105 below the root's top, past the 88 of the hit area.
  GameObject* body = Rect("Body", &root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, TAB_BODY_HEIGHT});
  tab->tweenTarget = body->transform();
  tab->backgroundImage = Picture(Stretched("Background", body), "art/ui/tab.svg");
  GameObject* number = Rect("Number", body, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, 0});
  host::Label* digits = Text(number, theme.uiFont, theme.textSize, theme.inkMuted, host::TextAnchor::MiddleCenter);
  digits->SetHorizontalOverflow(host::Label::HorizontalOverflow::Overflow);
  // Stands in until Configure writes the tab's real number.
  digits->SetText("1");
  tab->pageNumber = digits;

  // These replace the default colours declared in the tab's header, so a change there has no
  // effect on tabs built here.
  tab->normalColor = theme.paperShade;
  tab->selectedColor = theme.paper;
  tab->hoverColor = theme.selectedPaper;
  tab->normalTextColor = theme.inkMuted;
  tab->selectedTextColor = theme.accent;
}

// ---------------------------------------------------------------- open button

void BuildOpenButton(GameObject& root) {
  const Theme& theme = Theme::Current();
  root.SetName(InventoryPrefabs::OPEN_BUTTON);
  root.transform()->SetSizeDelta({BUTTON_SIZE, BUTTON_SIZE});
  host::Image* hitArea = Picture(&root, nullptr, true);
  hitArea->SetColor(host::Color::Clear());
  auto* button = root.AddComponent<host::Button>();
  button->SetTransition(host::Selectable::Transition::None);
  button->SetTargetGraphic(hitArea);
  auto* open = root.AddComponent<OpenHintSelectionPanelButton>();
  open->button = button;
  open->defaultProgressColour = theme.badgeProgress;
  open->completeProgressColour = theme.badgeComplete;

  // All visible parts go under this holder, so a shake moves them together while the hit area on
  // the root stays still.
  GameObject* shake = Stretched("Shake", &root);
  open->shakeAnimationHolder = shake->transform();
  Picture(Stretched("Badge", shake), "art/ui/inventory_badge.svg");
  // The same ring picture, whole and partly transparent, lies behind the progress ring and shows
  // the part still to be filled.
  host::Image* track = Picture(Stretched("Track", shake), "art/ui/inventory_ring.svg");
  track->SetColor(host::Color{theme.leather.r, theme.leather.g, theme.leather.b, 0.55f});
  host::Image* ring = Picture(Stretched("Ring", shake), "art/ui/inventory_ring.svg");
  // The ring fills clockwise from the top: an amount of 0.25 would cover the quarter from twelve
  // to three o'clock. It starts empty.
  ring->SetType(host::Image::Type::Filled);
  ring->SetFillMethod(host::Image::FillMethod::Radial360);
  ring->SetFillOrigin(static_cast<int>(host::Image::Origin360::Top));
  ring->SetFillClockwise(true);
  ring->SetFillAmount(0);
  ring->SetColor(theme.badgeProgress);
  open->progressRing = ring;
  host::Image* clasp = Picture(Rect("Clasp", shake, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {132, 132}),
                               "art/ui/inventory_clasp.svg");
  open->scenarioCompleteTintTargets.emplace_back(clasp);
  Picture(Rect("Icon", shake, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {64, 64}), "art/ui/icon_notebook.svg");
  // Sits just below the icon: the icon spans 52 to -12 around the centre and the counter -14 to
  // -54, which leaves 2 units between them.
  GameObject* counter = Rect("Counter", shake, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -34}, {140, 40});
  host::Label* count = Text(counter, theme.uiFont, theme.smallTextSize + 2, theme.badgeProgress, host::TextAnchor::MiddleCenter);
  count->SetHorizontalOverflow(host::Label::HorizontalOverflow::Overflow);
  open->collectedHintsNumber = count;
  GameObject* unseen = Rect("Unseen", shake, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {40, 40});
  Picture(unseen, "art/ui/inventory_unseen.svg");
  // Hidden until something switches it on through unseenTinter.
  unseen->SetActive(false);
  open->unseenTinter = unseen;
}

// ---------------------------------------------------------------- the inventory

void BuildInventory(GameObject& root) {
  const Theme& theme = Theme::Current();
  root.SetName(InventoryPrefabs::INVENTORY);
  root.AddComponent<host::Canvas>()->SetSortingOrder(InventoryPrefabs::INVENTORY_SORTING_ORDER);
  auto* panel = root.AddComponent<HintSelectionPanel>();

  GameObject* backdrop = Stretched("Backdrop", &root);
  // Darker towards the panel, as if it cast its shade over the screen.
  host::Image* dim = Picture(backdrop, "art/ui/inventory_dim.svg", true);
  dim->SetColor(theme.dimmer);
  auto* backdropButton = backdrop->AddComponent<host::Button>();
  backdropButton->SetTransition(host::Selectable::Transition::None);
  backdropButton->SetTargetGraphic(dim);
  // Starts inactive: it covers the whole screen and takes raycasts, so it would catch presses
  // meant for the game while the panel is closed.
  backdrop->SetActive(false);
  panel->darkenedBackground = backdropButton;

  // The body: anchored to the screen's right edge, out of view at pivot x 0, in view at 1.
  GameObject* body = Rect("Panel", &root, {1, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {InventoryPrefabs::PANEL_WIDTH, 0});
  panel->transformToAnimate = body->transform();
  // Takes raycasts so that a press on an empty part of the sheet does not reach the backdrop's
  // button behind it.
  Picture(Stretched("Sheet", body), "art/ui/inventory_sheet.svg", true);

  const float contentWidth = InventoryPrefabs::PANEL_WIDTH - CONTENT_LEFT - CONTENT_RIGHT;
  GameObject* title = Rect("Title", body, {0, 1}, {0, 1}, {0, 1}, {CONTENT_LEFT, -54}, {contentWidth, 64});
  host::Label* heading = Text(title, theme.textFont, theme.titleSize, theme.ink, host::TextAnchor::LowerLeft);
  heading->SetHorizontalOverflow(host::Label::HorizontalOverflow::Overflow);
  heading->SetFontStyle(host::Label::FontStyle::Bold);
  heading->SetText(General("INVENTORY_TITLE"));
  panel->title = heading;
  // The title ends 54 + 64 = 118 below the top, the rule follows at 132 and the grid at 172.
  GameObject* rule = Rect("Rule", body, {0, 1}, {0, 1}, {0, 1}, {CONTENT_LEFT, -132}, {contentWidth, 2});
  Picture(rule, nullptr)->SetColor(theme.paperEdge);

  // Named for the first page, which is the one the panel starts with.
  GameObject* grid = Rect("Page1", body, {0, 1}, {0, 1}, {0, 1}, {CONTENT_LEFT, -GRID_TOP}, GRID_SIZE);
  auto* layout = grid->AddComponent<host::GridLayoutGroup>();
  layout->SetCellSize(CELL_SIZE);
  layout->SetSpacing(CELL_SPACING);
  layout->SetConstraint(host::GridLayoutGroup::Constraint::FixedColumnCount);
  // The panel's controller navigation also treats the cells as two columns, so the two have to
  // change together.
  layout->SetConstraintCount(2);
  layout->SetStartCorner(host::GridLayoutGroup::Corner::UpperLeft);
  layout->SetChildAlignment(host::TextAnchor::UpperLeft);
  panel->gridLayout = layout;

  // Lies over the grid's area, 180 below its top, and stays hidden until a page has no entries.
  GameObject* empty = Rect("NoHintsFound", body, {0, 1}, {0, 1}, {0, 1}, {CONTENT_LEFT, -GRID_TOP - 180}, {contentWidth, 120});
  host::Label* emptyText = Text(empty, theme.textFont, theme.textSize, theme.inkMuted, host::TextAnchor::MiddleCenter);
  emptyText->SetFontStyle(host::Label::FontStyle::Italic);
  emptyText->SetText(General("INVENTORY_NO_HINTS"));
  empty->SetActive(false);
  panel->noHintsFound = empty;

  // Works out to 172 + 504 + 110 + 26 = 812, which is also where the grid's area ends (172 + 640).
  // The caption thus never covers the sixth row.
  const float captionTop = GRID_TOP + CELL_SIZE.y * 6 + CELL_SPACING.y * 5 + 26;
  GameObject* caption = Rect("Caption", body, {0, 1}, {0, 1}, {0, 1}, {CONTENT_LEFT, -captionTop}, {contentWidth, 70});
  host::Label* captionText = Text(caption, theme.textFont, theme.smallTextSize, theme.inkMuted, host::TextAnchor::UpperLeft);
  captionText->SetFontStyle(host::Label::FontStyle::Italic);
  captionText->SetWrapping(true);
  panel->caption = captionText;

  // Tabs hang from a rule along the bottom; the page in view rises to touch it.
  GameObject* bar = Rect("Tabs", body, {0, 0}, {1, 0}, {0.5f, 0}, {0, 36}, {0, TAB_BAR_HEIGHT});
  // The rule takes the bar from 14 to 16 below its top. The row's top padding is also 16, so a
  // raised tab touches the rule and a sunk one hangs 25 below it.
  GameObject* tabRule = Rect("Rule", bar, {0, 1}, {0, 1}, {0, 1}, {CONTENT_LEFT - 12, -14}, {contentWidth + 24, 2});
  Picture(tabRule, nullptr)->SetColor(theme.paperEdge);
  auto* row = bar->AddComponent<host::HorizontalLayoutGroup>();
  row->SetPadding({CONTENT_LEFT, CONTENT_RIGHT, 16, 0});
  row->SetSpacing(12);
  row->SetChildAlignment(host::TextAnchor::UpperLeft);
  // With control and expansion off, tabs keep TAB_SIZE and line up from the left instead of
  // spreading over the bar.
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  panel->bottomTabsRoot = bar;
  for (int i = 0; i < InventoryPrefabs::TAB_COUNT; ++i) {
    GameObject* tabObject = host::Instantiate(InventoryPrefabs::Tab(), bar);
    tabObject->SetName("Tab" + std::to_string(i + 1));
    // The order of this list is the page order, so the tab named "Tab1" belongs to page index 0.
    panel->tabs.emplace_back(tabObject->GetComponent<HintSelectionTab>());
  }
  // The rule is not one of the row's cells.
  tabRule->AddComponent<host::LayoutElement>()->SetIgnoreLayout(true);

  // The open button, on the panel's left edge: in the screen's corner while the panel is away.
  GameObject* buttonObject = host::Instantiate(InventoryPrefabs::OpenButton(), body);
  host::RectTransform* buttonRect = buttonObject->transform();
  buttonRect->SetAnchors({0, 0}, {0, 0});
  buttonRect->SetPivot({0.5f, 0.5f});
  // The centre lies 88 + 14 = 102 left of the body's edge and 88 + 28 = 116 above its bottom. As a
  // child of the body the button travels with the slide, and it stays on screen when the body is
  // out of view.
  buttonRect->SetAnchoredPosition({-BUTTON_SIZE * 0.5f - 14, BUTTON_SIZE * 0.5f + 28});
  buttonObject->GetComponent<OpenHintSelectionPanelButton>()->hintsSelectionPanel = panel;

  GameObject* pool = Stretched("Pool", &root);
  auto* labels = pool->AddComponent<DTDropInLabelHintSelectionPool>();
  labels->itemTemplate = InventoryPrefabs::Cell();
  // Gives the panel its own pool; with this unset it would fall back to the scene's.
  panel->labelPool = labels;

  // A child of the root and not of the body, so a dragged cell is free of both the grid's layout
  // and the body's slide.
  panel->dragTransform = Stretched("Drag", &root)->transform();
}

}  // namespace

host::Prefab InventoryPrefabs::Cell() { return host::Prefab(CELL, BuildCell); }
host::Prefab InventoryPrefabs::Tab() { return host::Prefab(TAB, BuildTab); }
host::Prefab InventoryPrefabs::OpenButton() { return host::Prefab(OPEN_BUTTON, BuildOpenButton); }
host::Prefab InventoryPrefabs::Inventory() { return host::Prefab(INVENTORY, BuildInventory); }

void InventoryPrefabs::RegisterAll() {
  // The cell is built on a label prefab from DTPrefabs, so those are registered first.
  DTPrefabs::RegisterAll();
  for (const host::Prefab& p : {Cell(), Tab(), OpenButton(), Inventory()}) {
    // A name already registered is left as it is, which makes repeated calls harmless. The lambda
    // copies p, because the list it refers to is gone after the loop.
    if (host::Prefab::Find(p.name()) == nullptr) host::Prefab::Register(p.name(), [p](GameObject& root) { p.Build(root); });
  }
}

HintSelectionPanel* InventoryPrefabs::Create() {
  // Created without a parent. The result is null when nothing could be instantiated, so callers
  // have to check it.
  GameObject* root = host::Instantiate(Inventory(), nullptr);
  return root != nullptr ? root->GetComponent<HintSelectionPanel>() : nullptr;
}

}  // namespace game
