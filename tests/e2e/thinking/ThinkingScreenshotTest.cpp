// The thinking screen as the README's gallery shows it: the story postcard in focus, half
// solved, with the inventory open beside it for the blank being worked on. Set QV_GALLERY_DIR
// to keep the picture (docs/gallery); otherwise it goes to the temporary folder.
#include <cstdlib>
#include <filesystem>

#include "tests/e2e/thinking/ThinkingScreenGame.h"

namespace e2e {
namespace {

class ThinkingScreenshot : public ThinkingScreenGame {};

TEST_F(ThinkingScreenshot, AHalfSolvedPostcardWithTheInventoryOpen) {
  SeedSlots(CollectedWords());
  StartGame();
  driver.Tap(SelectorButton("Postcard_Story"));
  driver.Frames(60);
  auto choose = [&](const char* pid, const char* word) {
    driver.Tap(ScreenCentre(*TextBlank("Postcard_Story", pid)->gameObject()));
    driver.Frames(30);
    ChooseWord(word);
  };
  choose("pid_time", "HINT_MIDNIGHT");
  ChooseWord("HINT_MARTA");  // the next blank was selected for it
  // The deed is being worked on: its blank selected, the verbs offered.
  driver.Frames(60);

  const char* galleryDir = std::getenv("QV_GALLERY_DIR");
  const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path().string();
  const std::filesystem::path file = dir / "thinking.png";
  ASSERT_TRUE(driver.Screenshot(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

  EXPECT_TRUE(InventoryOpen());
  EXPECT_EQ(CellWords(), (std::vector<std::string>{"HINT_LIT", "HINT_ROWED"}));
  // The card's paper lies left of the inventory's sheet, lighter than the dimmed desk.
  const auto paper = driver.PixelAt({400, 360});
  const auto desk = driver.PixelAt({20, 700});
  EXPECT_GT(paper.Brightness(), desk.Brightness() + 60);
}

}  // namespace
}  // namespace e2e
