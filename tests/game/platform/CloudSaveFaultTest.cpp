// What the player and the cloud file see when something goes wrong with the cloud save: a
// cloud file that cannot be read, and an upload whose commit fails.
#include <gmock/gmock.h>

#include <fstream>

#include "host/platform/AtomicFile.h"
#include "tests/game/platform/CloudDevices.h"

namespace {

using cloudtest::CloudDevice;
using game::CloudSaveCompletedEvent;
using game::CloudSaveRequestData;
using game::CloudSaveStatus;
using game::GooglePlayCloudOperationManager;

class CloudSaveFaultTest : public ::testing::Test {
 protected:
  std::filesystem::path cloud() const { return root_ / "cloud"; }
  std::unique_ptr<CloudDevice> A(bool offline = false) {
    return std::make_unique<CloudDevice>(root_ / "a", cloud(), &clock_, cloudtest::ACCOUNT, offline);
  }
  std::filesystem::path SaveFile() const {
    return cloud() / host::FolderGamesService::EncodeName(cloudtest::ACCOUNT) / "saves" /
           (host::FolderGamesService::EncodeName(GooglePlayCloudOperationManager::GOOGLEPLAY_CLOUD_SAVENAME) + ".qvsave");
  }
  std::optional<std::string> CloudText() const { return host::ReadWholeFile(SaveFile()); }

  qvtest::TempDir root_;
  std::int64_t clock_ = 1700000000;
};

std::string NoticeText(CloudDevice& device) {
  const host::Label* text = device.display().NoticeText.Get();
  return text != nullptr ? text->text() : "";
}

// A damaged file and one of a newer format both fail the open. Neither is overwritten by the
// uploads that follow, and the player is told once, on the notice line, which then goes.
TEST_F(CloudSaveFaultTest, AnUnreadableCloudFileIsKeptAndThePlayerIsToldOnce) {
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"damaged", "{\"format\":1,\"length\":900}\n{\"keyType\":{\"key\":\"pla"},
      {"newer format", "{\"format\":2,\"description\":\"x\",\"playedTimeMs\":0,\"lastModified\":1,\"version\":3,"
                       "\"length\":2}\nab"},
  };
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(host::WriteFileAtomically(SaveFile(), c.content));
    auto a = A();
    a->Start();
    ASSERT_TRUE(a->display().IsNoticeShown()) << "the start-up read failed without a word to the player";
    EXPECT_EQ(NoticeText(*a), "The cloud save cannot be read; your progress stays on this device.");

    std::vector<CloudSaveRequestData> completed;
    game::EventHandler::Instance().SubscribeTo<CloudSaveCompletedEvent>(game::EventHandler::Callback<CloudSaveCompletedEvent>(
        [&](const CloudSaveCompletedEvent& e) { completed.push_back(e.Data()); }));
    a->Complete("02");
    EXPECT_EQ(CloudText(), c.content) << "the unreadable file was overwritten";
    ASSERT_FALSE(completed.empty());
    EXPECT_NE(completed.back().status, CloudSaveStatus::Success);

    // It goes after its seconds, and the failed opens of later requests do not bring it back.
    a->Frames(static_cast<int>(GooglePlayCloudOperationManager::UNREADABLE_NOTICE_SECONDS * 60) + 10);
    EXPECT_FALSE(a->display().IsNoticeShown());
    a->Complete("03");
    EXPECT_FALSE(a->display().IsNoticeShown()) << "told once per run";
    EXPECT_EQ(CloudText(), c.content);
  }
}

TEST_F(CloudSaveFaultTest, AReadableCloudFileShowsNoNotice) {
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  auto again = A();
  again->Start();
  again->Complete("02");
  EXPECT_FALSE(again->display().IsNoticeShown());
}

// The commit stops before its rename, as a full disk or a kill would: the cloud keeps its old
// file, the request ends as failed, and this device does not remember the upload as done, so
// the next request uploads again.
TEST_F(CloudSaveFaultTest, AFailedCommitIsNotRememberedAsAnUpload) {
  auto a = A();
  a->Start();
  a->Complete("01");
  const auto uploaded = CloudText();
  ASSERT_TRUE(uploaded.has_value());
  const std::int64_t stampBefore = game::PlayerPrefsHelper::TryGetLastTimeSavedToCloud();
  ASSERT_GE(stampBefore, 0);

  std::vector<CloudSaveRequestData> completed;
  game::EventHandler::Instance().SubscribeTo<CloudSaveCompletedEvent>(game::EventHandler::Callback<CloudSaveCompletedEvent>(
      [&](const CloudSaveCompletedEvent& e) { completed.push_back(e.Data()); }));
  host::SetAtomicWriteFaultHook([](const std::filesystem::path& temp) {
    std::filesystem::remove(temp);
    return false;
  });
  a->Complete("02");
  host::SetAtomicWriteFaultHook({});
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0].status, CloudSaveStatus::Failed);
  EXPECT_EQ(CloudText(), uploaded);
  EXPECT_EQ(game::PlayerPrefsHelper::TryGetLastTimeSavedToCloud(), stampBefore);
  EXPECT_TRUE(game::PlayerPrefsHelper::HasUnsyncedChanges());

  game::EventHandler::Instance().Publish(game::RequestCloudSave());
  a->Frames(6);
  ASSERT_EQ(completed.size(), 2u);
  EXPECT_EQ(completed[1].status, CloudSaveStatus::Success);
  EXPECT_NE(CloudText(), uploaded);
  EXPECT_GT(game::PlayerPrefsHelper::TryGetLastTimeSavedToCloud(), stampBefore);
}

}  // namespace
