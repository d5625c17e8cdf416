/*
 * Builds the title screen as a tree of objects. Build makes the root and passes it to functions
 * that lay out the title, a row per package and the hidden start question; these rest on small
 * helpers that place an object or give it a label, picture or button. References to the finished
 * parts are written into the fields of MainMenu, PackageSelectionButton and StartDLCPopup.
 * Register gives the scene manager a callback, so the tree is made when the scene is built, not at
 * registration.
 */
#include "game/scenes/MainMenuSceneBuilder.h"

#include <string>

#include "game/content/ScenarioDatabase.h"
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/core/UIDialogManager.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/input/ControllerNavigation.h"
#include "game/input/NavigationLayer.h"
#include "game/navigation/MainMenu.h"
#include "game/navigation/PackageSelectionButton.h"
#include "game/navigation/StartDLCPopup.h"
#include "host/scene/SceneManager.h"
#include "host/scene/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {
namespace {

using host::GameObject;
using host::Vec2;

constexpr host::Color BRASS{0.88f, 0.74f, 0.45f, 1};
constexpr host::Color VERSION_INK{0.72f, 0.68f, 0.78f, 1};
constexpr float LEFT = 150;             // the left edge of the title and the buttons
constexpr Vec2 PLATE_SIZE{640, 160};
constexpr Vec2 SMALL_PLATE_SIZE{320, 96};
// With plates 160 high this leaves a gap of 16 between two rows.
constexpr float PLATE_STEP = 176;       // from one package button to the next
constexpr float FIRST_PLATE_TOP = -470; // below the canvas top

GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->StretchToParent();
  return go;
}

// An object hung from the top-left of its parent, at `position` (y down is negative).
GameObject* TopLeft(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchors({0, 1}, {0, 1});
  go->transform()->SetPivot({0, 1});
  go->transform()->SetAnchoredPosition(position);
  go->transform()->SetSizeDelta(size);
  return go;
}

// Sets neither anchors nor pivot, so `position` counts from wherever a new transform is anchored
// by default; code that changes the anchors must do so afterwards.
GameObject* Centred(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(position);
  go->transform()->SetSizeDelta(size);
  return go;
}

// A null `key` leaves the label without text for the caller to fill. Otherwise the text is asked
// for asynchronously, so the label may be blank for a while after this returns.
host::Label* Text(GameObject* go, const char* key, int size, host::Color colour, host::TextAnchor alignment) {
  host::Label* label = AddThemedLabel(go, size, colour, alignment);
  if (key != nullptr) {
    // The callback holds a Ref, not the raw pointer: the label can be destroyed with its scene
    // before the text arrives, and the text is then dropped.
    host::Ref<host::Label> target(label);
    DTCollaborators::GetTextAsync(std::string(GameGlobals::stringTableGeneral), key, label->Id(),
                                  [target](const std::string& text) {
                                    if (host::Label* l = target.Get()) l->SetText(text);
                                  });
  }
  return label;
}

// Pictures ignore the pointer unless `raycast` is set, so that decoration does not take presses
// meant for the buttons.
host::Image* Picture(GameObject* go, const char* sprite, bool raycast = false) {
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(std::string(sprite));
  image->SetRaycastTarget(raycast);
  return image;
}

// A leather button with a label across it.
host::Button* PlateButton(GameObject* go, const char* sprite, const char* key, int textSize) {
  // The plate is the part that takes the pointer, hence the `true`; the label is a stretched child
  // on top of it.
  host::Image* plate = Picture(go, sprite, true);
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(plate);
  Text(Stretched("Label", go), key, textSize, Theme::Current().inkOnDark, host::TextAnchor::MiddleCenter);
  return button;
}

// MainGame has no case of its own and is served by the default, as would be a package added to the
// enum without a title key here.
const char* TitleKeyOf(PackageName package) {
  switch (package) {
    case PackageName::DLC1: return "PACKAGE_DLC1";
    case PackageName::DLC2: return "PACKAGE_DLC2";
    default: return "PACKAGE_MAINGAME";
  }
}

// The parts are placed relative to the title object, not the canvas: that object starts at x = 150
// - 20 = 130, so the name at 190 begins 320 from the left edge of the root.
void BuildTitle(GameObject* root) {
  const Theme& theme = Theme::Current();
  GameObject* title = TopLeft("Title", root, {LEFT - 20, -90}, {1000, 360});
  GameObject* emblem = TopLeft("Emblem", title, {0, 0}, {170, 170});
  Picture(emblem, "art/menu/title_emblem.svg")->SetPreserveAspect(true);
  host::Label* name = Text(TopLeft("Name", title, {190, -10}, {900, 150}), "GAME_TITLE", 112, theme.inkOnDark,
                           host::TextAnchor::MiddleLeft);
  name->SetFontStyle(host::Label::FontStyle::Italic);
  host::Label* tagline = Text(TopLeft("Tagline", title, {196, -160}, {900, 50}), "MENU_TAGLINE", 32, BRASS,
                              host::TextAnchor::MiddleLeft);
  tagline->SetFontStyle(host::Label::FontStyle::Italic);
}

PackageSelectionButton* BuildPackageButton(GameObject* packages, PackageName package, int row) {
  const Theme& theme = Theme::Current();
  // Rows count from 0 and go down from the top of `packages`: row 2 sits at y = -2 * 176 = -352.
  GameObject* go = TopLeft(ToString(package), packages, {0, -row * PLATE_STEP}, PLATE_SIZE);
  host::Image* plate = Picture(go, "art/menu/package_plate.svg", true);
  auto* press = go->AddComponent<host::Button>();
  press->SetTargetGraphic(plate);
  auto* button = go->AddComponent<PackageSelectionButton>();
  button->packageName = package;
  button->button = press;
  button->backgroundImage = plate;

  host::Label* title = Text(TopLeft("Title", go, {110, -26}, {500, 64}), TitleKeyOf(package), 44, theme.inkOnDark,
                            host::TextAnchor::MiddleLeft);
  button->titleTexts.emplace_back(title);
  button->titleColourUnlocked = theme.inkOnDark;
  // The new-game and continue lines occupy the same spot and would overlap if both showed, so the
  // button component gets a reference to each and not just to one.
  GameObject* fresh = TopLeft("NewGame", go, {112, -88}, {480, 44});
  Text(fresh, "MENU_NEW_GAME", 30, BRASS, host::TextAnchor::MiddleLeft)->SetFontStyle(host::Label::FontStyle::Italic);
  GameObject* again = TopLeft("Continue", go, {112, -88}, {480, 44});
  Text(again, "MENU_CONTINUE", 30, BRASS, host::TextAnchor::MiddleLeft)->SetFontStyle(host::Label::FontStyle::Italic);
  button->newGameTextObject = fresh;
  button->continueGameTextObject = again;
  return button;
}

StartDLCPopup* BuildStartPopup(GameObject* root) {
  const Theme& theme = Theme::Current();
  GameObject* holder = Stretched("StartPackagePopup", root);
  auto* dim = holder->AddComponent<host::Image>();
  dim->SetColor(theme.dimmer);  // keeps the menu out of reach while the question is open
  GameObject* sheet = Centred("Sheet", holder, {0, 0}, {900, 520});
  Picture(sheet, "art/menu/popup_sheet.svg");

  // Both headers are built at one place, because the same popup serves either package; it receives
  // them as separate objects.
  GameObject* headerOne = Centred("HeaderDLC1", sheet, {0, 170}, {760, 80});
  Text(headerOne, "PACKAGE_DLC1", theme.titleSize + 6, theme.ink, host::TextAnchor::MiddleCenter);
  GameObject* headerTwo = Centred("HeaderDLC2", sheet, {0, 170}, {760, 80});
  Text(headerTwo, "PACKAGE_DLC2", theme.titleSize + 6, theme.ink, host::TextAnchor::MiddleCenter);
  host::Label* question = Text(Centred("Text", sheet, {0, 30}, {720, 140}), "DLC_POPUP_TEXT", theme.textSize + 4,
                               theme.ink, host::TextAnchor::MiddleCenter);
  question->SetFontStyle(host::Label::FontStyle::Italic);
  question->SetWrapping(true);

  auto* popup = holder->AddComponent<StartDLCPopup>();
  popup->headerDLC1 = headerOne;
  popup->headerDLC2 = headerTwo;
  popup->startButton = PlateButton(Centred("Start", sheet, {-180, -150}, SMALL_PLATE_SIZE), "art/menu/button_plate.svg",
                                   "DLC_POPUP_START", 34);
  popup->cancelButton = PlateButton(Centred("Cancel", sheet, {180, -150}, SMALL_PLATE_SIZE),
                                    "art/menu/button_plate.svg", "DLC_POPUP_CANCEL", 34);
  popup->defaultSelectedButton = popup->startButton.Get();
  popup->firstSelectedButton = popup->startButton.Get();
  NavigationLayer::Mark(holder, popup->startButton->gameObject());
  // Hidden last, when the sheet, the buttons and the references are complete; until this line the
  // popup is active.
  holder->SetActive(false);
  return popup;
}

}  // namespace

// Gives an empty list while no database runs, and the menu then has no package buttons. A package
// without chapters is left out and takes no row: if DLC1 has none, DLC2 moves up to row 1.
std::vector<PackageName> MainMenuSceneBuilder::PackagesWithContent() {
  std::vector<PackageName> packages;
  if (ScenarioDatabase::Instance() == nullptr) return packages;
  for (PackageName package : {PackageName::MainGame, PackageName::DLC1, PackageName::DLC2}) {
    const auto* chapters = ScenarioDatabase::GetChapterForPackages(package);
    if (chapters != nullptr && !chapters->empty()) packages.push_back(package);
  }
  return packages;
}

MainMenu* MainMenuSceneBuilder::Build() {
  GameObject::Create("Dialogs")->AddComponent<UIDialogManager>();
  GameObject* root = GameObject::Create("MainMenu");
  root->AddComponent<host::Canvas>();
  auto* menu = root->AddComponent<MainMenu>();

  Picture(Stretched("Background", root), "art/menu/menu_background.svg");
  GameObject* shade = Stretched("Shade", root);
  // Narrows the stretched shade to the left 58% of the root, behind the title and buttons; on a
  // root 1920 wide it ends at about 1114.
  shade->transform()->SetAnchors({0, 0}, {0.58f, 1});
  Picture(shade, "art/menu/title_shade.svg");
  BuildTitle(root);

  // The height has room for three rows, the most PackagesWithContent can return, however many are
  // filled.
  GameObject* packages = TopLeft("Packages", root, {LEFT, FIRST_PLATE_TOP}, {PLATE_SIZE.x, 3 * PLATE_STEP});
  int row = 0;
  // `row++` passes the old value, so after the loop `row` is the number of buttons built, which
  // the next step relies on.
  for (PackageName package : PackagesWithContent()) BuildPackageButton(packages, package, row++);

  // Settings and exit side by side under the packages.
  const float buttonsTop = FIRST_PLATE_TOP - row * PLATE_STEP - 14;
  float x = LEFT;
  // Without a registered settings scene settingsButton stays unset and exit takes its place at x =
  // 150; with one, exit moves right to 150 + 320 + 20 = 490.
  if (host::World::Current().scenes().BuildIndexOf(std::string(GameGlobals::sceneNameSettings)) >= 0) {
    menu->settingsButton =
        PlateButton(TopLeft("Settings", root, {x, buttonsTop}, SMALL_PLATE_SIZE), "art/menu/button_plate.svg",
                    "MENU_SETTINGS", 34);
    x += SMALL_PLATE_SIZE.x + 20;
  }
  menu->exitButton =
      PlateButton(TopLeft("Exit", root, {x, buttonsTop}, SMALL_PLATE_SIZE), "art/menu/button_plate.svg", "MENU_EXIT", 34);

  GameObject* version = GameObject::Create("Version", root);
  version->transform()->SetAnchors({0, 0}, {0, 0});
  version->transform()->SetPivot({0, 0});
  version->transform()->SetAnchoredPosition({40, 26});
  version->transform()->SetSizeDelta({900, 40});
  // No key: the version is not a text of the string table, so the empty label goes to the menu as
  // buildVersion.
  menu->buildVersion = Text(version, nullptr, 24, VERSION_INK, host::TextAnchor::MiddleLeft);

  // Made after the other children of the root, since its dimmer has to cover them.
  menu->startPackagePopup = BuildStartPopup(root);
  NavigationLayer::Mark(root);
  ControllerNavigation::AddToScene();
  return menu;
}

int MainMenuSceneBuilder::Register(host::SceneManager& scenes) {
  const int existing = scenes.BuildIndexOf(SCENE_NAME);
  if (existing >= 0) return existing;
  // The package list and the test for the settings scene are evaluated when the callback runs, so
  // scenes registered between this call and that moment still count.
  return scenes.Register(SCENE_NAME, [](host::Scene&) { Build(); });
}

}  // namespace game
