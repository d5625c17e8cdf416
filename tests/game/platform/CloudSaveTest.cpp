// Cloud saves between two devices of one player (two data folders over one cloud folder),
// hostile cloud files, and what a save request may write and when.
#include <gmock/gmock.h>

#include <fstream>
#include <random>

#include "host/platform/AtomicFile.h"
#include "tests/game/platform/CloudDevices.h"

namespace {

using cloudtest::CloudDevice;
using game::CloudSaveCompletedEvent;
using game::CloudSaveInProgressEvent;
using game::CloudSaveRequestData;
using game::CloudSaveStatus;
using game::GooglePlayCloudOperationManager;

// Plays two devices of one account against a shared cloud folder and checks what lands in their
// stores, in the cloud file and on the conflict window. A() and B() build a device over a lasting
// data folder, so building one again stands for restarting the game on it. Most tests put each run
// in its own block, which destroys a device before the next opens, and carry state across runs
// only through the folders and maps or strings copied out beforehand. Save requests travel over
// the global event bus, and a test must then run frames before it looks at the outcome.
class CloudSaveTest : public ::testing::Test {
 protected:
  std::filesystem::path cloud() const { return root_ / "cloud"; }
  std::filesystem::path dataA() const { return root_ / "a"; }
  std::filesystem::path dataB() const { return root_ / "b"; }
  std::unique_ptr<CloudDevice> A(bool offline = false) {
    return std::make_unique<CloudDevice>(dataA(), cloud(), &clock_, cloudtest::ACCOUNT, offline);
  }
  std::unique_ptr<CloudDevice> B(bool offline = false) {
    return std::make_unique<CloudDevice>(dataB(), cloud(), &clock_, cloudtest::ACCOUNT, offline);
  }
  // The path is built from the encoded account and save name, so a test can read or replace the
  // very file the device under test opens.
  std::filesystem::path SaveFile() const {
    return cloud() / host::FolderGamesService::EncodeName(cloudtest::ACCOUNT) / "saves" /
           (host::FolderGamesService::EncodeName(GooglePlayCloudOperationManager::GOOGLEPLAY_CLOUD_SAVENAME) + ".qvsave");
  }
  // Gives header and blob together, so comparing two results shows whether anything in the file
  // was rewritten, not only the progress.
  std::optional<std::string> CloudText() const { return host::ReadWholeFile(SaveFile()); }
  // Replaces the cloud file as a sync tool would, with a valid header around `bytes`.
  void WriteCloudBlob(const std::string& bytes, int format = 1) {
    std::filesystem::create_directories(SaveFile().parent_path());
    // The length is taken from the blob itself, so what gets a file refused is its content or
    // format and not a wrong size. For example, the bytes "ab" with format 2 give a header ending
    // in "length":2, a newline, then ab.
    const std::string header = "{\"format\":" + std::to_string(format) +
                               ",\"description\":\"x\",\"playedTimeMs\":0,\"lastModified\":1,\"version\":99,\"length\":" +
                               std::to_string(bytes.size()) + "}\n";
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(host::WriteFileAtomically(SaveFile(), header + bytes));
  }

  qvtest::TempDir root_;
  // Devices get the address of this one clock, so times stamped by A and B can be compared, and a
  // test can shift the time for a running device.
  std::int64_t clock_ = 1700000000;
};

TEST_F(CloudSaveTest, ProgressMadeOnAAppearsOnBAtItsNextStart) {
  std::map<std::string, std::string> made;
  {
    auto a = A();
    a->Start();
    a->Complete("01");
    a->Complete("02");
    made = a->Progress();
    ASSERT_FALSE(made.empty());
  }
  auto b = B();
  b->Start();
  EXPECT_FALSE(b->display().IsConflictWindowShown()) << "a device with no progress takes the cloud unasked";
  EXPECT_EQ(b->Progress(), made);
  // Durable: B's next start still has it.
  b->End();
  // The first B object is still in scope here, which is why it was ended by hand before a second
  // one opens the same data folder.
  auto again = B();
  again->Start();
  EXPECT_EQ(again->Progress(), made);
}

// Both devices play offline after agreeing once; the one that comes second is asked, and
// either answer ends with both devices holding the chosen side's whole progress.
TEST_F(CloudSaveTest, BothChangedOfflineEachChoiceEndsWithBothDevicesAgreeing) {
  // The choice is also the name of the button tapped below, so these strings must match the
  // window's object names.
  for (const char* choice : {"UseLocal", "UseRemote"}) {
    SCOPED_TRACE(choice);
    // Both data folders and the cloud are wiped, or the second choice would start from the first
    // one's outcome.
    std::filesystem::remove_all(cloud());
    std::filesystem::remove_all(dataA());
    std::filesystem::remove_all(dataB());
    {
      auto a = A();
      a->Start();
      a->Complete("01");
    }
    {
      // B takes A's first save here, which gives both devices the common state they later drift
      // from.
      auto b = B();
      b->Start();
    }
    std::map<std::string, std::string> progressA, progressB;
    {
      auto a = A(true);
      a->Start();
      a->PlayOffline("02", "clue_from_a");
      progressA = a->Progress();
    }
    {
      auto b = B(true);
      b->Start();
      b->PlayOffline("03", "clue_from_b");
      progressB = b->Progress();
    }
    // If the two sides were equal, the checks below could not tell which of them had won.
    ASSERT_NE(progressA, progressB);
    {
      auto a = A();  // its own save, older than its play: uploaded without a question
      a->Start();
      EXPECT_FALSE(a->display().IsConflictWindowShown());
    }
    // B is the device that gets asked, so its own progress is the local side and A's, uploaded
    // just before, is the remote one.
    std::map<std::string, std::string> chosen = std::string(choice) == "UseLocal" ? progressB : progressA;
    {
      auto b = B();
      b->Start();
      ASSERT_TRUE(b->display().IsConflictWindowShown());
      const std::string local = b->display().LocalTimeStamp.Get()->text();
      const std::string remote = b->display().RemoteTimeStamp.Get()->text();
      // Both sides show 1 because only case 01 was completed; the offline play of 02 and 03 adds
      // clues without solving a case.
      EXPECT_THAT(local, testing::HasSubstr("Cases solved: <color=#800000>1</color>"));
      EXPECT_THAT(remote, testing::HasSubstr("Cases solved: <color=#800000>1</color>"));
      EXPECT_THAT(local, testing::HasSubstr("Time played:"));
      EXPECT_THAT(remote, testing::HasSubstr("Last change:"));
      b->Tap("CloudOperationDisplay/ConflictWindow/Sheet/" + std::string(choice));
      EXPECT_FALSE(b->display().IsConflictWindowShown());
      EXPECT_EQ(b->Progress(), chosen);
    }
    // The first round brings the choice to A; the second shows that a further start on either
    // device neither asks again nor swaps the progress back.
    for (int round = 0; round < 2; ++round) {
      {
        auto a = A();
        a->Start();
        EXPECT_FALSE(a->display().IsConflictWindowShown());
        EXPECT_EQ(a->Progress(), chosen) << "round " << round;
      }
      auto b = B();
      b->Start();
      EXPECT_FALSE(b->display().IsConflictWindowShown());
      EXPECT_EQ(b->Progress(), chosen) << "round " << round;
    }
  }
}

// The window's local side is this device now, not its last upload.
TEST_F(CloudSaveTest, TheLocalSideShowsTheCurrentProgressNotTheLastUpload) {
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  {
    auto b = B();
    b->Start();
    b->Complete("02");
  }
  auto a = A(true);
  a->Start();
  a->Complete("02");  // offline: not uploaded
  a->PlayOffline("03", "x");
  a->End();
  auto online = A();
  online->Start();
  ASSERT_TRUE(online->display().IsConflictWindowShown());
  // Cases 01 and 02 are solved here and 03 is only played, which makes 2. The last upload held
  // case 01 alone and would show 1.
  EXPECT_THAT(online->display().LocalTimeStamp.Get()->text(), testing::HasSubstr("Cases solved: <color=#800000>2</color>"));
}

TEST_F(CloudSaveTest, SaveRequestsWhileTheWindowIsOpenWriteNothing) {
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  {
    // B has never read the cloud when it plays, so its next online start finds local play and a
    // cloud save with no shared history.
    auto b = B(true);
    b->Start();
    b->PlayOffline("02", "y");
  }
  auto b = B();
  b->Start();
  ASSERT_TRUE(b->manager().IsDecisionPending());
  const auto before = CloudText();
  std::vector<CloudSaveRequestData> completed;
  // Subscribed after the start, so completions from start-up are not in the count checked below.
  game::EventHandler::Instance().SubscribeTo<CloudSaveCompletedEvent>(
      game::EventHandler::Callback<CloudSaveCompletedEvent>([&](const CloudSaveCompletedEvent& e) { completed.push_back(e.Data()); }));
  game::EventHandler::Instance().Publish(game::RequestCloudSave());
  b->Frames(6);
  EXPECT_EQ(CloudText(), before);
  ASSERT_EQ(completed.size(), 1u);
  // A held-back request still completes once, with a status of its own, so whoever waits for the
  // completion is not left hanging.
  EXPECT_EQ(completed[0].status, CloudSaveStatus::NotWritten);
}

// After an offline start nothing decided on the cloud's bytes: a save request reads them first
// and the newer cloud save is asked about, not overwritten.
TEST_F(CloudSaveTest, ASaveAfterAnOfflineStartDoesNotOverwriteANewerCloudSave) {
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  {
    auto b = B();
    b->Start();
  }
  {
    auto a = A();
    a->Start();
    a->Complete("02");
  }
  const auto newer = CloudText();
  auto b = B(true);
  b->Start();
  b->PlayOffline("03", "z");
  // The network comes back within the same run, so the start-up read cannot be what finds A's
  // newer save; the request itself has to.
  b->device().SetOffline(false);
  game::EventHandler::Instance().Publish(game::RequestCloudSave());
  b->Frames(8);
  EXPECT_EQ(CloudText(), newer);
  EXPECT_TRUE(b->display().IsConflictWindowShown());
}

// A device whose store went back to an older copy finds its own newer save in the cloud.
TEST_F(CloudSaveTest, ADeviceRestoredFromAnOlderBackupDoesNotUploadOverItsNewerSave) {
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  std::filesystem::copy(dataA(), root_ / "backup", std::filesystem::copy_options::recursive);
  {
    auto a = A();
    a->Start();
    a->Complete("02");
  }
  const auto newer = CloudText();
  std::filesystem::remove_all(dataA());
  std::filesystem::copy(root_ / "backup", dataA(), std::filesystem::copy_options::recursive);
  // The restored store knows only case 01, while the cloud already holds this device's own later
  // save with case 02.
  auto a = A();
  a->Start();
  // Nothing was played since the backup: the newer save comes back unasked.
  EXPECT_FALSE(a->display().IsConflictWindowShown());
  EXPECT_EQ(CloudText(), newer);
  EXPECT_EQ(a->Progress().count("player-7_MainGame_02_scenariosCompleted"), 1u);
}

TEST_F(CloudSaveTest, UnuploadedLocalPlayIsNotReplacedSilentlyOnAFirstSignIn) {
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  auto b = B(true);
  b->Start();
  b->PlayOffline("02", "mine");
  b->End();
  auto online = B();
  online->Start();
  EXPECT_TRUE(online->display().IsConflictWindowShown());
  // The window is still unanswered at this point, so B's own clue must still be in its store.
  EXPECT_EQ(online->Progress().count("player-7_MainGame_02_discovereditems"), 1u);
}

TEST_F(CloudSaveTest, TakingTheCloudReplacesInsteadOfMerging) {
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  {
    auto b = B();
    // B takes case 01 from A and then uploads 03 on top, so the cloud and both devices share a
    // history before they part.
    b->Start();
    b->PlayOffline("03", "only_on_b");
    b->Complete("03");
  }
  {
    auto b = B(true);
    b->Start();
    b->PlayOffline("02", "later_on_b");  // not uploaded: B will be asked
  }
  {
    auto a = A();
    a->Start();
    game::PlayerProfileController::Instance()->ResetAll();  // a delete-all on A, uploaded
    // These frames let the upload of the reset go through before the block destroys A.
    a->Frames(8);
  }
  auto b = B();
  b->Start();
  ASSERT_TRUE(b->display().IsConflictWindowShown());
  b->Tap("CloudOperationDisplay/ConflictWindow/Sheet/UseRemote");
  // A merge would leave B's records of cases 01, 02 and 03 behind, so only a full replacement
  // gives an empty map.
  EXPECT_TRUE(b->Progress().empty()) << "the delete-all of A must not be undone by B's own records";
}

TEST_F(CloudSaveTest, EveryRequestEndsWithOneCompletionCarryingItsIdAndStatus) {
  auto a = A();
  a->Start();
  std::vector<CloudSaveRequestData> started, completed;
  auto& bus = game::EventHandler::Instance();
  bus.SubscribeTo<CloudSaveInProgressEvent>(game::EventHandler::Callback<CloudSaveInProgressEvent>(
      [&](const CloudSaveInProgressEvent& e) { started.push_back(e.Data()); }));
  bus.SubscribeTo<CloudSaveCompletedEvent>(game::EventHandler::Callback<CloudSaveCompletedEvent>(
      [&](const CloudSaveCompletedEvent& e) { completed.push_back(e.Data()); }));
  const std::int64_t uploadedBefore = game::PlayerPrefsHelper::TryGetLastTimeSavedToCloud();
  // The cloud folder becomes unwritable: the commit fails.
  std::filesystem::permissions(SaveFile().parent_path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  bus.Publish(game::RequestCloudSave());
  a->Frames(6);
  // Write access must return before the second request, which is expected to succeed, and before
  // the temporary folder is cleaned up.
  std::filesystem::permissions(SaveFile().parent_path(), std::filesystem::perms::owner_all);
  bus.Publish(game::RequestCloudSave());
  a->Frames(6);
  ASSERT_EQ(started.size(), 2u);
  ASSERT_EQ(completed.size(), 2u);
  // Starts and completions are paired by position, so equal ids also show that the two requests
  // ended in the order they began.
  EXPECT_EQ(completed[0].requestId, started[0].requestId);
  EXPECT_EQ(completed[1].requestId, started[1].requestId);
  EXPECT_NE(started[0].requestId, started[1].requestId);
  // Root ignores permission bits, so the first commit can succeed there and its status is checked
  // only for other users.
  if (::geteuid() != 0) {
    EXPECT_EQ(completed[0].status, CloudSaveStatus::Failed);
  }
  EXPECT_EQ(completed[1].status, CloudSaveStatus::Success);
  EXPECT_GT(game::PlayerPrefsHelper::TryGetLastTimeSavedToCloud(), uploadedBefore);
}

TEST_F(CloudSaveTest, PlayedTimeIsTheGamesOwnFrameTime) {
  auto a = A();
  a->Start();
  a->Frames(600);  // ten seconds at 60 frames a second
  a->Complete("01");
  EXPECT_GE(game::PlayerPrefsHelper::GetPlayedTimeSeconds(), 10);
  // 600 frames at 60 a second make 10 seconds; the spare second covers the frames spent starting
  // up and completing the case.
  EXPECT_LE(game::PlayerPrefsHelper::GetPlayedTimeSeconds(), 11);
  clock_ -= 100000;  // the wall clock jumps back: played time does not care
  a->Frames(120);
  a->Complete("02");
  // 600 and 120 frames make 720, or 12 seconds. Time taken from the wall clock would have dropped
  // by the 100000 seconds instead.
  EXPECT_GE(game::PlayerPrefsHelper::GetPlayedTimeSeconds(), 12);
}

// Outside bytes in the cloud file: no crash, nothing outside the player's progress written,
// the local progress kept, one clear log line.
TEST_F(CloudSaveTest, HostileCloudFilesKeepTheLocalProgress) {
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // These records are well formed and joined with "~" like a real blob, so they have to be refused
  // for their keys rather than for their syntax.
  const std::string otherPlayer =
      "{\"keyType\":{\"key\":\"someone_MainGame_01_scenariosCompleted\",\"type\":\"String\"},\"data\":\",01\"}~"
      "{\"keyType\":{\"key\":\"someone_LastTimeSavedToCloud\",\"type\":\"String\"},\"data\":\"1900000000\"}~"
      "{\"keyType\":{\"key\":\"VibrationOption\",\"type\":\"Int32\"},\"data\":\"1\"}";
  struct Case {
    const char* name;
    std::string bytes;
    int format;
    bool rawFile;  // written without a header
  } cases[] = {
      {"empty file", "", 1, true},
      {"truncated", "{\"format\":1,\"length\":500}\n{\"keyType\":{\"key\":\"pla", 1, true},
      {"random bytes", noise, 1, false},
      {"ten megabytes", std::string(10 * 1024 * 1024, 'x'), 1, false},
      {"another player's blob", otherPlayer, 1, false},
      {"a newer format", otherPlayer, 2, false},
  };
  {
    auto a = A();
    a->Start();
    a->Complete("01");
  }
  std::map<std::string, std::string> before;
  {
    auto a = A();
    a->Start();
    // Read after a restart, so the cases are compared with what the store gives back on loading.
    before = a->Progress();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rawFile) {
      // The stream is a temporary that closes at the end of this statement, so the bytes are on
      // file before A starts.
      std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << c.bytes;
    } else {
      WriteCloudBlob(c.bytes, c.format);
    }
    // The same data folder serves all cases in turn, so harm done by one file would also show up
    // in the cases after it.
    auto a = A();
    a->Start();
    EXPECT_EQ(a->Progress(), before);
    EXPECT_FALSE(a->store().HasKey("someone_MainGame_01_scenariosCompleted"));
    EXPECT_FALSE(a->store().HasKey("VibrationOption"));
    EXPECT_FALSE(a->display().IsConflictWindowShown());
    EXPECT_GE(a->driver().log().Count(host::Log::Level::Error), 1);
  }
}

}  // namespace
