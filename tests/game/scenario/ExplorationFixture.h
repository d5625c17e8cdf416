#pragma once
// A scenario scene at 1920 x 1080 with the real exploration and scenario controllers, built
// by the exploration prefabs from a small case, over a player profile that saves into a real
// SQLite file in a temporary data folder:
//
//   Canvas/Exploration                  the ExplorationController (wakes first)
//   Canvas/Scenario                     the ScenarioController
//   Canvas/VisibleBackgrounds/bg_room   the background shown first
//   Canvas/HiddenBackgrounds/bg_hall, bg_room_night
//   Canvas/Dialogs/dlg_desk             two child hotspots and a text with two words
//   Canvas/Dialogs/dlg_shelf            nothing in it
//   Canvas/ContextPopup
//   Context                             the InteractableContext, a layer per element
//
// The scene can be torn down and built again over the same data folder (Restart), as when
// the player leaves and comes back. Texts come from a small table of the fixture's own; cues
// and clips are recorded in `calls`, with the bus events a test asks to watch.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/content/GameDataLoader.h"
#include "game/core/EventHandler.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/core/events/ThinkingEvents.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ContextController.h"
#include "game/scenario/ContextPopupPrefab.h"
#include "game/scenario/ExplorationController.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/ExplorationElementController.h"
#include "game/scenario/ExplorationPrefabs.h"
#include "game/scenario/HotspotController.h"
#include "game/scenario/HotspotServices.h"
#include "game/scenario/InteractableContext.h"
#include "game/scenario/ScenarioController.h"
#include "host/core/Log.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/core/ProcessState.h"
#include "tests/support/Driver.h"

namespace explorationtest {

using game::ActionData;
using game::EventHandler;
using game::ExplorationElementSetupData;
using game::HotspotSetupData;
using Type = ActionData::ActionType;

inline constexpr const char* SCENARIO = "chapter_01_scenario_02";
inline constexpr const char* TABLE = "LocTable_chapter_01_scenario_02";
inline constexpr const char* DESK_TEXT = "A [hint=HINT_ROPE] lies under the [hint=HINT_KNIFE].";
inline constexpr const char* KEY_PREFIX = "LOCALUSER_MainGame_02_";

inline HotspotSetupData Spot(std::string id, std::vector<ActionData> actions, game::Vector2Int at) {
  HotspotSetupData data;
  data.hotspotId = std::move(id);
  data.hotspotPosition = at;
  data.hotspotSize = {120, 120};
  data.hotspotActions = std::move(actions);
  return data;
}

inline ExplorationElementSetupData Element(std::string id, game::ExplorationElementType type,
                                           std::vector<HotspotSetupData> hotspots) {
  ExplorationElementSetupData data;
  data.id = std::move(id);
  data.type = type;
  data.backgroundParameters.operationSize = type == game::ExplorationElementType::Dialog
                                                ? game::Vector2Int{1200, 800}
                                                : game::Vector2Int{1920, 1080};
  data.hotspots = std::move(hotspots);
  return data;
}

// The case: a room with a desk (a dialog) and a shelf, a hall to its right and the same room
// at night.
inline std::shared_ptr<game::ScenarioSetupData> Case() {
  auto scenario = std::make_shared<game::ScenarioSetupData>();
  scenario->chapterNumber = "01";
  scenario->scenarioNumber = "02";
  scenario->packageName = game::PackageName::MainGame;
  scenario->identifier = SCENARIO;
  scenario->automaticallyAddedHints = {{"Hints", "HINT_START"}};
  using game::ExplorationElementType;
  scenario->explorationElements.push_back(Element(
      "bg_room", ExplorationElementType::Background,
      {Spot("hs_desk", {{Type::OpenDialog, "dlg_desk"}}, {200, 200}),
       Spot("hs_shelf", {{Type::OpenDialog, "dlg_shelf"}}, {400, 200}),
       Spot("hs_door", {{Type::Navigation_Right, "bg_room>bg_hall"}}, {1700, 500})}));
  scenario->explorationElements.push_back(Element(
      "bg_hall", ExplorationElementType::Background, {Spot("hs_back", {{Type::Navigation_Left, "bg_hall>bg_room"}}, {100, 500})}));
  scenario->explorationElements.push_back(Element("bg_room_night", ExplorationElementType::Background, {}));
  ExplorationElementSetupData desk =
      Element("dlg_desk", ExplorationElementType::Dialog,
              {Spot("hs_lamp", {{Type::AddHint, "HINT_LAMP"}}, {100, 620}),
               Spot("hs_drawer", {{Type::Context, "CONTEXT_DRAWER"}}, {980, 620})});
  desk.textKeys.push_back({TABLE, "DESK_TEXT"});
  scenario->explorationElements.push_back(desk);
  scenario->explorationElements.push_back(Element("dlg_shelf", ExplorationElementType::Dialog, {}));
  return scenario;
}

class ExplorationScene : public ::testing::Test {
 public:  // the table cases below read it from their checks
  ExplorationScene() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-exploration-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dataFolder = pattern;
    texts = {{"DESK_TEXT", DESK_TEXT}, {"CONTEXT_DRAWER", "Empty."}, {"HINT_ROPE", "rope"}, {"HINT_KNIFE", "knife"}};
    driver = std::make_unique<qvtest::Driver>(1920, 1080);
    log = std::make_unique<host::Log::Capture>();
    StartServices();
  }
  ~ExplorationScene() override {
    log.reset();
    driver.reset();
    host::PreferenceStore::SetCurrent(nullptr);
    store.reset();
    std::error_code ec;
    if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder, ec);
  }

  void InstallText() {
    game::DTCollaborators& text = game::DTCollaborators::Get();
    text.isTextReady = [] { return true; };
    text.getText = [this](const std::string&, const std::string& key) { return Text(key); };
    text.getTextAsync = [this](const std::string&, const std::string& key, host::ObjectId,
                               std::function<void(const std::string&)> deliver) { deliver(Text(key)); };
    text.selectedLanguageCode = [] { return std::string("en"); };
  }
  std::string Text(const std::string& key) const {
    auto it = texts.find(key);
    return it != texts.end() ? it->second : key;
  }

  // The start-up services: the definition tables and the profile over the data folder.
  void StartServices() {
    InstallText();
    store = std::make_unique<host::SqlitePreferenceStore>(dataFolder / "prefs.sqlite");
    host::PreferenceStore::SetCurrent(store.get());
    host::GameObject::Create("Data")->AddComponent<game::GameDataLoader>();
    host::GameObject::Create("Profile")->AddComponent<game::PlayerProfileController>();
    driver->Frames(3);
    auto& services = game::HotspotServices::Current();
    services.playCue = [this](const std::string& cue) { calls.push_back("cue " + cue); };
    services.playClip = [this](const std::string& clip) { calls.push_back("clip " + clip); };
  }

  // Builds the scene from the case and lets it start.
  // `extra` adds to the scene before the scenario controller starts.
  void Build(const std::function<void(host::GameObject* canvas)>& extra = nullptr, int settleFrames = 6) {
    if (!scenario) scenario = Case();  // a test may change the case before it builds
    canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    exploration = host::GameObject::Create("Exploration", canvas)->AddComponent<game::ExplorationController>();
    host::GameObject* scenarioObject = host::GameObject::Create("Scenario", canvas);
    scenarioObject->SetActive(false);
    auto* controller = scenarioObject->AddComponent<game::ScenarioController>();
    controller->scenarioSetupData = scenario;

    host::GameObject* visible = host::GameObject::Create("VisibleBackgrounds", canvas);
    visible->transform()->StretchToParent();
    // Switched off while it is filled, so that the backgrounds not shown first never wake
    // before they are shown.
    host::GameObject* hidden = host::GameObject::Create("HiddenBackgrounds", canvas);
    hidden->transform()->StretchToParent();
    hidden->SetActive(false);
    host::GameObject* dialogs = host::GameObject::Create("Dialogs", canvas);
    dialogs->transform()->StretchToParent();
    controller->VisableRoomParent = visible;
    controller->UnvisibleRoomParents = hidden;

    std::vector<host::GameObject*> elements;
    for (const ExplorationElementSetupData& element : scenario->explorationElements) {
      if (element.type == game::ExplorationElementType::Background) {
        const bool first = element.id == "bg_room";
        host::GameObject* built = game::ExplorationPrefabs::Background(first ? visible : hidden, element);
        if (!first) built->SetActive(false);
        exploration->backgrounds.emplace_back(built);
        elements.push_back(built);
      } else {
        host::GameObject* built = game::ExplorationPrefabs::Dialog(dialogs, element, SCENARIO);
        exploration->dialogs.emplace_back(built);
        elements.push_back(built);
      }
    }
    hidden->SetActive(true);
    popup = game::ContextPopupPrefab::Create(canvas);
    exploration->contextController = popup;

    host::GameObject* contextObject = host::GameObject::Create("Context");
    contextObject->SetActive(false);
    context = contextObject->AddComponent<game::InteractableContext>();
    for (host::GameObject* element : elements) {
      game::InteractableLayer layer;
      layer.interactableReference = element->GetComponent<game::ExplorationElementController>();
      context->InteractableLayerEntries.push_back({element->name(), layer});
    }
    contextObject->SetActive(true);
    if (extra) extra(canvas);
    scenarioObject->SetActive(true);
    driver->Frames(settleFrames);
  }

  // Takes the scene down (the services stay).
  void TearDownScene() {
    host::Destroy(canvas);
    if (context != nullptr) host::Destroy(context->gameObject());
    driver->Frames(2);
    canvas = nullptr;
    context = nullptr;
    exploration = nullptr;
    scenario.reset();
    calls.clear();
  }

  // Leaves the scene and the process's services, and comes back: a new profile over the
  // same data folder, then the scene built again.
  void Restart() {
    log.reset();
    driver.reset();
    host::PreferenceStore::SetCurrent(nullptr);
    store.reset();
    host::ResetProcessState();
    scenario.reset();
    calls.clear();
    driver = std::make_unique<qvtest::Driver>(1920, 1080);
    log = std::make_unique<host::Log::Capture>();
    StartServices();
    Build();
  }

  // What the data folder holds for a record of the scenario, read through a second connection.
  std::string Saved(const std::string& record) const {
    host::SqlitePreferenceStore saved(dataFolder / "prefs.sqlite");
    return saved.GetString(KEY_PREFIX + record, "");
  }

  game::ScenarioController* Scenario() const { return game::ScenarioController::Instance(); }

  host::GameObject* Element(const std::string& id) const {
    for (const auto& ref : exploration->backgrounds) {
      if (ref.Get() != nullptr && ref->name() == id) return ref.Get();
    }
    for (const auto& ref : exploration->dialogs) {
      if (ref.Get() != nullptr && ref->name() == id) return ref.Get();
    }
    return nullptr;
  }
  game::ExplorationDialog* Dialog(const std::string& id) const {
    host::GameObject* go = Element(id);
    return go != nullptr ? go->GetComponent<game::ExplorationDialog>() : nullptr;
  }
  std::string Shown() const {
    host::GameObject* shown = Scenario() != nullptr ? Scenario()->CurrentBackground() : nullptr;
    return shown != nullptr ? shown->name() : "";
  }
  const std::vector<std::string>& Slots() {
    return game::PlayerProfileController::Instance()->GetCurrentPlayerData().hintSlots;
  }
  bool InSlots(const std::string& key) {
    const auto& slots = Slots();
    return std::find(slots.begin(), slots.end(), key) != slots.end();
  }

  // ---- acting as a player ----
  void TapHotspot(const std::string& elementPath, const std::string& hotspotId) {
    driver->Tap(elementPath + "/Hotspot:" + hotspotId);
  }
  void TapRoom(const std::string& hotspotId) { TapHotspot("Canvas/VisibleBackgrounds/bg_room/Picture", hotspotId); }
  void TapInDialog(const std::string& dialog, const std::string& hotspotId) {
    TapHotspot("Canvas/Dialogs/" + dialog + "/DialogTransform/Viewport/Content/Picture", hotspotId);
  }
  void TapBackdrop(const std::string& dialog) {
    // A corner of the screen, outside the dialog's body.
    (void)driver->Find("Canvas/Dialogs/" + dialog + "/CloseDialogImage");
    driver->Tap(host::Vec2{30, 30});
  }
  // The hint words of a dialog's text, in text order.
  std::vector<game::DTTextHint*> Words(const std::string& dialog) {
    host::GameObject* text = host::GameObject::Find("Canvas/Dialogs/" + dialog + "/DialogTransform/Viewport/Content/Picture/Text0");
    std::vector<game::DTTextHint*> words;
    if (text == nullptr) return words;
    for (const auto& ref : text->GetComponent<game::DTLocalizedPanel>()->hintReferences) {
      if (ref.Get() != nullptr) words.push_back(ref.Get());
    }
    return words;
  }
  void TapWord(game::DTTextHint* word) {
    ASSERT_NE(word, nullptr);
    host::Button* area = word->touchArea.Get();
    ASSERT_NE(area, nullptr);
    driver->Tap(host::Canvas::WorldToScreenPoint(area->transform()->WorldRect().center()));
  }

  // Records each published event of type E as a line of `calls`.
  template <class E>
  void Watch(std::function<std::string(const E&)> describe) {
    EventHandler::Instance().SubscribeTo<E>(host::Delegate<void(const E&)>(
        [this, describe](const E& e) { calls.push_back(describe(e)); }));
  }

  std::filesystem::path dataFolder;
  std::map<std::string, std::string> texts;
  std::unique_ptr<qvtest::Driver> driver;
  std::unique_ptr<host::SqlitePreferenceStore> store;
  std::shared_ptr<game::ScenarioSetupData> scenario;
  std::unique_ptr<host::Log::Capture> log;  // made after the driver's own, so it is the one that records
  std::vector<std::string> calls;
  host::GameObject* canvas = nullptr;
  game::ExplorationController* exploration = nullptr;
  host::Ref<game::ContextController> popup;
  game::InteractableContext* context = nullptr;
};

}  // namespace explorationtest
