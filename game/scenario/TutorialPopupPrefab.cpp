/*
 * Assembles a tutorial popup in code, from the dimmed canvas down to the close button, and
 * translates the chosen moment into the popup's flags. The root stays inactive until the
 * references and flags are filled in, because activating it runs the popup's Awake, which hides
 * the holder and connects its listeners from those values. The popup component sits on the root
 * and only the child holder is hidden, so the popup can go on polling and listening while nothing
 * is seen.
 */
#include "game/scenario/TutorialPopupPrefab.h"

#include <string>

#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/scenario/TutorialPopup.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

namespace {

using host::GameObject;
using host::Vec2;

constexpr Vec2 SHEET_SIZE{860, 500};
constexpr Vec2 BUTTON_SIZE{300, 84};

std::string General(const char* key) { return DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral), key); }

GameObject* Placed(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(at);
  go->transform()->SetSizeDelta(size);
  return go;
}

}  // namespace

TutorialPopup* TutorialPopupPrefab::Create(const char* rootName, const char* tutorialName, const char* titleKey,
                                           const char* textKey, int sortingOrder, Moment moment) {
  const Theme& theme = Theme::Current();
  GameObject* root = GameObject::Create(rootName);
  root->SetActive(false);  // wakes with its values set
  auto* popup = root->AddComponent<TutorialPopup>();

  GameObject* holder = GameObject::Create("Panel", root);
  holder->transform()->StretchToParent();
  holder->AddComponent<host::Canvas>()->SetSortingOrder(sortingOrder);
  GameObject* shade = GameObject::Create("Dim", holder);
  shade->transform()->StretchToParent();
  host::Color dim = theme.dimmer;
  // Scales the theme's opacity on a local copy, leaving the theme itself unchanged: a dimmer alpha
  // of 0.5 would become 0.3 here.
  dim.a *= 0.6f;
  shade->AddComponent<host::Image>()->SetColor(dim);

  GameObject* sheet = Placed("Sheet", holder, {0, 40}, SHEET_SIZE);
  sheet->AddComponent<host::Image>()->SetSprite(std::string("art/ui/confirm_sheet.svg"));
  host::Label* title = AddThemedLabel(Placed("Title", sheet, {0, 168}, {760, 70}), theme.titleSize, theme.ink,
                                      host::TextAnchor::MiddleCenter);
  title->SetText(General(titleKey));
  // With centred anchors and pivots the text spans x from -240 to 360, and the hand below spans
  // -375 to -265, which leaves 25 units between them. Widening either one means moving the other.
  host::Label* text = AddThemedLabel(Placed("Text", sheet, {60, 20}, {600, 200}), theme.smallTextSize, theme.ink,
                                     host::TextAnchor::MiddleLeft);
  text->SetWrapping(true);
  text->SetLineSpacing(1.15f);
  text->SetText(General(textKey));
  auto* hand = Placed("Hand", sheet, {-320, 20}, {110, 138})->AddComponent<host::Image>();
  hand->SetSprite(std::string("art/tutorial/hand.svg"));
  hand->SetPreserveAspect(true);
  hand->SetRaycastTarget(false);

  // Measured the same way, the button covers y from -192 to -108, below the text, which ends at
  // -80.
  GameObject* close = Placed("Close", sheet, {0, -150}, BUTTON_SIZE);
  auto* ground = close->AddComponent<host::Image>();
  ground->SetSprite(std::string("art/ui/menu_button.svg"));
  auto* button = close->AddComponent<host::Button>();
  button->SetTargetGraphic(ground);
  GameObject* label = GameObject::Create("Label", close);
  label->transform()->StretchToParent();
  // Lifts only the lower edge of the stretched label, so its height falls from 84 to 78 and the
  // centred caption sits 3 units higher on the button.
  label->transform()->SetOffsetMin({0, 6});
  AddThemedLabel(label, theme.textSize, theme.inkOnDark, host::TextAnchor::MiddleCenter)->SetText(General("TUTORIAL_GOT_IT"));

  popup->holder = holder;
  popup->closeButton = button;
  popup->firstSelectedButton = button;
  popup->tutorialName = tutorialName;
  // Moment::None leaves both listening flags false, so the popup then counts only direct calls to
  // OnOpened and OnIncorrect.
  popup->openWithThinkingPanel = moment == Moment::DeskOpened;
  if (moment == Moment::PanelIncorrect) {
    popup->showOnEvent = TutorialPopup::ShowOnEvent::OnPanelIncorrect;
    // An incorrect panel is also a filled-in one, so with a thinkingElement bound this condition
    // would suppress the popup at the very moment it waits for.
    popup->suppressIfPanelSolved = false;
    popup->openWithIncorrectPanel = true;
  }
  // Must stay after the assignments above: Awake needs the holder, the close button and the
  // listening flags.
  root->SetActive(true);
  return popup;
}

}  // namespace game
