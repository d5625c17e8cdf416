// The open inventory drawn headless over a plain paper backdrop, as the README's gallery shows
// it. Set QV_GALLERY_DIR to keep the picture (docs/gallery); otherwise it goes to the
// temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/inventory/HintSelectionTab.h"
#include "tests/game/inventory/InventoryTestWorld.h"

namespace {

class InventoryScreenshot : public inventorytest::InventoryWorld {};

TEST_F(InventoryScreenshot, TheOpenPanelOverPaper) {
  SetSlots({"K_MARTA", "K_LANTERN", "K_ROWED", "K_MIDNIGHT", "K_KEEPER", "K_OAR", "K_STORM", "", "K_SKERRY",
            "K_LOGBOOK", "K_CROSS", "K_HID", "K_KEY", "K_EDMUND", "K_SIX", "K_BOAT", "K_WEST", "K_LETTER", "K_CLARA",
            "K_ORDER"});
  BuildInventory();
  Tap("InventoryButton");
  Settle(40);
  Tap(CellPath(1, 4));  // the first press of a reorder marks its cell
  Settle(5);

  const char* galleryDir = std::getenv("QV_GALLERY_DIR");
  const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path().string();
  const std::filesystem::path file = dir / "inventory.png";
  ASSERT_TRUE(driver.Screenshot(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

  // The sheet is in view at the right, the paper backdrop left of it, dimmed.
  const auto sheet = driver.PixelAt({1250, 360});
  EXPECT_GT(sheet.r, 200);
  EXPECT_GT(sheet.r, sheet.b);
  const auto left = driver.PixelAt({100, 100});
  EXPECT_LT(left.Brightness(), sheet.Brightness());
  // Ink on the sheet: the heading.
  int darkest = 255;
  for (int x = 860; x < 1100; ++x) darkest = std::min(darkest, driver.PixelAt({static_cast<float>(x), 62}).Brightness());
  EXPECT_LT(darkest, 90);
}

TEST_F(InventoryScreenshot, EveryColourComesFromTheTheme) {
  game::Theme contrast;
  contrast.ink = {0, 0, 0, 1};
  contrast.inkMuted = {0.1f, 0.1f, 0.1f, 1};
  contrast.paper = {1, 1, 1, 1};
  contrast.paperShade = {0.8f, 0.8f, 0.8f, 1};
  contrast.accent = {0.9f, 0.3f, 0, 1};
  contrast.selectedInk = {0.6f, 0, 0, 1};
  contrast.badgeProgress = {1, 1, 0, 1};
  contrast.titleSize = 56;
  contrast.wordSize = 36;
  game::Theme::Use(contrast);
  SetSlots({"K_MARTA", "K_OAR"});
  BuildInventory();
  Tap("InventoryButton");
  Settle();
  EXPECT_EQ(panel->title->color(), contrast.ink);
  EXPECT_EQ(panel->title->fontSize(), 56);
  game::DTDropInLabelHintSelection* cell = Cell(1, 0);
  EXPECT_EQ(cell->solutionText->color(), contrast.ink);
  EXPECT_EQ(cell->solutionText->fontSize(), 36);
  EXPECT_EQ(cell->selectedTextColor, contrast.selectedInk);
  auto* tab = panel->tabs[0].Get();
  EXPECT_EQ(tab->selectedColor, contrast.paper);
  EXPECT_EQ(tab->normalColor, contrast.paperShade);
  EXPECT_EQ(tab->selectedTextColor, contrast.accent);
  EXPECT_EQ(driver.Find("InventoryButton")->GetComponent<game::OpenHintSelectionPanelButton>()->defaultProgressColour,
            contrast.badgeProgress);
}

}  // namespace
