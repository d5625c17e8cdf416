// What the player and the cloud file see when something goes wrong with the cloud save: a
// cloud file that cannot be read, and an upload whose commit fails.
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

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

// A cloud save holding this player's progress and, slipped in beside it, another player's
// record, the key registry, a device setting and a number that does not parse: a fresh device
// takes the player's progress and writes nothing else.
TEST_F(CloudSaveFaultTest, TakingACloudSaveWritesOnlyThePlayersOwnProgress) {
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  const auto text = CloudText();
  ASSERT_TRUE(text.has_value());
  const std::size_t eol = text->find('\n');
  ASSERT_NE(eol, std::string::npos);
  std::string blob = text->substr(eol + 1);
  const std::string player = cloudtest::ACCOUNT;
  using Kind = game::KeyType::Kind;
  for (const game::KeyData& slipped : {
           game::KeyData(game::KeyType("someone_MainGame_02_scenariosCompleted", Kind::String), ",02"),
           game::KeyData(game::KeyType(player, Kind::String), "{\"key\":\"x\",\"type\":\"String\"}"),
           game::KeyData(game::KeyType("VibrationOption", Kind::Int32), "1"),
           game::KeyData(game::KeyType(player + "_DLC1_lastcompletedscenario", Kind::Int32), "twelve")}) {
    blob += "~" + slipped.ToString();
  }
  auto header = nlohmann::json::parse(text->substr(0, eol));
  header["length"] = blob.size();
  ASSERT_TRUE(host::WriteFileAtomically(SaveFile(), header.dump() + "\n" + blob));

  auto b = std::make_unique<CloudDevice>(root_ / "b", cloud(), &clock_);
  b->Start();
  EXPECT_FALSE(b->display().IsConflictWindowShown()) << "a device with no progress takes the cloud unasked";
  EXPECT_TRUE(b->store().HasKey(player + "_MainGame_01_scenariosCompleted")) << "the player's own progress arrived";
  EXPECT_FALSE(b->store().HasKey("someone_MainGame_02_scenariosCompleted"));
  EXPECT_FALSE(b->store().HasKey("VibrationOption"));
  EXPECT_NE(b->store().GetString(player, "").find(player + "_MainGame_01_scenariosCompleted"), std::string::npos)
      << "the registry is this device's, not the blob's";
  EXPECT_LE(b->store().GetInt(player + "_DLC1_lastcompletedscenario", 0), 0) << "no case unlocked by a bad number";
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
