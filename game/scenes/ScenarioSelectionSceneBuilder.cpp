/*
 * Assembles the case selection screen as a tree of UI objects and fills in the fields of the
 * ScenarioSelection component that runs it. Build creates the root inactive, adds the backgrounds,
 * heading, cards with their props, arrows and back button, and switches the root on at the end.
 * The helpers share that one selection: they append cards, props, backgrounds and localized labels
 * to its lists, while presses reach it or a card's element through delegates. The record panel and
 * the intermission player are built separately, and the selection reaches them through callbacks
 * that check their reference on each call.
 */
#include "game/scenes/ScenarioSelectionSceneBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/content/ScenarioDatabase.h"
#include "game/content/TextDef.h"
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/core/UIDialogManager.h"
#include "game/input/ControllerNavigation.h"
#include "game/input/NavigationLayer.h"
#include "game/navigation/IntermissionAnimationPlayer.h"
#include "game/navigation/IntermissionProp.h"
#include "game/navigation/ScenarioSelection.h"
#include "game/navigation/ScenarioSelectionElement.h"
#include "game/progress/TextCodec.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "game/solution/ScenarioCompletionPanelController.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {
namespace {

using host::GameObject;
using host::Vec2;

// Canvas units at full scale. Three cards take 3 * 340 + 2 * 70 = 1160 across and fit as they are;
// four take 1570 and are scaled down.
constexpr Vec2 CARD_SIZE{340, 470};
constexpr float CARD_GAP = 70;
constexpr float CARDS_Y = -60;           // the row's centre, below the middle of the screen
constexpr float CARDS_MAX_WIDTH = 1500;  // a longer row is scaled down to this
// The arrows are centred at -850 and 850. An arrow is 120 wide, so its inner edge lies at 790,
// clear of the widest row, which ends at 750.
constexpr float ARROW_X = 850;
// Also the length of the two picture lists each card gets. Raising it calls for a plain and a
// "_solved" picture for each added number, and for the same limit in BuildCard's clamp.
constexpr int MAX_NUMBER_PICTURE = 18;  // number pictures are drawn for cases 1 to 18
constexpr const char* ART = "art/selection/";

std::string Art(const std::string& file) { return ART + file; }

// Writes the entry into the label now and has the selection write it again after every change
// of language; `fallback` shows while the entry is empty.
void Localize(ScenarioSelection& selection, host::Label* label, const std::string& table,
              const std::string& key, const std::string& fallback = "") {
  const std::string text = TextDef::GetText(table, key);
  label->SetText(text.empty() ? fallback : text);
  // The table and key are stored rather than the text, so the selection can look the entry up
  // again. A label set without going through here keeps its first language.
  selection.localizedLabels.push_back({label, table, key, fallback});
}

// For texts of the shared table. No fallback is given, so a missing entry leaves the label empty.
void LocalizeGeneral(ScenarioSelection& selection, host::Label* label, const char* key) {
  Localize(selection, label, std::string(GameGlobals::stringTableGeneral), key);
}

// The content keeps chapter and case numbers as text. Text that does not parse becomes 0 and
// building goes on: such a card is named "Case00" and such a background "Chapter00".
int NumberOf(const std::string& text) { return textcodec::ParseInt32(text).value_or(0); }

// Used for layers that cover their whole parent. Siblings made later lie in front, so the order of
// the calls is the order of the layers.
GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->StretchToParent();
  return go;
}

// Sets neither anchors nor pivot, so positions count from the default ones; the coordinates passed
// in this file are offsets from the parent's centre, with y pointing up.
GameObject* Placed(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(position);
  go->transform()->SetSizeDelta(size);
  return go;
}

// Raycasts are off unless asked for, so that a decoration lying over a button does not catch the
// press meant for it. Pass true for a picture that is itself a button's ground.
host::Image* Picture(GameObject* go, const std::string& file, bool raycast = false) {
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(Art(file));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(raycast);
  return image;
}

host::Label* Text(GameObject* go, int size, host::Color colour, host::TextAnchor alignment,
                  host::Label::FontStyle style = host::Label::FontStyle::Normal) {
  return AddThemedLabel(go, size, colour, alignment, style);
}

// The target graphic need not be on the button's own object: a card's button sits on the card
// while its ground is a child.
host::Button* ButtonOn(GameObject* go, host::Graphic* target) {
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(target);
  return button;
}

// A caption in the card's bottom strip.
GameObject* Caption(ScenarioSelection& selection, GameObject* card, const char* name,
                    const char* key, host::Color colour) {
  // This place and width suit the open card, which has no mark at the left of the strip. Solved
  // and locked cards move and narrow the caption afterwards.
  GameObject* caption = Placed(name, card, {-30, -177}, {220, 60});
  LocalizeGeneral(selection,
                  Text(caption, Theme::Current().smallTextSize, colour,
                       host::TextAnchor::MiddleLeft, host::Label::FontStyle::Italic),
                  key);
  return caption;
}

// Builds one card with the layers of its solved, open and locked looks all present, and hands each
// to the element as a separate handle. Nothing here chooses between them. Later children cover
// earlier ones, so the ground comes first and the eye last.
ScenarioSelectionElement* BuildCard(ScenarioSelection& selection, GameObject* page,
                                    const ScenarioSetupData& scenario, Vec2 position, float scale,
                                    GameObject* lockedMessage) {
  const Theme& theme = Theme::Current();
  // Parsed once and used for the object's name, the element, the picture and the string table, so
  // these agree on the number.
  const int number = NumberOf(scenario.scenarioNumber);
  GameObject* card = Placed(fmt::format("Case{:02d}", number), page, position, CARD_SIZE);
  // Scaling the card as a whole shrinks its contents with it, so the positions below are always
  // those of a full-size 340 x 470 card.
  card->transform()->SetLocalScale({scale, scale});
  auto* element = card->AddComponent<ScenarioSelectionElement>();
  // Set before the title is made, because the name of the title's string table is derived from it.
  element->chapterNumber = NumberOf(scenario.chapterNumber);
  element->scenarioNumber = number;

  GameObject* groundObject = Stretched("Card", card);
  host::Image* ground = Picture(groundObject, "card.svg", true);
  // The ground has to fill the card exactly, whatever the proportions of the drawing.
  ground->SetPreserveAspect(false);
  host::Button* button = ButtonOn(card, ground);
  button->onClick += host::Delegate<void()>(element, &ScenarioSelectionElement::OnPress);
  element->buttonSelectionHandler = button;
  // The ground, the number and the clip go into this list. The seal, glow, veil, padlock and eye
  // stay out of it.
  element->bwElements.emplace_back(ground);

  GameObject* numberObject = Placed("Number", card, {0, 163}, {230, 80});
  // The clamp keeps the file name within the drawn pictures: case 7 gets number_07.svg, an
  // unparsed 0 gets number_01.svg and case 20 gets number_18.svg.
  host::Image* numberPicture =
      Picture(numberObject, fmt::format("numbers/number_{:02d}.svg", std::clamp(number, 1, 18)));
  element->number = numberPicture;
  element->bwElements.emplace_back(numberPicture);
  // Both lists start with case 1 at index 0, so the pictures of case n are at index n - 1. The
  // loop must fill them in step to keep that true for both.
  for (int n = 1; n <= MAX_NUMBER_PICTURE; ++n) {
    element->lockedNumbers.push_back(Art(fmt::format("numbers/number_{:02d}.svg", n)));
    element->unlockedNumbers.push_back(Art(fmt::format("numbers/number_{:02d}_solved.svg", n)));
  }

  GameObject* title = Placed("Title", card, {0, -7}, {250, 186});
  host::Label* titleLabel =
      Text(title, theme.textSize + 2, theme.ink, host::TextAnchor::MiddleCenter);
  // The title box is 250 wide, so a long case name has to break into lines instead of running over
  // the card's edge.
  titleLabel->SetWrapping(true);
  titleLabel->SetLineSpacing(1.05f);
  // The case's name as the scenario's own string table gives it, else its working name.
  Localize(selection, titleLabel,
           GameGlobals::GetStringTableNameForScenario(element->chapterNumber, number),
           "SCENARIO_TITLE", scenario.scenarioName);

  // Not solved yet: the sheet is still clipped into the folder.
  GameObject* clip = Placed("Clip", card, {-118, 104}, {40, 100});
  element->bwElements.emplace_back(Picture(clip, "clip.svg"));
  element->lockedScroll = clip;

  // Solved: the red seal pressed on the folder, and the record to look at again.
  GameObject* solved = Stretched("Solved", card);
  // The seal covers x from -164 to -72 in the bottom strip, before its slight turn.
  GameObject* seal = Placed("Seal", solved, {-118, -174}, {92, 92});
  seal->transform()->SetLocalRotation(-12);
  Picture(seal, "seal.svg");
  GameObject* solvedCaption =
      Caption(selection, solved, "Caption", "SELECTION_CASE_SOLVED", theme.seal);
  // Moved to the right of the seal and narrowed: 150 wide around -2 runs from -77 to 73, just
  // short of the eye, whose left edge is at 116 - 42 = 74.
  solvedCaption->transform()->SetAnchoredPosition({-2, -177});
  solvedCaption->transform()->SetSizeDelta({150, 60});
  element->unlockedScroll = solved;

  // Open: lit up as the case to take on next.
  GameObject* open = Stretched("Open", card);
  // The glow is 364 wide against the card's 340, so it shows past the card's sides.
  Picture(Placed("Glow", open, {-4, -11}, {364, 460}), "glow.svg")->SetPreserveAspect(false);
  Caption(selection, open, "Caption", "SELECTION_CASE_OPEN", theme.ink);
  element->openMark = open;

  // Locked: greyed under a veil, with the padlock where the seal goes once solved.
  GameObject* locked = Stretched("Locked", card);
  // The veil is made before the padlock and the caption, so it dims the card beneath but leaves
  // those two clear.
  Picture(Stretched("Veil", locked), "veil.svg")->SetPreserveAspect(false);
  Picture(Placed("Padlock", locked, {-116, -172}, {64, 77}), "padlock.svg");
  GameObject* lockedCaption =
      Caption(selection, locked, "Caption", "SELECTION_CASE_LOCKED", theme.inkOnDark);
  // The same narrow box as on a solved card. The padlock ends at -116 + 32 = -84, so the text
  // starts clear of it at -77.
  lockedCaption->transform()->SetAnchoredPosition({-2, -177});
  lockedCaption->transform()->SetSizeDelta({150, 60});
  element->lockedMark = locked;

  // The eye is a button of its own inside the card's button. Being in front and a raycast target,
  // it takes the press itself, which opens the record instead of pressing the card.
  GameObject* eye = Placed("Eye", card, {116, -176}, {84, 84});
  host::Image* eyeGround = Picture(eye, "eye.svg", true);
  host::Button* eyeButton = ButtonOn(eye, eyeGround);
  eyeButton->onClick += host::Delegate<void()>(element, &ScenarioSelectionElement::OnEyePress);
  element->eyeButton = eye;

  // One message object is shared by the cards of every chapter, so showing it from one card shows
  // it for the page.
  element->completePreviousMessage = lockedMessage;
  return element;
}

// Places a prop above its card, from right to left by index: with the card at x = 0, props 0, 1
// and 2 are centred at 120, -10 and -140. They are children of the page, not of the card, so the
// row's scale does not shrink them. Their height of 120 around y = 250 keeps them between the
// card's top at 175 and the heading's lower edge at 320.
IntermissionProp* BuildProp(GameObject* page, const IntermissionPropSetupData& setup,
                            Vec2 cardPosition, int index) {
  GameObject* object =
      Placed("Prop:" + setup.intermissionName, page,
             {cardPosition.x + 120 - 130.0f * static_cast<float>(index), 250}, {140, 120});
  // Alternating tilts make neighbouring props look casually laid down.
  object->transform()->SetLocalRotation(index % 2 == 0 ? 6.0f : -5.0f);
  object->SetActive(false);  // shown by the page once available, which also plays its sound
  auto* prop = object->AddComponent<IntermissionProp>();
  // A copy of the setup, so the prop does not depend on the content's list staying in place.
  prop->propSetupData = setup;
  host::Image* picture = Picture(object, "prop.svg", true);
  host::Button* button = ButtonOn(object, picture);
  button->onClick += host::Delegate<void()>(prop, &IntermissionProp::OnPropPress);
  prop->ButtonSelectionHandler = button;
  return prop;
}

// A leather arrow with its caption below.
host::Button* BuildArrow(ScenarioSelection& selection, GameObject* page, const char* name,
                         const char* picture, float x, const char* captionKey,
                         host::Ref<host::GameObject>& captionObject) {
  // Only builds the arrow; Build connects the press, since each arrow calls a different method.
  GameObject* arrow = Placed(name, page, {x, CARDS_Y}, {120, 120});
  host::Button* button = ButtonOn(arrow, Picture(arrow, picture, true));
  // The caption is a sibling of the arrow, not its child, so hiding the arrow does not hide it.
  // That is why it is handed back through captionObject.
  GameObject* label = Placed(std::string(name) + "Label", page, {x, CARDS_Y - 100}, {210, 70});
  host::Label* text = Text(label, Theme::Current().smallTextSize, Theme::Current().inkOnDark,
                           host::TextAnchor::UpperCenter, host::Label::FontStyle::Italic);
  text->SetWrapping(true);
  LocalizeGeneral(selection, text, captionKey);
  captionObject = label;
  return button;
}

void BuildHeading(GameObject* page, ScenarioSelection& selection) {
  const Theme& theme = Theme::Current();
  GameObject* heading = GameObject::Create("Heading", page);
  // Anchor and pivot are both the top middle, so the ribbon hangs 30 below the top edge whatever
  // the canvas height.
  heading->transform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  heading->transform()->SetPivot({0.5f, 1});
  heading->transform()->SetAnchoredPosition({0, -30});
  heading->transform()->SetSizeDelta({900, 190});
  Picture(heading, "heading.svg")->SetPreserveAspect(false);

  GameObject* chapter = Placed("Chapter", heading, {0, 35}, {440, 40});
  // Neither heading label gets a text or a localized entry here. The selection receives them as
  // fields, since their words depend on the page shown.
  selection.chapterCaption = Text(chapter, theme.smallTextSize + 2, theme.accent,
                                  host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic);
  GameObject* name = Placed("Name", heading, {0, -16}, {640, 76});
  selection.chapterName =
      Text(name, theme.titleSize + 12, theme.ink, host::TextAnchor::MiddleCenter);
}

void BuildBack(GameObject* page, ScenarioSelection& selection) {
  GameObject* back = GameObject::Create("Back", page);
  // Anchored and pivoted at the top left corner: 40 in from the left edge and 36 down from the
  // top.
  back->transform()->SetAnchors({0, 1}, {0, 1});
  back->transform()->SetPivot({0, 1});
  back->transform()->SetAnchoredPosition({40, -36});
  back->transform()->SetSizeDelta({320, 88});
  host::Image* ground = Picture(back, "back.svg", true);
  ground->SetPreserveAspect(false);
  host::Button* button = ButtonOn(back, ground);
  button->onClick += host::Delegate<void()>(&selection, &ScenarioSelection::OnMainMenuButtonPress);
  GameObject* label = Stretched("Label", back);
  // Insets of the label within the button: 84 at the left, 4 at the bottom, 20 at the right and
  // none at the top.
  label->transform()->SetOffsetMin({84, 4});
  label->transform()->SetOffsetMax({-20, 0});
  LocalizeGeneral(selection,
                  Text(label, Theme::Current().textSize, Theme::Current().inkOnDark,
                       host::TextAnchor::MiddleLeft),
                  "SELECTION_BACK");
}

// Made before the cards because each card takes a pointer to it. It starts hidden.
GameObject* BuildLockedMessage(ScenarioSelection& selection, GameObject* page) {
  GameObject* message = Placed("LockedMessage", page, {0, -404}, {900, 110});
  Picture(message, "message.svg")->SetPreserveAspect(false);
  GameObject* text = Placed("Text", message, {24, -2}, {760, 80});
  LocalizeGeneral(selection,
                  Text(text, Theme::Current().textSize, Theme::Current().ink,
                       host::TextAnchor::MiddleCenter, host::Label::FontStyle::Italic),
                  "SELECTION_LOCKED");
  message->SetActive(false);
  return message;
}

// The chapters a page can show: those of every package, in content order.
std::vector<const ChapterSetupData*> AllChapters() {
  // The pointers are borrowed from the database, so use the list at once and do not keep it.
  // Without a database it is empty and the page gets no cards.
  std::vector<const ChapterSetupData*> chapters;
  if (const ScenarioDatabase* database = ScenarioDatabase::Instance()) {
    for (const auto& chapter : database->chapterData()) {
      if (chapter && !chapter->scenarioData.empty()) chapters.push_back(chapter.get());
    }
  }
  return chapters;
}

// Lays out each chapter's cards as a centred row of its own. The rows of different chapters occupy
// the same place, so only one chapter's cards can be shown at a time.
void BuildCases(GameObject* page, ScenarioSelection& selection, GameObject* lockedMessage) {
  for (const ChapterSetupData* chapter : AllChapters()) {
    std::vector<const ScenarioSetupData*> scenarios;
    for (const auto& scenario : chapter->scenarioData) {
      // Null entries are dropped before counting; otherwise they would leave holes and push the
      // row off centre.
      if (scenario) scenarios.push_back(scenario.get());
    }
    const float count = static_cast<float>(scenarios.size());
    const float width = count * CARD_SIZE.x + (count - 1) * CARD_GAP;
    // Four cards are 1570 wide, so the scale is 1500 / 1570, about 0.955, and the step 410 *
    // 0.955, about 392. Three cards keep scale 1 and a step of 410.
    const float scale = std::min(1.0f, CARDS_MAX_WIDTH / width);
    const float step = (CARD_SIZE.x + CARD_GAP) * scale;
    // Centre of the leftmost card. Three cards stand at -410, 0 and 410; a single card stands at
    // 0.
    float x = -(count - 1) * step / 2;
    for (const ScenarioSetupData* scenario : scenarios) {
      const Vec2 position{x, CARDS_Y};
      ScenarioSelectionElement* element =
          BuildCard(selection, page, *scenario, position, scale, lockedMessage);
      selection.scenarioSelectionElements.emplace_back(element);
      // Counts within one case, so each card's props begin again at its right side.
      int index = 0;
      for (const IntermissionPropSetupData& setup : scenario->intermissionProps) {
        selection.intermissionProps.emplace_back(BuildProp(page, setup, position, index++));
      }
      x += step;
    }
  }
}

// One illustration per page of the package the screen shows, in page order.
void BuildBackgrounds(GameObject* root, ScenarioSelection& selection) {
  GameObject* backgrounds = Stretched("Backgrounds", root);
  const std::vector<ChapterSetupData*>* chapters =
      ScenarioDatabase::GetChapterForPackages(ScenarioSelection::ChosenPackage());
  // An unknown package leaves the list of backgrounds empty; the rest of the screen is still
  // built.
  if (chapters == nullptr) return;
  for (const ChapterSetupData* chapter : *chapters) {
    if (chapter == nullptr) continue;
    const int number = NumberOf(chapter->chapterNumber);
    const std::string own = fmt::format("chapter_{:02d}.svg", number);
    // Checked beforehand so that a chapter without its own drawing uses the shared one. Chapter 3
    // looks for art/selection/chapter_03.svg.
    const bool drawn = host::ResourceStore::Current().Exists(Art(own));
    GameObject* background = Stretched(fmt::format("Chapter{:02d}", number).c_str(), backgrounds);
    Picture(background, drawn ? own : "chapter_any.svg")->SetPreserveAspect(false);
    // Each starts hidden, so that stacked full-screen pictures do not cover one another; the
    // selection shows the one for its page.
    background->SetActive(false);
    selection.chapterBackgrounds.emplace_back(background);
  }
}

}  // namespace

ScenarioSelection* ScenarioSelectionSceneBuilder::Build() {
  GameObject* root = GameObject::Create(SCENE_NAME);
  // Kept inactive while it is put together, so the selection does not begin to work with fields
  // and lists that are still empty.
  root->SetActive(false);
  root->AddComponent<host::Canvas>()->SetSortingOrder(SORTING_ORDER);
  auto* selection = root->AddComponent<ScenarioSelection>();

  // Made before the page so that the illustrations lie behind it.
  BuildBackgrounds(root, *selection);
  GameObject* page = Stretched("Page", root);
  BuildHeading(page, *selection);
  GameObject* lockedMessage = BuildLockedMessage(*selection, page);
  BuildCases(page, *selection, lockedMessage);
  // The arrows exist even when there is just one chapter. Their captions are passed as references
  // that BuildArrow fills in.
  selection->buttonPreviousChapter =
      BuildArrow(*selection, page, "PreviousChapter", "arrow_previous.svg", -ARROW_X,
                 "SELECTION_PREVIOUS_CHAPTER", selection->previousChapterLabel);
  selection->buttonNextChapter =
      BuildArrow(*selection, page, "NextChapter", "arrow_next.svg", ARROW_X,
                 "SELECTION_NEXT_CHAPTER", selection->nextChapterLabel);
  selection->buttonPreviousChapter->onClick +=
      host::Delegate<void()>(selection, &ScenarioSelection::OnPreviousChapter);
  selection->buttonNextChapter->onClick +=
      host::Delegate<void()>(selection, &ScenarioSelection::OnNextChapter);
  BuildBack(page, *selection);
  lockedMessage->SetAsLastSibling();  // above the cards
  // With no cards the field is left unset, as front() on an empty list is undefined.
  if (!selection->scenarioSelectionElements.empty()) {
    selection->firstSelectedScenarioElement =
        selection->scenarioSelectionElements.front()->buttonSelectionHandler.Get();
  }

  // The record of a solved case, opened by its eye; a dialog of the screen's own stack.
  GameObject::Create("UIDialogManager")->AddComponent<UIDialogManager>();
  host::Ref<ScenarioCompletionPanelController> panel = CompletionPanelPrefab::Create();
  selection->scenarioCompletionDialog = [panel](const ScenarioSetupData& scenario,
                                                host::Selectable* parent, int earnedTips) {
    // The panel is a separate root and may be gone by the time an eye is pressed; then the call
    // does nothing.
    ScenarioCompletionPanelController* shown = panel.Get();
    if (shown == nullptr) return;
    // The parent button is passed on before showing, so the panel already knows it when it opens.
    shown->SetParentButton(parent);
    shown->Show(scenario, ScenarioCompletionPanelController::ContextType::ScenarioSelection,
                earnedTips, 0);
  };

  // Intros and outros, over everything else on the screen; a dialog of the same stack.
  host::Ref<IntermissionAnimationPlayer> player = IntermissionAnimationPlayer::Create();
  selection->intermissionAnimationPlayer = [player](const MovieSequence& movie, host::Selectable* parent,
                                                    std::function<void()> onClose) {
    IntermissionAnimationPlayer* shown = player.Get();
    if (shown == nullptr) {
      // Whoever asked for the movie waits for onClose to go on, so it has to be called even when
      // there is no player.
      if (onClose) onClose();
      return;
    }
    shown->SetParentButton(parent);
    // The player is looked up again at the end because it may have been destroyed meanwhile. It is
    // hidden before onClose runs, so whatever that opens does not find the movie still in front.
    shown->ShowAndPlay(movie.movie, [player, onClose = std::move(onClose)] {
      if (IntermissionAnimationPlayer* closing = player.Get()) closing->Hide();
      if (onClose) onClose();
    });
  };
  selection->isIntermissionShowing = [player] {
    const IntermissionAnimationPlayer* shown = player.Get();
    return shown != nullptr && shown->IsShowing();
  };

  // An empty canvas of its own, with sorting order 40 against the page's 0, so whatever is made
  // under it appears above the cards.
  GameObject* complete = GameObject::Create("ChapterComplete");
  complete->AddComponent<host::Canvas>()->SetSortingOrder(CHAPTER_COMPLETE_SORTING_ORDER);
  selection->chapterCompletePanelRoot = complete;

  // The cards, the page arrows and the way back; the record and the intermissions are dialogs
  // and take the highlight while they are open.
  NavigationLayer::Mark(root, selection->scenarioSelectionElements.empty()
                                  ? nullptr
                                  : selection->scenarioSelectionElements.front()->gameObject());
  // This canvas stays active above the page even while it is empty. If it blocked the layers
  // below, a controller could not reach the cards.
  NavigationLayer::Mark(complete)->blocksBelow = false;
  ControllerNavigation::AddToScene();

  // Last, once the lists, buttons and callbacks are in place.
  root->SetActive(true);
  return selection;
}

void ScenarioSelectionSceneBuilder::Register(host::SceneManager& scenes) {
  // A negative index means the name is not registered yet; a repeated call changes nothing.
  if (scenes.BuildIndexOf(SCENE_NAME) >= 0) return;
  scenes.Register(SCENE_NAME, [](host::Scene&) { Build(); });
}

}  // namespace game
