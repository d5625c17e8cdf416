#pragma once
// The shipped case's thinking screen as the game runs it: a headless 1280 x 720 window, the
// content folder, the start-up services (definition tables, localized text in English, the
// label pools, the player profile over a real SQLite file in a temporary data folder) and the
// screen built from the case's description by its scene builder. The player's inventory is
// seeded in the preference store as a saved game leaves it. Tests act only through the
// pointer, find objects by their names and read what the screen shows and the store holds.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/content/GameDataLoader.h"
#include "game/content/ScenarioContentLoader.h"
#include "game/content/TextDef.h"
#include "game/core/EventHandler.h"
#include "game/core/Theme.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DropInLabelManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenes/ThinkingScreen.h"
#include "game/scenes/ThinkingScreenBuilder.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "host/scene/GameObject.h"
#include "host/ui/Label.h"
#include "host/ui/UISystem.h"
#include "tests/support/Driver.h"

namespace e2e {

// The saved slots of the case (the key a saved game keeps them under) and what the player
// has collected in this test: every word of the case but the lantern and the letter's other
// names and its rocks, in finding order.
inline constexpr const char* SLOTS_KEY = "LOCALUSER_MainGame_01_hintslots";
inline const std::vector<std::string>& CollectedWords() {
  static const std::vector<std::string> words = {"HINT_KEEPER", "HINT_SIX",    "HINT_LIT",  "HINT_LAMP",
                                                 "HINT_MIDNIGHT", "HINT_MARTA", "HINT_ROWED", "HINT_LOGBOOK",
                                                 "HINT_OAR",    "HINT_LETTER", "HINT_ELIAS", "HINT_HOLM"};
  return words;
}

class ThinkingScreenGame : public ::testing::Test {
 protected:
  ThinkingScreenGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-e2e-thinking-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dataFolder = pattern;
    resources = std::make_unique<host::ResourceStore>(QV_CONTENT_DIR);
    localization = std::make_unique<host::Localization>(*resources);
    localization->SelectLocale("en");
    host::Localization::SetCurrent(localization.get());
  }
  ~ThinkingScreenGame() override {
    host::Localization::SetCurrent(nullptr);
    host::PreferenceStore::SetCurrent(nullptr);
    store.reset();
    std::error_code ec;
    if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder, ec);
  }

  // A saved game: the slots as the profile writes them, made durable.
  void SeedSlots(const std::vector<std::string>& words) {
    host::SqlitePreferenceStore saved(dataFolder / "prefs.sqlite");
    std::string text;
    for (int i = 0; i < game::GameGlobals::MAX_HINT_SLOTS; ++i) {
      if (i > 0) text += ",";
      if (i < static_cast<int>(words.size())) text += words[static_cast<std::size_t>(i)];
    }
    saved.SetString(SLOTS_KEY, text);
    saved.Save();
  }

  // The start-up services, then the case's thinking screen.
  void StartGame() {
    driver.world().System<host::UISystem>().clearColor = game::Theme::Current().backdrop;
    store = std::make_unique<host::SqlitePreferenceStore>(dataFolder / "prefs.sqlite");
    host::PreferenceStore::SetCurrent(store.get());
    host::GameObject::Create("Data")->AddComponent<game::GameDataLoader>();
    host::GameObject::Create("TextDef")->AddComponent<game::TextDef>();
    host::GameObject::Create("Labels")->AddComponent<game::DropInLabelManager>();
    host::GameObject::Create("Profile")->AddComponent<game::PlayerProfileController>();
    driver.Frames(3);
    game::ScenarioContentLoader content(QV_CONTENT_DIR);
    scenario = content.LoadScenario("chapter_01_scenario_01");
    ASSERT_NE(scenario, nullptr);
    screen = game::ThinkingScreenBuilder::Build(scenario);
    ASSERT_NE(screen, nullptr);
    driver.Frames(10);
  }

  // ---- finding what the player sees ----
  // The object of an element's selector button.
  static std::string SelectorButton(const std::string& element) {
    return std::string("Thinking/Selector/Buttons/") + element + "/Medallion";
  }
  host::GameObject* Card(const std::string& element) { return host::GameObject::Find(element); }
  std::string CardPath(const std::string& element) {
    host::GameObject* card = Card(element);
    return card != nullptr ? card->Path() : element;
  }
  // A blank of a card's text, by the puzzle id its markup gives it (text blanks have no names
  // of their own).
  game::DTDropinLabel* TextBlank(const std::string& element, const std::string& pid) {
    host::GameObject* card = Card(element);
    if (card == nullptr) return nullptr;
    for (game::DTDropinLabel* blank : card->GetComponentsInChildren<game::DTDropinLabel>()) {
      if (blank->GetPuzzleId() == pid) return blank;
    }
    return nullptr;
  }
  static host::Vec2 ScreenCentre(const host::GameObject& go) {
    return host::Canvas::WorldToScreenPoint(go.transform()->WorldRect().center());
  }
  // The inventory cells in view (page 1), each with the word it holds.
  std::vector<game::DTDropInLabelHintSelection*> Cells() {
    std::vector<game::DTDropInLabelHintSelection*> cells;
    host::GameObject* page = host::GameObject::Find("Inventory/Panel/Page1");
    if (page == nullptr) return cells;
    for (auto* cell : page->GetComponentsInChildren<game::DTDropInLabelHintSelection>()) {
      if (cell->gameObject()->activeInHierarchy() && !cell->textKey.empty()) cells.push_back(cell);
    }
    return cells;
  }
  std::vector<std::string> CellWords() {
    std::vector<std::string> words;
    for (auto* cell : Cells()) words.push_back(cell->textKey);
    return words;
  }
  // Taps the cell in view that holds `word`.
  void ChooseWord(const std::string& word) {
    for (auto* cell : Cells()) {
      if (cell->textKey == word) {
        driver.Tap(ScreenCentre(*cell->gameObject()));
        driver.Frames(30);
        return;
      }
    }
    ADD_FAILURE() << "no cell in view holds " << word;
  }
  // Drags the word of `label` so that it lands on `target`: a dragged word is lifted above the
  // finger (DTDropinLabel::fatFingerOffset), so the finger ends below the target, and it
  // lingers a moment there, as a hand does.
  void DragWord(const game::DTDropinLabel& label, const host::GameObject& target) {
    using T = host::PointerInput::Type;
    const float scale = host::Canvas::RootCanvasOf(label.gameObject())->scaleFactor();
    const host::Vec2 from = ScreenCentre(*label.gameObject());
    const host::Vec2 to = ScreenCentre(target) + host::Vec2{0, label.fatFingerOffset.y * scale};
    driver.Pointer(T::Move, from);
    driver.Pointer(T::Down, from);
    for (int i = 1; i <= 10; ++i) driver.Pointer(T::Move, host::Vec2::Lerp(from, to, i / 10.0f));
    driver.Pointer(T::Move, to + host::Vec2{1, 0});
    driver.Pointer(T::Move, to);
    driver.Pointer(T::Up, to);
    driver.Frames(30);
  }
  std::string Header(const std::string& element) {
    host::GameObject* text = host::GameObject::Find(CardPath(element) + "/Header/Text");
    auto* label = text != nullptr ? text->GetComponent<host::Label>() : nullptr;
    return label != nullptr ? label->text() : std::string();
  }
  // What a saved game holds for an element's placements, read through a second connection.
  std::string SavedPlacements(const std::string& element) {
    host::SqlitePreferenceStore saved(dataFolder / "prefs.sqlite");
    return saved.GetString("LOCALUSER_MainGame_01_solvedpuzzledata_" + element, "");
  }
  bool InventoryOpen() {
    host::GameObject* body = host::GameObject::Find("Inventory/Panel");
    return body != nullptr && body->transform()->pivot().x > 0.99f;
  }

  qvtest::Driver driver;
  std::filesystem::path dataFolder;
  std::unique_ptr<host::ResourceStore> resources;
  std::unique_ptr<host::Localization> localization;
  std::unique_ptr<host::SqlitePreferenceStore> store;
  std::shared_ptr<game::ScenarioSetupData> scenario;
  game::ThinkingScreen* screen = nullptr;
};

}  // namespace e2e
