// The scenario selection screen as the gallery shows it: the first chapter with its first case
// solved, the second open and the third locked, just pressed, so the message that the previous
// case comes first is up. Set QV_GALLERY_DIR to keep the pictures (docs/gallery); otherwise
// they go to the temporary folder.
#include <gtest/gtest.h>

#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

TEST(SelectionGallery, TheFirstChapterWithASolvedAnOpenAndALockedCase) {
  TempFolder folder{"qv-e2e-selection-gallery"};
  GameSession game(folder.path());
  StoreSolvedUpTo(game, "MainGame", 1);
  OpenScene(game, SELECTION);
  ASSERT_EQ(ActiveScene(game), SELECTION);
  game.driver().Tap(std::string(PAGE) + "Case03");
  game.driver().Frames(20);
  KeepPicture(game, "selection.png");
}

}  // namespace
}  // namespace e2e
