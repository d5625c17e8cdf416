// The tips of the first case as a player meets them, with the pointer only: the tips button
// opens the menu; the chest stays shut until enough words are collected; opened, it shows its
// tip, which is read and closed and then stands among the earned tips; the case-closed panel
// counts it; and the game started again on the same data folder still has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "game/solution/ScenarioCompletionPanelController.h"
#include "game/solution/TipsController.h"
#include "host/platform/Localization.h"
#include "host/ui/Label.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_01_scenario_01";  // 17 words, 2 tips: 8 words per tip
constexpr const char* TIPS_BUTTON = "TopMenu/Tips";

bool Shown(const std::string& path) { return host::GameObject::Find(path) != nullptr; }

std::string TextOf(const std::string& path) {
  host::GameObject* object = host::GameObject::Find(path);
  host::Label* label = object != nullptr ? object->GetComponent<host::Label>() : nullptr;
  return label != nullptr ? label->text() : "";
}

const game::TipsController* Tips() {
  const game::ScenarioController* scenario = game::ScenarioController::Instance();
  return scenario != nullptr ? scenario->tipsController.Get() : nullptr;
}

class TipsPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    Begin();
  }
  void Begin() {
    game = std::make_unique<GameSession>(folder.path());
    player = std::make_unique<ScriptPlayer>(*game);
    steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(CASE), player->onFault);
    ASSERT_FALSE(steps.empty());
    next = 0;
  }
  // Plays the script up to and including the step written `text`.
  void PlayThrough(const std::string& text) {
    const auto until = std::find_if(steps.begin() + static_cast<std::ptrdiff_t>(next), steps.end(),
                                    [&text](const ScriptPlayer::Step& s) { return s.text == text; });
    ASSERT_NE(until, steps.end()) << "the script has no step " << text;
    const auto end = until + 1;
    ASSERT_TRUE(player->Play(std::vector<ScriptPlayer::Step>(steps.begin() + static_cast<std::ptrdiff_t>(next), end)));
    next = static_cast<std::size_t>(end - steps.begin());
  }
  void PlayToTheEnd() {
    ASSERT_TRUE(player->Play(std::vector<ScriptPlayer::Step>(steps.begin() + static_cast<std::ptrdiff_t>(next), steps.end())));
    next = steps.size();
  }
  void Press(const std::string& path) { ASSERT_TRUE(player->Press(path)) << path; }
  // The words tapped last land in the notebook one after the other.
  void LetTheWordsLand() { game->driver().Frames(ScriptPlayer::MAX_FLIGHT_FRAMES); }
  static std::string Table(const std::string& key) {
    return host::Localization::Current().GetLocalizedString("LocTable_chapter_01_scenario_01", key);
  }

  TempFolder folder{"qv-e2e-tips"};
  std::unique_ptr<GameSession> game;
  std::unique_ptr<ScriptPlayer> player;
  std::vector<ScriptPlayer::Step> steps;
  std::size_t next = 0;
};

TEST_F(TipsPlay, AChestOpensWithEnoughWordsItsTipIsReadAndTheCloseCountsIt) {
  PlayThrough("words 1");
  ASSERT_NE(Tips(), nullptr);

  // One word: the chest is shut, and says how many words are missing.
  Press(TIPS_BUTTON);
  ASSERT_TRUE(Shown("Tips/Menu"));
  Press("Tips/Menu/SelectTip");
  ASSERT_TRUE(Shown("Tips/Selection/Chest0"));
  EXPECT_EQ(TextOf("Tips/Selection/Message"), "Collect 7 more words to open the next chest.");
  Press("Tips/Selection/Chest0");
  EXPECT_FALSE(Shown("Tips/Tip0")) << "a shut chest does not open";
  EXPECT_TRUE(Tips()->EarnedTipIds().empty());
  Press("Tips/Selection/Back");
  EXPECT_FALSE(Shown("Tips/Selection"));
  EXPECT_FALSE(Shown("Tips/Dim")) << "the case is in reach again";

  // Eight words: the chest opens.
  PlayThrough("words 8");
  LetTheWordsLand();
  Press(TIPS_BUTTON);
  Press("Tips/Menu/CheckEarnedTips");
  ASSERT_TRUE(Shown("Tips/Collected/Earn")) << "enough words for the first tip";
  EXPECT_EQ(TextOf("Tips/Collected/Progress/Amount"), "8 / 16");
  Press("Tips/Collected/Earn");
  ASSERT_TRUE(Shown("Tips/Selection"));
  EXPECT_FALSE(Shown("Tips/Collected"));
  Press("Tips/Selection/Chest0");
  ASSERT_TRUE(Shown("Tips/Tip0"));
  EXPECT_EQ(TextOf("Tips/Tip0/Title"), Table("TIP_01_TITLE"));
  EXPECT_EQ(TextOf("Tips/Tip0/Text"), Table("TIP_01_TEXT"));
  EXPECT_EQ(Tips()->EarnedTipIds(), std::vector<std::string>{"tip_01"});

  // Read and closed: it stands among the earned tips, and the next one needs 16 words.
  Press("Tips/Tip0/Close");
  EXPECT_FALSE(Shown("Tips/Tip0"));
  ASSERT_TRUE(Shown("Tips/Collected"));
  EXPECT_TRUE(Shown("Tips/Collected/Chest0"));
  EXPECT_FALSE(Shown("Tips/Collected/Chest1"));
  EXPECT_FALSE(Shown("Tips/Collected/Earn"));
  EXPECT_EQ(TextOf("Tips/Collected/Message"), "Collect 8 more words to open the next chest.");
  Press("Tips/Collected/Back");
  Press("Tips/Menu/Close");
  EXPECT_FALSE(Shown("Tips/Menu"));

  // The case closed: the panel counts one tip of two.
  int earned = -1, total = -1;
  game::ScenarioController::OnShowCompletionPanel().Add([&](const game::ScenarioSetupData&, int e, int t) {
    earned = e;
    total = t;
  });
  PlayToTheEnd();
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(total, 2);
  const std::string line = TextOf("CompletionPanel/Standard/Tips");
  EXPECT_EQ(line.rfind("1", 0), 0u) << line;
  EXPECT_NE(line.find("2"), std::string::npos) << line;
}

TEST_F(TipsPlay, AnEarnedTipIsStillThereWhenTheGameStartsAgain) {
  PlayThrough("words 8");
  LetTheWordsLand();
  Press(TIPS_BUTTON);
  Press("Tips/Menu/SelectTip");
  Press("Tips/Selection/Chest1");
  ASSERT_TRUE(Shown("Tips/Tip1"));
  Press("Tips/Tip1/Close");
  game->End();  // as a kill: nothing more is flushed

  Begin();
  ASSERT_TRUE(game->Open(CASE));
  ASSERT_NE(Tips(), nullptr);
  for (int i = 0; i < 30 && !Tips()->IsStarted(); ++i) game->driver().Frames(1);
  EXPECT_EQ(Tips()->EarnedTipIds(), std::vector<std::string>{"tip_02"});
  Press(TIPS_BUTTON);
  Press("Tips/Menu/CheckEarnedTips");
  EXPECT_TRUE(Shown("Tips/Collected/Chest1"));
  EXPECT_FALSE(Shown("Tips/Collected/Chest0"));
  EXPECT_FALSE(Shown("Tips/Collected/NoTips"));
  Press("Tips/Collected/Chest1");
  EXPECT_TRUE(Shown("Tips/Tip1")) << "an earned tip opens again";
  EXPECT_EQ(Tips()->EarnedTipIds(), std::vector<std::string>{"tip_02"}) << "and is not earned twice";
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The tips as the README's gallery shows them: the menu, the chests and a tip. Set
// QV_GALLERY_DIR to keep the pictures (docs/gallery); otherwise they go to the temporary folder.
TEST_F(TipsPlay, GalleryOfTheMenuTheChestsAndATip) {
  const auto keep = [this](const char* name) {
    game->driver().SetDrawing(true);
    game->driver().Frames(2);
    game->driver().SetDrawing(false);
    const char* galleryDir = std::getenv("QV_GALLERY_DIR");
    const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
    const std::filesystem::path file = dir / name;
    ASSERT_TRUE(game->driver().Screenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
  };
  PlayThrough("words 8");
  LetTheWordsLand();
  Press(TIPS_BUTTON);
  keep("tips-menu.png");
  Press("Tips/Menu/SelectTip");
  keep("tips-chests.png");
  Press("Tips/Selection/Chest0");
  keep("tip.png");
  Press("Tips/Tip0/Close");
  keep("tips-collected.png");
}

}  // namespace
}  // namespace e2e
