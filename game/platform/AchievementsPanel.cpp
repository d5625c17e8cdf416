/*
 * Builds the achievements sheet and fills it with one row per mapped achievement. Refresh joins
 * two sources, the system's mapping and the unlocked states of the games service, by comparing
 * androidId with the service's id. Rows are created once under their GameId; later refreshes find
 * them by that name and update only the seal, the colours and the state text. Awake connects the
 * back button and the service's request to Hide and Show, and OnDestroy disconnects them.
 */
#include "game/platform/AchievementsPanel.h"

#include <set>

#include "game/content/TextDef.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/platform/AchievementSystem.h"
#include "game/progress/ProgressPlatform.h"
#include "host/platform/GamesService.h"
#include "host/ui/Image.h"

namespace game {
namespace {

using host::GameObject;
using host::Vec2;

constexpr const char* TABLE = "Achievements";
constexpr Vec2 SHEET_SIZE{1100, 820};
constexpr float ROW_HEIGHT = 132;

GameObject* Centred(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(position);
  go->transform()->SetSizeDelta(size);
  return go;
}

// An empty key leaves the label without text for the caller to fill.
host::Label* Text(GameObject* go, const std::string& key, int size, host::Color colour, host::TextAnchor alignment) {
  host::Label* label = AddThemedLabel(go, size, colour, alignment);
  if (!key.empty()) {
    // The text may arrive after the label is gone, so the callback holds a Ref and checks it
    // instead of keeping the raw pointer.
    host::Ref<host::Label> target(label);
    TextDef::GetTextAsync(TABLE, key, label, [target](const std::string& text) {
      if (host::Label* l = target.Get()) l->SetText(text);
    });
  }
  return label;
}

// Pictures ignore the pointer unless asked otherwise; the back button's plate is the one here that
// passes true.
host::Image* Picture(GameObject* go, const char* sprite, bool raycast = false) {
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(std::string(sprite));
  image->SetRaycastTarget(raycast);
  return image;
}

}  // namespace

void AchievementsPanel::Awake() {
  if (host::Button* back = backButton.Get()) back->onClick.Add(host::Signal<>::Listener(this, &AchievementsPanel::Hide));
  host::GamesService::Current().showAchievementsRequested.Add(host::Signal<>::Listener(this, &AchievementsPanel::Show));
}

void AchievementsPanel::OnDestroy() {
  // The listeners are built from the same object and method as in Awake, which is what lets Remove
  // match them.
  if (host::Button* back = backButton.Get()) back->onClick.Remove(host::Signal<>::Listener(this, &AchievementsPanel::Hide));
  host::GamesService::Current().showAchievementsRequested.Remove(host::Signal<>::Listener(this, &AchievementsPanel::Show));
}

void AchievementsPanel::Show() {
  // The panel is activated before its rows are refreshed and before the back button takes the
  // selection.
  gameObject()->SetActive(true);
  Refresh();
  if (host::Button* back = backButton.Get()) back->Select();
}

void AchievementsPanel::Hide() { gameObject()->SetActive(false); }

void AchievementsPanel::Refresh() {
  GameObject* rows = list.Get();
  if (rows == nullptr) return;
  const Theme& theme = Theme::Current();
  std::set<std::string> earned;
  // Only unlocked states are collected, so an achievement the service does not report at all is
  // shown as locked.
  for (const auto& state : host::GamesService::Current().Achievements()) {
    if (state.unlocked) earned.insert(state.id);
  }
  const bool signedIn = ProgressPlatform::Current().IsSignedIn();
  // This comes before the check for the system, so the note follows the sign-in state even when
  // there are no achievements to list.
  if (GameObject* note = signedOutNote.Get()) note->SetActive(!signedIn);
  AchievementSystem* system = AchievementSystem::Instance();
  if (system == nullptr) return;
  float y = 0;
  for (const Achievement& achievement : system->Achievements()) {
    const bool unlocked = earned.count(achievement.androidId) != 0;
    // GameIds are unique in the system's list, so the name identifies one row, and showing the
    // panel again creates no second copy.
    GameObject* row = rows->FindChild(achievement.GameId);
    if (row == nullptr) {
      row = GameObject::Create(achievement.GameId, rows);
      // With anchor and pivot at the top centre, y is the row's upper edge. Rows start at 0, -132,
      // -264 and so on; each is 132 - 12 = 120 high, which leaves a gap of 12.
      row->transform()->SetAnchors({0.5f, 1}, {0.5f, 1});
      row->transform()->SetPivot({0.5f, 1});
      row->transform()->SetAnchoredPosition({0, y});
      row->transform()->SetSizeDelta({900, ROW_HEIGHT - 12});
      Picture(Centred("Seal", row, {-390, -ROW_HEIGHT / 2 + 6}, {96, 96}), "art/ui/achievement_seal_locked.svg")
          ->SetPreserveAspect(true);
      // Text keys derive from the GameId: "achievement_07_completed" asks for
      // "achievement_07_completed_TITLE" and, below, "achievement_07_completed_DESC". They are
      // requested at creation only.
      Text(Centred("Title", row, {60, -30}, {760, 48}), achievement.GameId + "_TITLE", theme.textSize + 2, theme.ink,
           host::TextAnchor::MiddleLeft);
      host::Label* what = Text(Centred("Description", row, {60, -76}, {760, 40}), achievement.GameId + "_DESC",
                               theme.smallTextSize, theme.inkMuted, host::TextAnchor::MiddleLeft);
      what->SetFontStyle(host::Label::FontStyle::Italic);
      AddThemedLabel(Centred("State", row, {330, -30}, {220, 40}), theme.smallTextSize, theme.inkMuted,
                     host::TextAnchor::MiddleRight);
    }
    // The offset also advances past rows that already exist, so a row created in a later refresh
    // still lands in its own slot.
    y -= ROW_HEIGHT;
    // The child is used without a null check, here and for the two labels below, so these names
    // must stay equal to those given at creation.
    if (auto* seal = row->FindChild("Seal")->GetComponent<host::Image>()) {
      seal->SetSprite(unlocked ? "art/ui/achievement_seal.svg" : "art/ui/achievement_seal_locked.svg");
    }
    if (auto* title = row->FindChild("Title")->GetComponent<host::Label>()) {
      title->SetColor(unlocked ? theme.ink : theme.inkMuted);
    }
    if (auto* state = row->FindChild("State")->GetComponent<host::Label>()) {
      state->SetColor(unlocked ? theme.seal : theme.inkMuted);
      state->SetText(TextDef::GetText(TABLE, unlocked ? "ACHIEVEMENTS_UNLOCKED" : "ACHIEVEMENTS_LOCKED"));
    }
  }
}

AchievementsPanel* AchievementsPanel::Build(GameObject* parent) {
  const Theme& theme = Theme::Current();
  GameObject* holder = GameObject::Create("AchievementsPanel", parent);
  holder->transform()->StretchToParent();
  auto* dim = holder->AddComponent<host::Image>();
  dim->SetColor(theme.dimmer);  // the menu stays out of reach while the list is open
  GameObject* sheet = Centred("Sheet", holder, {0, 0}, SHEET_SIZE);
  Picture(sheet, "art/ui/achievements_sheet.svg");
  Text(Centred("Title", sheet, {0, 330}, {900, 80}), "ACHIEVEMENTS_TITLE", theme.titleSize + 8, theme.ink,
       host::TextAnchor::MiddleCenter);
  // Four rows take 3 * 132 + 120 = 516 of the 520 units of height.
  GameObject* rows = Centred("List", sheet, {0, -10}, {960, 520});
  host::Label* note = Text(Centred("SignedOut", sheet, {0, -250}, {900, 50}), "ACHIEVEMENTS_SIGNED_OUT",
                           theme.smallTextSize, theme.inkMuted, host::TextAnchor::MiddleCenter);
  note->SetFontStyle(host::Label::FontStyle::Italic);
  GameObject* back = Centred("Back", sheet, {0, -335}, {320, 96});
  host::Image* plate = Picture(back, "art/menu/button_plate.svg", true);
  auto* button = back->AddComponent<host::Button>();
  button->SetTargetGraphic(plate);
  GameObject* label = GameObject::Create("Label", back);
  label->transform()->StretchToParent();
  Text(label, "ACHIEVEMENTS_BACK", 34, theme.inkOnDark, host::TextAnchor::MiddleCenter);

  // The holder is made inactive before the component is added, because the references Awake looks
  // at are only filled in below.
  holder->SetActive(false);
  auto* panel = holder->AddComponent<AchievementsPanel>();
  panel->list = rows;
  panel->signedOutNote = note->gameObject();
  panel->backButton = button;
  return panel;
}

}  // namespace game
