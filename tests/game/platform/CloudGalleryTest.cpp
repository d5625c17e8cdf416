// Pictures of the cloud save's screens over the title screen, as a player meets them: the
// conflict window of a device whose offline play meets another device's newer save, and the
// notice line about a cloud save that cannot be read. Written to QV_GALLERY_DIR (or the
// temporary folder).
#include <gmock/gmock.h>

#include "game/core/Theme.h"
#include "host/platform/AtomicFile.h"
#include "host/ui/UISystem.h"
#include "tests/game/platform/CloudDevices.h"

namespace {

using cloudtest::CloudDevice;

class CloudGalleryTest : public ::testing::Test {
 protected:
  std::unique_ptr<CloudDevice> Device(const char* name, bool offline = false) {
    return std::make_unique<CloudDevice>(root_ / name, root_ / "cloud", &clock_, cloudtest::ACCOUNT, offline);
  }
  // The title screen under the overlay, drawn and written as `name`.
  static void Picture(CloudDevice& device, const char* name) {
    device.driver().world().System<host::UISystem>().clearColor = game::Theme::Current().backdrop;
    device.driver().world().scenes().LoadScene("MainMenu");
    device.Frames(90);
    device.driver().SetDrawing(true);
    device.Frames(1);
    const char* galleryDir = std::getenv("QV_GALLERY_DIR");
    const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
    const std::filesystem::path file = dir / name;
    ASSERT_TRUE(device.driver().Screenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
  }

  qvtest::TempDir root_;
  std::int64_t clock_ = 1700000000;
};

TEST_F(CloudGalleryTest, TheConflictWindowOverTheTitleScreen) {
  {
    auto a = Device("a");
    a->Start();
    a->Complete("01");
  }
  {
    auto b = Device("b");
    b->Start();
  }
  {
    auto a = Device("a");
    a->Start();
    a->Frames(60 * 60 * 3);  // three minutes of play
    a->Complete("02");
  }
  {
    auto b = Device("b", true);
    b->Start();
    b->PlayOffline("02", "clue_from_b");
  }
  auto b = Device("b");
  b->Start();
  ASSERT_TRUE(b->display().IsConflictWindowShown());
  Picture(*b, "cloud-conflict.png");
  EXPECT_TRUE(b->display().IsConflictWindowShown()) << "the window waits for the player";
}

TEST_F(CloudGalleryTest, TheNoticeAboutAnUnreadableCloudSave) {
  {
    auto a = Device("a");
    a->Start();
    a->Complete("01");
  }
  const std::filesystem::path file = root_ / "cloud" / host::FolderGamesService::EncodeName(cloudtest::ACCOUNT) / "saves" /
                                     "qv1_cloud_save.qvsave";
  ASSERT_TRUE(host::WriteFileAtomically(file, "{\"format\":7}\n"));
  auto a = Device("a");
  a->Start();
  ASSERT_TRUE(a->display().IsNoticeShown());
  Picture(*a, "cloud-notice.png");
}

}  // namespace
