// The intro screen of a scenario scene on its own, stepped frame by frame at 60 frames a
// second: which cases ask for the how-to-play panel when the intro goes, and that a press
// during the fade-out changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenario/ScenarioController.h"
#include "game/scenario/TextIntroScreen.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using game::PackageName;

class TextIntroScreenTest : public qvtest::WorldTest {
 protected:
  ~TextIntroScreenTest() override { host::ResetProcessState(); }

  // A scene with a scenario controller for `number` of `package`, and the intro screen.
  void Build(PackageName package, const std::string& number) {
    auto scenario = std::make_shared<game::ScenarioSetupData>();
    scenario->chapterNumber = "01";
    scenario->scenarioNumber = number;
    scenario->packageName = package;
    host::GameObject* root = host::GameObject::Create("Scenario");
    root->SetActive(false);
    root->AddComponent<game::ScenarioController>()->scenarioSetupData = scenario;
    root->SetActive(true);
    screen = game::TextIntroScreen::Create(30);
    game::ScenarioController::OnShowHowToPlay().Add(
        host::Delegate<void(bool)>([this](bool show) { howToPlay.push_back(show); }));
    Step();
  }
  // Shows the intro and steps past the typing and the prompt's delay.
  void ShowAndWaitForThePrompt() {
    screen->Show("The lamp burned <i>all night</i>.", "Chapter One");
    Step(2 * 60 + 30 + 2);
    ASSERT_TRUE(screen->continueTextHolder->activeSelf());
  }

  game::TextIntroScreen* screen = nullptr;
  std::vector<bool> howToPlay;
};

struct HowToPlayCase {
  const char* name;
  PackageName package;
  const char* number;
  bool asked;
};

class HowToPlayCases : public TextIntroScreenTest, public ::testing::WithParamInterface<HowToPlayCase> {};

TEST_P(HowToPlayCases, OnlyTheMainGamesFirstCaseAsksForTheHowToPlayPanel) {
  const HowToPlayCase& c = GetParam();
  Build(c.package, c.number);
  ShowAndWaitForThePrompt();
  screen->OnBackgroundPress();
  Step(12);  // the request comes 0.1 s later
  EXPECT_EQ(howToPlay, c.asked ? std::vector<bool>{true} : std::vector<bool>{});
}

INSTANTIATE_TEST_SUITE_P(
    Intro, HowToPlayCases,
    ::testing::Values(HowToPlayCase{"MainGameFirstCase", PackageName::MainGame, "01", true},
                      HowToPlayCase{"MainGameSecondCase", PackageName::MainGame, "02", false},
                      HowToPlayCase{"OtherPackagesFirstCase", PackageName::DLC1, "01", false},
                      HowToPlayCase{"UnreadableNumber", PackageName::MainGame, "one", false}),
    [](const ::testing::TestParamInfo<HowToPlayCase>& info) { return std::string(info.param.name); });

TEST_F(TextIntroScreenTest, TheTypedTextKeepsItsTagsWholeAndEndsAsWritten) {
  Build(PackageName::MainGame, "02");
  screen->Show("The lamp burned <i>all night</i>.", "Chapter One");
  for (int frame = 0; frame < 2 * 60 + 2; ++frame) {
    Step();
    const std::string shown = screen->introText->text();
    // An opened tag is never cut inside its brackets.
    const auto open = shown.rfind('<');
    EXPECT_TRUE(open == std::string::npos || shown.find('>', open) != std::string::npos) << shown;
  }
  EXPECT_EQ(screen->introText->text(), "The lamp burned <i>all night</i>.");
  EXPECT_EQ(screen->chapterText->text(), "Chapter One");
}

TEST_F(TextIntroScreenTest, APressDuringTheFadeOutChangesNothing) {
  Build(PackageName::MainGame, "01");
  ShowAndWaitForThePrompt();
  screen->OnBackgroundPress();
  Step(15);
  ASSERT_TRUE(screen->IsFadingOut());
  const float alpha = screen->blackoutImage->color().a;
  screen->OnBackgroundPress();
  Step(1);
  EXPECT_LT(screen->blackoutImage->color().a, alpha) << "the fade goes on, not over again";
  Step(20);
  EXPECT_FALSE(screen->IsShowing());
  EXPECT_EQ(howToPlay, std::vector<bool>{true}) << "asked once";

  // Shown again, it starts opaque with its texts.
  screen->Show("Again.", "Chapter One");
  Step();
  EXPECT_TRUE(screen->IsShowing());
  EXPECT_EQ(screen->blackoutImage->color().a, 1);
  EXPECT_TRUE(screen->introText->gameObject()->activeSelf());
}

}  // namespace
