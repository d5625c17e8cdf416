// Hint words: collecting, what is published and in which order, and their save identifiers.
#include <gtest/gtest.h>

#include "game/core/events/DynamicTextEvents.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "host/scene/World.h"
#include "tests/game/dynamictext/DTTestWorld.h"

namespace {

using game::DTCollaborators;
using game::EventHandler;
using game::HintFoundAnimationEvent;
using game::HintspotsCollectedEvent;

// Checks how a tap collects a hint word, what that publishes and in which order, and how localized
// panels name their hint spots. The fixture installs fake collaborator hooks and subscribes to two
// events; the recording ones append to one shared `calls` list, so a test can compare the order
// across hooks and events. A test sets a panel's text, takes a word from `hintReferences` and taps
// it through the simulated pointer. The second fixture adds text lookup, an element id and a
// record of one collected spot.
class DTTextHints : public dttest::DTWorld {
 protected:
  // `DTWorld` resets the hooks and the event bus in its constructor and again in its destructor,
  // so these lambdas, which capture the fixture, serve a single test.
  DTTextHints() {
    auto& hooks = DTCollaborators::Get();
    hooks.isHintInSlots = [this](const std::string& key) { return held.count(key) > 0; };
    hooks.addHint = [this](const std::string& key, bool skipSave) {
      // The suffix makes the flag visible in the list, so a call without `skipSave` fails the
      // comparison.
      calls.push_back("add " + key + (skipSave ? " skipSave" : ""));
      // From here on `isHintInSlots` answers true for this key, as a filled slot would.
      held.insert(key);
    };
    hooks.vibrate = [this](const std::string& preset) { calls.push_back("vibrate " + preset); };
    EventHandler::Instance().SubscribeTo<HintFoundAnimationEvent>(
        host::Delegate<void(const HintFoundAnimationEvent&)>([this](const HintFoundAnimationEvent& e) {
          calls.push_back("flight " + e.Data().textKey);
          // Runs for each recorded flight, so the null destination is checked without a text in
          // `calls`.
          EXPECT_EQ(e.Data().destinationObjTransform, nullptr);
        }));
    EventHandler::Instance().SubscribeTo<HintspotsCollectedEvent>(
        host::Delegate<void(const HintspotsCollectedEvent&)>([this](const HintspotsCollectedEvent& e) {
          calls.push_back("collected " + e.HintspotId() + " | " + e.DTPanelId() + " | " + e.ExplorationElementId());
        }));
  }

  // `Pointer` steps the world after queuing its input, so the move, the press and the release
  // arrive in separate steps at one unchanged point.
  void Tap(const game::DTTextHint* hint) {
    const host::Vec2 at = ScreenCentre(hint->transform());
    Pointer(host::PointerInput::Type::Move, at);
    Pointer(host::PointerInput::Type::Down, at);
    Pointer(host::PointerInput::Type::Up, at);
  }

  // Keys the fake slots hold. A test may fill it before tapping to suppress a flight.
  std::set<std::string> held;
  std::vector<std::string> calls;
};

// For each key the word publishes a flight if the key is not held yet, then adds it; the vibration
// and the collected event follow after the last key. With B held, A and C fly and B is just added.
TEST_F(DTTextHints, TappingCollectsEveryKeyInOrderAndRecordsTheSpotOnce) {
  held.insert("B");  // already in a slot: no flight, but still handed to the inventory
  game::DTPanel* panel = Panel(1500);
  panel->SetText("Look at [hint=A,extrahint=B,extrahint=C] now", false);
  Step();
  game::DTTextHint* hint = panel->hintReferences.at(0).Get();
  hint->SetHintspotId("spot");
  int pressed = 0;
  hint->onPress = [&pressed](game::DTTextHint*) { ++pressed; };
  EXPECT_FALSE(hint->isCollected);
  EXPECT_TRUE(hint->notCollectedGraphic->activeSelf());

  Tap(hint);
  // Nothing gave this plain panel a panel id or an element id, so both places after the spot id
  // stay empty.
  EXPECT_EQ(calls, (std::vector<std::string>{"flight A", "add A skipSave", "add B skipSave", "flight C",
                                             "add C skipSave", "vibrate pop", "collected spot |  | "}));
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(hint->isCollected);
  EXPECT_TRUE(hint->collectedGraphic->activeSelf());
  EXPECT_FALSE(hint->notCollectedGraphic->activeSelf());
  // With the touch area off the pointer has no target on the word, so the direct `OnPress` below
  // tests the word's own guard and the second `Tap` tests the pointer path.
  EXPECT_FALSE(hint->touchArea->gameObject()->activeSelf());
  EXPECT_TRUE(hint->collectedAnimation->activeSelf());
  EXPECT_TRUE(panel->IsAllHintspotsCollected());

  calls.clear();
  hint->OnPress();  // a collected word does nothing, even when pressed directly
  Tap(hint);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(pressed, 1);
}

// The reset drops the fixture's hooks but not its event subscriptions. So no "add" or "vibrate" is
// recorded, A counts as not held and flies, and the collected event comes with three empty ids.
TEST_F(DTTextHints, WithoutTheSystemsAroundItAWordStillCollects) {
  DTCollaborators::Reset();
  game::DTPanel* panel = Panel(1500);
  panel->SetText("[hint=A]", false);
  Step();
  game::DTTextHint* hint = panel->hintReferences.at(0).Get();
  Tap(hint);
  EXPECT_TRUE(hint->isCollected);
  EXPECT_EQ(calls, (std::vector<std::string>{"flight A", "collected  |  | "}));
}

// The shown text has ordinary spaces again, while the raw text returns the markup as it was set.
TEST_F(DTTextHints, OutsideALocalizedPanelAWordShowsItsKeyWithoutMarkers) {
  game::DTPanel* panel = Panel(1500);
  panel->SetText("[hint=two words]", false);
  EXPECT_EQ(panel->hintReferences.at(0)->GetText(), "two words");
  EXPECT_EQ(panel->GetRawText(), "[hint=two words]");
  EXPECT_FALSE(panel->IsAllHintspotsCollected());
}

// The base constructor has already installed the recording hooks; this one adds the lookups a
// localized panel needs and leaves those in place.
class DTLocalizedPanels : public DTTextHints {
 protected:
  DTLocalizedPanels() {
    auto& hooks = DTCollaborators::Get();
    hooks.getText = [](const std::string& table, const std::string& key) -> std::string {
      if (table == "Hints") return "word of " + key;
      if (table == "LocTable_test" && key == "DIALOG_1") {
        return "Look at [hint=K_NAME] and [hint=K_NOUN] then [hint=K_VERB,extrahint=K_NAME2].";
      }
      return "";
    };
    hooks.explorationElementIdOf = [](const host::GameObject&) { return std::optional<std::string>("elem7"); };
    hooks.isHintspotCollected = [](const std::string& spot, const std::string& panelId, const std::string& element) {
      // Matches the second word alone, and just when all three ids are right, so a wrongly built
      // id would leave that word uncollected.
      return spot == "1_Hint_K_NOUN@DialogDIALOG_1@elem7" && panelId == "3_Panel_DIALOG_1" && element == "elem7";
    };
  }

  // Callers step the world after this returns, so key, table and number are in place before the
  // panel looks up its text. The cast relies on the `true` passed to `Panel`, which asks for the
  // localized kind.
  game::DTLocalizedPanel* Localized() {
    auto* panel = static_cast<game::DTLocalizedPanel*>(Panel(1800, true, "Dialog"));
    panel->textKey = "DIALOG_1";
    panel->stringTable = "LocTable_test";
    panel->SetDtPanelId(3);
    return panel;
  }
};

TEST_F(DTLocalizedPanels, HintSpotAndPanelIdentifiers) {
  game::DTLocalizedPanel* panel = Localized();
  int applied = 0;
  // Registered before the first step, so the counter must reach exactly 1 when the text is
  // applied.
  panel->RegisterForLocalizationAppliedEvent([&applied](game::DTLocalizedPanel*) { ++applied; });
  Step(3);
  ASSERT_EQ(panel->hintReferences.size(), 3u);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(panel->dtPanelId, "3_Panel_DIALOG_1");
  EXPECT_EQ(panel->parentExplorationElementId, "elem7");
  // The id joins the word's index, its first key, the object name with the text key, and the
  // element id: 0, K_NAME, "Dialog" + "DIALOG_1", elem7.
  EXPECT_EQ(panel->hintReferences[0]->hintspotId(), "0_Hint_K_NAME@DialogDIALOG_1@elem7");
  EXPECT_EQ(panel->hintReferences[2]->hintspotId(), "2_Hint_K_VERB@DialogDIALOG_1@elem7");
  // Localized words show the "Hints" entry of their key.
  EXPECT_EQ(panel->hintReferences[0]->GetText(), "word of K_NAME");
  // A spot the records hold starts collected.
  EXPECT_FALSE(panel->hintReferences[0]->isCollected);
  EXPECT_TRUE(panel->hintReferences[1]->isCollected);

  Tap(panel->hintReferences[2].Get());
  EXPECT_EQ(calls.back(), "collected 2_Hint_K_VERB@DialogDIALOG_1@elem7 | 3_Panel_DIALOG_1 | elem7");
  // K_NAME2 is the extra key of the third word, so tapping that word must send it flying too.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "flight K_NAME2"), calls.end());

  // A late registration hears at once that the text is there.
  int late = 0;
  panel->RegisterForLocalizationAppliedEvent([&late](game::DTLocalizedPanel*) { ++late; });
  EXPECT_EQ(late, 1);
}

TEST_F(DTLocalizedPanels, TextThatArrivesLaterStillGetsIdentifiers) {
  DTCollaborators::Get().getTextAsync = [](const std::string& table, const std::string& key, host::ObjectId,
                                           std::function<void(const std::string&)> deliver) {
    // The text is looked up now but handed over by a posted job, so the panel is without text when
    // the request returns.
    std::string text = DTCollaborators::GetText(table, key);
    host::World::Current().Post([deliver, text] { deliver(text); }, 2);
  };
  game::DTLocalizedPanel* panel = Localized();
  Step(5);
  ASSERT_EQ(panel->hintReferences.size(), 3u);
  EXPECT_EQ(panel->hintReferences[2]->hintspotId(), "2_Hint_K_VERB@DialogDIALOG_1@elem7");
}

TEST_F(DTLocalizedPanels, WrappingFollowsTheLanguage) {
  struct Case {
    const char* code;
    game::DTPanel::WrappingMode mode;
  };
  const Case cases[] = {{"en", game::DTPanel::WrappingMode::WordWrapping},
                        {"ja", game::DTPanel::WrappingMode::CharacterWrapping},
                        {"zh-TW", game::DTPanel::WrappingMode::CharacterWrapping},
                        {"zh-CN", game::DTPanel::WrappingMode::CharacterWrapping},
                        {"de", game::DTPanel::WrappingMode::WordWrapping}};
  for (const Case& c : cases) {
    // The hook captures its own copy and stays installed until the next round replaces it.
    const std::string code = c.code;
    DTCollaborators::Get().selectedLanguageCode = [code] { return code; };
    game::DTLocalizedPanel* panel = Localized();
    Step(3);
    EXPECT_EQ(panel->wrappingMode, c.mode) << c.code;
    host::Destroy(panel->gameObject());
    Step();
  }
}

// One case empties the key and the other the table, both before the first step. The messages
// differ, so an error logged by the first case cannot satisfy the second.
TEST_F(DTLocalizedPanels, AMissingKeyOrTableLeavesThePanelEmpty) {
  struct Case {
    const char* key;
    const char* table;
    const char* error;
  };
  const Case cases[] = {{"", "LocTable_test", "DTLocalizedPanel: textkey for this panel is empty"},
                        {"DIALOG_1", "", "DTLocalizedPanel: stringTable for this panel is empty. TextKey: DIALOG_1"}};
  for (const Case& c : cases) {
    game::DTLocalizedPanel* panel = Localized();
    panel->textKey = c.key;
    panel->stringTable = c.table;
    Step(3);
    EXPECT_TRUE(log.Contains(host::Log::Level::Error, c.error)) << c.error;
    EXPECT_TRUE(Lines(panel).empty()) << c.error;
    host::Destroy(panel->gameObject());
    Step();
  }
}

}  // namespace
