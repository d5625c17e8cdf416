/*
 * Builds the tips pages of a scenario as hidden objects under one canvas root and wires them to a
 * TipsController. Small helpers stack up: one places an object, others dress it as text, picture
 * or button, Sheet makes an empty page with a heading, and the page functions fill it. Create adds
 * the controller first, then the dimmer and the pages, and stores each page in the controller's
 * fields. Menu buttons report to their TipMenu by action name, while back and close buttons call
 * the page's own close method. Captions are looked up once, during the build.
 */
#include "game/solution/TipsPrefab.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/content/TextDef.h"
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/progress/TextCodec.h"
#include "game/solution/Tip.h"
#include "game/solution/TipChest.h"
#include "game/solution/TipMenu.h"
#include "game/solution/TipMenuButtonValues.h"
#include "game/solution/TipMenuCollectable.h"
#include "game/solution/TipsController.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

namespace {

using host::GameObject;
using host::Vec2;

// Positions on a sheet count from its middle, with y upward, so the paper reaches from -600 to 600
// across and from -410 to 410 in height. The back button at -310 is 76 high and ends at -348,
// which leaves 62 units of paper below it.
constexpr Vec2 SHEET_SIZE{1200, 820};
constexpr float TITLE_Y = 315;     // above the sheet's rule
constexpr float CAPTION_Y = 218;   // just below it
constexpr float BACK_Y = -310;     // the page's way back, at the bottom of the sheet
constexpr Vec2 MENU_BUTTON_SIZE{470, 80};
constexpr Vec2 BACK_BUTTON_SIZE{360, 76};
constexpr Vec2 CHEST_SIZE{220, 190};
// Measured from centre to centre: chests 220 wide stand 80 apart, and their titles, 290 wide, stay
// 10 apart. Four chests with titles take 3 * 300 + 290 = 1190 of the sheet's 1200 units, so a
// wider spacing needs a wider sheet.
constexpr float CHEST_SPACING = 300;
constexpr Vec2 BAR_SIZE{760, 36};

// The text comes back as a plain string, so a label filled with it keeps that wording until
// something sets it again.
std::string General(const char* key) { return TextDef::GetText(std::string(GameGlobals::stringTableGeneral), key); }

// The name becomes part of the object's path listed in the header, so renaming an object here
// changes the path it is found by.
GameObject* Placed(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(at);
  go->transform()->SetSizeDelta(size);
  return go;
}

// Rich text is off, so markup characters in a string are shown as they are, and long strings wrap
// inside the box given by the object's size.
host::Label* Text(GameObject* go, int size, host::Color colour, host::TextAnchor alignment,
                  host::Label::FontStyle style = host::Label::FontStyle::Normal) {
  host::Label* label = AddThemedLabel(go, size, colour, alignment, style);
  label->SetRichText(false);
  label->SetWrapping(true);
  return label;
}

host::Label* TextAt(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, int fontSize, host::Color colour,
                    host::TextAnchor alignment, host::Label::FontStyle style = host::Label::FontStyle::Normal) {
  return Text(Placed(name, parent, at, size), fontSize, colour, alignment, style);
}

// Keeps the picture's proportions inside its box. The progress bar switches this off again,
// because its pictures must fill a long flat shape.
host::Image* Picture(GameObject* go, const char* sprite) {
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(std::string(sprite));
  image->SetPreserveAspect(true);
  return image;
}

// A sheet of paper in the middle of the screen: the page's dialog object, hidden.
template <class Page>
Page* Sheet(const std::string& name, GameObject* root, const std::string& title) {
  const Theme& theme = Theme::Current();
  GameObject* sheet = Placed(name, root, {0, 0}, SHEET_SIZE);
  auto* paper = sheet->AddComponent<host::Image>();
  paper->SetSprite(std::string(TipsPrefab::SHEET));
  // The paper takes the pointer: nothing under the sheet is reached through it.
  paper->SetRaycastTarget(true);
  // The heading must keep the name "Title": TipPage finds this label by that name to write the
  // tip's own title into it.
  TextAt("Title", sheet, {0, TITLE_Y}, {900, 90}, theme.titleSize, theme.ink, host::TextAnchor::MiddleCenter)->SetText(title);
  // Hidden before the page component is added, so the page and whatever its builder adds
  // afterwards are put together on an inactive object.
  sheet->SetActive(false);
  return sheet->AddComponent<Page>();
}

// The coloured ground doubles as the button's target graphic. The caption is a child stretched
// over it, so it follows whatever size the caller passes.
host::Button* LeatherButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& caption) {
  const Theme& theme = Theme::Current();
  GameObject* go = Placed(name, parent, at, size);
  auto* ground = go->AddComponent<host::Image>();
  ground->SetColor(theme.leather);
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(ground);
  GameObject* label = GameObject::Create("Label", go);
  label->transform()->StretchToParent();
  Text(label, theme.textSize, theme.inkOnDark, host::TextAnchor::MiddleCenter)->SetText(caption);
  return button;
}

// A button of a menu page that carries the action `value`.
void MenuButton(TipMenu* menu, TipMenuButtonValues value, Vec2 at, Vec2 size, const std::string& caption) {
  // One string serves as the object's name and as the action passed on a click, so the two cannot
  // drift apart. Renaming an action in TipMenuButtonValuesName therefore changes the object's path
  // too.
  const std::string name(TipMenuButtonValuesName(value));
  host::Button* button = LeatherButton(name, menu->gameObject(), at, size, caption);
  // The listener holds a reference that is looked up at click time, not a bare pointer, so a click
  // after the menu is gone does nothing. Both captures are copies because these locals end with
  // the function.
  host::Ref<TipMenu> target(menu);
  button->onClick.Add([target, name] {
    if (TipMenu* live = target.Get()) live->OnMenuButtonClick(name);
  });
}

// Takes the base type TipMenu, so the chest pages can use it as well as the text pages. The name
// is a parameter because the main menu calls this button "Close" and the others "Back".
void BackButton(TipMenu* menu, const char* name, const std::string& caption) {
  host::Button* button = LeatherButton(name, menu->gameObject(), {0, BACK_Y}, BACK_BUTTON_SIZE, caption);
  button->onClick.Add(host::Signal<>::Listener(menu, &TipMenu::OnCloseTipMenu));
}

// A page of a heading, a text and a way back.
TipMenu* TextPage(const std::string& name, GameObject* root, const char* titleKey, const char* textKey) {
  const Theme& theme = Theme::Current();
  auto* page = Sheet<TipMenu>(name, root, General(titleKey));
  // The box runs from 215 down to -255 and the back button's top edge is at -272, so a full text
  // still ends 17 units above it.
  host::Label* body = TextAt("Text", page->gameObject(), {0, -20}, {940, 470}, theme.textSize, theme.ink,
                             host::TextAnchor::UpperLeft);
  body->SetLineSpacing(1.2f);
  body->SetText(General(textKey));
  BackButton(page, "Back", General("TIPS_BACK"));
  return page;
}

// The row of chests of a chest page, one per tip, centred at height y.
void Chests(TipMenuCollectable* page, const TipsData& tips, const std::string& table, float y, const char* sprite) {
  const Theme& theme = Theme::Current();
  const int count = static_cast<int>(tips.tips.size());
  // The page is given the same spacing as the row built below, so both must come from the one
  // constant.
  page->chestSpacing = CHEST_SPACING;
  for (int i = 0; i < count; ++i) {
    // Centres the row on x = 0. Three chests stand at -300, 0 and 300, two at -150 and 150. The
    // count is turned into a float before halving, otherwise an even number of chests would lose
    // its half step and sit off centre. Without tips the loop does not run and the page has no
    // chests.
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * CHEST_SPACING;
    GameObject* go = Placed("Chest" + std::to_string(i), page->gameObject(), {x, y}, CHEST_SIZE);
    host::Image* picture = Picture(go, sprite);
    auto* button = go->AddComponent<host::Button>();
    button->SetTargetGraphic(picture);
    // The centre is at -95 - 34 = -129, so the 56 high box starts at -101, 6 units under the
    // picture.
    host::Label* title = TextAt("Title", go, {0, -CHEST_SIZE.y / 2 - 34}, {290, 56}, theme.wordSize, theme.ink,
                                host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic);
    auto* chest = go->AddComponent<TipChest>();
    // The tip, the table and the title label are set before SetTipChestTitle, which takes no
    // arguments and so has to find what it needs on the chest.
    chest->tipData = tips.tips[static_cast<std::size_t>(i)];
    chest->stringTableName = table;
    chest->chestTitleText = title;
    chest->button = button;
    chest->chestImage = picture;
    chest->SetTipChestTitle();
    // The two lists run in parallel: entry i of both belongs to the same chest and to tip i. Add
    // to both or to neither.
    page->tipChestsObjs.emplace_back(go);
    page->tipChests.emplace_back(chest);
  }
}

// Lays out two columns under the caption, the scenario's tips on the left and the advice pages on
// the right. Each button carries just an action; which page opens is decided by whoever handles
// that action.
TipMenu* MainMenu(GameObject* root) {
  const Theme& theme = Theme::Current();
  auto* menu = Sheet<TipMenu>("Menu", root, General("TIPS_MENU_TITLE"));
  GameObject* page = menu->gameObject();
  TextAt("Caption", page, {0, CAPTION_Y}, {940, 80}, theme.smallTextSize, theme.inkMuted, host::TextAnchor::MiddleCenter,
         host::Label::FontStyle::Italic)
      ->SetText(General("TIPS_MENU_CAPTION"));
  // The three rows are centred at 40, -60 and -160. Buttons 80 high leave gaps of 20, and the last
  // row ends at -200, above the close button's top edge at -272. The columns, 470 wide, leave 90
  // units between them.
  constexpr float LEFT = -280, RIGHT = 280, HEAD_Y = 120, ROW = 100;
  TextAt("ForThisCase", page, {LEFT, HEAD_Y}, {MENU_BUTTON_SIZE.x, 50}, theme.smallTextSize, theme.inkMuted,
         host::TextAnchor::MiddleCenter)
      ->SetText(General("TIPS_MENU_FOR_THIS_CASE"));
  TextAt("CheckYourWork", page, {RIGHT, HEAD_Y}, {MENU_BUTTON_SIZE.x, 50}, theme.smallTextSize, theme.inkMuted,
         host::TextAnchor::MiddleCenter)
      ->SetText(General("TIPS_MENU_CHECK_YOUR_WORK"));
  MenuButton(menu, TipMenuButtonValues::SelectTip, {LEFT, HEAD_Y - 80}, MENU_BUTTON_SIZE, General("TIPS_SELECT_TIP"));
  MenuButton(menu, TipMenuButtonValues::CheckEarnedTips, {LEFT, HEAD_Y - 80 - ROW}, MENU_BUTTON_SIZE,
             General("TIPS_CHECK_EARNED"));
  MenuButton(menu, TipMenuButtonValues::MiniGame, {LEFT, HEAD_Y - 80 - 2 * ROW}, MENU_BUTTON_SIZE,
             General("TIPS_MINIGAME"));
  MenuButton(menu, TipMenuButtonValues::Typo, {RIGHT, HEAD_Y - 80}, MENU_BUTTON_SIZE, General("TIPS_TYPO"));
  MenuButton(menu, TipMenuButtonValues::Evidence, {RIGHT, HEAD_Y - 80 - ROW}, MENU_BUTTON_SIZE, General("TIPS_EVIDENCE"));
  MenuButton(menu, TipMenuButtonValues::Assumptions, {RIGHT, HEAD_Y - 80 - 2 * ROW}, MENU_BUTTON_SIZE,
             General("TIPS_ASSUMPTIONS"));
  BackButton(menu, "Close", General("TIPS_CLOSE"));
  return menu;
}

// Differs from the collected page in its panel type, its closed chest picture and the lack of a
// progress bar. The chests are built for the whole scenario here, whatever has been earned.
TipMenuCollectable* SelectionPage(GameObject* root, const TipsData& tips, const std::string& table) {
  const Theme& theme = Theme::Current();
  auto* page = Sheet<TipMenuCollectable>("Selection", root, General("TIPS_SELECTION_TITLE"));
  page->chestPanelType = TipChestPanelType::Selection;
  TextAt("Caption", page->gameObject(), {0, CAPTION_Y}, {940, 80}, theme.smallTextSize, theme.inkMuted,
         host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic)
      ->SetText(General("TIPS_SELECTION_CAPTION"));
  // With the row at 40, the chest titles end at -117, clear of the message box, which starts at
  // -155.
  Chests(page, tips, table, 40, TipsPrefab::CHEST_CLOSED);
  // Gets no text here, unlike the caption: the page keeps the reference so that the message can be
  // set later.
  page->bottomMessageText = TextAt("Message", page->gameObject(), {0, -190}, {940, 70}, theme.textSize, theme.ink,
                                   host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic);
  BackButton(page, "Back", General("TIPS_BACK"));
  return page;
}

// Holds pieces that share the same space: the no-tips text lies over the chest row, the all-earned
// text over the progress bar, and the message over the earn button. Nothing here hides one in
// favour of another, so the choice has to be made through the references stored in the page.
TipMenuCollectable* CollectedPage(GameObject* root, const TipsData& tips, const std::string& table) {
  const Theme& theme = Theme::Current();
  auto* page = Sheet<TipMenuCollectable>("Collected", root, General("TIPS_COLLECTED_TITLE"));
  page->chestPanelType = TipChestPanelType::Earned;
  GameObject* sheet = page->gameObject();
  TextAt("Caption", sheet, {0, CAPTION_Y}, {940, 80}, theme.smallTextSize, theme.inkMuted, host::TextAnchor::MiddleCenter,
         host::Label::FontStyle::Italic)
      ->SetText(General("TIPS_COLLECTED_CAPTION"));
  Chests(page, tips, table, 85, TipsPrefab::CHEST_OPEN);
  page->noHintsEarnedText = TextAt("NoTips", sheet, {0, 50}, {900, 120}, theme.textSize, theme.inkMuted,
                                   host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic);
  page->noHintsEarnedText.Get()->SetText(General("TIPS_NONE_EARNED"));

  // The bar: its track is the parent of the fill, the marks and the count, and hides them all.
  GameObject* bar = Placed("Progress", sheet, {0, -105}, BAR_SIZE);
  // Track and fill must cover the same 760 x 36 box, so both give up their proportions. Otherwise
  // the end of the fill would not line up with the marks.
  host::Image* track = Picture(bar, TipsPrefab::PROGRESS_TRACK);
  track->SetPreserveAspect(false);
  track->SetRaycastTarget(false);
  GameObject* fillObject = GameObject::Create("Fill", bar);
  fillObject->transform()->StretchToParent();
  host::Image* fill = Picture(fillObject, TipsPrefab::PROGRESS_FILL);
  fill->SetPreserveAspect(false);
  // A filled image shows the share of its picture given by the fill amount, from 0 to 1, without
  // changing its size. It starts at 0, so the bar is empty until the page sets a value.
  fill->SetType(host::Image::Type::Filled);
  fill->SetFillMethod(host::Image::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  fill->SetFillAmount(0);
  fill->SetRaycastTarget(false);
  page->fillerImg = fill;
  // Mark j, a seal on the bar, stands where the words of tip j are complete.
  const int marksUsed = std::max(1, static_cast<int>(tips.tips.size()));
  for (int j = 0; j < TipMenuCollectable::TIP_MARKS; ++j) {
    // With four tips, mark 0 is at 1/4 of the bar, x = 760 * (0.25 - 0.5) - 6 = -196, and mark 3
    // at its end, x = 374. Marks beyond the number of tips are held at 1 and pile up at that end,
    // so the page's list has TIP_MARKS entries however many tips there are.
    const float along = static_cast<float>(std::min(j + 1, marksUsed)) / static_cast<float>(marksUsed);
    GameObject* mark = Placed("Mark" + std::to_string(j), bar, {BAR_SIZE.x * (along - 0.5f) - 6, 8}, {48, 56});
    Picture(mark, TipsPrefab::TIP_MARK)->SetRaycastTarget(false);
    page->availableTipBarImages.emplace_back(mark);
  }
  // Centred at -230 and 300 wide, it begins at -380, the bar's left edge. The amount, centred at
  // 280 and 200 wide, ends at 380, the right edge.
  TextAt("Words", bar, {-BAR_SIZE.x / 2 + 150, -46}, {300, 44}, theme.smallTextSize, theme.inkMuted,
         host::TextAnchor::MiddleLeft)
      ->SetText(General("TIPS_WORDS_COLLECTED"));
  page->collectedHintAmountText = TextAt("Amount", bar, {BAR_SIZE.x / 2 - 100, -46}, {200, 44}, theme.smallTextSize,
                                         theme.inkMuted, host::TextAnchor::MiddleRight);

  page->allEarnedText = TextAt("AllEarned", sheet, {0, -130}, {940, 90}, theme.textSize, theme.ink,
                               host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic);
  page->allEarnedText.Get()->SetText(General("TIPS_ALL_EARNED"));
  page->bottomMessageText = TextAt("Message", sheet, {0, -222}, {940, 60}, theme.textSize, theme.ink,
                                   host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic);
  // The earn button leads to the chests still closed.
  host::Button* earn = LeatherButton("Earn", sheet, {0, -222}, {440, 76}, General("TIPS_EARN"));
  host::Ref<TipMenu> target(page);
  earn->onClick.Add([target] {
    if (TipMenu* live = target.Get()) live->OnMenuButtonClick(std::string(TipMenuButtonValuesName(TipMenuButtonValues::SelectTip)));
  });
  page->earnHintButton = earn;
  BackButton(page, "Back", General("TIPS_BACK"));
  return page;
}

// Built with an empty heading: the title and main text are filled in from the tip's data once the
// fields are set.
Tip* TipPage(GameObject* root, int index, const TipData& data, const std::string& table, int count) {
  const Theme& theme = Theme::Current();
  auto* page = Sheet<Tip>("Tip" + std::to_string(index), root, "");
  GameObject* sheet = page->gameObject();
  page->tipData = data;
  page->stringTableName = table;
  page->tipTitleText = sheet->FindChild("Title")->GetComponent<host::Label>();
  std::string caption = General("TIPS_TIP_CAPTION");
  // Puts the tip's number, counted from 1, and the number of tips into the caption: for index 0 of
  // 3, {0} becomes 1 and {1} becomes 3. The first occurrence of each field is replaced, and a
  // caption without a field is left as it is.
  for (const auto& [field, value] : {std::pair<std::string, int>{"{0}", index + 1}, {"{1}", count}}) {
    if (const std::size_t at = caption.find(field); at != std::string::npos) caption.replace(at, field.size(), std::to_string(value));
  }
  TextAt("Caption", sheet, {0, CAPTION_Y}, {940, 60}, theme.smallTextSize, theme.inkMuted, host::TextAnchor::MiddleCenter,
         host::Label::FontStyle::Italic)
      ->SetText(caption);
  GameObject* chest = Placed("Chest", sheet, {0, 95}, {160, 138});
  Picture(chest, TipsPrefab::CHEST_OPEN)->SetRaycastTarget(false);
  // The box runs from 15 down to -235, between the chest picture, which ends at 26, and the close
  // button.
  host::Label* body = TextAt("Text", sheet, {0, -110}, {900, 250}, theme.textSize + 2, theme.ink,
                             host::TextAnchor::UpperCenter);
  body->SetLineSpacing(1.25f);
  page->tipMainText = body;
  // Must follow the assignments above: both calls take no arguments, so the tip, the table and the
  // two labels have to be on the page already.
  page->SetTipTitle();
  page->SetMainText();
  host::Button* close = LeatherButton("Close", sheet, {0, BACK_Y}, BACK_BUTTON_SIZE, General("TIPS_CLOSE_TIP"));
  close->onClick.Add(host::Signal<>::Listener(page, &Tip::OnCloseButton));
  return page;
}

}  // namespace

// Without a scenario nothing is created and the result is null, so callers must check it. The
// controller shares ownership of the scenario and holds its own copy of the tips data. Its
// topMenuTipsClick is left null for the caller to set.
TipsController* TipsPrefab::Create(std::shared_ptr<const ScenarioSetupData> scenario) {
  if (!scenario) return nullptr;
  const Theme& theme = Theme::Current();
  GameObject* root = GameObject::Create(ROOT);
  root->AddComponent<host::Canvas>()->SetSortingOrder(TIPS_SORTING_ORDER);
  auto* controller = root->AddComponent<TipsController>();
  controller->tipsData = scenario->tips;
  controller->scenarioSetupData = scenario;
  // The chapter and scenario numbers are stored as text. One that does not parse counts as 0, so
  // the table name is still formed.
  const std::string table = GameGlobals::GetStringTableNameForScenario(
      textcodec::ParseInt32(scenario->chapterNumber).value_or(0), textcodec::ParseInt32(scenario->scenarioNumber).value_or(0));

  // On a 1920 x 1080 root the offsets make the dimmer 5920 x 5080, so screens of other proportions
  // show no bare edge.
  GameObject* dim = GameObject::Create("Dim", root);
  dim->transform()->StretchToParent();
  dim->transform()->SetOffsetMin({-2000, -2000});  // past the reference rect on any screen
  dim->transform()->SetOffsetMax({2000, 2000});
  dim->AddComponent<host::Image>()->SetColor(theme.dimmer);
  dim->SetActive(false);
  controller->dimmer = dim;

  controller->mainTipMenuDialog = MainMenu(root);
  controller->checkYourWork_TypoDialog = TextPage("Typo", root, "TIPS_TYPO_TITLE", "TIPS_TYPO_TEXT");
  controller->checkYourWork_EvidenceDialog = TextPage("Evidence", root, "TIPS_EVIDENCE_TITLE", "TIPS_EVIDENCE_TEXT");
  controller->checkYourWork_AssumptionsDialog =
      TextPage("Assumptions", root, "TIPS_ASSUMPTIONS_TITLE", "TIPS_ASSUMPTIONS_TEXT");
  controller->noEarnedTipMenuDialog = TextPage("NoTip", root, "TIPS_NO_TIP_TITLE", "TIPS_NO_TIP_TEXT");
  controller->miniGameDialog = TextPage("MiniGame", root, "TIPS_MINIGAME_TITLE", "TIPS_MINIGAME_TEXT");
  controller->miniGameSuccessDialog =
      TextPage("MiniGameSuccess", root, "TIPS_MINIGAME_SUCCESS_TITLE", "TIPS_MINIGAME_SUCCESS_TEXT");

  // Page and controller refer to each other, so both links are set here before the controller is
  // returned.
  TipMenuCollectable* collected = CollectedPage(root, scenario->tips, table);
  collected->tipsController = controller;
  controller->collectedTipsDialog = collected;
  TipMenuCollectable* selection = SelectionPage(root, scenario->tips, table);
  selection->tipsController = controller;
  controller->tipSelectionMenuDialog = selection;

  const int count = static_cast<int>(scenario->tips.tips.size());
  // Pages are added in the order of the scenario's tips, so tipsDialogs[i], the chests numbered i
  // and tip i belong together.
  for (int i = 0; i < count; ++i) {
    controller->tipsDialogs.emplace_back(TipPage(root, i, scenario->tips.tips[static_cast<std::size_t>(i)], table, count));
  }
  return controller;
}

}  // namespace game
