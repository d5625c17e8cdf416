/*
 * Builds the end-of-case overlay as one canvas root holding four alternative layouts, all served
 * by a single controller. Create adds the controller first, because the layout builders write the
 * labels, pictures and buttons they make straight into that controller's panel structures. The
 * builders share small helpers for boxes, pictures, labels and buttons, and each ends with
 * BuildFoot, which ties the buttons to the controller's handlers. Titles, messages and hints are
 * created without text; only the button captions are filled here, from the localized General
 * table. All four layouts are built on every call, and the root is handed back still inactive.
 */
#include "game/solution/CompletionPanelPrefab.h"

#include <string>

#include "game/content/TextDef.h"
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/solution/ScenarioCompletionPanelController.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {
namespace {

using host::Color;
using host::GameObject;
using host::Vec2;
using Panel = ScenarioCompletionPanelController::PanelReferences;

constexpr const char* ART = "art/completion/";
constexpr int HIGHEST_SCENARIO_NUMBER = 99;  // two-digit scenario numbers

// The gold lettering of the two finales; the rest comes from the theme.
constexpr Color GOLD_INK{0.56f, 0.40f, 0.12f, 1};

// ART is turned into a std::string first because two C strings cannot be joined with +. `file`
// must not be null.
std::string Art(const char* file) { return std::string(ART) + file; }

// A label that reads an entry of the General table now and again after every change of the
// language, for as long as it lives (once the game's localized text runs).
void Localize(host::Label* label, const char* key) {
  // The first lookup gives the label a text at once, whether or not the localized text is running.
  // If it is not running, the function stops there and the label keeps that first text, since no
  // later update is asked for.
  const std::string table(GameGlobals::stringTableGeneral);
  label->SetText(TextDef::GetText(table, key));
  if (!TextDef::IsReady()) return;
  // The callback can run long after this function returns, so it holds a Ref and looks the label
  // up each time instead of keeping the raw pointer. Once the label is gone, the callback does
  // nothing.
  host::Ref<host::Label> target(label);
  TextDef::GetTextAsync(table, key, label, [target](const std::string& text) {
    if (host::Label* live = target.Get()) live->SetText(text);
  });
}

// Anchors and pivot are left as GameObject::Create sets them, so `at` is an offset in the parent's
// space with y growing upwards: titles use positive values and the foot negative ones.
GameObject* Box(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(at);
  go->transform()->SetSizeDelta(size);
  return go;
}

// For decoration and end pictures. They are taken out of raycasting so that a picture lying over a
// button cannot swallow its press; anything that has to be pressed needs its own Image, as in
// MakeButton.
host::Image* Picture(const char* name, GameObject* parent, const std::string& sprite, Vec2 at, Vec2 size) {
  GameObject* go = Box(name, parent, at, size);
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  return image;
}

// Wrapping is switched on for every label made here. Callers that need a single line, the titles
// and the button captions, switch it off again afterwards.
host::Label* Text(GameObject* go, int size, Color ink, host::TextAnchor alignment,
                  host::Label::FontStyle style = host::Label::FontStyle::Normal) {
  host::Label* label = AddThemedLabel(go, size, ink, alignment, style);
  label->SetWrapping(true);
  return label;
}

struct ButtonLook {
  const char* ground;  // picture file
  Color ink;
};

host::Button* MakeButton(const char* name, GameObject* parent, const char* textKey, const ButtonLook& look, Vec2 at,
                         Vec2 size) {
  // The ground image is added directly, not through Picture, which would turn raycasting off on
  // the very graphic the button uses as its target.
  GameObject* go = Box(name, parent, at, size);
  auto* ground = go->AddComponent<host::Image>();
  ground->SetSprite(Art(look.ground));
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(ground);
  GameObject* label = GameObject::Create("Label", go);
  label->transform()->StretchToParent();
  host::Label* text = Text(label, Theme::Current().textSize, look.ink, host::TextAnchor::MiddleCenter);
  text->SetWrapping(false);
  Localize(text, textKey);
  return button;
}

// What every layout has at its foot: the two context panels and their buttons. `y` is the
// buttons' row; the context panels are the ornament above it.
struct Foot {
  // `primary` and `secondary` have no defaults, so a layout must assign both before calling
  // BuildFoot; otherwise MakeButton would read an unset file name and colour. The other fields may
  // be left alone.
  float x = 0;  // the centre of the row
  float y = 0;
  // Must exceed half the button width or the two buttons overlap. With the defaults, 440 wide
  // buttons centred at -240 and 240 leave a gap of 480 - 440 = 40.
  float spread = 240;  // half the distance between the two buttons after completion
  Vec2 size{440, 96};
  ButtonLook primary;
  ButtonLook secondary;
  const char* ornament = "rule_small.svg";
  Vec2 ornamentSize{360, 24};
};

void BuildFoot(GameObject* layout, Panel& panel, ScenarioCompletionPanelController& controller, const Foot& foot) {
  // Half the button height plus 34 puts the ornament's centre just above the row. In the standard
  // layout that is -330 + 48 + 34 = -248, so a 24 high ornament reaches up to -236, just under the
  // tips box, which ends at -230. Moving the row or making the buttons taller moves the ornament
  // too, so check it against the tips.
  const Vec2 ornamentAt{foot.x, foot.y + foot.size.y / 2 + 34};
  // Both context panels get the same place, size and picture, so the foot looks the same whichever
  // of the two is shown.
  GameObject* completion = Box("AfterCompletion", layout, ornamentAt, foot.ornamentSize);
  completion->AddComponent<host::Image>()->SetSprite(Art(foot.ornament));
  GameObject* selection = Box("FromSelection", layout, ornamentAt, foot.ornamentSize);
  selection->AddComponent<host::Image>()->SetSprite(Art(foot.ornament));
  panel.contextPanelScenarioCompletion = completion;
  panel.contextPanelScenarioSelection = selection;

  // The handlers are bound to the controller by address. That holds because the buttons are
  // descendants of the root the controller sits on.
  host::Button* back = MakeButton(CompletionPanelPrefab::RETURN_TO_SELECTION, layout, "COMPLETION_BACK_TO_CASES",
                                  foot.primary, {foot.x - foot.spread, foot.y}, foot.size);
  back->onClick += host::Delegate<void()>(&controller, &ScenarioCompletionPanelController::OnReturnToScenarioSelection);
  host::Button* stay = MakeButton(CompletionPanelPrefab::STAY_AND_EXPLORE, layout, "COMPLETION_STAY", foot.secondary,
                                  {foot.x + foot.spread, foot.y}, foot.size);
  stay->onClick += host::Delegate<void()>(&controller, &ScenarioCompletionPanelController::OnStayAndExplore);
  // Centred between the other two and 60 narrower, this button overlaps both: in the standard
  // layout it spans -190 to 190 while the left one spans -460 to -20. It therefore cannot share
  // the row with them and has to be shown in their stead.
  host::Button* close = MakeButton(CompletionPanelPrefab::CLOSE, layout, "COMPLETION_CLOSE", foot.primary, {foot.x, foot.y},
                                   {foot.size.x - 60, foot.size.y});
  close->onClick += host::Delegate<void()>(&controller, &ScenarioCompletionPanelController::OnClose);
  panel.scenarioSelectionButton = back;
  panel.stayAndExploreButton = stay;
  panel.closeButton = close;
}

// The end picture beside the message: `body` holds the image holder at its left edge, sized
// to the picture by the controller, and the message holder over the rest of the row.
void BuildPictureBeside(GameObject* layout, Panel& panel, Vec2 at, Vec2 size, int textSize, Color ink) {
  GameObject* body = Box("Body", layout, at, size);
  GameObject* imageHolder = GameObject::Create("ImageHolder", body);
  // Anchored along the body's whole left edge, with the pivot on that edge: a new width grows to
  // the right only, and a height delta of 0 means as tall as the body. The starting width is half
  // the body, 590 of 1180 in the standard layout.
  imageHolder->transform()->SetAnchors({0, 0}, {0, 1});
  imageHolder->transform()->SetPivot({0, 0.5f});
  imageHolder->transform()->SetAnchoredPosition({0, 0});
  imageHolder->transform()->SetSizeDelta({size.x / 2, 0});
  host::Image* picture = Picture("Picture", imageHolder, Art("end_none.svg"), {0, 0}, {400, 300});
  // Centre anchors keep the picture in the middle of its holder when the holder's width changes.
  picture->gameObject()->transform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});

  GameObject* messageHolder = GameObject::Create("MessageHolder", body);
  // At first this covers the whole body, the image holder's part included. Nothing here insets its
  // left edge, so whatever sets the image width has to move this edge as well, or the message runs
  // under the picture.
  messageHolder->transform()->StretchToParent();
  GameObject* message = GameObject::Create("Message", messageHolder);
  message->transform()->StretchToParent();
  host::Label* text = Text(message, textSize, ink, host::TextAnchor::MiddleLeft,
                           host::Label::FontStyle::Italic);
  text->SetLineSpacing(1.2f);

  panel.image = picture;
  panel.imageHolder = imageHolder->transform();
  panel.messageTextHolder = messageHolder->transform();
  panel.messageText = text;
}

GameObject* NewLayout(const char* name, GameObject* root, Panel& panel) {
  GameObject* layout = GameObject::Create(name, root);
  // The layout has the full size of the reference canvas, so the coordinates in the builders count
  // from the middle of a 1920 x 1080 area. The holder recorded below lets a whole layout be
  // switched at once.
  layout->transform()->SetSizeDelta({1920, 1080});
  panel.holder = layout;
  return layout;
}

host::Label* Title(GameObject* layout, Panel& panel, Vec2 at, float width, int size, Color ink) {
  host::Label* title = Text(Box("Title", layout, at, {width, 90}), size, ink, host::TextAnchor::MiddleCenter);
  title->SetWrapping(false);
  panel.titleText = title;
  return title;
}

host::Label* Tips(GameObject* layout, Panel& panel, Vec2 at, float width, Color ink) {
  host::Label* tips = Text(Box("Tips", layout, at, {width, 50}), Theme::Current().smallTextSize, ink,
                           host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic);
  panel.hintText = tips;
  return tips;
}

// An ink-bordered sheet of paper with a red wax seal: the case file closed.
void BuildStandard(GameObject* root, ScenarioCompletionPanelController& controller) {
  const Theme& theme = Theme::Current();
  // A reference, not a copy: what the helpers store has to land in the controller's own structure.
  Panel& panel = controller.panelStandard;
  GameObject* layout = NewLayout(CompletionPanelPrefab::STANDARD, root, panel);
  // The sheet is created before the rest of the layout so that the later siblings lie on top of
  // it. The other layouts depend on the same order.
  Picture("Sheet", layout, Art("sheet_standard.svg"), {0, 0}, {1400, 900});
  Title(layout, panel, {0, 340}, 1000, 60, theme.ink);
  Picture("Rule", layout, Art("rule.svg"), {0, 282}, {620, 30});
  Picture("Seal", layout, Art("seal.svg"), {560, 318}, {180, 180});
  BuildPictureBeside(layout, panel, {0, 40}, {1180, 400}, theme.textSize + 2, theme.ink);
  Tips(layout, panel, {0, -205}, 1100, theme.inkMuted);
  Foot foot;
  foot.y = -330;
  foot.primary = {"button_leather.svg", theme.inkOnDark};
  foot.secondary = {"button_paper.svg", theme.ink};
  BuildFoot(layout, panel, controller, foot);
}

// A letter pinned to the desk: the picture above, the message below it.
void BuildScenario11(GameObject* root, ScenarioCompletionPanelController& controller) {
  const Theme& theme = Theme::Current();
  Panel& panel = controller.panelScenario11;
  GameObject* layout = NewLayout(CompletionPanelPrefab::SCENARIO11, root, panel);
  Picture("Sheet", layout, Art("sheet_letter.svg"), {0, 0}, {1080, 1040});
  Title(layout, panel, {0, 420}, 900, 54, theme.ink);
  Picture("Rule", layout, Art("rule.svg"), {0, 366}, {520, 26});
  Picture("Pin", layout, Art("pin.svg"), {0, 500}, {70, 70});
  host::Image* picture = Picture("Picture", layout, Art("end_none.svg"), {0, 190}, {400, 300});
  // Only the picture itself is recorded. imageHolder and messageTextHolder stay unset for this
  // layout and for the casebook one, so code that handles the panels alike must allow for that.
  panel.image = picture;
  // The parts are stacked by hand: the picture's starting box spans 40 to 340, the message -175 to
  // 15 and the tips -235 to -185. A taller picture or message box needs the others moved.
  host::Label* message = Text(Box("Message", layout, {0, -80}, {860, 190}), theme.textSize, theme.ink,
                              host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic);
  message->SetLineSpacing(1.2f);
  panel.messageText = message;
  Tips(layout, panel, {0, -210}, 860, theme.inkMuted);
  Foot foot;
  foot.y = -380;
  foot.spread = 215;
  foot.size = {400, 92};
  foot.primary = {"button_leather.svg", theme.inkOnDark};
  foot.secondary = {"button_paper.svg", theme.ink};
  BuildFoot(layout, panel, controller, foot);
}

// The chapter's last page: a scroll between two rollers, lettered in gold, sealed twice.
void BuildEpilogue(GameObject* root, ScenarioCompletionPanelController& controller) {
  const Theme& theme = Theme::Current();
  Panel& panel = controller.panelEpilogue;
  GameObject* layout = NewLayout(CompletionPanelPrefab::EPILOGUE, root, panel);
  Picture("Sheet", layout, Art("sheet_scroll.svg"), {0, 0}, {1640, 1040});
  Title(layout, panel, {0, 350}, 1100, 68, GOLD_INK);
  Picture("Rule", layout, Art("rule_gold.svg"), {0, 286}, {820, 40});
  // The seals mirror each other around the title. Its box ends at 550 and the right seal starts at
  // 640 - 75 = 565, so a wider title box would soon reach them.
  Picture("SealLeft", layout, Art("seal.svg"), {-640, 330}, {150, 150});
  Picture("SealRight", layout, Art("seal.svg"), {640, 330}, {150, 150});
  BuildPictureBeside(layout, panel, {0, 40}, {1260, 400}, theme.textSize + 4, theme.ink);
  Tips(layout, panel, {0, -200}, 1100, theme.inkMuted);
  Foot foot;
  foot.y = -320;
  foot.primary = {"button_gold.svg", theme.ink};
  foot.secondary = {"button_paper.svg", theme.ink};
  foot.ornament = "rule_gold.svg";
  foot.ornamentSize = {420, 24};
  BuildFoot(layout, panel, controller, foot);
}

// The finale: the casebook open under the night sky, the end picture on the left page, the
// verdict on the right, and the gold seal of the closed book.
void BuildScenario18(GameObject* root, ScenarioCompletionPanelController& controller) {
  const Theme& theme = Theme::Current();
  Panel& panel = controller.panelScenario18;
  GameObject* layout = NewLayout(CompletionPanelPrefab::SCENARIO18, root, panel);
  Picture("Night", layout, Art("finale_night.svg"), {0, 0}, {1920, 1080});
  Picture("Book", layout, Art("sheet_book.svg"), {0, -10}, {1760, 1000});
  host::Image* picture = Picture("Picture", layout, Art("end_none.svg"), {-410, 40}, {400, 300});
  panel.image = picture;
  // Shares the picture's centre and comes after it, so the frame lies over the picture's edges.
  // Its 560 x 440 outline bounds how large the end picture can get before it shows outside.
  Picture("Frame", layout, Art("frame_gold.svg"), {-410, 40}, {560, 440});
  Title(layout, panel, {410, 360}, 700, 50, GOLD_INK);
  Picture("Rule", layout, Art("rule_gold.svg"), {410, 300}, {600, 30});
  host::Label* message = Text(Box("Message", layout, {410, 80}, {660, 420}), theme.textSize, theme.ink,
                              host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic);
  message->SetLineSpacing(1.2f);
  panel.messageText = message;
  Tips(layout, panel, {410, -170}, 660, theme.inkMuted);
  Picture("Ribbon", layout, Art("ribbon.svg"), {-90, -440}, {50, 220});
  Picture("Seal", layout, Art("seal_gold.svg"), {0, -400}, {170, 170});
  Foot foot;
  foot.y = -290;
  foot.spread = 180;
  foot.size = {330, 88};
  foot.primary = {"button_gold.svg", theme.ink};
  foot.secondary = {"button_paper.svg", theme.ink};
  foot.ornament = "rule_gold.svg";
  foot.ornamentSize = {360, 22};
  // The same centre as the title, message and tips of that page. With a spread of 180 the two
  // buttons sit at 230 and 590, and the 330 widths leave a gap of 30.
  foot.x = 410;  // on the right page
  BuildFoot(layout, panel, controller, foot);
}

}  // namespace

// The root is switched off before any component is added, so nothing wakes while the panels are
// half filled. It is not switched on here: the overlay appears only once the root is activated.
ScenarioCompletionPanelController* CompletionPanelPrefab::Create() {
  GameObject* root = GameObject::Create(NAME);
  root->SetActive(false);
  root->AddComponent<host::Canvas>()->SetSortingOrder(SORTING_ORDER);
  auto* cover = root->AddComponent<host::Image>();
  cover->SetColor(Theme::Current().dimmer);  // keeps the screen behind out of reach
  auto* controller = root->AddComponent<ScenarioCompletionPanelController>();
  // A case's end picture is found by its number, so a new case needs its picture and no code.
  for (int number = 1; number <= HIGHEST_SCENARIO_NUMBER; ++number) {
    // Numbers below 10 are padded to two digits: 7 gives end_07.svg, 12 gives end_12.svg.
    const std::string picture = Art("end_") + (number < 10 ? "0" : "") + std::to_string(number) + ".svg";
    if (!host::ResourceStore::Current().Exists(picture)) continue;
    // A picture's index is its number minus one. If only 1 and 3 exist, the list grows to 1 and
    // then to 3, leaving index 1 as an empty entry, and it ends at the highest number found.
    // Readers must check both the length and for empty entries. The loop has to count upwards,
    // since resizing to a smaller number would drop pictures already stored.
    controller->scenarioImages.resize(static_cast<std::size_t>(number));
    controller->scenarioImages.back() = picture;
  }
  BuildStandard(root, *controller);
  BuildScenario11(root, *controller);
  BuildEpilogue(root, *controller);
  BuildScenario18(root, *controller);
  return controller;
}

}  // namespace game
