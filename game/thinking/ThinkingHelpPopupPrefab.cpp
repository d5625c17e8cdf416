/*
 * Builds the help note in code: a root with the popup component, under it a holder with its own
 * canvas, and in that a dimming shade and the sheet with its texts and buttons. The root stays
 * inactive during the build, because waking the popup hides the holder and connects the buttons,
 * and both must be known by then. The shade is a button as well, so a press on it closes the note
 * like the Back button.
 */
#include "game/thinking/ThinkingHelpPopupPrefab.h"

#include <string>

#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/thinking/ThinkingHelpPopup.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

namespace {

using host::GameObject;
using host::Vec2;

constexpr Vec2 SHEET_SIZE{860, 560};
constexpr Vec2 BUTTON_SIZE{460, 80};

// The text is read once, while the note is being built.
std::string General(const char* key) { return DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral), key); }

GameObject* Placed(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(at);
  go->transform()->SetSizeDelta(size);
  return go;
}

host::Button* SheetButton(GameObject* sheet, const char* name, float y, const char* textKey) {
  GameObject* go = Placed(name, sheet, {0, y}, BUTTON_SIZE);
  auto* ground = go->AddComponent<host::Image>();
  ground->SetSprite(std::string("art/ui/menu_button.svg"));
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(ground);
  GameObject* label = GameObject::Create("Label", go);
  label->transform()->StretchToParent();
  // Lifts the lower edge of the label by 6, which moves the centred text up by 3 on the button's
  // picture.
  label->transform()->SetOffsetMin({0, 6});
  AddThemedLabel(label, Theme::Current().textSize, Theme::Current().inkOnDark, host::TextAnchor::MiddleCenter)
      ->SetText(General(textKey));
  return button;
}

}  // namespace

ThinkingHelpPopup* ThinkingHelpPopupPrefab::Create(int sortingOrder) {
  const Theme& theme = Theme::Current();
  GameObject* root = GameObject::Create(ROOT);
  root->SetActive(false);  // wakes with its values set
  auto* popup = root->AddComponent<ThinkingHelpPopup>();

  GameObject* holder = GameObject::Create("Panel", root);
  holder->transform()->StretchToParent();
  holder->AddComponent<host::Canvas>()->SetSortingOrder(sortingOrder);
  // Created before the sheet, so that the sheet is drawn over it.
  GameObject* shade = GameObject::Create("Dim", holder);
  shade->transform()->StretchToParent();
  auto* dim = shade->AddComponent<host::Button>();
  shade->AddComponent<host::Image>()->SetColor(theme.dimmer);
  // With no transition the shade keeps its colour when pointed at or pressed, instead of the whole
  // backdrop changing.
  dim->SetTransition(host::Selectable::Transition::None);

  GameObject* sheet = Placed("Sheet", holder, {0, 0}, SHEET_SIZE);
  sheet->AddComponent<host::Image>()->SetSprite(std::string("art/ui/confirm_sheet.svg"));
  AddThemedLabel(Placed("Title", sheet, {0, 198}, {760, 70}), theme.titleSize, theme.ink, host::TextAnchor::MiddleCenter)
      ->SetText(General("THINKING_HELP_TITLE"));
  host::Label* text = AddThemedLabel(Placed("Text", sheet, {0, 100}, {720, 110}), theme.smallTextSize, theme.ink,
                                     host::TextAnchor::MiddleCenter);
  text->SetWrapping(true);
  text->SetLineSpacing(1.15f);
  text->SetText(General("THINKING_HELP_TEXT"));
  // The centres are 95 apart and a button is 80 high, which leaves 15 between neighbours. A taller
  // button needs a larger step.
  popup->checkForMistakesButton = SheetButton(sheet, "Check", -10, "THINKING_HELP_CHECK");
  popup->hintsButton = SheetButton(sheet, "Tips", -105, "THINKING_HELP_TIPS");
  popup->closeButton = SheetButton(sheet, "Back", -200, "THINKING_HELP_BACK");
  dim->onClick.Add(host::Delegate<void()>(popup, &ThinkingHelpPopup::OnCloseClicked));

  // This and the three button fields have to be set before the root is activated: the popup binds
  // its handlers once, in Awake, and a button assigned later would get none.
  popup->holder = holder;
  popup->firstSelectedButton = popup->checkForMistakesButton.Get();
  root->SetActive(true);
  return popup;
}

}  // namespace game
