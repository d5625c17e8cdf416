#pragma once
// The games service: sign-in, saved games in the cloud and achievements. The game sees only
// this interface; FolderGamesService stands in for the outside games platform on the desktop.
//
// Every answer arrives at the start of a later frame (World::Post), on the game thread, as the
// outside service's answers would; without a current World it comes at once.
//
// FolderGamesService:
//   - Sign-in succeeds for the account given on the command line (--account ID) and answers
//     Canceled when there is none. PlayerId() is that account id.
//   - Saved games are files "<cloud>/<account>/saves/<name>.qvsave" (names encoded so that
//     no account or game name can leave the cloud folder). Two data folders sharing one cloud
//     folder are two devices of one account: each sees the other's commits at its next open.
//   - A commit whose handle is older than the file (another device committed since the open)
//     is a conflict; the automatic strategy keeps the save with the longest played time.
//   - A committed handle stays open for further commits; Delete closes it.
//   - Every file is written atomically (AtomicFile.h): a crash mid-write keeps the previous save.
//   - Achievements are kept per account in "<cloud>/<account>/achievements.json".
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Signal.h"

namespace host {

class GamesService {
 public:
  enum class SignInStatus { Success, InternalError, Canceled };
  enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
  enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
  enum class ConflictResolutionStrategy { UseLongestPlaytime };

  struct SavedGameMetadata {
    std::string filename;
    std::string description;
    std::chrono::milliseconds totalTimePlayed{0};
    std::int64_t lastModifiedUnix = -1;  // -1: never committed
    bool isOpen = false;
    std::uint64_t version = 0;  // commits the file had when this handle last saw it; 0: none
    bool IsOpen() const { return isOpen; }
  };
  // A handle shared between the service and its holder; the service updates it in place.
  using Metadata = std::shared_ptr<SavedGameMetadata>;

  struct SavedGameMetadataUpdate {
    std::optional<std::chrono::milliseconds> playedTime;
    std::optional<std::string> description;
  };

  struct AchievementState {
    std::string id;
    double percentComplete = 0;
    bool unlocked = false;
    std::int64_t unlockedAtUnix = -1;
  };

  using SignInAnswer = std::function<void(SignInStatus)>;
  using OpenAnswer = std::function<void(SavedGameRequestStatus, Metadata)>;
  using ReadAnswer = std::function<void(SavedGameRequestStatus, std::vector<std::uint8_t>)>;
  using DeleteAnswer = std::function<void(SavedGameRequestStatus)>;
  using ReportAnswer = std::function<void(bool success)>;

  virtual ~GamesService() = default;

  virtual void Activate() = 0;
  virtual bool IsActivated() const = 0;
  virtual void Authenticate(SignInAnswer answer) = 0;
  virtual bool IsAuthenticated() const = 0;
  // The signed-in player's id; empty when nobody is signed in.
  virtual std::string PlayerId() const = 0;

  virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                   ConflictResolutionStrategy strategy, OpenAnswer answer) = 0;
  // The saved game's bytes; Success with no bytes for a game never committed.
  virtual void ReadBinaryData(const Metadata& game, ReadAnswer answer) = 0;
  virtual void CommitUpdate(const Metadata& game, const SavedGameMetadataUpdate& update,
                            std::vector<std::uint8_t> bytes, OpenAnswer answer) = 0;
  virtual void Delete(const Metadata& game, DeleteAnswer answer = {}) = 0;

  // Reports progress (100 unlocks) for an achievement id; answers with a success flag.
  virtual void ReportProgress(const std::string& achievementId, double percent, ReportAnswer answer) = 0;
  // The signed-in account's achievements, by id; empty when nobody is signed in.
  virtual std::vector<AchievementState> Achievements() const = 0;
  // Asks for the achievements screen: notifies `showAchievementsRequested` when signed in.
  virtual void ShowAchievementsUI() = 0;

  // The in-game achievements screen listens here.
  Signal<> showAchievementsRequested;

  static const char* ToString(SignInStatus status);
  static const char* ToString(SavedGameRequestStatus status);

  // The service the game uses. Never null: a service without account or cloud folder stands in.
  static GamesService& Current();
  // Installs `service` (not owned; it must outlive its use). Null restores the stand-in.
  static void SetCurrent(GamesService* service);
};

class FolderGamesService : public GamesService {
 public:
  // `account` empty: sign-in fails. `cloudDir` empty: saved games and achievements fail.
  FolderGamesService(std::string account, std::filesystem::path cloudDir);

  void Activate() override { activated_ = true; }
  bool IsActivated() const override { return activated_; }
  void Authenticate(SignInAnswer answer) override;
  bool IsAuthenticated() const override { return signedIn_; }
  std::string PlayerId() const override { return signedIn_ ? account_ : std::string(); }

  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictResolutionStrategy strategy, OpenAnswer answer) override;
  void ReadBinaryData(const Metadata& game, ReadAnswer answer) override;
  void CommitUpdate(const Metadata& game, const SavedGameMetadataUpdate& update, std::vector<std::uint8_t> bytes,
                    OpenAnswer answer) override;
  void Delete(const Metadata& game, DeleteAnswer answer = {}) override;

  void ReportProgress(const std::string& achievementId, double percent, ReportAnswer answer) override;
  std::vector<AchievementState> Achievements() const override;
  void ShowAchievementsUI() override;

  // The file of a saved game of the signed-in account (for tests and tools).
  std::filesystem::path SavedGameFile(const std::string& name) const;
  // Encodes a name for use as one file-name part: letters, digits, "_" and "-" stay, every
  // other byte becomes "%XX".
  static std::string EncodeName(const std::string& name);

 private:
  struct Stored;
  std::filesystem::path AccountDir() const;
  std::optional<Stored> ReadStored(const std::filesystem::path& file, SavedGameRequestStatus* status) const;
  void Answer(std::function<void()> fn) const;

  std::string account_;
  std::filesystem::path cloudDir_;
  bool activated_ = false;
  bool signedIn_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted answers check it
};

}  // namespace host
