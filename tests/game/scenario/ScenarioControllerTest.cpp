// The scenario controller as a scenario scene runs it: a headless world at 1920 x 1080, the
// start-up services (definition tables from the content folder, localized text, the player
// profile over a real SQLite file in a temporary data folder, through a store that counts its
// flushes) and a small scene built here:
//
//   Scenario                         the controller (and the music source it adds)
//   Scenario/VisableRoomParent       the background shown ("bg_hall" unless a test says)
//   Scenario/UnvisibleRoomParents    the other backgrounds, inactive
//   Scenario/ThinkingPanel           the thinking panel, hidden at (0, -1080)
//
// The scenario is "02" of chapter 1 of the main game with three backgrounds (the hall and the
// cellar with music, the attic without) and two automatic words. A saved game is seeded into
// the file before the scene starts; what a save made durable is read back through a second
// connection.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/GameDataLoader.h"
#include "game/content/TextDef.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/ProgressEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ScenarioProgressSource.h"
#include "game/scenario/HotspotServices.h"
#include "game/scenario/ScenarioController.h"
#include "game/solution/SolutionSources.h"
#include "game/thinking/ThinkingControllerSources.h"
#include "game/thinking/ThinkingElementSources.h"
#include "host/audio/AudioClipLoader.h"
#include "host/audio/AudioSource.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/EventSystem.h"
#include "host/ui/UISystem.h"
#include "tests/support/Driver.h"

namespace {

using game::EventHandler;
using game::ScenarioController;
using Type = game::ActionData::ActionType;
using Slots = std::map<int, std::string>;  // slot index -> word; the other slots are empty

constexpr int SLOT_COUNT = game::GameGlobals::MAX_HINT_SLOTS;
constexpr const char* LAST_COMPLETED_KEY = "LOCALUSER_MainGame_lastcompletedscenario";
// ScenarioKey("02", "hintslots") gives "LOCALUSER_MainGame_02_hintslots". The tests spell the keys
// out instead of asking the game for them, so a changed key format, which would orphan existing
// saves, makes them fail.
std::string ScenarioKey(const std::string& number, const std::string& record) {
  return "LOCALUSER_MainGame_" + number + "_" + record;
}

// The three colours differ from each other in every channel, so a clear colour can be matched to
// one background and a half-finished tween equals neither of its ends.
constexpr host::Color HALL_COLOUR{0.1f, 0.2f, 0.3f, 1};
constexpr host::Color ATTIC_COLOUR{0.6f, 0.5f, 0.4f, 1};
constexpr host::Color CELLAR_COLOUR{0.9f, 0.1f, 0.1f, 1};
constexpr const char* HALL_MUSIC = "audio/hall.ogg";
constexpr const char* CELLAR_MUSIC = "audio/cellar.ogg";
// Clip lengths and playback positions are counted in sample frames, so 120 * RATE is two minutes
// and RATE / 4 a quarter of a second.
constexpr std::int64_t RATE = 44100;

// Frames of the headless backend's fixed step.
constexpr int FRAMES_PER_SECOND = 60;
// The slide takes 12 frames and the colour change 24. 14 frames therefore end the slide with the
// colour still under way, which the backdrop test relies on.
constexpr int PAST_SLIDE = 14;   // a little more than the 0.2 s of a slide
constexpr int PAST_COLOUR = 26;  // a little more than the 0.4 s of the colour change

// Spreads sparse words over a full-length array, leaving the other slots as empty strings. Indices
// must lie between 0 and SLOT_COUNT - 1, because the element access does not check them.
std::vector<std::string> SlotArray(const Slots& words) {
  std::vector<std::string> slots(SLOT_COUNT);
  for (const auto& [index, word] : words) slots[static_cast<std::size_t>(index)] = word;
  return slots;
}

// Builds the saved form of the slots. Empty slots keep their commas, so {"HINT_A", "", "HINT_C"}
// becomes "HINT_A,,HINT_C" and a word's position survives the round trip.
std::string SlotText(const std::vector<std::string>& slots) {
  std::string text;
  for (std::size_t i = 0; i < slots.size(); ++i) text += (i > 0 ? "," : "") + slots[i];
  return text;
}

game::ExplorationElementSetupData Background(std::string id, std::string music, host::Color colour) {
  game::ExplorationElementSetupData element;
  element.id = std::move(id);
  element.type = game::ExplorationElementType::Background;
  element.music = std::move(music);
  element.backgroundColor = colour;
  return element;
}

std::shared_ptr<game::ScenarioSetupData> MakeScenario(const std::string& number) {
  auto scenario = std::make_shared<game::ScenarioSetupData>();
  scenario->chapterNumber = "01";
  scenario->scenarioNumber = number;
  scenario->packageName = game::PackageName::MainGame;
  scenario->identifier = "chapter_01_scenario_" + number;
  // The order matters: on a first visit these words land in slots 0 and 1 in this sequence, and
  // tests that add another word expect it in slot 2.
  scenario->automaticallyAddedHints = {{"Hints", "HINT_KEEPER"}, {"Hints", "HINT_MARTA"}};
  scenario->explorationElements = {Background("bg_hall", HALL_MUSIC, HALL_COLOUR),
                                   Background("bg_attic", "", ATTIC_COLOUR),
                                   Background("bg_cellar", CELLAR_MUSIC, CELLAR_COLOUR)};
  // Three default tips supply the total that the completion panel reports, the 3 in "0/3".
  scenario->tips.tips.resize(3);
  return scenario;
}

// The real store, with its flushes counted.
class CountingStore : public host::PreferenceStore {
 public:
  // Keeps a reference and not a copy, so the wrapped store must outlive this object. The fixture
  // releases the two in that order.
  explicit CountingStore(host::PreferenceStore& inner) : inner_(inner) {}
  void SetString(const std::string& key, const std::string& value) override { inner_.SetString(key, value); }
  void SetInt(const std::string& key, std::int32_t value) override { inner_.SetInt(key, value); }
  void SetFloat(const std::string& key, float value) override { inner_.SetFloat(key, value); }
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
    return inner_.GetString(key, defaultValue);
  }
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override {
    return inner_.GetInt(key, defaultValue);
  }
  float GetFloat(const std::string& key, float defaultValue = 0) const override {
    return inner_.GetFloat(key, defaultValue);
  }
  bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
  Kind KindOf(const std::string& key) const override { return inner_.KindOf(key); }
  void DeleteKey(const std::string& key) override { inner_.DeleteKey(key); }
  void DeleteAll() override { inner_.DeleteAll(); }
  bool Save() override {
    // Counted before the inner call, so a flush that fails still counts as one.
    ++saves;
    return inner_.Save();
  }

  int saves = 0;

 private:
  host::PreferenceStore& inner_;
};

// Clips known by their path only, as the silent mixer knows them; two minutes long unless
// a test gives a length.
class NamedClips : public host::AudioClipLoader {
 public:
  // The first request for a path creates the clip and later ones return the same object. The
  // length is read at that first request, so a test must fill lengths before the scene loads its
  // music.
  host::AudioClipPtr Load(const std::string& path) override {
    auto& clip = clips[path];
    if (!clip) {
      const auto length = lengths.find(path);
      clip = std::make_shared<host::AudioClip>(path, RATE, 2, length != lengths.end() ? length->second : 120 * RATE);
    }
    return clip;
  }
  std::map<std::string, std::int64_t> lengths;
  std::map<std::string, host::AudioClipPtr> clips;
};

// Holds a world, a temporary save file and records of the events the controller raises. A test
// first seeds the file, then starts the services and the scene, acts on the controller, and
// finally compares the memory, the file and the recorded events. Seeding comes first because the
// services read the save once they run.
class ScenarioControllerTest : public ::testing::Test {
 protected:
  ScenarioControllerTest() : driver(1920, 1080) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-scenario-XXXXXX").string();
    // mkdtemp writes the unique name into the pattern's own buffer and returns null on failure.
    // The folder path then stays empty, and the destructor takes that as a sign that there is
    // nothing to remove.
    if (mkdtemp(pattern.data()) != nullptr) dataFolder = pattern;
    resources = std::make_unique<host::ResourceStore>(QV_CONTENT_DIR);
    localization = std::make_unique<host::Localization>(*resources);
    localization->SelectLocale("en");
    host::Localization::SetCurrent(localization.get());
    host::AudioClipLoader::SetCurrent(&clips);

    EventHandler& bus = EventHandler::Instance();
    bus.SubscribeTo<game::HintCounterUpdateEvent>(
        host::Delegate<void(const game::HintCounterUpdateEvent&)>([this](const game::HintCounterUpdateEvent&) { ++counterEvents; }));
    bus.SubscribeTo<game::RequestCloudSave>(
        host::Delegate<void(const game::RequestCloudSave&)>([this](const game::RequestCloudSave&) { ++cloudSaveRequests; }));
    bus.SubscribeTo<game::ActivityActionEvent>(host::Delegate<void(const game::ActivityActionEvent&)>(
        [this](const game::ActivityActionEvent& e) { activities.push_back(e.Data()); }));
    bus.SubscribeTo<game::ActivateLayerEvent>(host::Delegate<void(const game::ActivateLayerEvent&)>(
        [this](const game::ActivateLayerEvent& e) { activatedLayers.push_back(e.Data()); }));
    bus.SubscribeTo<game::ExplorationElementFadeInEvent>(host::Delegate<void(const game::ExplorationElementFadeInEvent&)>(
        [this](const game::ExplorationElementFadeInEvent& e) {
          // Looked up inside the handler, so the record shows whether the entered background was
          // active at the moment of the event. A check made after the move could not show that
          // order.
          host::GameObject* entered = host::GameObject::Find(e.MovingToBackgroundName());
          fadeIns.push_back(e.MovingFromBackgroundName() + ">" + e.MovingToBackgroundName() +
                            (entered != nullptr && entered->activeInHierarchy() ? " active" : " inactive"));
        }));
    ScenarioController::OnExplorationPanelAnimationComplete().Add(
        host::Delegate<void(bool)>([this](bool done) { slidesEnded.push_back(done); }));
    ScenarioController::OnThinkingPanelVisable().Add(
        host::Delegate<void(bool)>([this](bool shown) { panelCalls.push_back(shown); }));
    game::ThinkingElementSources::ThinkingPanelVisible().Add(
        host::Delegate<void(bool)>([this](bool shown) { elementPanelCalls.push_back(shown); }));
    ScenarioController::OnShowCompletionPanel().Add(host::Delegate<void(const game::ScenarioSetupData&, int, int)>(
        [this](const game::ScenarioSetupData& s, int earned, int total) {
          // Flattens the arguments into text such as "02 0/3": the scenario number, then earned
          // over total.
          completionPanels.push_back(s.scenarioNumber + " " + std::to_string(earned) + "/" + std::to_string(total));
        }));
  }
  // The current-service pointers refer to members, so they are cleared before anything is
  // released. The counting wrapper goes before the store it refers to, and the store closes its
  // file before the folder is deleted. The error_code form of remove_all reports a failed deletion
  // without throwing, which a destructor must not do.
  ~ScenarioControllerTest() override {
    host::Localization::SetCurrent(nullptr);
    host::AudioClipLoader::SetCurrent(nullptr);
    host::PreferenceStore::SetCurrent(nullptr);
    counting.reset();
    store.reset();
    std::error_code ec;
    if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder, ec);
  }

  // ---- a saved game, before the game starts ----
  void SeedString(const std::string& key, const std::string& value) {
    // A short-lived connection that closes at the end of the function. The value has to be flushed
    // here, because the game later opens the same file through a connection of its own.
    host::SqlitePreferenceStore saved(dataFolder / "prefs.sqlite");
    saved.SetString(key, value);
    saved.Save();
  }
  void SeedInt(const std::string& key, int value) {
    host::SqlitePreferenceStore saved(dataFolder / "prefs.sqlite");
    saved.SetInt(key, value);
    saved.Save();
  }
  void SeedSlots(const Slots& words, const std::string& number = "02") {
    // Writes the whole array with its empty slots, so {{0, "HINT_OAR"}, {4, "HINT_LAMP"}} keeps
    // the gap between the two words.
    SeedString(ScenarioKey(number, "hintslots"), SlotText(SlotArray(words)));
  }

  // ---- what the file holds (a second connection sees only what a flush made durable) ----
  std::string SavedString(const std::string& key) {
    host::SqlitePreferenceStore saved(dataFolder / "prefs.sqlite");
    // A missing record reads as an empty string, so a test expecting "" accepts both a record
    // never written and one written empty.
    return saved.GetString(key, "");
  }
  int SavedInt(const std::string& key) {
    host::SqlitePreferenceStore saved(dataFolder / "prefs.sqlite");
    // A missing number reads as 0, the same as a stored zero.
    return saved.GetInt(key, 0);
  }

  // The start-up services, as the boot scene leaves them.
  void StartServices() {
    // The store and its counting wrapper are in place before the profile component is created, so
    // the game's own reads and flushes go through the counter. The frames at the end let the three
    // components start before a scene depends on them.
    store = std::make_unique<host::SqlitePreferenceStore>(dataFolder / "prefs.sqlite");
    counting = std::make_unique<CountingStore>(*store);
    host::PreferenceStore::SetCurrent(counting.get());
    host::GameObject::Create("Data")->AddComponent<game::GameDataLoader>();
    host::GameObject::Create("TextDef")->AddComponent<game::TextDef>();
    host::GameObject::Create("Profile")->AddComponent<game::PlayerProfileController>();
    driver.Frames(3);
  }

  // The scene, built inactive and woken as a loaded scene is, with `shown` under the visible
  // parent; then its first frames.
  void StartScene(const std::string& number = "02", const std::string& shown = "bg_hall") {
    scenario = MakeScenario(number);
    root = host::GameObject::Create("Scenario");
    // A component added to an active object would wake at once, before its fields are set. Keeping
    // the root inactive lets the setup data, the parents and the panel be assigned first;
    // activating it then wakes the controller with all of them present.
    root->SetActive(false);
    visible = host::GameObject::Create("VisableRoomParent", root);
    hidden = host::GameObject::Create("UnvisibleRoomParents", root);
    for (const auto& element : scenario->explorationElements) {
      // The same comparison decides parent and active state, so a background is either visible and
      // active or hidden and inactive. An id that matches no element leaves every background
      // hidden.
      host::GameObject* background = host::GameObject::Create(element.id, element.id == shown ? visible : hidden);
      background->transform()->StretchToParent();
      background->SetActive(element.id == shown);
      backgrounds[element.id] = background;
    }
    panel = host::GameObject::Create("ThinkingPanel", root);
    panel->transform()->SetAnchoredPosition({0, -1080});
    controller = root->AddComponent<ScenarioController>();
    controller->scenarioSetupData = scenario;
    controller->VisableRoomParent = visible;
    controller->UnvisibleRoomParents = hidden;
    controller->thinkingPanelTransform = panel->transform();
    root->SetActive(true);
    driver.Frames(2);
  }

  void StartAll(const std::string& number = "02") {
    StartServices();
    StartScene(number);
  }

  game::PlayerProfileController& Profile() { return *game::PlayerProfileController::Instance(); }
  const std::vector<std::string>& CurrentSlots() { return Profile().GetCurrentPlayerData().hintSlots; }
  host::Color ClearColour() { return driver.world().System<host::UISystem>().clearColor; }
  host::AudioSource* Music() { return root->GetComponent<host::AudioSource>(); }
  std::string MusicPlaying() {
    host::AudioSource* music = Music();
    // "(none)" stands for three states alike: no source on the root, a source that is not playing,
    // and a source without a clip.
    return music != nullptr && music->isPlaying() && music->clip() ? music->clip()->name() : "(none)";
  }
  host::Vec2 At(const std::string& id) { return backgrounds.at(id)->transform()->anchoredPosition(); }
  host::GameObject* Bg(const std::string& id) { return backgrounds.at(id); }
  // Rounds to the nearest whole frame: 0.05 s becomes 3 frames and 0.1 s becomes 6.
  void Seconds(float seconds) { driver.Frames(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5f)); }

  // Declared first, so it is destroyed last. The world and its components are still there when the
  // destructor body releases the stores, which is another reason for clearing the current pointers
  // beforehand.
  qvtest::Driver driver;
  host::Log::Capture log;
  NamedClips clips;
  std::filesystem::path dataFolder;
  std::unique_ptr<host::ResourceStore> resources;
  std::unique_ptr<host::Localization> localization;
  std::unique_ptr<host::SqlitePreferenceStore> store;
  std::unique_ptr<CountingStore> counting;

  std::shared_ptr<game::ScenarioSetupData> scenario;
  host::GameObject* root = nullptr;
  host::GameObject* visible = nullptr;
  host::GameObject* hidden = nullptr;
  host::GameObject* panel = nullptr;
  std::map<std::string, host::GameObject*> backgrounds;
  ScenarioController* controller = nullptr;

  int counterEvents = 0;
  int cloudSaveRequests = 0;
  std::vector<game::ActivityActionData> activities;
  std::vector<std::string> activatedLayers;
  std::vector<std::string> fadeIns;
  std::vector<bool> slidesEnded;
  std::vector<bool> panelCalls;
  std::vector<bool> elementPanelCalls;
  std::vector<std::string> completionPanels;
};

// ---- the start ----

TEST_F(ScenarioControllerTest, FirstVisitPutsTheAutomaticWordsIntoSlotsZeroAndOneAndSavesThem) {
  StartAll();

  ASSERT_TRUE(controller->IsStarted());
  EXPECT_EQ(CurrentSlots(), SlotArray({{0, "HINT_KEEPER"}, {1, "HINT_MARTA"}}));
  EXPECT_EQ(SavedString(ScenarioKey("02", "hintslots")), SlotText(SlotArray({{0, "HINT_KEEPER"}, {1, "HINT_MARTA"}})));
  // Two words were added but the counter is told once: the start raises a single update for the
  // finished slot array.
  EXPECT_EQ(counterEvents, 1);
  EXPECT_FALSE(controller->IsScenarioSavedAsCompleted());
}

TEST_F(ScenarioControllerTest, ReturningVisitKeepsTheSavedSlotsAndAddsNoAutomaticWord) {
  // The gap between slots 0 and 4 is deliberate. A start that packed the words together or put an
  // automatic word into a free slot would change the array and fail.
  const Slots saved = {{0, "HINT_OAR"}, {4, "HINT_LAMP"}};
  SeedSlots(saved);
  StartAll();

  EXPECT_EQ(CurrentSlots(), SlotArray(saved));
  EXPECT_EQ(SavedString(ScenarioKey("02", "hintslots")), SlotText(SlotArray(saved)));
  EXPECT_EQ(counterEvents, 1);
}

TEST_F(ScenarioControllerTest, StartPlaysTheShownBackgroundsMusicAndTakesItsColourAtOnce) {
  StartAll();

  EXPECT_EQ(MusicPlaying(), HALL_MUSIC);
  EXPECT_TRUE(Music()->loop());
  EXPECT_EQ(ClearColour(), HALL_COLOUR);
}

// The shown background need not be a direct child of its parent: the first active background
// under it, depth-first, is the one shown.
TEST_F(ScenarioControllerTest, StartFindsTheShownBackgroundBelowAnIntermediateObject) {
  StartServices();
  scenario = MakeScenario("02");
  root = host::GameObject::Create("Scenario");
  root->SetActive(false);
  visible = host::GameObject::Create("VisableRoomParent", root);
  // The frame is active but is not one of the scenario's elements, and its first child is
  // inactive. The search has to pass over both before it reaches the cellar. The hidden parent and
  // the thinking panel are left unset here, so the start must also cope without them.
  host::GameObject* frame = host::GameObject::Create("Frame", visible);
  host::GameObject::Create("bg_attic", frame)->SetActive(false);
  host::GameObject::Create("bg_cellar", frame);
  controller = root->AddComponent<ScenarioController>();
  controller->scenarioSetupData = scenario;
  controller->VisableRoomParent = visible;
  root->SetActive(true);
  driver.Frames(2);

  ASSERT_NE(controller->CurrentBackground(), nullptr);
  EXPECT_EQ(controller->CurrentBackground()->name(), "bg_cellar");
  EXPECT_EQ(MusicPlaying(), CELLAR_MUSIC);
  EXPECT_EQ(ClearColour(), CELLAR_COLOUR);
}

TEST_F(ScenarioControllerTest, StartReplaysTheSavedDiscoveredItems) {
  // The repeated item_key is deliberate: the saved list is replayed in its order with duplicates
  // kept, and a later find is appended to it.
  SeedString(ScenarioKey("02", "discovereditems"), "item_key,item_note,item_key");
  std::vector<std::vector<std::string>> loaded;
  // Subscribed before the start because the event is raised while the scene starts; a later
  // listener would miss it.
  ScenarioController::OnDiscoveredItemsLoaded().Add(host::Delegate<void(const std::vector<std::string>&)>(
      [&loaded](const std::vector<std::string>& items) { loaded.push_back(items); }));
  StartAll();

  const std::vector<std::string> expected = {"item_key", "item_note", "item_key"};
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], expected);
  controller->NewItemDiscovered("item_map");
  EXPECT_EQ(game::ScenarioProgressSource::Current().discoveredItems(),
            (std::vector<std::string>{"item_key", "item_note", "item_key", "item_map"}));
}

TEST_F(ScenarioControllerTest, StartClearsTheInterfaceSelection) {
  StartServices();
  host::GameObject* button = host::GameObject::Create("MenuButton");
  // The selection is made before the scene exists, so that the controller's start has something to
  // clear.
  host::EventSystem::current()->SetSelectedGameObject(button);
  StartScene();

  EXPECT_EQ(host::EventSystem::current()->currentSelectedGameObject(), nullptr);
}

// Written once localized text is ready; a missing reference reads FALSE.
TEST_F(ScenarioControllerTest, ValidationReportNamesEachReferenceBetweenTwoRules) {
  StartAll();

  const std::string rule(39, '=');
  const auto mark = [](bool set) { return "[" + game::GameGlobals::FormattedValidationText(set) + "] has "; };
  // StartScene assigns the setup data but none of the three controllers, which gives one true line
  // and three false ones. The labels are compared exactly, including the spelling of the first.
  const std::vector<std::string> expected = {rule,
                                             mark(true) + "ScenariData",
                                             mark(false) + "explorationController",
                                             mark(false) + "solutionController",
                                             mark(false) + "thinkingController",
                                             rule};
  std::vector<std::string> report;
  // Keeps the rules and the "] has " lines in log order and skips everything else, so unrelated
  // messages do not matter while a missing, repeated or reordered report line does.
  for (const host::Log::Entry& entry : log.Entries()) {
    if (entry.text == rule || entry.text.find("] has ") != std::string::npos) report.push_back(entry.text);
  }
  EXPECT_EQ(report, expected);
}

// ---- collecting a word ----

struct AddHintCase {
  const char* name;
  Slots before;
  const char* word;
  bool skipSave;
  Slots after;           // the whole slot array afterwards
  bool warnsNoFreeSlot;  // nothing stored: every slot is taken
};

// Fills each slot with a distinct word, none of them the one being added. The add can therefore
// neither find its word already held nor find a free place.
Slots AllSlotsTaken() {
  Slots slots;
  for (int i = 0; i < SLOT_COUNT; ++i) slots[i] = "HINT_W" + std::to_string(i);
  return slots;
}

class AddHintTest : public ScenarioControllerTest, public ::testing::WithParamInterface<AddHintCase> {};

TEST_P(AddHintTest, StoresTheWordInTheLowestFreeSlotOnce) {
  const AddHintCase& c = GetParam();
  SeedSlots(c.before);
  StartAll();
  // Taken after the start, because the start may flush too and those flushes are not the add's.
  const int savesBefore = counting->saves;

  controller->AddHint(c.word, c.skipSave);

  EXPECT_EQ(CurrentSlots(), SlotArray(c.after));
  // In the store at once; in the file only when saved without skipSave.
  EXPECT_EQ(counting->GetString(ScenarioKey("02", "hintslots")), SlotText(SlotArray(c.after)));
  // Whether a flush is due follows from the case itself. Adding to a free slot with skipSave false
  // expects the new array in the file and one flush. With skipSave true, or with a word already
  // held, the file keeps the old array and no flush happens.
  const bool changed = c.after != c.before;
  EXPECT_EQ(SavedString(ScenarioKey("02", "hintslots")), SlotText(SlotArray(changed && !c.skipSave ? c.after : c.before)));
  EXPECT_EQ(counting->saves - savesBefore, changed && !c.skipSave ? 1 : 0);
  // Compared with the flag in every case, so the warning must also be absent whenever a slot was
  // free or the word was already held.
  EXPECT_EQ(log.Contains(host::Log::Level::Warning, std::string("No free inventory slot for ") + c.word +
                                                        "; the word is not stored."),
            c.warnsNoFreeSlot);
}

// In the second case slots 0, 1, 2 and 5 are taken and the word goes into 3, which rules out
// appending after the highest used slot. The cases with HINT_OARS check that the lookup comes
// before both the search for a held word and the storing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddHintTest,
    ::testing::Values(
        AddHintCase{"AlreadyInSlotFive", {{0, "HINT_OAR"}, {5, "HINT_LAMP"}}, "HINT_LAMP", false,
                    {{0, "HINT_OAR"}, {5, "HINT_LAMP"}}, false},
        AddHintCase{"FirstEmptyAfterThreeFull", {{0, "HINT_A"}, {1, "HINT_B"}, {2, "HINT_C"}, {5, "HINT_F"}}, "HINT_LAMP",
                    true, {{0, "HINT_A"}, {1, "HINT_B"}, {2, "HINT_C"}, {3, "HINT_LAMP"}, {5, "HINT_F"}}, false},
        AddHintCase{"SavedWhenNotSkipped", {{0, "HINT_A"}}, "HINT_LAMP", false, {{0, "HINT_A"}, {1, "HINT_LAMP"}}, false},
        // hinttype_lookup maps HINT_OARS to its collected key HINT_OAR.
        AddHintCase{"StoredUnderTheCollectedKey", {{0, "HINT_A"}}, "HINT_OARS", false,
                    {{0, "HINT_A"}, {1, "HINT_OAR"}}, false},
        AddHintCase{"CollectedKeyAlreadyHeld", {{0, "HINT_A"}, {2, "HINT_OAR"}}, "HINT_OARS", false,
                    {{0, "HINT_A"}, {2, "HINT_OAR"}}, false},
        AddHintCase{"NoFreeSlot", AllSlotsTaken(), "HINT_LAMP", false, AllSlotsTaken(), true}),
    [](const ::testing::TestParamInfo<AddHintCase>& info) { return std::string(info.param.name); });

// ---- moving between backgrounds ----

struct SlideCase {
  Type direction;
  host::Vec2 enteredFrom;
};

class SlideTest : public ScenarioControllerTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, EnteredBackgroundSlidesInFromItsSideAndTheOldOneIsSwitchedOffAtTheEnd) {
  const SlideCase& c = GetParam();
  StartAll();

  // The checks that follow run before any frame is stepped, so the new parents, the start position
  // and the layer event must all be in place when this call returns.
  controller->MoveToNewExplorationBackground(Bg("bg_hall"), Bg("bg_attic"), c.direction);

  EXPECT_EQ(At("bg_attic"), c.enteredFrom);
  EXPECT_EQ(Bg("bg_attic")->parent(), visible);
  EXPECT_TRUE(Bg("bg_attic")->activeSelf());
  EXPECT_EQ(Bg("bg_hall")->parent(), hidden);
  EXPECT_TRUE(Bg("bg_hall")->activeSelf()) << "the old background stays visible while the new one slides in";
  EXPECT_EQ(activatedLayers, std::vector<std::string>{"bg_attic"});

  // Six frames, half of the slide. The position is only required to be neither the start nor the
  // end, so the test does not depend on the easing curve.
  Seconds(0.1f);
  const host::Vec2 halfway = At("bg_attic");
  EXPECT_NE(halfway, c.enteredFrom);
  EXPECT_NE(halfway, host::Vec2(0, 0));
  EXPECT_TRUE(controller->IsMovingBetweenBackgrounds());
  EXPECT_TRUE(slidesEnded.empty());

  // Together with the six frames above this makes 14, two more than the slide needs.
  driver.Frames(PAST_SLIDE - 6);
  EXPECT_EQ(At("bg_attic"), host::Vec2(0, 0));
  EXPECT_FALSE(Bg("bg_hall")->activeSelf());
  EXPECT_EQ(Bg("bg_hall")->parent(), hidden);
  EXPECT_EQ(slidesEnded, std::vector<bool>{true});
  EXPECT_FALSE(controller->IsMovingBetweenBackgrounds());
  EXPECT_EQ(controller->CurrentBackground(), Bg("bg_attic"));

  // Runs on well past the end to show that the finished slide is not reported a second time.
  driver.Frames(30);
  EXPECT_EQ(slidesEnded.size(), 1u);
}

// The entered background starts on the side the player moves towards and travels to (0, 0): up
// begins at y = 1800, left at x = -3840. Both distances exceed the 1920 x 1080 screen, so it
// starts completely out of view.
INSTANTIATE_TEST_SUITE_P(Directions, SlideTest,
                         ::testing::Values(SlideCase{Type::Navigation_Up, {0, 1800}},
                                           SlideCase{Type::Navigation_Down, {0, -1800}},
                                           SlideCase{Type::Navigation_Left, {-3840, 0}},
                                           SlideCase{Type::Navigation_Right, {3840, 0}}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) {
                           return std::to_string(static_cast<int>(info.param.direction));
                         });

TEST_F(ScenarioControllerTest, AMoveDuringASlideIsIgnored) {
  StartAll();
  controller->MoveToNewExplorationBackground(Bg("bg_hall"), Bg("bg_attic"), Type::Navigation_Right);
  // Three of the slide's twelve frames, so the second request arrives while the first is clearly
  // still running.
  driver.Frames(3);

  controller->MoveToNewExplorationBackground(Bg("bg_attic"), Bg("bg_cellar"), Type::Navigation_Left);

  EXPECT_EQ(Bg("bg_cellar")->parent(), hidden);
  EXPECT_FALSE(Bg("bg_cellar")->activeSelf());
  EXPECT_EQ(Bg("bg_attic")->parent(), visible);
  // Long enough for the colour change as well as the slide. Ending on the attic's colour shows
  // that the ignored move did not start a tween towards the cellar's.
  driver.Frames(PAST_COLOUR);
  EXPECT_EQ(At("bg_attic"), host::Vec2(0, 0));
  EXPECT_TRUE(Bg("bg_attic")->activeSelf());
  EXPECT_EQ(slidesEnded.size(), 1u);
  EXPECT_EQ(ClearColour(), ATTIC_COLOUR);

  // Once the slide is over the next move goes ahead.
  controller->MoveToNewExplorationBackground(Bg("bg_attic"), Bg("bg_cellar"), Type::Navigation_Left);
  driver.Frames(PAST_SLIDE);
  EXPECT_EQ(controller->CurrentBackground(), Bg("bg_cellar"));
  EXPECT_FALSE(Bg("bg_attic")->activeSelf());
}

TEST_F(ScenarioControllerTest, TimeSwitchPutsTheEnteredBackgroundOnTheOldPositionActiveAndAsksItToFadeIn) {
  StartAll();
  // With the attic left far to the right, finding it at (0, 0) after the switch proves that the
  // position was set and not merely left alone.
  Bg("bg_attic")->transform()->SetAnchoredPosition({3840, 0});  // where an earlier slide left it

  controller->MoveToNewExplorationBackground(Bg("bg_hall"), Bg("bg_attic"), Type::Navigation_Time);

  EXPECT_EQ(At("bg_attic"), host::Vec2(0, 0));
  EXPECT_EQ(Bg("bg_attic")->parent(), visible);
  EXPECT_EQ(Bg("bg_hall")->parent(), hidden);
  // The " active" suffix fixes the order: the entered background must be switched on before the
  // event is raised, so that a listener can start its fade on a live object.
  EXPECT_EQ(fadeIns, std::vector<std::string>{"bg_hall>bg_attic active"});
  EXPECT_FALSE(controller->IsMovingBetweenBackgrounds());

  driver.Frames(PAST_COLOUR);
  EXPECT_EQ(At("bg_attic"), host::Vec2(0, 0));
  // A time switch is not a slide: it reports no slide end and activates no layer. The colour
  // change is the part it shares with the other directions.
  EXPECT_TRUE(slidesEnded.empty());
  EXPECT_TRUE(activatedLayers.empty());
  EXPECT_EQ(ClearColour(), ATTIC_COLOUR);
}

TEST_F(ScenarioControllerTest, BackdropColourTweensToTheEnteredBackgroundsColourOverTwiceTheSlide) {
  StartAll();
  controller->MoveToNewExplorationBackground(Bg("bg_hall"), Bg("bg_cellar"), Type::Navigation_Down);

  // No frame has run since the move, so the tween must begin from the colour in use and not jump.
  // After 14 frames it is between the two colours, and after 26 in total it has arrived.
  EXPECT_EQ(ClearColour(), HALL_COLOUR);
  driver.Frames(PAST_SLIDE);
  EXPECT_NE(ClearColour(), HALL_COLOUR);
  EXPECT_NE(ClearColour(), CELLAR_COLOUR);
  driver.Frames(PAST_COLOUR - PAST_SLIDE);
  EXPECT_EQ(ClearColour(), CELLAR_COLOUR);
}

TEST_F(ScenarioControllerTest, MovingFromABackgroundWithoutMusicKeepsTheMusic) {
  StartAll();
  controller->MoveToNewExplorationBackground(Bg("bg_hall"), Bg("bg_attic"), Type::Navigation_Up);
  driver.Frames(PAST_SLIDE);
  ASSERT_EQ(MusicPlaying(), HALL_MUSIC) << "the attic has no music: the hall's plays on";
  const std::int64_t before = Music()->timeSamples();

  // The cellar has music of its own, yet it does not take over, because the background being left
  // has none. Music changes when both the left and the entered background name a track, as in the
  // move from the hall to the cellar.
  controller->MoveToNewExplorationBackground(Bg("bg_attic"), Bg("bg_cellar"), Type::Navigation_Down);
  driver.Frames(PAST_SLIDE);

  EXPECT_EQ(MusicPlaying(), HALL_MUSIC);
  // A larger position shows that the track simply played on; restarting the same clip would have
  // passed the name check above but not this one.
  EXPECT_GT(Music()->timeSamples(), before);
}

struct MusicCase {
  const char* name;
  std::int64_t cellarLength;  // sample frames
  bool restarts;
};

class MusicChangeTest : public ScenarioControllerTest, public ::testing::WithParamInterface<MusicCase> {};

// The entered background's music takes over at the position the old one had reached, unless
// the new clip is shorter than that.
TEST_P(MusicChangeTest, EnteredMusicContinuesFromTheCurrentPositionWhenItIsLongEnough) {
  const MusicCase& c = GetParam();
  // Set before the start, since the loader fixes a clip's length the first time the path is
  // requested.
  clips.lengths[CELLAR_MUSIC] = c.cellarLength;
  StartAll();
  // One second of play brings the position to about 44100 sample frames. The shorter clip has
  // 11025, and the assertion below demands more than 22050, so the position is sure to lie beyond
  // its end.
  driver.Frames(FRAMES_PER_SECOND);
  const std::int64_t reached = Music()->timeSamples();
  ASSERT_GT(reached, RATE / 2);

  controller->MoveToNewExplorationBackground(Bg("bg_hall"), Bg("bg_cellar"), Type::Navigation_Left);

  EXPECT_EQ(MusicPlaying(), CELLAR_MUSIC);
  // No frame is stepped between the move and this check, so the continued position can be compared
  // exactly.
  EXPECT_EQ(Music()->timeSamples(), c.restarts ? 0 : reached);
  EXPECT_EQ(log.Contains(host::Log::Level::Warning, "Current time (" + std::to_string(reached) +
                                                        ") is greater than new track length (" +
                                                        std::to_string(c.cellarLength) + "). Resetting playback time."),
            c.restarts);
}

INSTANTIATE_TEST_SUITE_P(Lengths, MusicChangeTest,
                         ::testing::Values(MusicCase{"Longer", 120 * RATE, false}, MusicCase{"Shorter", RATE / 4, true}),
                         [](const ::testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

// ---- the thinking panel ----

struct PanelCase {
  const char* name;
  std::vector<int> framesAfterToggle;  // one toggle per entry, then that many frames
  bool shownAtEnd;
  std::vector<bool> calls;
};

class ThinkingPanelTest : public ScenarioControllerTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ThinkingPanelTest, EndsAsTheLastToggleSaysAndEachFinishedSlideReportsOnce) {
  const PanelCase& c = GetParam();
  StartAll();

  bool expectedShown = false;
  for (int frames : c.framesAfterToggle) {
    controller->ShowHideThinkingPanel();
    // The expected state is kept by simple alternation, so an odd number of toggles ends shown and
    // an even number hidden, however closely they follow each other.
    expectedShown = !expectedShown;
    EXPECT_EQ(controller->IsThinkingPanelVisable(), expectedShown) << "the flag flips when the slide starts";
    driver.Frames(frames);
  }
  // The last entry of each case is 0 frames, so the final slide gets its time here, before the
  // position and the reports are compared.
  driver.Frames(PAST_SLIDE);

  EXPECT_EQ(controller->IsThinkingPanelVisable(), c.shownAtEnd);
  EXPECT_EQ(panel->transform()->anchoredPosition(), c.shownAtEnd ? controller->thinkingPanelShowPos
                                                                 : controller->thinkingPanelHidePos);
  // An interrupted slide reports nothing. Toggling again after 3 frames yields {false} alone,
  // while waiting 14 frames first yields {true, false}. Listeners can therefore take each report
  // as a panel at rest.
  EXPECT_EQ(panelCalls, c.calls);
  EXPECT_EQ(elementPanelCalls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, ThinkingPanelTest,
    ::testing::Values(PanelCase{"Once", {0}, true, {true}},
                      PanelCase{"TwiceInQuickSuccession", {3, 0}, false, {false}},
                      PanelCase{"TwiceAfterTheFirstSlideEnded", {PAST_SLIDE, 0}, false, {true, false}},
                      PanelCase{"ThreeTimesInQuickSuccession", {2, 2, 0}, true, {true}}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// ---- completion ----

struct CompletionCase {
  const char* name;
  const char* scenario;
  int lastBefore;
  const char* completedBefore;  // the scenario's saved completed list
  int lastAfter;
};

class CompletionTest : public ScenarioControllerTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, SavesTheCompletionAndTheUnlockInOneFlushAndShowsThePanelLater) {
  const CompletionCase& c = GetParam();
  SeedInt(LAST_COMPLETED_KEY, c.lastBefore);
  // An empty text leaves the record unwritten, so those cases start as a new player's save does,
  // without the key.
  if (*c.completedBefore != '\0') SeedString(ScenarioKey(c.scenario, "scenariosCompleted"), c.completedBefore);
  StartAll(c.scenario);
  const int savesBefore = counting->saves;

  controller->OnScenarioCompleted("thinkingController");

  EXPECT_EQ(counting->saves - savesBefore, 1) << "the completed list and the unlock reach the file together";
  // Each completion appends a comma and the number, so the first one gives ",02" with a leading
  // comma. The other tests seed the list in this same form.
  EXPECT_EQ(SavedString(ScenarioKey(c.scenario, "scenariosCompleted")), std::string(c.completedBefore) + "," + c.scenario);
  // The last completed number can rise but not fall: completing 02 lifts 1 to 2, while replaying
  // 01 with 2 already saved leaves 2.
  EXPECT_EQ(SavedInt(LAST_COMPLETED_KEY), c.lastAfter);
  EXPECT_TRUE(controller->IsScenarioSavedAsCompleted());
  EXPECT_TRUE(Profile().LoadScenarioCompletionStatus(*scenario));
  EXPECT_EQ(cloudSaveRequests, 1);
  ASSERT_EQ(activities.size(), 1u);
  EXPECT_EQ(activities[0].Action, game::ActivityActionData::ActivityAction::EndScenario);
  EXPECT_EQ(activities[0].Name, std::string("scenario_") + c.scenario);
  EXPECT_EQ(activities[0].Package, game::PackageName::None);

  EXPECT_TRUE(completionPanels.empty()) << "the panel comes 0.1 s later";
  // Three frames, still before the 0.1 s delay has passed. The six after them make 0.15 s in all,
  // by which time the panel must have been requested once.
  Seconds(0.05f);
  EXPECT_TRUE(completionPanels.empty());
  Seconds(0.1f);
  EXPECT_EQ(completionPanels, std::vector<std::string>{std::string(c.scenario) + " 0/3"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompletionTest,
    ::testing::Values(CompletionCase{"NextScenarioRaisesTheLastCompleted", "02", 1, "", 2},
                      CompletionCase{"FirstCompletionOfThePackage", "01", 0, "", 1},
                      CompletionCase{"ReplayAfterAResetLeavesTheLastCompleted", "01", 2, "", 2}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

TEST_F(ScenarioControllerTest, CompletionRunsOnlyOnce) {
  SeedInt(LAST_COMPLETED_KEY, 1);
  StartAll();
  controller->OnScenarioCompleted("thinkingController");
  // Lets the delayed panel of the first completion appear, so the counts below would show a second
  // panel as well as a second save.
  Seconds(0.5f);
  const int savesAfterFirst = counting->saves;

  controller->OnScenarioCompleted("thinkingController");
  Seconds(0.5f);

  EXPECT_EQ(counting->saves, savesAfterFirst);
  EXPECT_EQ(completionPanels.size(), 1u);
  EXPECT_EQ(cloudSaveRequests, 1);
  EXPECT_EQ(activities.size(), 1u);
  // A second run would have left ",02,02" in the file.
  EXPECT_EQ(SavedString(ScenarioKey("02", "scenariosCompleted")), ",02");
}

TEST_F(ScenarioControllerTest, ScenarioSavedAsCompletedDoesNotCompleteAgain) {
  SeedInt(LAST_COMPLETED_KEY, 2);
  SeedString(ScenarioKey("02", "scenariosCompleted"), ",02");
  StartAll();
  ASSERT_TRUE(controller->IsScenarioSavedAsCompleted());
  const int savesBefore = counting->saves;

  // Goes through the hook that the thinking controller reports to, so this also checks that the
  // hook leads to the controller's guard against a second completion.
  game::ThinkingControllerSources::Current().onScenarioCompleted("thinkingController");
  Seconds(0.5f);

  EXPECT_EQ(counting->saves, savesBefore);
  EXPECT_TRUE(completionPanels.empty());
  EXPECT_EQ(cloudSaveRequests, 0);
}

struct RepairCase {
  const char* name;
  int lastSaved;
  int lastAfterStart;
};

class RepairTest : public ScenarioControllerTest, public ::testing::WithParamInterface<RepairCase> {};

// A save that kept the completed list but lost the unlock (written by an older game in two
// flushes, the process ending between them) would never unlock the next scenario: completion
// does not run again for a completed scenario.
TEST_P(RepairTest, CompletedScenarioWithALowerLastCompletedIsRepairedAtStart) {
  const RepairCase& c = GetParam();
  // Seeds the completed list on its own, with the last completed number given separately by the
  // case. With 1 the two disagree and the start raises it to 2; with 2 or 5 there is nothing to
  // repair and the number must stay.
  SeedString(ScenarioKey("02", "scenariosCompleted"), ",02");
  SeedInt(LAST_COMPLETED_KEY, c.lastSaved);
  StartAll();

  EXPECT_TRUE(controller->IsScenarioSavedAsCompleted());
  EXPECT_EQ(SavedInt(LAST_COMPLETED_KEY), c.lastAfterStart);
  // The warning has to appear exactly when the saved number is below this scenario's 2, so an
  // intact save starts without it.
  EXPECT_EQ(log.Contains(host::Log::Level::Warning,
                         "Scenario 02 is completed but did not unlock the next one; unlocking it now."),
            c.lastSaved < 2);
  // The repair writes the missing number without running the completion again, so the player sees
  // no second panel.
  EXPECT_TRUE(completionPanels.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RepairTest,
                         ::testing::Values(RepairCase{"LostUnlock", 1, 2}, RepairCase{"NothingLost", 2, 2},
                                           RepairCase{"LaterScenarioCompleted", 5, 5}),
                         [](const ::testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

TEST_F(ScenarioControllerTest, CompletionPanelIsNotShownWhenTheSceneEndsFirst) {
  StartAll();
  controller->OnScenarioCompleted("thinkingController");
  // Destroyed while the panel's 0.1 s delay is still running. The pending panel must go with the
  // scene, whereas the completion is already in the file because it was flushed during the call.
  host::Destroy(root);
  Seconds(0.5f);

  EXPECT_TRUE(completionPanels.empty());
  EXPECT_EQ(SavedString(ScenarioKey("02", "scenariosCompleted")), ",02");
}

// ---- the hooks the controller answers while it lives ----

TEST_F(ScenarioControllerTest, HooksAnswerForTheLiveControllerAndAreBackAtTheirDefaultsOnceItIsGone) {
  StartAll();
  // A reference to the shared hooks, so the checks after the scene is gone look at the same object
  // and see what the controller's end did to it.
  game::DTCollaborators& text = game::DTCollaborators::Get();
  ASSERT_TRUE(text.addHint);
  ASSERT_TRUE(text.isHintInSlots);
  game::DTCollaborators::AddHint("HINT_LAMP", true);
  // The automatic words hold slots 0 and 1 on this first visit, so the added word is found at 2.
  EXPECT_EQ(controller->FindHintInSlot("HINT_LAMP"), 2);
  EXPECT_TRUE(game::DTCollaborators::IsHintInSlots("HINT_LAMP"));
  EXPECT_EQ(game::HotspotServices::Current().currentScenarioIdentifier(), "chapter_01_scenario_02");
  // The scenario's text "02" is handed out as the number 2. The optional lets the same hook answer
  // that there is no scenario once the controller is gone.
  EXPECT_EQ(game::SolutionSources::Current().currentScenarioNumber(), std::optional<int>(2));
  const auto current = game::ScenarioProgressSource::Current().currentScenario();
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(current->chapterNumber, 1);
  EXPECT_EQ(current->scenarioNumber, 2);
  EXPECT_EQ(ScenarioController::Instance(), controller);
  EXPECT_EQ(ScenarioController::GetStringTableName(), "LocTable_chapter_01_scenario_02");

  host::Destroy(root);
  // One frame for the destruction to take effect, before the hooks are expected to be back at
  // their defaults.
  driver.Frames(1);

  EXPECT_EQ(ScenarioController::Instance(), nullptr);
  EXPECT_EQ(ScenarioController::GetStringTableName(), "");
  EXPECT_FALSE(text.addHint);
  EXPECT_FALSE(text.isHintInSlots);
  EXPECT_FALSE(game::DTCollaborators::IsHintInSlots("HINT_LAMP"));
  // Compared with a freshly built set of services, so the test follows the default answer without
  // spelling it out.
  EXPECT_EQ(game::HotspotServices::Current().currentScenarioIdentifier(),
            game::HotspotServices().currentScenarioIdentifier());
  EXPECT_FALSE(game::SolutionSources::Current().currentScenarioNumber().has_value());
  EXPECT_FALSE(game::ScenarioProgressSource::Current().currentScenario().has_value());
  EXPECT_TRUE(game::ScenarioProgressSource::Current().discoveredItems().empty());
  // The thinking controller's default completion only says it would complete.
  const int saves = counting->saves;
  game::ThinkingControllerSources::Current().onScenarioCompleted("thinkingController");
  driver.Frames(10);
  EXPECT_EQ(counting->saves, saves);
  EXPECT_EQ(SavedString(ScenarioKey("02", "scenariosCompleted")), "");
  EXPECT_TRUE(completionPanels.empty());
}

// A second scenario scene's controller that wakes while one lives removes itself; its end must
// not take the live one's hooks with it.
TEST_F(ScenarioControllerTest, ASecondControllerLeavesTheLiveOneInCharge) {
  StartAll();
  host::GameObject* other = host::GameObject::Create("OtherScenario");
  // Inactive while the setup data is assigned, so the second controller wakes complete. Its
  // different number, 05, would show up in the hooks below had it taken them over.
  other->SetActive(false);
  other->AddComponent<ScenarioController>()->scenarioSetupData = MakeScenario("05");
  other->SetActive(true);
  driver.Frames(2);

  EXPECT_EQ(ScenarioController::Instance(), controller);
  // The whole object is gone, not just its component. The hook checks come after that removal, so
  // they also cover the cleanup run by the rejected controller: it must release hooks only if it
  // is the one in charge.
  EXPECT_EQ(host::GameObject::Find("OtherScenario"), nullptr);
  EXPECT_EQ(game::HotspotServices::Current().currentScenarioIdentifier(), "chapter_01_scenario_02");
  EXPECT_TRUE(game::DTCollaborators::Get().addHint);
  EXPECT_EQ(game::SolutionSources::Current().currentScenarioNumber(), std::optional<int>(2));
}

}  // namespace
