#include "game/scenes/ScenarioSceneBuilder.h"

#include <string>
#include <vector>

#include "game/content/ScenarioDatabase.h"
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/core/UIDialog.h"
#include "game/core/UIDialogManager.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/dynamictext/DropInLabelManager.h"
#include "game/input/ButtonNavigationItem.h"
#include "game/input/ControllerNavigation.h"
#include "game/input/NavigationLayer.h"
#include "game/inventory/HintCollectAnimationController.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/navigation/QuickTravelMenuButton.h"
#include "game/navigation/QuickTravelPanel.h"
#include "game/navigation/QuickTravelPrefab.h"
#include "game/progress/TextCodec.h"
#include "game/scenario/ContextController.h"
#include "game/scenario/ContextPopupPrefab.h"
#include "game/scenario/ExplorationController.h"
#include "game/scenario/ExplorationElementController.h"
#include "game/scenario/ExplorationPrefabs.h"
#include "game/scenario/HotspotAnimator.h"
#include "game/scenario/HowToPlayPanel.h"
#include "game/scenario/HowToPlayPanelPrefab.h"
#include "game/scenario/HotspotController.h"
#include "game/scenario/InteractableContext.h"
#include "game/scenario/PanelSwitchArrowController.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/ScenarioMenu.h"
#include "game/scenario/TextIntroScreen.h"
#include "game/scenario/TopScenarioMenu.h"
#include "game/scenario/TutorialPopup.h"
#include "game/scenario/TutorialPopupPrefab.h"
#include "game/scenario/TutorialTouchAnimationPrefab.h"
#include "game/scenes/ScenarioContentCheck.h"
#include "game/scenes/ThinkingScreen.h"
#include "game/scenes/ThinkingScreenBuilder.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "game/solution/ScenarioCompletionPanelController.h"
#include "game/solution/SolutionController.h"
#include "game/solution/TipsController.h"
#include "game/solution/TipsPrefab.h"
#include "game/thinking/ThinkingHelpPopup.h"
#include "game/thinking/ThinkingHelpPopupPrefab.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {
namespace {

using host::GameObject;
using host::Vec2;

constexpr Vec2 TOGGLE_SIZE{220, 96};
constexpr Vec2 TOP_BUTTON_SIZE{112, 112};
constexpr Vec2 MENU_SHEET_SIZE{760, 900};
constexpr Vec2 MENU_BUTTON_SIZE{560, 88};
constexpr Vec2 CONFIRM_SHEET_SIZE{860, 500};
constexpr Vec2 CONFIRM_BUTTON_SIZE{340, 88};
// Above the case-closed card and the words in flight.
constexpr int SCENARIO_MENU_SORTING_ORDER = 60;

GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->StretchToParent();
  return go;
}

GameObject* CanvasRoot(const char* name, int sortingOrder) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<host::Canvas>()->SetSortingOrder(sortingOrder);
  return root;
}

host::Label* Text(GameObject* go, int size, host::Color colour, host::TextAnchor alignment) {
  return AddThemedLabel(go, size, colour, alignment);
}

// A root of the scene being built by name; its objects are not active yet, so Find does not
// see them.
GameObject* RootNamed(const GameObject& anyRoot, std::string_view name) {
  if (anyRoot.scene() == nullptr) return nullptr;
  for (GameObject* root : anyRoot.scene()->GetRootGameObjects()) {
    if (root->name() == name) return root;
  }
  return nullptr;
}

// The rooms, the dialogs over them and the popup over both; returns the exploration controller.
ExplorationController* BuildExploration(const ScenarioSetupData& scenario, ScenarioController& controller) {
  // The controller wakes before the elements: it records a collected word before the word's
  // dialog asks whether everything in it has been found.
  GameObject* explorationObject = GameObject::Create("ExplorationController");
  auto* exploration = explorationObject->AddComponent<ExplorationController>();
  GameObject* contextObject = GameObject::Create("Context");
  auto* context = contextObject->AddComponent<InteractableContext>();

  GameObject* root = CanvasRoot("Exploration", ScenarioSceneBuilder::EXPLORATION_SORTING_ORDER);
  GameObject* shown = Stretched("VisibleBackgrounds", root);
  GameObject* hidden = Stretched("InvisibleBackgrounds", root);
  GameObject* dialogs = Stretched("Dialogs", root);

  bool first = true;
  for (const ExplorationElementSetupData& element : scenario.explorationElements) {
    GameObject* made = nullptr;
    if (element.type == ExplorationElementType::Background) {
      made = ExplorationPrefabs::Background(first ? shown : hidden, element);
      if (made != nullptr && !first) made->SetActive(false);
      if (made != nullptr) {
        exploration->backgrounds.emplace_back(made);
        first = false;
      }
    } else if (element.type == ExplorationElementType::Dialog) {
      made = ExplorationPrefabs::Dialog(dialogs, element, scenario.identifier);
      if (made != nullptr) {
        exploration->dialogs.emplace_back(made);
        // Over the room: its hint words, its hotspots and its close cross.
        NavigationLayer* layer = NavigationLayer::Mark(made);
        layer->modal = true;
        layer->collectedContext = ButtonNavigationItem::NavContextType::hint;
      }
    }
    if (made == nullptr) continue;
    InteractableLayerEntry entry;
    entry.Key = made->name();
    entry.Value.interactableReference = made->GetComponent<ExplorationElementController>();
    for (HotspotController* hotspot : made->GetComponentsInChildren<HotspotController>(true)) {
      entry.Value.InteractableItems.emplace_back(hotspot);
    }
    context->InteractableLayerEntries.push_back(std::move(entry));
  }
  if (first) host::Log::Warning(scenario.identifier + ": the scenario has no background to show.");
  for (HotspotAnimator* animator : root->GetComponentsInChildren<HotspotAnimator>(true)) {
    exploration->hotspotAnimators.emplace_back(animator);
  }
  exploration->contextController = ContextPopupPrefab::Create(root);
  // The rooms with their hotspots; the bars drawn over them stay in reach.
  NavigationLayer::Mark(root);
  if (ContextController* popup = exploration->contextController.Get()) NavigationLayer::Mark(popup->gameObject())->modal = true;

  controller.VisableRoomParent = shown;
  controller.UnvisibleRoomParents = hidden;
  controller.explorationController = exploration;
  return exploration;
}

// The deduction desk, waiting below the screen until the toggle slides it up.
void BuildThinkingPanel(std::shared_ptr<ScenarioSetupData> scenario, ScenarioController& controller) {
  GameObject* root = CanvasRoot("ThinkingPanel", ScenarioSceneBuilder::THINKING_SORTING_ORDER);
  GameObject* slide = Stretched("Slide", root);
  slide->transform()->SetAnchoredPosition(controller.thinkingPanelHidePos);
  ThinkingScreen* screen = ThinkingScreenBuilder::Build(std::move(scenario), slide);
  controller.thinkingPanelTransform = slide->transform();
  if (screen != nullptr) controller.thinkingController = screen->thinkingController.Get();
  if (GameObject* judge = RootNamed(*root, "SolutionController")) {
    controller.solutionController = judge->GetComponent<SolutionController>();
  }
  if (GameObject* inventory = RootNamed(*root, InventoryPrefabs::INVENTORY)) {
    controller.hintSelectionPanel = inventory->GetComponent<HintSelectionPanel>();
    // The notebook: its button, and while open its cells and pages, beside the blanks of the
    // desk they go into (or the room).
    NavigationLayer::Mark(inventory)->blocksBelow = false;
  }
  // The desk, once slid up, holds the highlight (with the bars over it).
  host::Ref<ScenarioController> owner = &controller;
  NavigationLayer::Mark(root)->blocksWhile = [owner] { return owner.Get() != nullptr && owner->IsThinkingPanelVisable(); };
}

// A round leather button of the top bar with its icon, `index` places from the right edge.
host::Button* TopButton(GameObject* root, const char* name, const char* icon, int index) {
  GameObject* go = GameObject::Create(name, root);
  go->transform()->SetAnchors({1, 1}, {1, 1});
  go->transform()->SetPivot({1, 1});
  go->transform()->SetAnchoredPosition({-28 - index * (TOP_BUTTON_SIZE.x + 20), -20});
  go->transform()->SetSizeDelta(TOP_BUTTON_SIZE);
  auto* ground = go->AddComponent<host::Image>();
  ground->SetSprite(std::string("art/ui/top_button.svg"));
  GameObject* picture = Stretched("Icon", go);
  picture->transform()->SetOffsetMin({26, 26});
  picture->transform()->SetOffsetMax({-26, -26});
  auto* image = picture->AddComponent<host::Image>();
  image->SetSprite(std::string(icon));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(ground);
  return button;
}

// The toggle between the rooms and the desk, the case's name, and the menu, tips and back
// buttons at the top right.
void BuildTopMenu(const ScenarioSetupData& scenario, ScenarioController& controller) {
  const Theme& theme = Theme::Current();
  GameObject* root = CanvasRoot("TopMenu", ScenarioSceneBuilder::TOP_MENU_SORTING_ORDER);

  GameObject* heading = GameObject::Create("Title", root);
  heading->transform()->SetAnchors({0, 1}, {0, 1});
  heading->transform()->SetPivot({0, 1});
  heading->transform()->SetAnchoredPosition({36, -24});
  heading->transform()->SetSizeDelta({1100, 60});
  host::Label* name = Text(heading, theme.smallTextSize, theme.inkOnDark, host::TextAnchor::MiddleLeft);
  name->SetFontStyle(host::Label::FontStyle::Italic);
  const std::string table = GameGlobals::GetStringTableNameForScenario(
      textcodec::ParseInt32(scenario.chapterNumber).value_or(0), textcodec::ParseInt32(scenario.scenarioNumber).value_or(0));
  const std::string title = DTCollaborators::GetText(table, "SCENARIO_TITLE");
  name->SetText(title.empty() ? scenario.scenarioName : title);

  GameObject* toggle = GameObject::Create("ThinkingToggle", root);
  toggle->transform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  toggle->transform()->SetPivot({0.5f, 0});
  toggle->transform()->SetAnchoredPosition({0, 0});
  toggle->transform()->SetSizeDelta(TOGGLE_SIZE);
  auto* tab = toggle->AddComponent<host::Image>();
  tab->SetSprite(std::string("art/ui/thinking_toggle.svg"));
  tab->SetRaycastTarget(false);
  // The arrow is the button: turned half round while the desk is up, it covers the same tab.
  GameObject* arrow = Stretched("Arrow", toggle);
  arrow->transform()->SetOffsetMin({0, 12});
  auto* arrowImage = arrow->AddComponent<host::Image>();
  arrowImage->SetSprite(std::string("art/ui/thinking_arrow.svg"));
  arrowImage->SetPreserveAspect(true);
  auto* button = arrow->AddComponent<host::Button>();
  button->SetTargetGraphic(tab);
  auto* switcher = toggle->AddComponent<PanelSwitchArrowController>();
  switcher->switchButton = arrow;

  // The reset of the whole profile has no button here: it is a developer action.
  auto* top = root->AddComponent<TopScenarioMenu>();
  top->menuButton = TopButton(root, "Menu", "art/ui/icon_menu.svg", 0);
  top->tipsButton = TopButton(root, "Tips", "art/ui/icon_tips.svg", 1);
  top->backButton = TopButton(root, "Back", "art/ui/icon_back.svg", 2);
  controller.topScenarioMenu = top;
  NavigationLayer::Mark(root)->blocksBelow = false;
}

// Quick travel: its button on the top bar, left of the back button (shown only while quick
// travel is allowed), and its panel, which takes the place of the desk's row of cards.
void BuildQuickTravel(const ScenarioSetupData& scenario) {
  GameObject* topMenu = nullptr;
  QuickTravelPanel* panel = QuickTravelPrefab::Create(scenario, ScenarioSceneBuilder::TOP_MENU_SORTING_ORDER + 1);
  panel->hideHintSelectionPanel = [] { InventoryScenarioHooks::HideHintSelectionPanel(); };
  topMenu = RootNamed(*panel->gameObject(), "TopMenu");
  if (topMenu != nullptr) {
    host::Button* open = TopButton(topMenu, "QuickTravel", "art/ui/icon_travel.svg", 3);
    open->gameObject()->AddComponent<QuickTravelMenuButton>()->button = open;
  }
  if (GameObject* desk = RootNamed(*panel->gameObject(), "ThinkingPanel")) {
    panel->thinkingElementSelectionButtons = desk->FindChild("Slide/Thinking/Selector");
  }
  NavigationLayer::Mark(panel->quickTravelPanel.Get());
}

// A leather button with a label, on a sheet of the menu.
host::Button* MenuButton(GameObject* parent, const char* name, const char* textKey, float y) {
  const Theme& theme = Theme::Current();
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition({0, y});
  go->transform()->SetSizeDelta(MENU_BUTTON_SIZE);
  auto* ground = go->AddComponent<host::Image>();
  ground->SetSprite(std::string("art/ui/menu_button.svg"));
  auto* button = go->AddComponent<host::Button>();
  button->SetTargetGraphic(ground);
  GameObject* label = Stretched("Label", go);
  label->transform()->SetOffsetMin({0, 6});
  host::Label* text = Text(label, theme.textSize, theme.inkOnDark, host::TextAnchor::MiddleCenter);
  text->SetText(DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral), textKey));
  return button;
}

// A dialog root: a canvas over the scene, dimmed, holding a sheet of paper.
GameObject* DialogRoot(const char* name, int sortingOrder, const char* sheetPicture, Vec2 sheetSize,
                       GameObject*& sheet, host::Button*& dim) {
  GameObject* root = CanvasRoot(name, sortingOrder);
  GameObject* shade = Stretched("Dim", root);
  auto* dimImage = shade->AddComponent<host::Image>();
  dimImage->SetColor(Theme::Current().dimmer);
  dim = shade->AddComponent<host::Button>();
  dim->SetTransition(host::Selectable::Transition::None);
  sheet = GameObject::Create("Sheet", root);
  sheet->transform()->SetSizeDelta(sheetSize);
  auto* paper = sheet->AddComponent<host::Image>();
  paper->SetSprite(std::string(sheetPicture));
  return root;
}

// The pause menu and the question before a reset, hidden until the menu button opens them.
void BuildScenarioMenu(ScenarioController& controller) {
  const Theme& theme = Theme::Current();
  GameObject* root = GameObject::Create("ScenarioMenuController");
  auto* menu = root->AddComponent<ScenarioMenu>();
  if (RootNamed(*root, "UIDialogManager") == nullptr) {
    GameObject::Create("UIDialogManager")->AddComponent<UIDialogManager>();
  }

  GameObject* sheet = nullptr;
  host::Button* dim = nullptr;
  GameObject* menuRoot = DialogRoot("ScenarioMenu", SCENARIO_MENU_SORTING_ORDER, "art/ui/menu_sheet.svg",
                                    MENU_SHEET_SIZE, sheet, dim);
  menu->dimButton = dim;
  NavigationLayer::Mark(menuRoot)->modal = true;
  GameObject* chapter = GameObject::Create("Chapter", menuRoot);
  chapter->transform()->SetAnchoredPosition({0, 350});
  chapter->transform()->SetSizeDelta({620, 70});
  menu->chapterText = Text(chapter, theme.titleSize, theme.ink, host::TextAnchor::MiddleCenter);
  GameObject* intro = GameObject::Create("Intro", menuRoot);
  intro->transform()->SetAnchoredPosition({0, 225});
  intro->transform()->SetSizeDelta({600, 170});
  host::Label* introLabel = Text(intro, theme.smallTextSize, theme.inkMuted, host::TextAnchor::MiddleCenter);
  introLabel->SetFontStyle(host::Label::FontStyle::Italic);
  introLabel->SetWrapping(true);
  introLabel->SetLineSpacing(1.1f);
  menu->introText = introLabel;
  menu->continueButton = MenuButton(menuRoot, "Continue", "SCENARIO_MENU_CONTINUE", 90);
  menu->tipsButton = MenuButton(menuRoot, "Tips", "SCENARIO_MENU_TIPS", -14);
  menu->howToPlayButton = MenuButton(menuRoot, "HowToPlay", "SCENARIO_MENU_HOW_TO_PLAY", -118);
  menu->resetButton = MenuButton(menuRoot, "Reset", "SCENARIO_MENU_RESET", -222);
  menu->backToSelectionButton = MenuButton(menuRoot, "BackToSelection", "SCENARIO_MENU_BACK_TO_SELECTION", -326);
  menu->scenarioMenuDialog = menuRoot->AddComponent<UIDialog>();
  menu->firstSelectedForScenarioMenuButton = menu->continueButton.Get();

  GameObject* question = DialogRoot("ResetConfirmation", SCENARIO_MENU_SORTING_ORDER + 1, "art/ui/confirm_sheet.svg",
                                    CONFIRM_SHEET_SIZE, sheet, dim);
  dim->SetInteractable(false);  // the question is answered with a button
  GameObject* heading = GameObject::Create("Title", question);
  heading->transform()->SetAnchoredPosition({0, 168});
  heading->transform()->SetSizeDelta({760, 70});
  Text(heading, theme.titleSize, theme.ink, host::TextAnchor::MiddleCenter)
      ->SetText(DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral), "RESET_CASE_TITLE"));
  GameObject* body = GameObject::Create("Text", question);
  body->transform()->SetAnchoredPosition({0, 30});
  body->transform()->SetSizeDelta({700, 170});
  host::Label* bodyLabel = Text(body, theme.smallTextSize, theme.ink, host::TextAnchor::MiddleCenter);
  bodyLabel->SetWrapping(true);
  bodyLabel->SetLineSpacing(1.1f);
  bodyLabel->SetText(DTCollaborators::GetText(std::string(GameGlobals::stringTableGeneral), "RESET_CASE_TEXT"));
  host::Button* cancel = MenuButton(question, "Cancel", "RESET_CASE_CANCEL", -150);
  cancel->transform()->SetAnchoredPosition({-190, -150});
  cancel->transform()->SetSizeDelta(CONFIRM_BUTTON_SIZE);
  host::Button* confirm = MenuButton(question, "Confirm", "RESET_CASE_CONFIRM", -150);
  confirm->transform()->SetAnchoredPosition({190, -150});
  confirm->transform()->SetSizeDelta(CONFIRM_BUTTON_SIZE);
  menu->cancelResetButton = cancel;
  menu->confirmResetButton = confirm;
  menu->firstButtonOnResetDialog = cancel;
  menu->resetScenarioConfirmationDialog = question->AddComponent<UIDialog>();

  controller.scenarioMenu = menu;
  if (TopScenarioMenu* top = controller.topScenarioMenu.Get()) top->scenarioMenu = menu;
}

// The case-closed panel, shown when the scenario controller announces the case solved.
void BuildCompletionPanel(ScenarioController& controller) {
  ScenarioCompletionPanelController* panel = CompletionPanelPrefab::Create();
  // The panel is shown on the scene's dialog stack.
  if (RootNamed(*panel->gameObject(), "UIDialogManager") == nullptr) {
    GameObject::Create("UIDialogManager")->AddComponent<UIDialogManager>();
  }
  panel->ShowWhenSolved(ScenarioController::OnShowCompletionPanel());
  // The case is closed: the notebook goes back to its edge.
  panel->OnShown += [] { InventoryScenarioHooks::HideHintSelectionPanel(); };
  controller.scenarioCompletionPanelController = panel;
}

// The how-to-play sheet, over the pause menu it is opened from; the scenario controller's
// requests show it.
void BuildHowToPlay() {
  HowToPlayPanel* panel = HowToPlayPanelPrefab::Create(SCENARIO_MENU_SORTING_ORDER + 2);
  if (RootNamed(*panel->gameObject(), "UIDialogManager") == nullptr) {
    GameObject::Create("UIDialogManager")->AddComponent<UIDialogManager>();
  }
}

// The first case's tutorials: the desk's note, when the desk first slides up; the note on the
// first panel found incorrect; and the pointing hands in the rooms and dialogs.
void BuildTutorials(const ScenarioSetupData& scenario) {
  if (scenario.packageName != PackageName::MainGame || textcodec::ParseInt32(scenario.scenarioNumber) != 1) return;
  TutorialPopupPrefab::Create(ScenarioSceneBuilder::TUTORIAL_DESK, "desk", "TUTORIAL_DESK_TITLE", "TUTORIAL_DESK_TEXT",
                              SCENARIO_MENU_SORTING_ORDER - 1, TutorialPopupPrefab::Moment::DeskOpened);
  TutorialPopup* incorrect =
      TutorialPopupPrefab::Create(ScenarioSceneBuilder::TUTORIAL_INCORRECT, "incorrect", "TUTORIAL_INCORRECT_TITLE",
                                  "TUTORIAL_INCORRECT_TEXT", SCENARIO_MENU_SORTING_ORDER - 1,
                                  TutorialPopupPrefab::Moment::PanelIncorrect);
  TutorialTouchAnimationPrefab::PlaceInFirstCase(scenario, RootNamed(*incorrect->gameObject(), "Exploration"));
}

// The help note of the puzzle panels, opened by a panel's help seal.
void BuildThinkingHelp() {
  ThinkingHelpPopup* help = ThinkingHelpPopupPrefab::Create(SCENARIO_MENU_SORTING_ORDER - 2);
  help->openTips = [] {
    if (ScenarioController* controller = ScenarioController::Instance()) controller->OnTipsButton();
  };
}

// The typed-out introduction of a case not begun, over the rooms, the desk and the notebook.
void BuildTextIntro(ScenarioController& controller) {
  controller.textIntroScreen = TextIntroScreen::Create(ScenarioSceneBuilder::INTRO_SORTING_ORDER);
  if (TextIntroScreen* intro = controller.textIntroScreen.Get()) NavigationLayer::Mark(intro->gameObject())->modal = true;
}

void BuildFlights() {
  GameObject* root = CanvasRoot("Flights", ScenarioSceneBuilder::FLIGHTS_SORTING_ORDER);
  GameObject* holder = Stretched("HintFlights", root);
  auto* flights = holder->AddComponent<HintCollectAnimationController>();
  flights->pooledObjTemplate = DTPrefabs::Label();
  if (GameObject* inventory = RootNamed(*root, InventoryPrefabs::INVENTORY)) {
    flights->predefinedDestinationObj = inventory->FindChild(std::string("Panel/") + InventoryPrefabs::OPEN_BUTTON);
  }
  if (!flights->predefinedDestinationObj) host::Log::Warning("The collected words have no notebook to fly to.");
}

// The tips: their pages over the notebook, opened by the scenario's tips button, and counted
// by the controller when the case is closed.
void BuildTips(std::shared_ptr<ScenarioSetupData> scenario, ScenarioController& controller) {
  TipsController* tips = TipsPrefab::Create(std::move(scenario));
  if (tips == nullptr) return;
  tips->topMenuTipsClick = &ScenarioController::OnTopMenuTipsClick();
  controller.tipsController = tips;
  // The pages are dialogs: the scene keeps one stack of them.
  if (RootNamed(*tips->gameObject(), "UIDialogManager") == nullptr) {
    GameObject::Create("UIDialogManager")->AddComponent<UIDialogManager>();
  }
}

}  // namespace

ScenarioController* ScenarioSceneBuilder::Build(std::shared_ptr<ScenarioSetupData> scenario) {
  if (!scenario) return nullptr;
  ScenarioContentCheck::Report(*scenario);
  // The label pool first: every blank of the scene registers with it when it wakes.
  GameObject::Create("DropInLabels")->AddComponent<DropInLabelManager>();
  GameObject* root = GameObject::Create("Scenario");
  root->SetActive(false);
  auto* controller = root->AddComponent<ScenarioController>();
  controller->scenarioSetupData = scenario;

  BuildExploration(*scenario, *controller);
  BuildThinkingPanel(scenario, *controller);
  BuildTopMenu(*scenario, *controller);
  BuildQuickTravel(*scenario);
  BuildTips(scenario, *controller);
  BuildTextIntro(*controller);
  BuildCompletionPanel(*controller);
  BuildScenarioMenu(*controller);
  BuildHowToPlay();
  BuildTutorials(*scenario);
  BuildThinkingHelp();
  BuildFlights();
  ControllerNavigation::AddToScene();
  root->SetActive(true);
  return controller;
}

int ScenarioSceneBuilder::RegisterAll(host::SceneManager& scenes) {
  const ScenarioDatabase* database = ScenarioDatabase::Instance();
  if (database == nullptr) return 0;
  int count = 0;
  for (const auto& chapter : database->chapterData()) {
    if (!chapter) continue;
    for (const std::shared_ptr<ScenarioSetupData>& scenario : chapter->scenarioData) {
      if (!scenario || scenario->identifier.empty()) continue;
      if (scenes.BuildIndexOf(scenario->identifier) >= 0) continue;
      scenes.Register(scenario->identifier, [scenario](host::Scene&) { Build(scenario); });
      ++count;
    }
  }
  return count;
}

}  // namespace game
