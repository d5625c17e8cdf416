// The folder games service: sign-in answers, saved games as files in a shared cloud folder,
// crash safety of a commit, achievements.
#include <fstream>

#include <gtest/gtest.h>

#include "host/platform/AtomicFile.h"
#include "host/platform/GamesService.h"
#include "tests/host/platform/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

using host::FolderGamesService;
using host::GamesService;
using Status = GamesService::SavedGameRequestStatus;
using namespace std::chrono_literals;

const std::string SAVE_NAME = "qv1_cloud_save";

// Built from the iterator range, so zero bytes inside the string are kept.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// Requests answer on a later frame, so each helper steps the world once before it returns. That
// step also matters for lifetime: the callbacks write to the helper's locals by reference and must
// have run before those go away.
class GamesServiceTest : public qvtest::WorldTest {
 protected:
  // Signs in and steps the frame the answer arrives on.
  void SignIn(FolderGamesService& service) {
    // Activation has to come first: authenticating a service that was not activated answers
    // InternalError.
    service.Activate();
    service.Authenticate([](GamesService::SignInStatus) {});
    Step();
    ASSERT_TRUE(service.IsAuthenticated());
  }
  GamesService::Metadata Open(GamesService& service) {
    // Starts as a failure, so a callback that never runs is caught by the check below.
    Status status = Status::InternalError;
    GamesService::Metadata meta;
    service.OpenWithAutomaticConflictResolution(SAVE_NAME, GamesService::DataSource::ReadCacheOrNetwork,
                                                GamesService::ConflictResolutionStrategy::UseLongestPlaytime,
                                                [&](Status s, GamesService::Metadata m) {
                                                  status = s;
                                                  meta = std::move(m);
                                                });
    Step();
    EXPECT_EQ(status, Status::Success);
    return meta;
  }
  // Returns the status instead of asserting success, since some tests expect a commit to fail. The
  // handle passed in is updated by the commit, so callers can read the new played time from it.
  Status Commit(GamesService& service, const GamesService::Metadata& meta, std::chrono::milliseconds played,
                const std::string& bytes) {
    Status status = Status::InternalError;
    service.CommitUpdate(meta, {played, "Saved game at test"}, Bytes(bytes),
                         [&](Status s, GamesService::Metadata) { status = s; });
    Step();
    return status;
  }
  std::pair<Status, std::string> Read(GamesService& service, const GamesService::Metadata& meta) {
    // The placeholder text tells a read that was never answered apart from one that answered with
    // no bytes.
    std::pair<Status, std::string> result{Status::InternalError, "unanswered"};
    service.ReadBinaryData(meta, [&](Status s, std::vector<std::uint8_t> b) { result = {s, Text(b)}; });
    Step();
    return result;
  }

  // Services built on this one folder act as separate devices sharing a cloud; their account ids
  // decide whether they share saves.
  qvtest::TempDir cloud;
};

TEST_F(GamesServiceTest, SignInAnswersOnALaterFrame) {
  struct Case {
    const char* name;
    std::string account;
    bool activate;
    GamesService::SignInStatus expected;
  };
  const Case cases[] = {
      {"account given", "player-1", true, GamesService::SignInStatus::Success},
      {"no account", "", true, GamesService::SignInStatus::Canceled},
      {"not activated", "player-1", false, GamesService::SignInStatus::InternalError},
      {"separator in the id", "a~b", true, GamesService::SignInStatus::InternalError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FolderGamesService service(c.account, cloud.path());
    if (c.activate) service.Activate();
    std::optional<GamesService::SignInStatus> answer;
    service.Authenticate([&](GamesService::SignInStatus s) { answer = s; });
    EXPECT_FALSE(answer.has_value());  // not during the call
    Step();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.expected);
    const bool success = c.expected == GamesService::SignInStatus::Success;
    EXPECT_EQ(service.IsAuthenticated(), success);
    EXPECT_EQ(service.PlayerId(), success ? c.account : "");
  }
  EXPECT_STREQ(GamesService::ToString(GamesService::SignInStatus::Canceled), "Canceled");
}

TEST_F(GamesServiceTest, OpenCommitReadDeleteRoundTrip) {
  FolderGamesService service("player-1", cloud.path());
  SignIn(service);

  auto meta = Open(service);
  ASSERT_TRUE(meta && meta->IsOpen());
  EXPECT_EQ(meta->filename, SAVE_NAME);
  EXPECT_EQ(Read(service, meta), std::make_pair(Status::Success, std::string()));  // never committed: no bytes

  // The explicit length of 27 counts the embedded zero byte; without it the string would end after
  // "progress~with", at 13 characters.
  const std::string blob = std::string("progress~with\0nul\nand lines", 27);
  EXPECT_EQ(Commit(service, meta, 90s, blob), Status::Success);
  EXPECT_EQ(meta->totalTimePlayed, 90s);
  EXPECT_EQ(meta->description, "Saved game at test");
  EXPECT_TRUE(meta->IsOpen());  // a committed handle takes further commits
  EXPECT_EQ(Read(service, meta).second, blob);
  EXPECT_EQ(Commit(service, meta, 120s, "second"), Status::Success);

  auto reopened = Open(service);
  EXPECT_EQ(reopened->totalTimePlayed, 120s);
  EXPECT_EQ(Read(service, reopened).second, "second");

  Status deleted = Status::InternalError;
  service.Delete(reopened, [&](Status s) { deleted = s; });
  Step();
  EXPECT_EQ(deleted, Status::Success);
  EXPECT_FALSE(reopened->IsOpen());
  EXPECT_FALSE(std::filesystem::exists(service.SavedGameFile(SAVE_NAME)));
  // Opening a deleted name succeeds again and starts from an empty save.
  EXPECT_EQ(Read(service, Open(service)).second, "");
}

TEST_F(GamesServiceTest, RequestsWithoutSignInOrWithBadInputFail) {
  FolderGamesService service("player-1", cloud.path());
  service.Activate();
  // Starts as Success, the opposite of the expected answer, so a missing callback cannot pass.
  Status status = Status::Success;
  service.OpenWithAutomaticConflictResolution(SAVE_NAME, {}, {}, [&](Status s, GamesService::Metadata m) {
    status = s;
    EXPECT_EQ(m, nullptr);
  });
  Step();
  EXPECT_EQ(status, Status::AuthenticationError);

  SignIn(service);
  service.OpenWithAutomaticConflictResolution("", {}, {}, [&](Status s, GamesService::Metadata) { status = s; });
  Step();
  EXPECT_EQ(status, Status::BadInputError);
  // A null handle is answered with an error through the callback, like any other bad request.
  EXPECT_EQ(Read(service, nullptr).first, Status::BadInputError);
}

TEST_F(GamesServiceTest, TwoDevicesSharingACloudFolderSeeEachOthersCommits) {
  FolderGamesService first("player-1", cloud.path()), second("player-1", cloud.path());
  FolderGamesService stranger("player-2", cloud.path());
  SignIn(first);
  SignIn(second);
  SignIn(stranger);

  auto a = Open(first);
  ASSERT_EQ(Commit(first, a, 10s, "from first"), Status::Success);
  auto b = Open(second);
  EXPECT_EQ(b->totalTimePlayed, 10s);
  EXPECT_EQ(Read(second, b).second, "from first");
  // The second device opened after the first one's commit, so its version is current and 5s
  // replaces 10s. Played time is compared only when the opened version is stale.
  ASSERT_EQ(Commit(second, b, 5s, "from second"), Status::Success);  // less played time, but not a conflict
  EXPECT_EQ(Read(first, Open(first)).second, "from second");
  EXPECT_EQ(Read(stranger, Open(stranger)).second, "");  // another account's saves are apart
}

TEST_F(GamesServiceTest, ConflictingCommitKeepsTheLongestPlayedTime) {
  FolderGamesService first("player-1", cloud.path()), second("player-1", cloud.path());
  SignIn(first);
  SignIn(second);
  auto a = Open(first);
  // Both opens must precede both commits; that is what makes the second commit stale.
  auto b = Open(second);  // both opened the same version
  ASSERT_EQ(Commit(first, a, 50s, "long"), Status::Success);
  // The losing commit still answers Success, and its handle takes on the winner's data: 20s loses
  // to 50s, so b then reports 50s.
  ASSERT_EQ(Commit(second, b, 20s, "short"), Status::Success);  // stale and shorter: the cloud keeps "long"
  EXPECT_EQ(b->totalTimePlayed, 50s);
  EXPECT_EQ(Read(second, Open(second)).second, "long");

  // Both handles start from the 50s save. The 60s commit makes d stale, yet its 70s is longer than
  // 60s and replaces it.
  auto c = Open(second);
  auto d = Open(first);
  ASSERT_EQ(Commit(second, c, 60s, "newer"), Status::Success);
  ASSERT_EQ(Commit(first, d, 70s, "longest"), Status::Success);  // stale but longer: it wins
  EXPECT_EQ(Read(second, Open(second)).second, "longest");
}

// A crash after the new bytes are written but before they replace the save: the previous
// save stays whole and readable, and the stray temporary file is ignored.
TEST_F(GamesServiceTest, CrashBeforeRenameLeavesThePreviousSaveIntact) {
  FolderGamesService service("player-1", cloud.path());
  SignIn(service);
  auto meta = Open(service);
  ASSERT_EQ(Commit(service, meta, 30s, "previous save"), Status::Success);

  std::filesystem::path leftover;
  // The hook gets the temporary file's path once its bytes are written; returning false stops the
  // write before the rename.
  host::SetAtomicWriteFaultHook([&](const std::filesystem::path& temp) {
    leftover = temp;
    return false;  // "die" here
  });
  EXPECT_EQ(Commit(service, meta, 40s, "half-done save"), Status::InternalError);
  // The hook is set through a free function and outlives the service. Left in place it would fail
  // the later commits and keep a reference to a local of this test.
  host::SetAtomicWriteFaultHook({});
  ASSERT_TRUE(std::filesystem::exists(leftover));
  EXPECT_TRUE(host::IsAtomicTempFile(leftover));
  // The temporary file must be in the save's own folder, because a rename replaces a file
  // atomically only within one file system.
  EXPECT_EQ(leftover.parent_path(), service.SavedGameFile(SAVE_NAME).parent_path());

  // A fresh service carries nothing over in memory, so what it reads comes from the folder.
  FolderGamesService restarted("player-1", cloud.path());
  SignIn(restarted);
  auto again = Open(restarted);
  EXPECT_EQ(again->totalTimePlayed, 30s);
  EXPECT_EQ(Read(restarted, again).second, "previous save");
  EXPECT_EQ(Commit(restarted, again, 45s, "next save"), Status::Success);
  EXPECT_EQ(Read(restarted, again).second, "next save");
}

TEST_F(GamesServiceTest, TruncatedSaveFileIsReportedNotReadAsData) {
  FolderGamesService service("player-1", cloud.path());
  SignIn(service);
  auto meta = Open(service);
  ASSERT_EQ(Commit(service, meta, 1s, "0123456789"), Status::Success);
  const auto file = service.SavedGameFile(SAVE_NAME);
  // Cutting three bytes leaves the file shorter than its header says. The handle was opened before
  // the cut, so the damage has to be noticed at read time.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3);
  EXPECT_EQ(Read(service, meta).first, Status::InternalError);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error,
                           "GamesService: saved game " + file.string() + " is damaged (length does not match the header)"));
}

TEST_F(GamesServiceTest, NamesCannotLeaveTheCloudFolder) {
  FolderGamesService service("../../escape", cloud.path());
  SignIn(service);
  Status status = Status::InternalError;
  GamesService::Metadata meta;
  service.OpenWithAutomaticConflictResolution("../x", {}, {}, [&](Status s, GamesService::Metadata m) {
    status = s;
    meta = m;
  });
  Step();
  ASSERT_EQ(status, Status::Success);
  ASSERT_EQ(Commit(service, meta, 1s, "data"), Status::Success);
  const auto file = service.SavedGameFile("../x");
  // Dots and slashes are percent-encoded in both the account and the save name: "../x" becomes
  // "%2E%2E%2Fx", a single file name with no parent step in it.
  EXPECT_EQ(file, cloud.path() / "%2E%2E%2F%2E%2E%2Fescape" / "saves" / "%2E%2E%2Fx.qvsave");
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(GamesServiceTest, AchievementsPerAccountAndTheScreenHook) {
  FolderGamesService service("player-1", cloud.path());
  std::optional<bool> answer;
  service.ReportProgress("ach_07", 100, [&](bool ok) { answer = ok; });
  Step();
  EXPECT_EQ(answer, false);  // nobody signed in

  SignIn(service);
  int screens = 0;
  service.showAchievementsRequested.Add([&] { ++screens; });
  // Reporting the same achievement twice succeeds both times and must leave one entry in the list.
  for (const char* id : {"ach_07", "ach_07", "ach_01"}) {
    answer.reset();
    service.ReportProgress(id, 100, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value());
    Step();
    EXPECT_EQ(answer, true);
  }
  // An empty callback is accepted: the progress is recorded without an answer. At 40 percent the
  // achievement is listed but stays locked.
  service.ReportProgress("ach_02", 40, {});
  // The loop left the answer at true, so false here shows that the empty id was refused.
  service.ReportProgress("", 100, [&](bool ok) { answer = ok; });
  Step();
  EXPECT_EQ(answer, false);

  auto list = service.Achievements();
  // Three distinct ids remain from the four accepted reports, sorted by id although "ach_07" was
  // reported first.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].id, "ach_01");
  EXPECT_TRUE(list[0].unlocked);
  EXPECT_EQ(list[1].id, "ach_02");
  EXPECT_FALSE(list[1].unlocked);
  EXPECT_EQ(list[1].percentComplete, 40);
  EXPECT_TRUE(list[2].unlocked);

  // The screen request reaches its listener during the call, with no frame in between.
  service.ShowAchievementsUI();
  EXPECT_EQ(screens, 1);

  // Neither service reported anything itself: the same account finds the list through the shared
  // folder, while another account starts with none.
  FolderGamesService otherDevice("player-1", cloud.path()), otherAccount("player-2", cloud.path());
  SignIn(otherDevice);
  SignIn(otherAccount);
  EXPECT_EQ(otherDevice.Achievements().size(), 3u);
  EXPECT_TRUE(otherAccount.Achievements().empty());
}

}  // namespace
