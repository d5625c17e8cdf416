#pragma once
// The inventory as a player meets it: a headless 1280 x 720 screen drawn every frame, a local
// player profile over a memory store, the definition tables (hint kinds) served from memory,
// a scenario of 30 words, and the inventory built from its prefab. Helpers set the player's
// slots, find cells by name and drive the pointer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/GameDataLoader.h"
#include "game/content/ScenarioRecords.h"
#include "game/content/TextResources.h"
#include "game/core/EventHandler.h"
#include "game/core/Theme.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DropInLabelManager.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/inventory/OpenHintSelectionPanelButton.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ProgressPlatform.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/platform/PreferenceStore.h"
#include "host/scene/GameObject.h"
#include "host/ui/UISystem.h"
#include "tests/support/Driver.h"

namespace inventorytest {

using HintTypes = game::HintTypeDef::HintTypes;

// Words of every kind, and one without a kind row (K_STRAY).
inline const char* HINT_TABLE =
    "textKey,hintType,collectedTextKeyOverride\n"
    "K_MARTA,Name,\n"
    "K_KEEPER,Name,\n"
    "K_EDMUND,Name,\n"
    "K_CLARA,Name,\n"
    "K_ROWED,Verb,\n"
    "K_HID,Verb,\n"
    "K_LIED,Verb,\n"
    "K_OAR,Noun,\n"
    "K_LANTERN,Noun,\n"
    "K_LOGBOOK,Noun,\n"
    "K_KEY,Noun,\n"
    "K_BOAT,Noun,\n"
    "K_LETTER,Noun,\n"
    "K_STORM,Special,\n"
    "K_WEST,Special,\n"
    "K_MIDNIGHT,Number,\n"
    "K_SIX,Number,\n"
    "K_CROSS,Sign,\n"
    "K_SKERRY,Name_Noun,\n"
    "K_ORDER,Name_Special,\n";

inline const std::map<std::string, std::string>& Words() {
  static const std::map<std::string, std::string> words = {
      {"K_MARTA", "Marta"},       {"K_KEEPER", "the keeper"}, {"K_EDMUND", "Edmund"},
      {"K_CLARA", "Clara Finch"}, {"K_ROWED", "rowed"},       {"K_HID", "hid"},
      {"K_LIED", "lied"},         {"K_OAR", "oar"},           {"K_LANTERN", "lantern"},
      {"K_LOGBOOK", "logbook"},   {"K_KEY", "brass key"},     {"K_BOAT", "boat"},
      {"K_LETTER", "letter"},     {"K_STORM", "the storm"},   {"K_WEST", "westward"},
      {"K_MIDNIGHT", "midnight"}, {"K_SIX", "six"},           {"K_CROSS", "†"},
      {"K_SKERRY", "Skerry Light"}, {"K_ORDER", "the Order"}, {"K_STRAY", "stray"},
      {"INVENTORY_TITLE", "Notebook"},
      {"INVENTORY_TITLE_FILTERED", "Choose a word"},
      {"INVENTORY_CAPTION", "Drag a word onto another word or onto a page tab to move it."},
      {"INVENTORY_CAPTION_FILTERED", "Only the words that fit the blank are shown."},
      {"INVENTORY_NO_HINTS", "No word of this kind collected yet."},
  };
  return words;
}

class InventoryWorld : public ::testing::Test {
 protected:
  InventoryWorld() {
    host::PreferenceStore::SetCurrent(&store);
    game::ProgressPlatform::Reset();
    game::ScenarioProgressSource::Reset();
    game::EventHandler::ResetForTests();
    game::DTCollaborators::Reset();
    game::InventoryScenarioHooks::Reset();
    game::TextResources::SetLoader([](const std::string& name) -> std::optional<std::string> {
      if (name == "hinttype_lookup") return std::string(HINT_TABLE);
      if (name == "chapterdata") return std::string("chapterid,namekey\n");
      if (name == "scenariodata") return std::string("scenarioid,chapterid,vornscene,solutionpaneltextkey\n");
      return std::nullopt;
    });
    game::DTCollaborators::Get().getText = [](const std::string&, const std::string& key) {
      auto it = Words().find(key);
      return it == Words().end() ? key : it->second;
    };
    scenario = std::make_shared<game::ScenarioSetupData>();
    scenario->chapterNumber = "01";
    scenario->scenarioNumber = "01";
    scenario->packageName = game::PackageName::MainGame;
    scenario->totalHints = 30;
    auto& hooks = game::InventoryScenarioHooks::Current();
    hooks.scenarioData = [this] { return std::shared_ptr<const game::ScenarioSetupData>(scenario); };
    hooks.isThinkingElementFocused = [this] { return thinkingElementFocused; };
    hooks.playSound = [this](std::string_view name) { sounds.emplace_back(name); };

    driver.world().System<host::UISystem>().clearColor = game::Theme::Current().backdrop;
    host::GameObject::Create("Data")->AddComponent<game::GameDataLoader>();
    host::GameObject::Create("Labels")->AddComponent<game::DropInLabelManager>();
    profile = host::GameObject::Create("Profile")->AddComponent<game::PlayerProfileController>();
    driver.Frames(2);
  }
  ~InventoryWorld() override {
    game::InventoryScenarioHooks::Reset();
    game::DTCollaborators::Reset();
    game::EventHandler::ResetForTests();
    game::TextResources::SetLoader(nullptr);
    game::ScenarioProgressSource::Reset();
    game::ProgressPlatform::Reset();
    host::PreferenceStore::SetCurrent(nullptr);
  }

  // The player's slots: `keys` from slot 0 on (empty texts are free slots), saved.
  void SetSlots(const std::vector<std::string>& keys) {
    std::vector<std::string> slots(game::GameGlobals::MAX_HINT_SLOTS);
    for (std::size_t i = 0; i < keys.size() && i < slots.size(); ++i) slots[i] = keys[i];
    profile->SaveHintSlots(*scenario, slots, false);
  }
  const std::vector<std::string>& Slots() { return profile->GetCurrentPlayerData().hintSlots; }
  // What the store holds for the slots (what a restart reads back).
  std::vector<std::string> StoredSlots() { return profile->GetCollectedHintForScenario(*scenario); }

  // Builds the inventory and lets it start.
  game::HintSelectionPanel* BuildInventory() {
    panel = game::InventoryPrefabs::Create();
    driver.Frames(3);
    return panel;
  }
  void Settle(int frames = 30) { driver.Frames(frames); }

  // ---- the panel's parts ----
  static std::string GridPath(int page) { return "Inventory/Panel/Page" + std::to_string(page); }
  static std::string CellPath(int page, int slot) { return GridPath(page) + "/Slot" + std::to_string(slot); }
  static std::string TabPath(int page) { return "Inventory/Panel/Tabs/Tab" + std::to_string(page); }
  host::GameObject* Grid() const { return panel->gridLayout->gameObject(); }
  game::DTDropInLabelHintSelection* Cell(int page, int slot) {
    host::GameObject* go = driver.Find(CellPath(page, slot));
    return go != nullptr ? go->GetComponent<game::DTDropInLabelHintSelection>() : nullptr;
  }
  // The grid's cells in order, as "slot=key".
  std::vector<std::string> GridCells() const {
    std::vector<std::string> out;
    for (const auto& child : Grid()->children()) {
      if (!child->activeSelf() || child->IsDestroyPending()) continue;
      auto* label = child->GetComponent<game::DTDropInLabelHintSelection>();
      if (label != nullptr) out.push_back(std::to_string(label->GetSaveSlotIndex()) + "=" + label->textKey);
    }
    return out;
  }
  // Every inventory label there is, and how many wait in the pool.
  int LabelsMade() const {
    return static_cast<int>(
        host::GameObject::Find("Inventory")->GetComponentsInChildren<game::DTDropInLabelHintSelection>(true).size());
  }
  int LabelsIdle() const { return static_cast<int>(panel->labelPool->IdleCount()); }
  int LabelsInGrid() const { return static_cast<int>(GridCells().size()); }

  // ---- the pointer ----
  void Tap(const std::string& path) {
    driver.Tap(path);
    driver.Frames(1);
  }
  // Drags the cell at `fromPath` so that its lifted word lands on the centre of `toPath`.
  void DragCellOnto(const std::string& fromPath, const std::string& toPath) {
    const host::Vec2 from = driver.CentreOf(fromPath);
    const host::Vec2 to = driver.CentreOf(toPath) + LiftOnScreen();
    DragTo(from, to);
  }
  // Drags the cell at `fromPath` with the pointer ending on the centre of `toPath`.
  void DragCellTo(const std::string& fromPath, const std::string& toPath, int lingerFrames = 2) {
    DragTo(driver.CentreOf(fromPath), driver.CentreOf(toPath), lingerFrames);
  }
  void DragTo(host::Vec2 from, host::Vec2 to, int lingerFrames = 2) {
    using Type = host::PointerInput::Type;
    driver.Pointer(Type::Move, from);
    driver.Pointer(Type::Down, from);
    for (int i = 1; i <= 8; ++i) driver.Pointer(Type::Move, host::Vec2::Lerp(from, to, static_cast<float>(i) / 8));
    // A dragged word looks for its target before it follows each move: linger like a hand.
    driver.Pointer(Type::Move, to + host::Vec2{1, 0});
    driver.Pointer(Type::Move, to);
    driver.Frames(lingerFrames);
    driver.Pointer(Type::Up, to);
    driver.Frames(2);
  }
  // Where the finger goes for the lifted word (which floats above it) to land on a point:
  // that far below, in screen pixels (y down).
  host::Vec2 LiftOnScreen() const {
    const float scale = 720.0f / 1080.0f;  // the 1920 x 1080 canvas on a 1280 x 720 screen
    return {0, 60 * scale};
  }

  std::shared_ptr<game::ScenarioSetupData> scenario;
  bool thinkingElementFocused = false;
  std::vector<std::string> sounds;
  host::MemoryPreferenceStore store;
  qvtest::Driver driver;
  host::Log::Capture log;  // inside the driver's, so it sees every line
  game::PlayerProfileController* profile = nullptr;
  game::HintSelectionPanel* panel = nullptr;
};

}  // namespace inventorytest
