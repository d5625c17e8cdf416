// Case 06 as a player sees it, in each language it is written in: played by its solution
// script with the pointer, a picture of every room, every dialog with its words collected, each
// deduction card once solved and the case-closed panel, written as
// chapter_03_scenario_06-<locale>-<what>.png into the temporary folder. With QV_GALLERY_DIR set,
// the English library also goes there as chapter-03.png for the README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "host/platform/Localization.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_03_scenario_06";

class ChapterThreeGallery : public ::testing::TestWithParam<const char*> {};

TEST_P(ChapterThreeGallery, EveryRoomDialogAndCardOfTheAccountBook) {
  const std::string locale = GetParam();
  TempFolder folder{"qv-e2e-gallery3"};
  ASSERT_FALSE(folder.path().empty());
  GameSession game(folder.path());
  ASSERT_TRUE(host::Localization::Current().SelectLocale(locale));
  ScriptPlayer player(game);
  const auto steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(CASE), player.onFault);
  ASSERT_FALSE(steps.empty());

  // The picture taken after each of these steps, by its name.
  const std::map<std::string, std::string> after = {
      {"collect HINT_BRANDT", "letter"},        {"collect HINT_HOUR_TEN", "menu"},
      {"collect HINT_ANTON", "seating"},        {"tap hs_ilse", "ilse"},
      {"tap hs_window", "dining"},              {"tap hs_bag", "hall"},
      {"collect HINT_CUT_OUT", "clock"},        {"tap hs_desk", "library"},
      {"collect HINT_FORTY", "ashes"},          {"expect-solved Panel_Rose", "card-rose"},
      {"expect-solved Postcard_Thief", "card-thief"}, {"expect-solved Postcard_Story", "card-story"},
      {"expect-solved Cards_Evening", "card-evening"}, {"expect-completed", "solved"}};
  const char* galleryDir = std::getenv("QV_GALLERY_DIR");
  for (const ScriptPlayer::Step& step : steps) {
    ASSERT_TRUE(player.Play(std::vector<ScriptPlayer::Step>{step})) << step.text;
    const auto shot = after.find(step.text);
    if (shot == after.end()) continue;
    game.driver().Frames(90);
    game.driver().SetDrawing(true);
    game.driver().Frames(1);
    game.driver().SetDrawing(false);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (std::string(CASE) + "-" + locale + "-" + shot->second + ".png");
    ASSERT_TRUE(game.driver().Screenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    if (galleryDir != nullptr && locale == "en" && shot->second == "library") {
      std::filesystem::copy_file(file, std::filesystem::path(galleryDir) / "chapter-03.png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ChapterThreeGallery, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace e2e
