// The open inventory drawn headless over a plain paper backdrop, as the README's gallery shows
// it. Set QV_GALLERY_DIR to keep the picture (docs/gallery); otherwise it goes to the
// temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace
