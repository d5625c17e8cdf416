/*
 * Builds the how-to-play sheet and hands its parts to the panel component. The root carries the
 * panel and stays active, while what the player sees hangs under a holder with a canvas of its
 * own. Pages and dots are made in one loop, so the entries with the same index belong together in
 * both lists. The buttons follow, and the holder is switched off at the end, to be shown by the
 * panel.
 */
#include "game/scenario/HowToPlayPanelPrefab.h"

#include <string>

#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/scenario/HowToPlayPanel.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

namespace {

using host::GameObject;
using host::Vec2;

constexpr Vec2 SHEET_SIZE{1200, 820};
constexpr Vec2 BUTTON_SIZE{330, 84};
constexpr Vec2 PICTURE_SIZE{450, 300};
// Positions on the sheet count from its centre, so y runs from -410 to 410. The buttons reach from
// -360 to -276, and a lit dot of 22 at DOTS_Y ends at -261, which leaves 15 between them.
constexpr float BUTTON_Y = -318;
constexpr float DOTS_Y = -250;
constexpr float DOT_SPACING = 40;

struct PageContent {
  const char* title;
  const char* text;
  const char* picture;
};

// Titles and texts are keys that General looks up while the sheet is built. A row more than
// PAGE_COUNT does not compile; a row fewer does, but leaves a null picture that must not reach
// std::string.
constexpr PageContent PAGES[HowToPlayPanelPrefab::PAGE_COUNT] = {
    {"HOW_TO_PLAY_PAGE_1_TITLE", "HOW_TO_PLAY_PAGE_1_TEXT", "art/tutorial/page_look.svg"},
    {"HOW_TO_PLAY_PAGE_2_TITLE", "HOW_TO_PLAY_PAGE_2_TEXT", "art/tutorial/page_words.svg"},
    {"HOW_TO_PLAY_PAGE_3_TITLE", "HOW_TO_PLAY_PAGE_3_TEXT", "art/tutorial/page_deduce.svg"},
    {"HOW_TO_PLAY_PAGE_4_TITLE", "HOW_TO_PLAY_PAGE_4_TEXT", "art/tips/chest_closed.svg"},
};

std::string General(const char* key) { return DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral), key); }

GameObject* Placed(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(at);
  go->transform()->SetSizeDelta(size);
  return go;
}

host::Label* TextAt(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, int fontSize, host::Color colour,
                    host::TextAnchor alignment) {
  host::Label* label = AddThemedLabel(Placed(name, parent, at, size), fontSize, colour, alignment);
  // With rich text off, markup characters in a text are shown as they stand.
  label->SetRichText(false);
  label->SetWrapping(true);
  label->SetLineSpacing(1.15f);
  return label;
}

host::Image* Picture(GameObject* go, const char* sprite) {
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(std::string(sprite));
  image->SetPreserveAspect(true);
  // Pictures let presses through to the graphic behind them; for the cross icon that is the ground
  // of its button.
  image->SetRaycastTarget(false);
  return image;
}

// A leather button; its label object is returned through `label`.
host::Button* SheetButton(GameObject* sheet, const char* name, Vec2 at, const char* textKey, GameObject*& label) {
  const Theme& theme = Theme::Current();
  GameObject* go = Placed(name, sheet, at, BUTTON_SIZE);
  auto* ground = go->AddComponent<host::Image>();
  ground->SetSprite(std::string("art/ui/menu_button.svg"));
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(ground);
  label = GameObject::Create("Label", go);
  label->transform()->StretchToParent();
  // Lifting only the lower edge by 6 moves the centred caption up by 3.
  label->transform()->SetOffsetMin({0, 6});
  AddThemedLabel(label, theme.textSize, theme.inkOnDark, host::TextAnchor::MiddleCenter)->SetText(General(textKey));
  return button;
}

}  // namespace

HowToPlayPanel* HowToPlayPanelPrefab::Create(int sortingOrder) {
  const Theme& theme = Theme::Current();
  GameObject* root = GameObject::Create(ROOT);
  auto* panel = root->AddComponent<HowToPlayPanel>();

  GameObject* holder = GameObject::Create("Panel", root);
  holder->transform()->StretchToParent();
  // The caller's sorting order applies to the shade and the sheet together, as both sit under this
  // canvas.
  holder->AddComponent<host::Canvas>()->SetSortingOrder(sortingOrder);
  GameObject* shade = GameObject::Create("Dim", holder);
  shade->transform()->StretchToParent();
  shade->AddComponent<host::Image>()->SetColor(theme.dimmer);  // takes the presses meant for the scene below

  GameObject* sheet = Placed("Sheet", holder, {0, 0}, SHEET_SIZE);
  sheet->AddComponent<host::Image>()->SetSprite(std::string("art/tips/sheet.svg"));
  TextAt("Heading", sheet, {0, 330}, {900, 56}, theme.smallTextSize, theme.inkMuted, host::TextAnchor::MiddleCenter)
      ->SetText(General("SCENARIO_MENU_HOW_TO_PLAY"));

  GameObject* pages = Placed("Pages", sheet, {0, 20}, {1100, 520});
  for (int i = 0; i < PAGE_COUNT; ++i) {
    GameObject* page = Placed("Page" + std::to_string(i + 1), pages, {0, 0}, {1100, 520});
    TextAt("Title", page, {0, 215}, {1000, 70}, theme.titleSize, theme.ink, host::TextAnchor::MiddleCenter)
        ->SetText(General(PAGES[i].title));
    // The picture spans x from -510 to -60 and the text from -35 to 505, so 25 stays free between
    // them; a wider picture needs the text moved.
    Picture(Placed("Picture", page, {-285, -30}, PICTURE_SIZE), PAGES[i].picture);
    TextAt("Text", page, {235, -30}, {540, 360}, theme.textSize - 2, theme.ink, host::TextAnchor::MiddleLeft)
        ->SetText(General(PAGES[i].text));
    panel->pages.emplace_back(page);

    // Centres the row: 4 pages spaced by 40 give x = -60, -20, 20 and 60. Dividing by 2.0f
    // matters, since integer division would turn 1.5 into 1 and shift the row right by 20. The
    // size of 12 holds only until RefreshPages sets the on or off size.
    GameObject* dot = Placed("Dot" + std::to_string(i + 1), sheet,
                             {(i - (PAGE_COUNT - 1) / 2.0f) * DOT_SPACING, DOTS_Y}, {12, 12});
    auto* dotImage = dot->AddComponent<host::Image>();
    dotImage->SetSprite(std::string("art/tutorial/dot.svg"));
    dotImage->SetRaycastTarget(false);
    panel->pageIndicators.emplace_back(dotImage);
  }
  // On paper the lit dot is the accent, the others the paper's shade.
  panel->pageIndicatorColourOn = theme.accent;
  panel->pageIndicatorColourOff = theme.paperShade;
  panel->pageIndicatorSizeOn = 22;
  panel->pageIndicatorSizeOff = 14;

  // SheetButton hands its caption back through a reference, so it needs a variable even here,
  // where the caption stays the same on every page.
  GameObject* unusedLabel = nullptr;
  panel->previousButton = SheetButton(sheet, "Previous", {-300, BUTTON_Y}, "HOW_TO_PLAY_PREVIOUS", unusedLabel);
  GameObject* nextLabel = nullptr;
  host::Button* next = SheetButton(sheet, "Next", {300, BUTTON_Y}, "HOW_TO_PLAY_NEXT", nextLabel);
  // The next button carries two captions in the same place. RefreshPages shows one at a time, the
  // first before the last page and this one on it, so both must be handed to the panel below.
  GameObject* closeLabel = GameObject::Create("CloseLabel", next->gameObject());
  closeLabel->transform()->StretchToParent();
  closeLabel->transform()->SetOffsetMin({0, 6});
  AddThemedLabel(closeLabel, theme.textSize, theme.inkOnDark, host::TextAnchor::MiddleCenter)
      ->SetText(General("HOW_TO_PLAY_CLOSE"));
  panel->nextButton = next;
  panel->nextButtonIcon = nextLabel;
  panel->closeButtonIcon = closeLabel;

  // The centre lies at (530, 340), 70 in from the right and top edges; with a size of 72 that
  // leaves a margin of 34.
  GameObject* cross = Placed("Close", sheet, {SHEET_SIZE.x / 2 - 70, SHEET_SIZE.y / 2 - 70}, {72, 72});
  auto* crossGround = cross->AddComponent<host::Image>();
  crossGround->SetSprite(std::string("art/ui/top_button.svg"));
  auto* crossButton = cross->AddComponent<host::Button>();
  crossButton->SetTargetGraphic(crossGround);
  GameObject* crossMark = GameObject::Create("Icon", cross);
  crossMark->transform()->StretchToParent();
  // Insets of 16 on each side leave 40 by 40 for the icon inside the 72 by 72 button.
  crossMark->transform()->SetOffsetMin({16, 16});
  crossMark->transform()->SetOffsetMax({-16, -16});
  Picture(crossMark, "art/tutorial/close.svg");
  panel->closeButton = crossButton;

  panel->holder = holder;
  panel->firstSelectedButton = next;
  // The field is false by default, so without this line the sheet would open on request only.
  panel->showOnFirstEntry = true;
  holder->SetActive(false);
  return panel;
}

}  // namespace game
