/*
 * Builds the quick travel panel as scene objects in code. Create collects the cases of a package
 * through DestinationsOf, turns each into a button with TravelButton, adds the back button last
 * and hands them all to a QuickTravelPanel on the root. The buttons are made at position zero;
 * Arrange then gives them their places and sizes the sheet to fit. Arrange is also stored as the
 * panel's arrangeButtons callback, so the panel can repeat the layout for the buttons then shown.
 */
#include "game/navigation/QuickTravelPrefab.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/content/ScenarioDatabase.h"
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/content/TextDef.h"
#include "game/navigation/QuickTravelButton.h"
#include "game/navigation/QuickTravelPanel.h"
#include "game/progress/TextCodec.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

namespace {

using host::GameObject;
using host::Vec2;

constexpr Vec2 BUTTON_SIZE{300, 132};
constexpr float GAP = 24;
// Kept free at the left and right of the sheet; below the last row Arrange leaves three quarters
// of it, 48.
constexpr float MARGIN = 64;
constexpr float HEADING = 104;

struct Destination {
  int chapterNumber = 0;
  int scenarioNumber = 0;
  std::string title;
};

std::string General(const char* key) { return TextDef::GetText(std::string(GameGlobals::stringTableGeneral), key); }

// Flattens the package's chapters into one list, in database order. A package without a chapter
// list gives an empty result, which leaves the panel with its back button alone. Locked cases are
// included, as nothing here asks for the player's progress.
std::vector<Destination> DestinationsOf(const ScenarioSetupData& current) {
  std::vector<Destination> out;
  const std::vector<ChapterSetupData*>* chapters = ScenarioDatabase::GetChapterForPackages(current.packageName);
  if (chapters == nullptr) return out;
  for (const ChapterSetupData* chapter : *chapters) {
    if (chapter == nullptr) continue;
    for (const auto& scenario : chapter->scenarioData) {
      if (!scenario) continue;
      Destination d;
      // The record holds its numbers as text; text that does not parse becomes 0 and the case
      // still gets a button.
      d.chapterNumber = textcodec::ParseInt32(scenario->chapterNumber).value_or(0);
      d.scenarioNumber = textcodec::ParseInt32(scenario->scenarioNumber).value_or(0);
      const std::string title = TextDef::GetText(
          GameGlobals::GetStringTableNameForScenario(d.chapterNumber, d.scenarioNumber), "SCENARIO_TITLE");
      d.title = title.empty() ? scenario->scenarioName : title;
      out.push_back(std::move(d));
    }
  }
  return out;
}

// Anchors and pivot sit at the top centre, so a position is the offset of the object's top middle
// from the parent's top middle, with y negative going down. Arrange computes its coordinates for
// this set-up.
GameObject* Place(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  go->transform()->SetPivot({0.5f, 1});
  go->transform()->SetAnchoredPosition(position);
  go->transform()->SetSizeDelta(size);
  return go;
}

// A leather button with a caption above a title; returns its travel component.
QuickTravelButton* TravelButton(GameObject* panel, const std::string& name, Vec2 position, const std::string& caption,
                                const std::string& title) {
  const Theme& theme = Theme::Current();
  GameObject* go = Place(name.c_str(), panel, position, BUTTON_SIZE);
  auto* ground = go->AddComponent<host::Image>();
  ground->SetSprite(std::string("art/ui/quicktravel_button.svg"));
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(ground);

  GameObject* frame = GameObject::Create("Selected", go);
  frame->transform()->StretchToParent();
  frame->transform()->SetOffsetMin({-8, -8});
  frame->transform()->SetOffsetMax({8, 8});
  auto* frameImage = frame->AddComponent<host::Image>();
  frameImage->SetSprite(std::string("art/ui/quicktravel_selected.svg"));
  // The frame covers the button and 8 units around it, so it must not take the presses meant for
  // the button.
  frameImage->SetRaycastTarget(false);
  frame->SetActive(false);

  GameObject* top = GameObject::Create("Caption", go);
  top->transform()->SetAnchors({0, 1}, {1, 1});
  top->transform()->SetPivot({0.5f, 1});
  top->transform()->SetAnchoredPosition({0, -12});
  top->transform()->SetSizeDelta({-24, 36});
  AddThemedLabel(top, theme.smallTextSize - 4, theme.badgeProgress, host::TextAnchor::MiddleCenter,
                 host::Label::FontStyle::Italic)
      ->SetText(caption);
  GameObject* body = GameObject::Create("Title", go);
  body->transform()->SetAnchors({0, 0}, {1, 1});
  // The title gets what the caption leaves: 132 - 12 - 46 = 74 units of height to wrap in.
  body->transform()->SetOffsetMin({16, 12});
  body->transform()->SetOffsetMax({-16, -46});
  host::Label* text = AddThemedLabel(body, theme.smallTextSize, theme.inkOnDark, host::TextAnchor::MiddleCenter);
  text->SetWrapping(true);
  text->SetLineSpacing(1.0f);
  text->SetText(title);

  auto* travel = go->AddComponent<QuickTravelButton>();
  travel->button = button;
  travel->selectedFrame = frame;
  return travel;
}

}  // namespace

void QuickTravelPrefab::Arrange(GameObject& panel) {
  std::vector<GameObject*> shown;
  for (const auto& child : panel.children()) {
    // Reads the child's own flag, so the layout also works in Create, where the root is still
    // inactive. The heading has no QuickTravelButton and is passed over.
    if (child->activeSelf() && child->GetComponent<QuickTravelButton>() != nullptr) shown.push_back(child.get());
  }
  const int count = static_cast<int>(shown.size());
  // Never below 1, since the row count divides by it. Seven buttons give 5 columns and (7 + 4) / 5
  // = 2 rows; no buttons give 1 column and 0 rows.
  const int columns = count < MAX_COLUMNS ? (count > 0 ? count : 1) : MAX_COLUMNS;
  const int rows = (count + columns - 1) / columns;
  panel.transform()->SetSizeDelta({MARGIN * 2 + columns * BUTTON_SIZE.x + (columns - 1) * GAP,
                                   HEADING + rows * BUTTON_SIZE.y + (rows - 1) * GAP + MARGIN * 0.75f});
  for (int index = 0; index < count; ++index) {
    const int row = index / columns;
    // A short last row is centred on its own width. With seven buttons, row 1 holds 7 - 5 = 2 and
    // is 2 * 300 + 24 = 624 wide, so its buttons sit at x = -162 and 162, y = -260.
    const int inRow = row == rows - 1 ? count - row * columns : columns;
    const int column = index % columns;
    const float rowWidth = inRow * BUTTON_SIZE.x + (inRow - 1) * GAP;
    shown[static_cast<std::size_t>(index)]->transform()->SetAnchoredPosition(
        {-rowWidth / 2 + BUTTON_SIZE.x / 2 + column * (BUTTON_SIZE.x + GAP), -(HEADING + row * (BUTTON_SIZE.y + GAP))});
  }
}

std::string QuickTravelPrefab::ButtonName(int scenarioNumber) { return fmt::format("Case{:02d}", scenarioNumber); }

QuickTravelPanel* QuickTravelPrefab::Create(const ScenarioSetupData& current, int sortingOrder) {
  const Theme& theme = Theme::Current();
  GameObject* root = GameObject::Create(ROOT);
  // Held inactive while it is built, so that the components have their buttons, frames and
  // callbacks before the root is switched on at the end.
  root->SetActive(false);
  root->AddComponent<host::Canvas>()->SetSortingOrder(sortingOrder);

  const std::vector<Destination> destinations = DestinationsOf(current);
  GameObject* panel = GameObject::Create(PANEL, root);
  panel->transform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  // With the pivot on the bottom edge, the sheet grows upwards when Arrange changes its height.
  panel->transform()->SetPivot({0.5f, 0});
  // Above the tab that slides the desk up.
  panel->transform()->SetAnchoredPosition({0, 110});
  panel->AddComponent<host::Image>()->SetSprite(std::string("art/ui/quicktravel_sheet.svg"));

  GameObject* heading = GameObject::Create("Heading", panel);
  heading->transform()->SetAnchors({0, 1}, {1, 1});
  heading->transform()->SetPivot({0.5f, 1});
  heading->transform()->SetAnchoredPosition({0, -26});
  heading->transform()->SetSizeDelta({-2 * MARGIN, 60});
  AddThemedLabel(heading, theme.titleSize - 6, theme.ink, host::TextAnchor::MiddleCenter)->SetText(General("QUICK_TRAVEL_TITLE"));

  auto* component = root->AddComponent<QuickTravelPanel>();
  component->quickTravelPanel = panel;
  const std::string captionForm = General("QUICK_TRAVEL_CASE");
  for (const Destination& d : destinations) {
    std::string caption;
    // The form comes from the text table and is known only at run time; a malformed one throws and
    // is then shown unformatted.
    try {
      caption = fmt::format(fmt::runtime(captionForm), d.scenarioNumber);
    } catch (const fmt::format_error&) {
      caption = captionForm;
    }
    QuickTravelButton* button = TravelButton(panel, ButtonName(d.scenarioNumber), Vec2{}, caption, d.title);
    button->chapterNumber = d.chapterNumber;
    button->scenarioNumber = d.scenarioNumber;
    component->quicktravelButtons.emplace_back(button);
  }
  QuickTravelButton* back = TravelButton(panel, BACK, Vec2{}, "", General("QUICK_TRAVEL_BACK"));
  // Both numbers are set to the out-of-scope value, so the back button can share the list with the
  // cases without standing for one.
  back->chapterNumber = GameGlobals::OUTOFSCOPELEVEL;
  back->scenarioNumber = GameGlobals::OUTOFSCOPELEVEL;
  component->quicktravelButtons.emplace_back(back);
  // The callback holds a Ref and checks it on each call, so it does nothing once the sheet is
  // gone.
  const host::Ref<GameObject> sheet(panel);
  component->arrangeButtons = [sheet] {
    if (GameObject* p = sheet.Get()) Arrange(*p);
  };
  Arrange(*panel);
  root->SetActive(true);
  return component;
}

}  // namespace game
