// The cases of chapter 2 as a player sees them, in every language they are written in: each
// case played by its solution script with the pointer, a picture kept of every room as it is
// entered, of every dialog before it is closed, and of every deduction card once the case is
// solved. The moor road of the first case, in English, is the README's chapter picture
// (chapter-02.png). Set QV_GALLERY_DIR to keep that one in docs/gallery; every picture goes to
// the temporary folder as well, for a look at how the texts sit in their panels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/thinking/ThinkingElement.h"
#include "host/platform/Localization.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

struct Look {
  const char* scenario;
  const char* locale;
};

void PrintTo(const Look& l, std::ostream* out) { *out << l.scenario << "_" << l.locale; }

class ChapterTwoGallery : public ::testing::TestWithParam<Look> {
 protected:
  // Draws the frame in view and writes it as <scenario>-<locale>-<what>.png into the temporary
  // folder (and under `galleryName` into QV_GALLERY_DIR when that is set).
  void Keep(GameSession& game, const std::string& what, const char* galleryName = nullptr) {
    game.driver().SetDrawing(true);
    game.driver().Frames(1);
    game.driver().SetDrawing(false);
    const Look& look = GetParam();
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       (std::string(look.scenario) + "-" + look.locale + "-" + what + ".png");
    ASSERT_TRUE(game.driver().Screenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    const char* galleryDir = std::getenv("QV_GALLERY_DIR");
    if (galleryName != nullptr && galleryDir != nullptr) {
      std::filesystem::copy_file(file, std::filesystem::path(galleryDir) / galleryName,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
};

TEST_P(ChapterTwoGallery, EveryRoomDialogAndCard) {
  const Look& look = GetParam();
  TempFolder folder{"qv-e2e-chapter2-gallery"};
  GameSession game(folder.path());
  ScriptPlayer player(game);
  const std::vector<ScriptPlayer::Step> steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(look.scenario), player.onFault);
  ASSERT_FALSE(steps.empty());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const ScriptPlayer::Step& step = steps[i];
    if (step.command == "close") {
      game.driver().Frames(30);
      Keep(game, step.args.at(0));
    }
    if (step.command == "expect-solved") {
      // The script reads the card's English header; in any language the card itself says.
      game.driver().Frames(30);
      const game::ThinkingElement* card = ScriptPlayer::Element(step.args.at(0));
      ASSERT_NE(card, nullptr) << step.text;
      EXPECT_TRUE(card->isAllSolutionsCorrect) << step.text;
    } else {
      ASSERT_TRUE(player.Play(std::vector<ScriptPlayer::Step>{step})) << step.text;
    }
    if (step.command == "start") {
      // The player's profile picks its language when the case starts; the language is chosen
      // after that, as in the settings, and every text follows it.
      ASSERT_TRUE(host::Localization::Current().SelectLocale(look.locale));
      game.driver().Frames(5);
    }
    if (step.command == "expect-room") {
      game.driver().Frames(60);
      const std::string room = step.args.at(0);
      const bool chapterPicture = std::string(look.scenario) == "chapter_02_scenario_04" &&
                                  std::string(look.locale) == "en" && room == "bg_moor_road" && i > 5;
      Keep(game, room, chapterPicture ? "chapter-02.png" : nullptr);
    }
    if (step.command == "expect-solved") {
      game.driver().Frames(60);
      Keep(game, "card-" + step.args.at(0));
    }
  }
  game.driver().Frames(60);
  EXPECT_NE(ScriptPlayer::CompletionLayout(), nullptr);
  Keep(game, "solved");
}

INSTANTIATE_TEST_SUITE_P(
    Chapter2, ChapterTwoGallery,
    ::testing::Values(Look{"chapter_02_scenario_04", "en"}, Look{"chapter_02_scenario_04", "de"},
                      Look{"chapter_02_scenario_05", "en"}, Look{"chapter_02_scenario_05", "de"}),
    [](const ::testing::TestParamInfo<Look>& info) {
      return std::string(info.param.scenario) + "_" + info.param.locale;
    });

// With the first chapter solved, the casebook opens on chapter 2 in each language: its name on
// the ribbon, its two cases (the first open, the second locked) and the intro's prop.
TEST(ChapterTwoSelection, TheCasebookOpensOnChapterTwoInEveryLanguage) {
  TempFolder folder{"qv-e2e-chapter2-selection"};
  {
    GameSession game(folder.path());
    ScriptPlayer player(game);
    for (const char* scenario : {"chapter_01_scenario_01", "chapter_01_scenario_02", "chapter_01_scenario_03"}) {
      ASSERT_TRUE(player.Play(ScriptPlayer::Read(ScriptPlayer::SolutionFile(scenario), player.onFault))) << scenario;
    }
  }
  for (const char* locale : {"en", "de"}) {
    SCOPED_TRACE(locale);
    GameSession game(folder.path());
    ScriptPlayer player(game);
    ASSERT_TRUE(game.Boot(GameSession::Splash::Press));
    ASSERT_TRUE(host::Localization::Current().SelectLocale(locale));
    ASSERT_TRUE(player.Press("MainMenu/Packages/MainGame"));
    ASSERT_TRUE(WaitForScene(game, SELECTION));
    game.driver().Frames(90);
    for (const char* card : {"Case04", "Case05"}) {
      const host::GameObject* object = host::GameObject::Find(std::string(PAGE) + card);
      EXPECT_TRUE(object != nullptr && object->activeInHierarchy()) << card;
    }
    game.driver().SetDrawing(true);
    game.driver().Frames(1);
    game.driver().SetDrawing(false);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (std::string("chapter_02-selection-") + locale + ".png");
    ASSERT_TRUE(game.driver().Screenshot(file.string()));
  }
}

}  // namespace
}  // namespace e2e
