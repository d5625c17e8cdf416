#include "game/scenes/ScenarioSceneBuilder.h"

#include <string>
#include <vector>

#include "game/content/ScenarioDatabase.h"
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/dynamictext/DropInLabelManager.h"
#include "game/inventory/HintCollectAnimationController.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/progress/TextCodec.h"
#include "game/scenario/ContextController.h"
#include "game/scenario/ContextPopupPrefab.h"
#include "game/scenario/ExplorationController.h"
#include "game/scenario/ExplorationElementController.h"
#include "game/scenario/ExplorationPrefabs.h"
#include "game/scenario/HotspotAnimator.h"
#include "game/scenario/HotspotController.h"
#include "game/scenario/InteractableContext.h"
#include "game/scenario/PanelSwitchArrowController.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TextIntroScreen.h"
#include "game/scenes/ScenarioContentCheck.h"
#include "game/scenes/ThinkingScreen.h"
#include "game/scenes/ThinkingScreenBuilder.h"
#include "game/core/UIDialogManager.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "game/solution/ScenarioCompletionPanelController.h"
#include "game/solution/SolutionController.h"
#include "game/solution/TipsController.h"
#include "game/solution/TipsPrefab.h"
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
  const Theme& theme = Theme::Current();
  auto* label = go->AddComponent<host::Label>();
  label->SetFont(theme.textFont);
  label->SetFontSize(size);
  label->SetColor(colour);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  return label;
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
      if (made != nullptr) exploration->dialogs.emplace_back(made);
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
  }
}

// The toggle between the rooms and the desk, and the case's name.
void BuildTopMenu(const ScenarioSetupData& scenario) {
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
}

// The case-closed panel, shown when the scenario controller announces the case solved.
void BuildCompletionPanel(ScenarioController& controller) {
  ScenarioCompletionPanelController* panel = CompletionPanelPrefab::Create();
  panel->ShowWhenSolved(ScenarioController::OnShowCompletionPanel());
  controller.scenarioCompletionPanelController = panel;
}

// The typed-out introduction of a case not begun, over the rooms, the desk and the notebook.
void BuildTextIntro(ScenarioController& controller) {
  controller.textIntroScreen = TextIntroScreen::Create(ScenarioSceneBuilder::INTRO_SORTING_ORDER);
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
  BuildTopMenu(*scenario);
  BuildTips(scenario, *controller);
  BuildTextIntro(*controller);
  BuildCompletionPanel(*controller);
  BuildFlights();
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
