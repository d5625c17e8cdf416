#pragma once
// A headless world with the player profile over a memory store, the game's own string tables
// (English) and the tips of one scenario ("chapter_02_scenario_03") as the scenario scene
// builds them: a test says how many words the scenario has, how many tips, which tips are
// saved as earned and how many words are collected, then starts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/UIDialogManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/solution/Tip.h"
#include "game/solution/TipChest.h"
#include "game/solution/TipMenuCollectable.h"
#include "game/solution/TipsController.h"
#include "game/solution/TipsPrefab.h"
#include "host/platform/Localization.h"
#include "host/platform/PreferenceStore.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"
#include "tests/support/TestWorld.h"

namespace tipstest {

// What the tips reach while the world ends (their last unsubscriptions): made before the
// world and gone after it.
struct TipsServices {
  TipsServices() : resources(QV_CONTENT_DIR), localization(resources) {}
  host::ResourceStore resources;
  host::Localization localization;
  host::MemoryPreferenceStore store;
  host::Signal<host::GameObject*> tipsButton;  // stands in for the scenario's tips button
};

class TipsTest : public TipsServices, public qvtest::WorldTest {
 protected:
  static constexpr const char* EARNED_KEY = "LOCALUSER_MainGame_03_tipssearned";

  TipsTest() {
    localization.SelectLocale("en");
    host::Localization::SetCurrent(&localization);
    host::PreferenceStore::SetCurrent(&store);
    auto data = std::make_shared<game::ScenarioSetupData>();
    data->identifier = "chapter_02_scenario_03";
    data->chapterNumber = "2";
    data->scenarioNumber = "03";
    data->packageName = game::PackageName::MainGame;
    scenario = data;
  }
  ~TipsTest() override {
    host::PreferenceStore::SetCurrent(nullptr);
    host::Localization::SetCurrent(nullptr);
  }

  // ---- describing the scenario ----
  void Describe(int words, int tips) {
    scenario->totalHints = words;
    scenario->tips.tips.clear();
    for (int i = 1; i <= tips; ++i) {
      const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
      scenario->tips.tips.push_back({"tip_" + n, "TIP_" + n + "_TITLE", "TIP_" + n + "_TEXT"});
    }
  }
  static std::string TipId(int index) { return "tip_0" + std::to_string(index + 1); }

  // ---- running it ----
  // Starts the profile, then the tips of the scenario, and waits until they have restored.
  game::TipsController* Start() {
    host::GameObject::Create("PlayerProfileController")->AddComponent<game::PlayerProfileController>();
    Step(1);
    profile = game::PlayerProfileController::Instance();
    EXPECT_NE(profile, nullptr);
    host::GameObject::Create("UIDialogManager")->AddComponent<game::UIDialogManager>();
    tips = game::TipsPrefab::Create(scenario);
    tips->topMenuTipsClick = &tipsButton;
    Step(2);
    EXPECT_TRUE(tips->IsStarted());
    return tips;
  }
  // What the profile keeps before the tips start (or afterwards: then the pages are refreshed).
  void Collect(int words) {
    std::vector<std::string> slots(66);
    for (int i = 0; i < words; ++i) slots[static_cast<std::size_t>(i)] = "HINT_" + std::to_string(i);
    Profile().SaveHintSlots(*scenario, slots, false);
  }
  void SaveEarned(const std::vector<std::string>& ids) { Profile().SaveEarnedTips(*scenario, ids); }
  game::PlayerProfileController& Profile() {
    if (profile == nullptr) {
      host::GameObject::Create("PlayerProfileController")->AddComponent<game::PlayerProfileController>();
      Step(1);
      profile = game::PlayerProfileController::Instance();
    }
    return *profile;
  }

  // ---- what the player sees ----
  host::GameObject* Object(const std::string& path) const {
    host::GameObject* found = tips->gameObject()->FindChild(path);
    EXPECT_NE(found, nullptr) << "no object Tips/" << path;
    return found;
  }
  bool Shown(const std::string& path) const {
    host::GameObject* found = Object(path);
    return found != nullptr && found->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) const {
    host::GameObject* found = Object(path);
    host::Label* label = found != nullptr ? found->GetComponent<host::Label>() : nullptr;
    return label != nullptr ? label->text() : "";
  }
  // Presses a button as a click would (the pointer's road is the end-to-end tests').
  void Press(const std::string& path) {
    host::GameObject* found = Object(path);
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->activeInHierarchy()) << "Tips/" << path << " is not on screen";
    auto* button = found->GetComponent<host::Button>();
    ASSERT_NE(button, nullptr);
    if (button->IsInteractable()) button->Press();
    Step(1);
  }
  game::TipMenuCollectable& Collected() const { return *tips->collectedTipsDialog.Get(); }
  game::TipMenuCollectable& Selection() const { return *tips->tipSelectionMenuDialog.Get(); }
  std::string Saved() const { return store.GetString(EARNED_KEY, ""); }
  int MarksShown() const {
    int shown = 0;
    for (int j = 0; j < game::TipMenuCollectable::TIP_MARKS; ++j) shown += Shown("Collected/Progress/Mark" + std::to_string(j));
    return shown;
  }

  std::shared_ptr<game::ScenarioSetupData> scenario;
  game::PlayerProfileController* profile = nullptr;
  game::TipsController* tips = nullptr;
};

}  // namespace tipstest
