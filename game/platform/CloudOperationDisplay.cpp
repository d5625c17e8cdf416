/*
 * Builds and switches the overlay that reports on cloud saves: an input blocker, a window for
 * choosing between two saves, two activity icons and a notice line. Create makes the whole tree
 * once under a root that survives scene changes, with each part hidden, and stores references to
 * the parts. The Show methods then only toggle those parts or replace their text, and each skips a
 * reference that is gone. The parts are switched independently, except that opening the conflict
 * window closes the blocker.
 */
#include "game/platform/CloudOperationDisplay.h"

#include "game/content/TextDef.h"
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"

namespace game {
namespace {

using host::GameObject;
using host::Vec2;

constexpr int OVERLAY_SORTING_ORDER = 900;  // above every screen and its dialogs
constexpr Vec2 SHEET_SIZE{1300, 760};
constexpr Vec2 CARD_SIZE{560, 380};
constexpr Vec2 BUTTON_SIZE{400, 104};
constexpr Vec2 NOTICE_SIZE{1100, 96};

GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->StretchToParent();
  return go;
}

GameObject* Centred(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(position);
  go->transform()->SetSizeDelta(size);
  return go;
}

// Images let the pointer through by default; only the button plates ask to be hit.
host::Image* Picture(GameObject* go, const char* sprite, bool raycast = false) {
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(std::string(sprite));
  image->SetRaycastTarget(raycast);
  return image;
}

// A null key creates an empty label whose text is set later, as for the save details and the
// notice.
host::Label* Text(GameObject* go, const char* key, int size, host::Color colour, host::TextAnchor alignment) {
  host::Label* label = AddThemedLabel(go, size, colour, alignment);
  if (key != nullptr) {
    // The text may be delivered after the label was destroyed, so the callback goes through a Ref.
    host::Ref<host::Label> target(label);
    TextDef::GetTextAsync(std::string(GameGlobals::stringTableGeneral), key, label, [target](const std::string& text) {
      if (host::Label* l = target.Get()) l->SetText(text);
    });
  }
  return label;
}

// The plate is both the picture and the button's target graphic, so it has to receive the pointer
// for the button to be pressed.
host::Button* PlateButton(GameObject* go, const char* key) {
  host::Image* plate = Picture(go, "art/menu/button_plate.svg", true);
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(plate);
  Text(Stretched("Label", go), key, 32, Theme::Current().inkOnDark, host::TextAnchor::MiddleCenter);
  return button;
}

// One side of the conflict: a card with its heading and the details text.
host::Label* Side(GameObject* sheet, const char* name, float x, const char* headingKey, const char* sprite) {
  const Theme& theme = Theme::Current();
  GameObject* card = Centred(name, sheet, {x, -30}, CARD_SIZE);
  Picture(card, "art/ui/cloud_side_card.svg");
  // Offsets count from the card's centre: -280 + 70 = -210 across and 190 - 62 = 128 up. The
  // heading shares that height and starts at 40 - 190 = -150, clear of the emblem's right edge at
  // -172.
  GameObject* emblem = Centred("Emblem", card, {-CARD_SIZE.x / 2 + 70, CARD_SIZE.y / 2 - 62}, {76, 76});
  Picture(emblem, sprite)->SetPreserveAspect(true);
  Text(Centred("Heading", card, {40, CARD_SIZE.y / 2 - 62}, {CARD_SIZE.x - 180, 60}), headingKey, theme.titleSize - 6,
       theme.ink, host::TextAnchor::MiddleLeft);
  // The label has no key because SetConflictData supplies its text. It spans 75 down to -155,
  // below the heading, whose lower edge is at 98.
  host::Label* details = Text(Centred("Details", card, {0, -40}, {CARD_SIZE.x - 70, CARD_SIZE.y - 150}), nullptr,
                              theme.smallTextSize + 2, theme.ink, host::TextAnchor::UpperLeft);
  details->SetWrapping(true);
  details->SetLineSpacing(1.15f);
  return details;
}

}  // namespace

void CloudOperationDisplay::ShowConflictWindow(bool show) {
  if (show) {
    // The conflict window has a full-screen backdrop of its own, so the blocker is no longer
    // needed. Hiding the window later does not bring the blocker back.
    ShowBlockWindow(false);
    if (GameObject* window = ConflictWindow.Get()) window->SetActive(true);
    // Selected after the window is active, so that the choice starts on the local save.
    if (host::Button* local = UseLocal.Get()) local->Select();
  } else if (GameObject* window = ConflictWindow.Get()) {
    window->SetActive(false);
  }
}

bool CloudOperationDisplay::IsConflictWindowShown() const {
  const GameObject* window = ConflictWindow.Get();
  // Reads the window's own active flag, and a window that no longer exists counts as not shown.
  return window != nullptr && window->activeSelf();
}

namespace {

// The details texts start each line after the first with a space; on the card every line
// starts at the same margin.
std::string AlignedLines(std::string text) {
  // Removes one space after each line break: "A\n B" becomes "A\nB". The search resumes behind the
  // break, so with two spaces there the second one stays.
  for (std::size_t at = text.find("\n "); at != std::string::npos; at = text.find("\n ", at + 1)) text.erase(at + 1, 1);
  return text;
}

}  // namespace

void CloudOperationDisplay::SetConflictData(const std::string& serverTime, const std::string& localTime) {
  // The server's text comes first in the parameters but belongs to the right-hand card; swapping
  // the two would label each save as the other.
  if (host::Label* remote = RemoteTimeStamp.Get()) remote->SetText(AlignedLines(serverTime));
  if (host::Label* local = LocalTimeStamp.Get()) local->SetText(AlignedLines(localTime));
}

void CloudOperationDisplay::ShowBlockWindow(bool show) {
  if (GameObject* block = BlockWindow.Get()) block->SetActive(show);
}

void CloudOperationDisplay::ShowLoadIcon(bool show) {
  if (GameObject* icon = LoadIcon.Get()) icon->SetActive(show);
}

void CloudOperationDisplay::ShowSaveLoadIcon(bool show) {
  if (GameObject* icon = SaveLoadIcon.Get()) icon->SetActive(show);
}

// One key drives both text and visibility: a non-empty key shows its text, an empty key hides the
// line.
void CloudOperationDisplay::ShowNotice(const std::string& key) {
  GameObject* notice = Notice.Get();
  if (notice == nullptr) return;
  // The text is replaced before the line is activated, so the previous message does not appear.
  // When hiding, the old text is left in place.
  if (host::Label* text = NoticeText.Get(); text != nullptr && !key.empty()) {
    text->SetText(TextDef::GetText(std::string(GameGlobals::stringTableGeneral), key));
  }
  notice->SetActive(!key.empty());
}

bool CloudOperationDisplay::IsNoticeShown() const {
  const GameObject* notice = Notice.Get();
  return notice != nullptr && notice->activeSelf();
}

CloudOperationDisplay* CloudOperationDisplay::Create() {
  const Theme& theme = Theme::Current();
  GameObject* root = GameObject::Create("CloudOperationDisplay");
  host::DontDestroyOnLoad(root);
  // The root has its own canvas, so the sorting order applies to all the parts created under it.
  root->AddComponent<host::Canvas>()->SetSortingOrder(OVERLAY_SORTING_ORDER);
  auto* display = root->AddComponent<CloudOperationDisplay>();

  // The blocker keeps the menus out of reach until the start-up read is answered; it is shown
  // only while that read runs.
  GameObject* block = Stretched("BlockWindow", root);
  // Fully transparent, so the screen behind stays visible while the blocker is shown.
  block->AddComponent<host::Image>()->SetColor({0, 0, 0, 0});
  block->SetActive(false);
  display->BlockWindow = block;

  GameObject* window = Stretched("ConflictWindow", root);
  window->AddComponent<host::Image>()->SetColor(theme.dimmer);
  GameObject* sheet = Centred("Sheet", window, {0, 0}, SHEET_SIZE);
  Picture(sheet, "art/ui/cloud_conflict_sheet.svg");
  Text(Centred("Title", sheet, {0, 305}, {1100, 76}), "CLOUD_CONFLICT_TITLE", theme.titleSize + 6, theme.ink,
       host::TextAnchor::MiddleCenter);
  host::Label* explanation = Text(Centred("Text", sheet, {0, 232}, {1100, 80}), "CLOUD_CONFLICT_TEXT",
                                  theme.smallTextSize, theme.inkMuted, host::TextAnchor::MiddleCenter);
  explanation->SetFontStyle(host::Label::FontStyle::Italic);
  explanation->SetWrapping(true);
  // The cards are 560 wide and centred at -300 and 300, so they cover -580 to -20 and 20 to 580,
  // leaving 40 between them inside the 1300 wide sheet.
  display->LocalTimeStamp = Side(sheet, "Local", -300, "CLOUD_CONFLICT_LOCAL", "art/ui/cloud_device.svg");
  display->RemoteTimeStamp = Side(sheet, "Remote", 300, "CLOUD_CONFLICT_REMOTE", "art/ui/cloud_save.svg");
  // Each button sits at the same x as its card, which ties the choice to the save above it. No
  // click listener is attached here.
  display->UseLocal = PlateButton(Centred("UseLocal", sheet, {-300, -290}, BUTTON_SIZE), "CLOUD_USE_LOCAL");
  display->UseRemote = PlateButton(Centred("UseRemote", sheet, {300, -290}, BUTTON_SIZE), "CLOUD_USE_REMOTE");
  window->SetActive(false);
  display->ConflictWindow = window;

  // Both icons are made the same way in the bottom right corner, 36 in and 32 up. They occupy the
  // same spot, so showing both looks like one; each keeps its own switch.
  const auto icon = [&](const char* name) {
    GameObject* go = GameObject::Create(name, root);
    go->transform()->SetAnchors({1, 0}, {1, 0});
    go->transform()->SetPivot({1, 0});
    go->transform()->SetAnchoredPosition({-36, 32});
    go->transform()->SetSizeDelta({84, 84});
    Picture(go, "art/ui/cloud_sync.svg")->SetPreserveAspect(true);
    go->SetActive(false);
    return go;
  };
  display->SaveLoadIcon = icon("SaveLoadIcon");
  display->LoadIcon = icon("LoadIcon");

  // A line along the bottom that does not stand in the way: nothing under it stops answering.
  GameObject* notice = GameObject::Create("Notice", root);
  // Anchor and pivot at the bottom centre make the 40 below the distance from the screen's lower
  // edge to the line's.
  notice->transform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  notice->transform()->SetPivot({0.5f, 0});
  notice->transform()->SetAnchoredPosition({0, 40});
  notice->transform()->SetSizeDelta(NOTICE_SIZE);
  Picture(notice, "art/ui/cloud_notice.svg");
  // The badge centre is at -550 + 52 = -498, so it ends at -462. The text beside it is 1100 - 190
  // = 910 wide around 36 and starts at -419, so the two do not overlap.
  GameObject* badge = Centred("Icon", notice, {-NOTICE_SIZE.x / 2 + 52, 0}, {72, 72});
  Picture(badge, "art/ui/cloud_sync.svg")->SetPreserveAspect(true);
  host::Label* noticeText = Text(Centred("Text", notice, {36, 0}, {NOTICE_SIZE.x - 190, NOTICE_SIZE.y - 16}), nullptr,
                                 theme.smallTextSize, theme.inkOnDark, host::TextAnchor::MiddleCenter);
  // The picture already ignores the pointer; the label has to as well, or it would catch presses
  // meant for what lies beneath.
  noticeText->SetRaycastTarget(false);
  notice->SetActive(false);
  display->Notice = notice;
  display->NoticeText = noticeText;
  return display;
}

}  // namespace game
