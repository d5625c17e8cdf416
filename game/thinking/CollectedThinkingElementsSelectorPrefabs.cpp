/*
 * Builds the selector row and its buttons from code, as prefabs that carry a name and a builder
 * function. BuildSelector creates the row with its layout group and hands it the button prefab as
 * template; BuildButton then assembles the parts of each copy and wires them into the button
 * component's fields. Parts that depend on state start hidden or without a sprite, because the
 * component sets them when it is configured. Sizes and offsets derive from a few shared constants.
 */
#include "game/thinking/CollectedThinkingElementsSelectorPrefabs.h"

#include <string>

#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/thinking/CollectedThinkingElementsSelector.h"
#include "game/thinking/CollectedThinkingElementsSelectorButton.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/Sprite.h"

namespace game {
namespace {

using host::GameObject;
using host::Vec2;

constexpr float MEDALLION = 118;
constexpr float ICON = 76;

// Places a child by its centre, measured from the middle of the parent's top edge, so a negative y
// goes down. A child meant for the parent's centre needs its anchors changed afterwards.
GameObject* Centred(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  host::RectTransform* t = go->transform();
  t->SetAnchors({0.5f, 1}, {0.5f, 1});
  t->SetPivot({0.5f, 0.5f});
  t->SetAnchoredPosition(position);
  t->SetSizeDelta(size);
  return go;
}

// A null picture leaves the image without a sprite, for parts that get theirs at run time.
// Raycasts are off by default so that decoration does not take the pointer from the medallion.
host::Image* Picture(GameObject* go, const char* picture, bool raycast = false) {
  auto* image = go->AddComponent<host::Image>();
  if (picture != nullptr) image->SetSprite(std::string(picture));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(raycast);
  return image;
}

// The text is looked up once, when the button is built; the selector waits for a selected locale
// before it makes buttons.
host::Label* Caption(GameObject* go, const char* key, host::Color colour) {
  const Theme& theme = Theme::Current();
  auto* label = go->AddComponent<host::Label>();
  label->SetFont(theme.uiFont);
  label->SetFontSize(theme.smallTextSize - 4);
  label->SetColor(colour);
  label->SetAlignment(host::TextAnchor::MiddleCenter);
  // Lets a long translation run past the label's width.
  label->SetHorizontalOverflow(host::Label::HorizontalOverflow::Overflow);
  label->SetRaycastTarget(false);
  label->SetText(DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral), key));
  return label;
}

void BuildButton(GameObject& root) {
  const Theme& theme = Theme::Current();
  root.SetName(CollectedThinkingElementsSelectorPrefabs::BUTTON);
  root.transform()->SetSizeDelta({CollectedThinkingElementsSelectorPrefabs::BUTTON_WIDTH,
                                  CollectedThinkingElementsSelectorPrefabs::BUTTON_HEIGHT});
  auto* selectorButton = root.AddComponent<CollectedThinkingElementsSelectorButton>();

  // Works out to y = -118 / 2 - 8 = -67, so the medallion spans from 8 to 126 units below the
  // button's top edge. The shadow, ring and icon share this centre, apart from the shadow's small
  // offset.
  const Vec2 centre{0, -MEDALLION / 2 - 8};
  GameObject* shadow = Centred("Shadow", &root, centre + Vec2{5, -7}, {MEDALLION, MEDALLION});
  Picture(shadow, "art/ui/selector_shadow.svg");
  selectorButton->shadow = shadow;

  // The ring is 118 + 26 = 144 wide and so reaches 13 units beyond the medallion on each side.
  GameObject* focus = Centred("Focus", &root, centre, {MEDALLION + 26, MEDALLION + 26});
  Picture(focus, "art/ui/selector_focus.svg")->SetColor(theme.accent);
  focus->SetActive(false);
  // The ring is what the component shows as inputHelpersHolder, so it appears and disappears with
  // the focus.
  selectorButton->inputHelpersHolder = focus;

  GameObject* medallion = Centred("Medallion", &root, centre, {MEDALLION, MEDALLION});
  // The only picture here that takes raycasts: the pointer meets the round medallion, not the
  // caption or the icon.
  host::Image* disc = Picture(medallion, "art/ui/selector_medallion.svg", true);
  auto* button = medallion->AddComponent<host::Button>();
  button->SetTargetGraphic(disc);
  selectorButton->button = button;

  // Icon, glow and outline hang under this one node, so the discovery jump moves them together.
  GameObject* iconRoot = Centred("IconRoot", &root, centre, {ICON, ICON});
  selectorButton->iconTweenRoot = iconRoot->transform();
  GameObject* highlight = Centred("Highlight", iconRoot, {0, 0}, {ICON + 18, ICON + 18});
  // Centred anchors to the top edge; with the anchors moved to the middle, the position {0, 0}
  // means the centre of the icon root. The icon and outline below need the same.
  highlight->transform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  host::Image* glow = Picture(highlight, nullptr);
  // Keeps the theme's colour but sets its own alpha, so the glow is translucent.
  glow->SetColor({theme.badgeProgress.r, theme.badgeProgress.g, theme.badgeProgress.b, 0.45f});
  highlight->SetActive(false);
  selectorButton->iconHighlight = glow;
  GameObject* icon = Centred("Icon", iconRoot, {0, 0}, {ICON, ICON});
  icon->transform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  selectorButton->icon = Picture(icon, CollectedThinkingElementsSelectorPrefabs::DEFAULT_ICON);
  GameObject* outline = Centred("Outline", iconRoot, {0, 0}, {ICON, ICON});
  outline->transform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  selectorButton->iconOutline = Picture(outline, nullptr);
  outline->SetActive(false);

  // The offset is 118 / 2 - 12 = 47 each way, which puts the mark's centre at {47, -20}, over the
  // medallion's upper right edge.
  GameObject* check = Centred("CheckMark", &root, centre + Vec2{MEDALLION / 2 - 12, MEDALLION / 2 - 12}, {54, 54});
  Picture(check, "art/ui/selector_check.svg");
  check->SetActive(false);
  selectorButton->checkMark = check;

  // Centred at y = -118 - 36 = -154 and 30 high, the line covers -139 to -169: below the medallion
  // and inside the button's height of 176.
  GameObject* required = Centred("Required", &root, {0, -MEDALLION - 36}, {CollectedThinkingElementsSelectorPrefabs::BUTTON_WIDTH, 30});
  selectorButton->requiredHolder = required;
  // Both labels fill the same place, 15 being half the holder's height. As children of the holder
  // they show only while it does, and the component picks one of them.
  GameObject* requiredLabel = Centred("RequiredLabel", required, {0, -15}, {CollectedThinkingElementsSelectorPrefabs::BUTTON_WIDTH, 30});
  Caption(requiredLabel, "THINKING_SELECTOR_REQUIRED", theme.inkOnDark);
  selectorButton->requiredLabel = requiredLabel;
  GameObject* optionalLabel = Centred("OptionalLabel", required, {0, -15}, {CollectedThinkingElementsSelectorPrefabs::BUTTON_WIDTH, 30});
  Caption(optionalLabel, "THINKING_SELECTOR_OPTIONAL", theme.inkOnDark);
  selectorButton->optionalLabel = optionalLabel;
  required->SetActive(false);

  selectorButton->defaultIcon = host::SpriteLoader::Get(CollectedThinkingElementsSelectorPrefabs::DEFAULT_ICON);
  selectorButton->questionMarkIcon = host::SpriteLoader::Get(CollectedThinkingElementsSelectorPrefabs::QUESTION_MARK_ICON);
}

void BuildSelector(GameObject& root) {
  root.SetName(CollectedThinkingElementsSelectorPrefabs::SELECTOR);
  host::RectTransform* t = root.transform();
  // Anchored to both bottom corners, so the zero width in the size below means the full width of
  // the parent; only the height is a fixed amount.
  t->SetAnchors({0, 0}, {1, 0});
  t->SetPivot({0.5f, 0});
  t->SetAnchoredPosition({0, 0});
  t->SetSizeDelta({0, CollectedThinkingElementsSelectorPrefabs::ROW_HEIGHT});
  auto* selector = root.AddComponent<CollectedThinkingElementsSelector>();

  GameObject* buttons = GameObject::Create("Buttons", &root);
  buttons->transform()->StretchToParent();
  auto* row = buttons->AddComponent<host::HorizontalLayoutGroup>();
  // Along the left: the inventory's open button travels along the bottom right with its panel.
  row->SetChildAlignment(host::TextAnchor::MiddleLeft);
  row->SetPadding({64, 0, 0, 0});
  row->SetSpacing(26);
  // The layout only positions the buttons and leaves their own size alone. At 150 wide with 26
  // between them, they follow each other every 176 units.
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  selector->holder = buttons;
  // The controller and positioner references are left unset here; the selector needs them assigned
  // before its start routine reads them.
  selector->thinkingElementButtonTemplate = CollectedThinkingElementsSelectorPrefabs::Button();
}

}  // namespace

host::Prefab CollectedThinkingElementsSelectorPrefabs::Button() { return host::Prefab(BUTTON, BuildButton); }

host::Prefab CollectedThinkingElementsSelectorPrefabs::Selector() { return host::Prefab(SELECTOR, BuildSelector); }

}  // namespace game
