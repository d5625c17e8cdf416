// The case-closed panel as CompletionPanelPrefab builds it, in a headless world with the
// game's own string tables (English and German) and a picture loader that knows each
// picture's size: which layout shows, what its title, tips line and message say, which end
// picture it shows and how the picture's holder is sized, which buttons it offers, and where
// each button leads.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/UIDialogManager.h"
#include "game/navigation/ScenarioSelection.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "game/solution/ScenarioCompletionPanelController.h"
#include "host/core/ProcessState.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Button.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Sprite.h"
#include "tests/support/TestWorld.h"

namespace {

using game::CompletionPanelPrefab;
using game::CompletionPanelType;
using Panel = game::ScenarioCompletionPanelController;
using Context = Panel::ContextType;

// Joined from adjacent literals, so QV_SOURCE_DIR has to expand to a string literal. The tables
// are found under the source directory, whatever directory the test is started from.
constexpr const char* CONTENT = QV_SOURCE_DIR "/content";

// Pictures of known sizes: the end picture of case 1 is 440 wide, every other one 300 x 200.
class SizedPictures : public host::SpriteLoader {
 public:
  // Answers any path with a picture, so a wrong path shows up only where a test compares the path
  // or the size. Repeated loads of one path return the same sprite: the first call finds the null
  // entry that the map has just inserted and fills it.
  host::SpritePtr Load(const std::string& path) override {
    auto& sprite = sprites_[path];
    if (!sprite) sprite = std::make_shared<const host::Sprite>(path, path == END_01 ? host::Vec2{440, 320} : host::Vec2{300, 200});
    return sprite;
  }
  static constexpr const char* END_01 = "art/completion/end_01.svg";

 private:
  std::map<std::string, host::SpritePtr> sprites_;
};

// The number is stored as given, without a check, which lets tests pass texts such as "x1". The
// closing message is the same for any number, so tests can expect one message while the picture
// changes.
game::ScenarioSetupData Scenario(const std::string& number, CompletionPanelType type = CompletionPanelType::Standard) {
  game::ScenarioSetupData scenario;
  scenario.chapterNumber = "01";
  scenario.scenarioNumber = number;
  scenario.packageName = game::PackageName::MainGame;
  scenario.identifier = "chapter_01_scenario_" + number;
  scenario.completionPanelType = type;
  // A closing message of the shipped first case.
  scenario.scenarioCompleted = {"LocTable_chapter_01_scenario_01", "SCENARIO_COMPLETED"};
  return scenario;
}

// Gives each test a fresh panel and installs the services it uses as process-wide current
// instances. These instances are members of the fixture, so they must be uninstalled before the
// fixture goes away.
class CompletionPanel : public qvtest::WorldTest {
 protected:
  // The order counts: the resource store, the localization with a locale and the picture loader
  // are current, and the dialog manager exists, before the panel is created. The panel therefore
  // finds them from its first frame on.
  CompletionPanel() : resources(CONTENT), localization(resources) {
    host::ResourceStore::SetCurrent(&resources);
    localization.SelectLocale("en");
    host::Localization::SetCurrent(&localization);
    host::SpriteLoader::SetCurrent(&pictures);
    host::GameObject::Create("Dialogs")->AddComponent<game::UIDialogManager>();
    panel = CompletionPanelPrefab::Create();
    Step();
  }
  // Runs before the members are destroyed, so no current pointer is left aimed at a dead object.
  // They are cleared in the reverse order of their installation, and the remaining process state
  // is reset last.
  ~CompletionPanel() override {
    host::SpriteLoader::SetCurrent(nullptr);
    host::Localization::SetCurrent(nullptr);
    host::ResourceStore::SetCurrent(nullptr);
    host::ResetProcessState();
  }

  // The active object at a path under the panel, or null.
  static host::GameObject* Shown(const std::string& path) {
    return host::GameObject::Find(std::string(CompletionPanelPrefab::NAME) + "/" + path);
  }
  static std::string TextAt(const std::string& path) {
    host::GameObject* go = Shown(path);
    const auto* label = go != nullptr ? go->GetComponent<host::Label>() : nullptr;
    return label != nullptr ? label->text() : "<none>";
  }
  // Returns a list and not the first hit, so a second layout left active beside the expected one
  // makes a comparison fail.
  static std::vector<std::string> ShownLayouts() {
    std::vector<std::string> shown;
    for (const char* layout : {CompletionPanelPrefab::STANDARD, CompletionPanelPrefab::SCENARIO11,
                               CompletionPanelPrefab::EPILOGUE, CompletionPanelPrefab::SCENARIO18}) {
      if (Shown(layout) != nullptr) shown.emplace_back(layout);
    }
    return shown;
  }
  // The result follows the order of this loop, not the order on the screen. Lists of expected
  // buttons have to name them in the same order: return, stay, close.
  static std::vector<std::string> ShownButtons(const std::string& layout) {
    std::vector<std::string> shown;
    for (const char* button : {CompletionPanelPrefab::RETURN_TO_SELECTION, CompletionPanelPrefab::STAY_AND_EXPLORE,
                               CompletionPanelPrefab::CLOSE}) {
      if (Shown(layout + "/" + button) != nullptr) shown.emplace_back(button);
    }
    return shown;
  }
  // Gives the full path, so a button of the same name in another layout does not pass for the
  // expected one. Without an event system or a selection the answer is empty.
  static std::string Selected() {
    host::EventSystem* events = host::EventSystem::current();
    const host::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    return selected != nullptr ? selected->Path() : "";
  }

  // Has to stay above localization, which is constructed from it: members are initialized in the
  // order of their declaration.
  host::ResourceStore resources;
  host::Localization localization;
  SizedPictures pictures;
  // Points to a component owned by its game object. Loading another scene can end its life, after
  // which it must be set again before use.
  Panel* panel = nullptr;
};

// One call of Show and what must be seen after it. The first group of fields is the input, and the
// fields from layout on are the expected outcome.
struct ShowCase {
  const char* name;
  const char* locale;
  CompletionPanelType type;
  const char* number;
  Context context;
  int earned;
  // Zero means that no total is known: the tips line then gives only the number of tips, without a
  // slash.
  int total;
  const char* layout;   // the one layout shown
  const char* tips;     // the tips line
  const char* picture;  // the end picture shown
  std::vector<std::string> buttons;
  const char* selected;  // the button selected for controller navigation
};

class ShowCases : public CompletionPanel, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowCases, TheLayoutItsTextsPictureAndButtons) {
  const ShowCase& c = GetParam();
  // The panel was created while English was selected, so the German case also shows that texts
  // follow a locale chosen after creation.
  localization.SelectLocale(c.locale);
  panel->Show(Scenario(c.number, c.type), c.context, c.earned, c.total);
  Step();

  EXPECT_TRUE(panel->IsVisible());
  // Compares the whole list, so exactly one layout may be active.
  EXPECT_EQ(ShownLayouts(), std::vector<std::string>{c.layout});
  const std::string layout = c.layout;
  const bool german = std::string(c.locale) == "de";
  EXPECT_EQ(TextAt(layout + "/Title"), german ? "Die Schriftrolle ist vollständig" : "The scroll is complete");
  EXPECT_EQ(TextAt(layout + "/Tips"), c.tips);
  // The assertions on pointers in this test end it at once, since the lines after them read
  // through these pointers.
  ASSERT_NE(panel->ShownLayout(), nullptr);
  const host::Label* message = panel->ShownLayout()->messageText.Get();
  ASSERT_NE(message, nullptr);
  // One text per language is enough for all the cases, because Scenario() sets the same message
  // whatever the number is.
  EXPECT_EQ(message->text(), german ? "Die letzte Nacht des Wärters ist kein Rätsel mehr."
                                    : "The keeper's last night is no longer a mystery.");
  const host::Image* image = panel->ShownLayout()->image.Get();
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(image->sprite());
  // The loader would accept a wrong path too, so this comparison is what proves the choice of
  // picture.
  EXPECT_EQ(image->sprite()->path(), c.picture);
  EXPECT_EQ(image->transform()->sizeDelta(), image->sprite()->nativeSize()) << "the picture takes its native size";
  EXPECT_EQ(ShownButtons(layout), c.buttons);
  // The selection must lie in the layout that is shown. A button selected in a hidden layout would
  // leave a player with a controller stuck.
  EXPECT_EQ(Selected(), std::string(CompletionPanelPrefab::NAME) + "/" + layout + "/" + c.selected);
}

// Written out as literals and compared with names that come from the prefab's constants, so
// renaming a button there also fails these cases. The context alone decides between the two lists.
const std::vector<std::string> AFTER_COMPLETION = {"ReturnToSelection", "StayAndExplore"};
const std::vector<std::string> FROM_SELECTION = {"Close"};

// The tips line has three forms: 1 of 4 gives "1 / 4", 3 with total 0 gives "3" alone, and 0 gives
// the sentence about no tips, whether the total is 4 or 0. Its leading space belongs to the
// expected text. The type picks the layout, with the undefined value 9 falling back to Standard,
// and the number picks the picture.
INSTANTIATE_TEST_SUITE_P(
    Panel, ShowCases,
    ::testing::Values(
        ShowCase{"OneTipOfFour", "en", CompletionPanelType::Standard, "01", Context::ScenarioCompletion, 1, 4,
                 "Standard", "1 / 4 · tips consulted", "art/completion/end_01.svg", AFTER_COMPLETION,
                 "ReturnToSelection"},
        ShowCase{"NoTip", "en", CompletionPanelType::Standard, "02", Context::ScenarioCompletion, 0, 4, "Standard",
                 " Solved without a single tip.", "art/completion/end_02.svg", AFTER_COMPLETION, "ReturnToSelection"},
        ShowCase{"FromSelectionThreeTipsWithoutTotal", "en", CompletionPanelType::Standard, "03",
                 Context::ScenarioSelection, 3, 0, "Standard", "3 · tips consulted", "art/completion/end_03.svg",
                 FROM_SELECTION, "Close"},
        ShowCase{"EpilogueShowsOnlyItsLayout", "en", CompletionPanelType::Epilogue, "02", Context::ScenarioCompletion,
                 2, 3, "Epilogue", "2 / 3 · tips consulted", "art/completion/end_02.svg", AFTER_COMPLETION,
                 "ReturnToSelection"},
        ShowCase{"Scenario11", "en", CompletionPanelType::Scenario11, "01", Context::ScenarioSelection, 0, 0,
                 "Scenario11", " Solved without a single tip.", "art/completion/end_01.svg", FROM_SELECTION, "Close"},
        ShowCase{"Scenario18", "en", CompletionPanelType::Scenario18, "03", Context::ScenarioCompletion, 4, 4,
                 "Scenario18", "4 / 4 · tips consulted", "art/completion/end_03.svg", AFTER_COMPLETION,
                 "ReturnToSelection"},
        ShowCase{"UnknownTypeIsStandard", "en", static_cast<CompletionPanelType>(9), "01",
                 Context::ScenarioCompletion, 1, 0, "Standard", "1 · tips consulted", "art/completion/end_01.svg",
                 AFTER_COMPLETION, "ReturnToSelection"},
        ShowCase{"German", "de", CompletionPanelType::Standard, "01", Context::ScenarioCompletion, 1, 4, "Standard",
                 "1 / 4 · Tipps gelesen", "art/completion/end_01.svg", AFTER_COMPLETION, "ReturnToSelection"},
        // A number without a picture of its own, one below 1 and one that does not read as a
        // number keep the layout's own picture.
        ShowCase{"CaseWithoutEndPicture", "en", CompletionPanelType::Standard, "17", Context::ScenarioCompletion, 0,
                 0, "Standard", " Solved without a single tip.", "art/completion/end_none.svg", AFTER_COMPLETION,
                 "ReturnToSelection"},
        ShowCase{"NumberZero", "en", CompletionPanelType::Standard, "00", Context::ScenarioCompletion, 0, 0,
                 "Standard", " Solved without a single tip.", "art/completion/end_none.svg", AFTER_COMPLETION,
                 "ReturnToSelection"},
        ShowCase{"UnparsableNumber", "en", CompletionPanelType::Standard, "x1", Context::ScenarioCompletion, 0, 0,
                 "Standard", " Solved without a single tip.", "art/completion/end_none.svg", AFTER_COMPLETION,
                 "ReturnToSelection"}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

// On a fresh panel an unreadable number leaves end_none.svg in place. Here case 01 has been shown
// first, so the picture to be kept is end_01.svg: the panel does not go back to its initial
// picture.
TEST_F(CompletionPanel, AnUnparsableScenarioNumberIsReportedAndTheNextShowChangesThePictureAgain) {
  panel->Show(Scenario("01"), Context::ScenarioCompletion, 0, 0);
  panel->Hide();
  panel->Show(Scenario("x1"), Context::ScenarioCompletion, 0, 0);
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning,
                           "No correct scenario number found in: CompletionPanel at script: ScenarioCompletionPanelController"));
  // The picture of the case shown before stays.
  EXPECT_EQ(panel->panelStandard.image->sprite()->path(), SizedPictures::END_01);
}

TEST_F(CompletionPanel, ThePictureHolderTakesThePictureAndItsPaddingAndTheMessageTheRestOfTheRow) {
  panel->Show(Scenario("01"), Context::ScenarioCompletion, 0, 0);
  Step();
  const Panel::PanelReferences& standard = panel->panelStandard;
  // The padding applies on both sides of the picture. With a padding of 20, for example, the
  // holder would be 440 + 40 = 480 wide.
  const float w = 440 + 2 * panel->imageHolderPadding;
  EXPECT_EQ(standard.imageHolder->sizeDelta().x, w);
  const host::RectTransform* message = standard.messageTextHolder.Get();
  // The message stretches with its row, so its size is given relative to the row: w narrower, with
  // the centre moved right by w / 2. In a row of 1000 with w = 480 it is 520 wide and centred at
  // 740, so it starts at 480, where the holder ends.
  EXPECT_EQ(message->sizeDelta(), (host::Vec2{-w, 0}));
  EXPECT_EQ(message->anchoredPosition(), (host::Vec2{w / 2, 0}));
  // On the screen: the message starts where the picture's holder ends.
  const host::Rect holder = standard.imageHolder->WorldRect();
  // A copy of the values, kept as the measure for the second picture below, while message itself
  // goes on to follow the live layout.
  const host::Rect text = message->WorldRect();
  // World positions come out of several float steps, so half a unit of difference is allowed here,
  // unlike in the exact comparisons of the local values.
  EXPECT_NEAR(text.x, holder.xMax(), 0.5f);
  EXPECT_GT(text.width, 400);

  // A narrower picture gives the message more room.
  panel->Hide();
  // This picture is 300 wide instead of 440, so the holder must shrink by 140 and leave that width
  // to the message. It also shows that the sizes are worked out on each show and do not add up.
  panel->Show(Scenario("02"), Context::ScenarioCompletion, 0, 0);
  Step();
  EXPECT_EQ(standard.imageHolder->sizeDelta().x, 300 + 2 * panel->imageHolderPadding);
  EXPECT_GT(message->WorldRect().width, text.width);
}

// The tip counts are valid on purpose, so the absent scenario is the only reason for the refusal.
// The panel must log an error and neither open nor store a scenario.
TEST_F(CompletionPanel, WithoutAScenarioNothingShows) {
  panel->Show(nullptr, Context::ScenarioCompletion, 1, 4);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "ScenarioCompletion Dialog: No scenario data"));
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(panel->scenarioData.has_value());
}

TEST_F(CompletionPanel, StayAndCloseLeaveThePlayerWhereHeIs) {
  for (const char* button : {"StayAndExplore", "Close"}) {
    SCOPED_TRACE(button);
    // Each button is offered in one context only: Close when the panel is opened from the
    // selection, StayAndExplore after a completed case. With the other context the button would be
    // inactive and not found.
    const Context context = std::string(button) == "Close" ? Context::ScenarioSelection : Context::ScenarioCompletion;
    panel->Show(Scenario("01"), context, 0, 0);
    Step();
    host::GameObject* pressed = Shown(std::string("Standard/") + button);
    ASSERT_NE(pressed, nullptr);
    // Pressing the button itself, and not calling the panel's handler, also tests that the prefab
    // has connected the two.
    pressed->GetComponent<host::Button>()->Press();
    Step(2);
    EXPECT_FALSE(panel->IsVisible());
    // Neither button may start a scene change, and the next line checks that no movie is left
    // waiting for a later visit to the selection.
    EXPECT_FALSE(world.scenes().HasPendingOperations());
    EXPECT_FALSE(game::ScenarioSelection::queuedIntermission().has_value());
  }
  // Checked after both rounds on the same panel, so a single entry left behind by either of them
  // would show.
  EXPECT_EQ(game::UIDialogManager::Instance()->Count(), 0u) << "the panel left the dialog stack";
}

TEST_F(CompletionPanel, BackToTheCasesLoadsTheSelectionWithTheOutroQueuedWhenTheCaseHasOne) {
  // An empty scene under the name that the panel loads. The test needs only its name, so it builds
  // nothing in it.
  world.scenes().Register("ScenarioSelection", [](host::Scene&) {});
  struct Case {
    const char* name;
    std::optional<game::MovieSequence> outro;
  };
  for (const Case& c : {Case{"with an outro", game::MovieSequence{"Outro_01"}}, Case{"without", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    // The queue is static and outlives a round. Without this the movie queued in the first round
    // could be taken for one queued in the second, which must have none.
    game::ScenarioSelection::ClearQueuedIntermission();
    game::ScenarioSetupData scenario = Scenario("01");
    scenario.outroMovie = c.outro;
    panel->Show(scenario, Context::ScenarioCompletion, 1, 2);
    // Calls the handler directly, so no frame is needed first for the button to be found.
    panel->OnReturnToScenarioSelection();
    // Read before the next Step: hiding the panel and queueing the movie happen during the call,
    // while the scene change is looked for only after a frame.
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(game::ScenarioSelection::queuedIntermission().has_value(), c.outro.has_value());
    if (c.outro) {
      EXPECT_EQ(game::ScenarioSelection::queuedIntermission()->movie, "Outro_01");
    }
    Step();
    ASSERT_NE(world.scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "ScenarioSelection");
    // The selection scene has no panel: make one for the next round.
    panel = CompletionPanelPrefab::Create();
    Step();
  }
}

}  // namespace
