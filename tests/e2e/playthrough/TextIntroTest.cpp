// A case the player has not begun opens with its introduction, typed out on a dark screen:
// the shipped cases as they would be written without automatic words (so the first visit
// finds no collected word), played over a copy of the content with the pointer only.
//
// The timeline, from the frame the case restores: the intro is typed over 2 s and presses do
// nothing meanwhile; after 2 s a press is taken; after another 0.5 s "Tap to continue" shows;
// a press then fades the screen out over 0.5 s, and in the main game's first case the
// how-to-play panel is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenario/ScenarioController.h"
#include "game/scenario/TextIntroScreen.h"
#include "host/text/RichText.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "tests/e2e/playthrough/FixtureContent.h"
#include "tests/e2e/playthrough/GameSession.h"

namespace e2e {
namespace {

constexpr int FPS = 60;

struct IntroCase {
  const char* scenario;
  const char* chapter;  // the chapter's line
  const char* intro;    // the start of the typed text
  bool howToPlay;       // the how-to-play panel is asked for when the intro goes
};

void PrintTo(const IntroCase& c, std::ostream* out) { *out << c.scenario; }

class TextIntro : public ::testing::TestWithParam<IntroCase> {
 protected:
  void SetUp() override {
    content.EditScenario(GetParam().scenario,
                         [](nlohmann::json& s) { s["automaticallyAddedHints"] = nlohmann::json::array(); });
    game = std::make_unique<GameSession>(folder.path(), content.root());
    game::ScenarioController::OnShowHowToPlay().Add(
        host::Delegate<void(bool)>([this](bool show) { howToPlay.push_back(show); }));
    ASSERT_TRUE(game->Open(GetParam().scenario));
    frames = 2;  // Open lets two frames pass after the restore
  }

  static host::GameObject* Screen() { return host::GameObject::Find(game::TextIntroScreen::NAME); }
  static std::string Text(const char* child) {
    host::GameObject* go = host::GameObject::Find(std::string("TextIntro/Blackout/") + child);
    const auto* label = go != nullptr ? go->GetComponent<host::Label>() : nullptr;
    return label != nullptr ? label->text() : "<hidden>";
  }
  // Steps until `seconds` have passed since the restore.
  void Until(float seconds) {
    const int target = static_cast<int>(seconds * FPS);
    if (target > frames) game->driver().Frames(target - frames);
    frames = std::max(frames, target);
  }
  void TapScreen() {
    game->driver().Tap(host::Vec2{640, 500});
    frames += 3;
  }

  FixtureContent content;
  TempFolder folder{"qv-e2e-intro"};
  std::unique_ptr<GameSession> game;
  std::vector<bool> howToPlay;
  int frames = 0;
};

TEST_P(TextIntro, TypedOutThenDismissedByAPressOnceTheTextIsOut) {
  const IntroCase& c = GetParam();
  ASSERT_NE(Screen(), nullptr) << "the intro shows on the first visit";
  EXPECT_EQ(Text("Chapter"), c.chapter);
  EXPECT_EQ(Text("Continue"), "<hidden>");

  // Halfway through the typing: part of the text, a press changes nothing.
  Until(1.0f);
  const std::string half = Text("Intro");
  EXPECT_FALSE(half.empty());
  const std::string start = c.intro;
  EXPECT_TRUE(half.rfind(start, 0) == 0 || start.rfind(half, 0) == 0) << "the start of the text: " << half;
  TapScreen();
  Until(1.8f);
  EXPECT_NE(Screen(), nullptr) << "a press while the text is typed does nothing";
  EXPECT_GT(host::StripRichText(Text("Intro")).size(), host::StripRichText(half).size()) << "the typing goes on";
  EXPECT_TRUE(howToPlay.empty());

  // The text is out after 2 s; the prompt follows half a second later.
  Until(2.3f);
  EXPECT_EQ(Text("Intro").rfind(c.intro, 0), 0u);
  EXPECT_EQ(Text("Continue"), "<hidden>");
  Until(2.6f);
  EXPECT_EQ(Text("Continue"), "Tap to continue");

  TapScreen();
  Until(2.6f + 0.25f);
  ASSERT_NE(Screen(), nullptr) << "fading out";
  const float alpha = Screen()->FindChild("Blackout")->GetComponent<host::Image>()->color().a;
  EXPECT_GT(alpha, 0.05f);
  EXPECT_LT(alpha, 0.95f);
  EXPECT_EQ(Text("Intro"), "<hidden>");
  Until(2.6f + 0.6f);
  EXPECT_EQ(Screen(), nullptr) << "gone after the 0.5 s fade";
  EXPECT_EQ(howToPlay, c.howToPlay ? std::vector<bool>{true} : std::vector<bool>{});
}

INSTANTIATE_TEST_SUITE_P(
    ShippedCasesWithoutAutomaticWords, TextIntro,
    ::testing::Values(IntroCase{"chapter_01_scenario_01", "Chapter One: The Lighthouse",
                                "The lamp burned all night, yet by morning the keeper was gone.", true},
                      IntroCase{"chapter_01_scenario_02", "Chapter One: The Lighthouse",
                                "Marta Holm says one thing only", false}),
    [](const ::testing::TestParamInfo<IntroCase>& info) { return std::string(info.param.scenario); });

// The shipped cases put their first words into the notebook on the first visit, so they open
// straight on the room.
TEST(TextIntroShipped, ACaseWithAutomaticWordsOpensOnItsRoom) {
  TempFolder folder{"qv-e2e-intro"};
  GameSession game(folder.path());
  ASSERT_TRUE(game.Open("chapter_01_scenario_01"));
  EXPECT_EQ(host::GameObject::Find(game::TextIntroScreen::NAME), nullptr);
}

}  // namespace
}  // namespace e2e
