// Recording and saving placements through the real player profile over a SQLite preference
// file, restoring them on a new screen, and the hooks the controller fills for the dynamic
// text engine and the profile while it lives.
#include <gmock/gmock.h>

#include "SolutionFixture.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ProgressPlatform.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/platform/SqlitePreferenceStore.h"

namespace solutiontest {
namespace {

using game::PlayerProfileController;
using P = PostcardType;
using ::testing::ElementsAre;

constexpr const char* KEY = "LOCALUSER_MainGame_03_solvedpuzzledata_Motive";

// Adds a preference file to the base fixture. The constructor already describes the "Motive"
// panel, so a test calls StartProfile() if it wants saving and then Start(), which writes the
// postcard text and makes the controller.
class Saving : public SolutionTest {
 protected:
  // The base constructor has run by now, so contentRoot already names the temporary folder in
  // which OpenStore() puts its file.
  Saving() {
    game::ProgressPlatform::Reset();
    OpenStore();
    Puzzle("pid_who", "unique", HintTypes::Name, {"HINT_MARTA"});
    Puzzle("pid_what", "unique", HintTypes::Noun, {"HINT_OAR"});
    Puzzle("pid_when", "unique", HintTypes::Number, {"HINT_MIDNIGHT"});
    Postcard("Motive", "[labelid=pid_who] took the [labelid=pid_what] at [labelid=pid_when].");
  }
  // This body runs before the store member is freed, so the global pointer is cleared while the
  // store still exists. The base destructor comes last and deletes the folder once the file is
  // closed.
  ~Saving() override {
    host::PreferenceStore::SetCurrent(nullptr);
    game::ProgressPlatform::Reset();
  }

  // Also called in the middle of a test to reopen the same file. The old store is unregistered and
  // destroyed first; assigning the new one directly would construct it while the old one still had
  // the file open.
  void OpenStore() {
    host::PreferenceStore::SetCurrent(nullptr);
    store.reset();
    store = std::make_unique<host::SqlitePreferenceStore>(contentRoot / "prefs.sqlite");
    host::PreferenceStore::SetCurrent(store.get());
  }
  // Adds the profile that placements are saved through and runs one step before looking for the
  // instance. A failed ASSERT in this helper leaves only the helper, not the calling test.
  void StartProfile() {
    host::GameObject::Create("PlayerProfileController")->AddComponent<PlayerProfileController>();
    Step(1);
    ASSERT_NE(PlayerProfileController::Instance(), nullptr);
  }
  // Ends the scenario screen: the controller goes, the profile stays.
  void EndScreen() {
    // The step lets the destruction take effect. The fixture's pointer is then cleared because it
    // would dangle until the next Start() sets it again.
    host::Destroy(controller->gameObject());
    Step(1);
    controller = nullptr;
  }
  // The default text tells a key that was never written from one that holds an empty string.
  std::string Stored() const { return store->GetString(KEY, "<none>"); }

  std::unique_ptr<host::SqlitePreferenceStore> store;
};

// Words are placed in the order when, who, what, while the text lists who, what, when, so the
// stored string shows which order the save follows.
TEST_F(Saving, EveryChangeIsSavedAtOnceInPlacementOrder) {
  StartProfile();
  Start();
  Open(P::StoryPostcard, "Motive");

  Place(P::StoryPostcard, "Motive", "pid_when", "HINT_MIDNIGHT");
  EXPECT_EQ(Stored(), "pid_when=HINT_MIDNIGHT");
  EXPECT_EQ(store->PendingCount(), 0u) << "written to the file, not only to memory";
  Place(P::StoryPostcard, "Motive", "pid_who", "HINT_KEEPER");
  EXPECT_EQ(Stored(), "pid_when=HINT_MIDNIGHT,pid_who=HINT_KEEPER");
  Place(P::StoryPostcard, "Motive", "pid_when", "HINT_DAWN");
  EXPECT_EQ(Stored(), "pid_when=HINT_DAWN,pid_who=HINT_KEEPER") << "a replaced word keeps its place";
  Place(P::StoryPostcard, "Motive", "pid_what", "HINT_OAR");
  EXPECT_EQ(Stored(), "pid_when=HINT_DAWN,pid_who=HINT_KEEPER,pid_what=HINT_OAR");
  // All three blanks are filled, so this is a real count: KEEPER and DAWN are wrong and only OAR
  // matches its answer, giving 1 of 3.
  EXPECT_EQ(*LastResult(), (CheckResult{"Motive", 1, 3, false}));

  // An empty text key takes the word out. The whole pid_who entry disappears from the saved string
  // instead of staying as "pid_who=", and the entries around it keep their order.
  Place(P::StoryPostcard, "Motive", "pid_who", "");
  EXPECT_EQ(Stored(), "pid_when=HINT_DAWN,pid_what=HINT_OAR");
  EXPECT_EQ(*LastResult(), (CheckResult{"Motive", SolutionController::emptySlotsExist, 1, false}));
  const auto keys = game::PlayerPrefsHelper::GetAllKeys();
  // Searches by substring, so a registered name with more text around KEY also counts.
  EXPECT_NE(std::find_if(keys.begin(), keys.end(), [](const std::string& k) { return k.find(KEY) != std::string::npos; }),
            keys.end())
      << "registered, so it travels with the cloud save";
}

TEST_F(Saving, PlacementsComeBackOnTheNextScreenAndJudgeAlike) {
  StartProfile();
  Start();
  Open(P::StoryPostcard, "Motive");
  // MARTA and MIDNIGHT are right and ROPE stands where OAR belongs, hence 2 of 3 below. A partly
  // wrong panel shows that wrong words are restored too.
  PlaceAll(P::StoryPostcard, "Motive", {{"pid_who", "HINT_MARTA"}, {"pid_what", "HINT_ROPE"}, {"pid_when", "HINT_MIDNIGHT"}});
  const CheckResult before = *LastResult();
  EXPECT_EQ(before, (CheckResult{"Motive", 2, 3, false}));

  // The game closes: the screen goes, the file is closed and opened again.
  EndScreen();
  OpenStore();
  // Cleared so that the size check further down counts only what the restored placements cause.
  results.clear();
  Start();
  std::optional<std::vector<std::string>> ids, keys;
  ASSERT_TRUE(PlayerProfileController::Instance()->LoadSolvedPuzzlesFromElement(scenario, "Motive", ids, keys));
  EXPECT_THAT(*ids, ElementsAre("pid_who", "pid_what", "pid_when"));
  // The two lists run in parallel: each id takes the key at the same index. All three words go in
  // together and cause one notification, not one per word.
  controller->UpdateLoadedFilledPuzzles(P::StoryPostcard, "Motive", *ids, *keys);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results.back(), before);
  EXPECT_EQ(controller->CheckFilledPuzzleCount("Motive"), 3);
  EXPECT_TRUE(controller->IsAllPuzzlesInThinkingElementFilled("Motive"));
}

TEST_F(Saving, WithoutAProfileNothingIsSavedAndTheCheckStillRuns) {
  Start();
  Open(P::StoryPostcard, "Motive");
  Place(P::StoryPostcard, "Motive", "pid_who", "HINT_MARTA");
  EXPECT_EQ(Stored(), "<none>");
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning,
                           "SolutionController: no player profile; the placements of \"Motive\" are not saved"));
  // Two blanks are empty here and the total is still 1, so next to emptySlotsExist the total is
  // neither the number of blanks nor the number of empty ones.
  EXPECT_EQ(*LastResult(), (CheckResult{"Motive", SolutionController::emptySlotsExist, 1, false}));
}

// The check itself: its amount event and log lines, the notification only once every blank
// holds a word, and the vibrate flag of the caller.
TEST_F(SolutionTest, ACheckAnnouncesTheBlankCountAndReportsOnlyFullElements) {
  Puzzle("pid_who", "unique", HintTypes::Name, {"HINT_MARTA"});
  Puzzle("pid_what", "unique", HintTypes::Noun, {"HINT_OAR"});
  Postcard("Motive", "[labelid=pid_who] and [labelid=pid_what]");
  std::vector<game::ThinkingElementPuzzleAmountData> amounts;
  // Subscribed before Start(), so finding exactly one event after Open() also shows that starting
  // the controller publishes none.
  game::EventHandler::Instance().SubscribeTo<game::ThinkingElementPuzzleAmountSetEvent>(
      [&amounts](const game::ThinkingElementPuzzleAmountSetEvent& e) { amounts.push_back(e.Data()); });
  Start();
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "[<color=#00FF00>TRUE</color>] has Solution Data"));
  EXPECT_TRUE(log.Contains(host::Log::Level::Information,
                           "[<color=#00FF00>TRUE</color>] has PostcardLabels on StoryType postcards"));
  EXPECT_EQ(controller->GetPuzzleAmountInThinkingElement("Motive"), 0) << "unknown before the first check";

  Open(P::StoryPostcard, "Motive");
  EXPECT_TRUE(results.empty()) << "nothing recorded: no notification";
  ASSERT_EQ(amounts.size(), 1u);
  EXPECT_EQ(amounts[0].ThinkingElementName, "Motive");
  EXPECT_EQ(amounts[0].TotalPuzzleAmount, 2);
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "NO OF PUZZLES:Motive__2"));
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "qq_PUZZLE AMOUNT :2Motive"));

  Place(P::StoryPostcard, "Motive", "pid_who", "HINT_MARTA");
  EXPECT_EQ(*LastResult(), (CheckResult{"Motive", SolutionController::emptySlotsExist, 1, false}));
  EXPECT_FALSE(MistakeCheck(P::StoryPostcard, "Motive").has_value()) << "an empty blank: no markers";
  // Called directly because Place() always passes CAN_VIBRATE_FALSE. The flag given here comes
  // back as the last field of the result.
  controller->HandleSolution(P::StoryPostcard, "Motive", "pid_what", "HINT_OAR", SolutionController::CAN_VIBRATE_TRUE);
  EXPECT_EQ(*LastResult(), (CheckResult{"Motive", 2, 2, true}));
  EXPECT_EQ(controller->CheckFilledPuzzleCount("Unknown"), 0);
  EXPECT_EQ(controller->GetPuzzleAmountInThinkingElement("Unknown"), 0);
}

TEST_F(SolutionTest, WhileItLivesTheControllerAnswersTheTextEngineAndTheProfile) {
  Puzzle("pid_who", "unique", HintTypes::Name_Noun, {"HINT_MARTA"});
  // "Identity" has no postcard text to read blanks from; its count of one comes from the fixture's
  // looseBlankCount source.
  LooseBlanks("Identity", 1);
  Start();
  using game::DTCollaborators;
  EXPECT_EQ(DTCollaborators::PuzzleHintType("pid_who"), HintTypes::Name_Noun);
  EXPECT_EQ(DTCollaborators::PuzzleHintType("pid_nobody"), std::nullopt);

  // The kind travels as a plain integer, which is why the receiver can be handed a value outside
  // PostcardType, as the second call below does.
  game::DTThinkingElementInfo identity{true, static_cast<int>(P::IdentityPostcard), "Identity", 1};
  DTCollaborators::HandleSolution(identity, "pid_who", "HINT_MARTA", true);
  EXPECT_EQ(*LastResult(), (CheckResult{"Identity", 1, 1, true}));
  const auto [ids, keys] = game::ScenarioProgressSource::Current().solvedPuzzles("Identity");
  EXPECT_THAT(ids, ElementsAre("pid_who"));
  EXPECT_THAT(keys, ElementsAre("HINT_MARTA"));

  game::DTThinkingElementInfo strange{true, 9, "Identity", 9};
  // With a valid kind, this empty key would take MARTA out again. The count of 1 checked
  // afterwards therefore shows that the refused call changed nothing.
  DTCollaborators::HandleSolution(strange, "pid_who", "", false);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error,
                           "SolutionController: thinking element \"Identity\" has the unknown kind 9; the word for "
                           "puzzle id \"pid_who\" is not recorded"));
  EXPECT_EQ(controller->CheckFilledPuzzleCount("Identity"), 1);

  // A second controller on the same screen leaves the first one in charge.
  host::GameObject* second = host::GameObject::Create("SolutionController (2)");
  second->AddComponent<SolutionController>();
  // Checked at once and again after a step, so a takeover during either adding or the following
  // frame would be noticed.
  EXPECT_EQ(SolutionController::Instance(), controller);
  Step(1);
  EXPECT_EQ(SolutionController::Instance(), controller);
  EXPECT_EQ(DTCollaborators::PuzzleHintType("pid_who"), HintTypes::Name_Noun);

  // The puzzle is still in the scenario data, so the empty answers below come from the hooks being
  // released with the controller. The second controller does not step in as the instance.
  host::Destroy(controller->gameObject());
  Step(1);
  EXPECT_EQ(SolutionController::Instance(), nullptr);
  EXPECT_EQ(DTCollaborators::PuzzleHintType("pid_who"), std::nullopt);
  EXPECT_TRUE(game::ScenarioProgressSource::Current().solvedPuzzles("Identity").first.empty());
}

// These helpers are static and need no scenario or world, so a plain TEST is enough.
TEST(SolutionHelpers, GroupIdsPairsAndLabelIds) {
  // The group id is the text before the first "="; without one, the whole string is the id.
  EXPECT_EQ(SolutionController::GetGroupId("id=HINT_ADA>HINT_BYRNE"), "id");
  EXPECT_EQ(SolutionController::GetGroupId("tools"), "tools");
  // The leading "g" is the group id, not a pair. The later x1>y3 replaces x1>y1, while "bad" (no
  // ">") and "a>b>c" (two of them) are dropped, leaving x1 to y3 and x2 to y2.
  EXPECT_EQ(SolutionController::GetPairs("g=x1>y1=x2>y2=x1>y3=bad=a>b>c"),
            (std::map<std::string, std::string>{{"x1", "y3"}, {"x2", "y2"}}));
  EXPECT_TRUE(SolutionController::GetPairs("tools").empty());
  // Ids come back in text order with repeats kept. An id ends at a comma as well as at the
  // bracket, so "12" loses its textkey part, and the hint tag yields nothing.
  EXPECT_THAT(SolutionController::ExtractLabelIds(
                  "[labelid=pid_a] and [labelid=pid_b], [labelid=pid_a]; [labelid=12,textkey=HINT_X] [hint=HINT_Y]"),
              ElementsAre("pid_a", "pid_b", "pid_a", "12"));
  // Fills the table before it is queried. A match needs both the number and the name: 14 is
  // accepted with the Delegation element but not with the StoryPostcard one.
  SolutionController::InitializeExceptions();
  EXPECT_TRUE(SolutionController::IsItAExceptionThinkingElement(14, "ThinkingElement_Delegation"));
  EXPECT_FALSE(SolutionController::IsItAExceptionThinkingElement(14, "ThinkingElement_StoryPostcard"));
  EXPECT_FALSE(SolutionController::IsItAExceptionThinkingElement(5, "ThinkingElement_StoryPostcard"));
}

}  // namespace
}  // namespace solutiontest
