#pragma once
// The cloud save over the host's games service: one saved game per account,
// "qv1_cloud_save", holding the save blob.
//
// Load (on sign-in, RequestCloudLoad): open the saved game, read it and decide:
//   no cloud save, or this device's own older save ......... keep local and upload it
//   no upload from here yet, and no progress in the store ... take the cloud save silently
//   times differ (also for this device's own newer save) ... ask in the conflict window
//   same last-upload time, another device ................... keep local, upload nothing
//   bytes holding no progress of this player ................ keep local, upload nothing
// Save (RequestCloudSave: a completion, a menu opening, a progress deletion): the slot is
// opened again first, so a cloud file that a sync tool replaced while the game runs is read
// and decided on instead of overwritten. Nothing is written to the saved game before a
// decision was taken on bytes read from it (after an offline start or a failed read the
// request starts the load instead), nor while the conflict window waits for the player.
//
// The last-upload time is stamped only once the commit succeeded with this device's bytes.
// Played time is the game's own frame time, accumulated here and stored with the progress.
// Every RequestCloudSave that an account answers publishes CloudSaveInProgressEvent and then
// exactly one CloudSaveCompletedEvent, both carrying the request id and the second its status.
//
// A cloud file that cannot be read (damaged, or written by a newer version of the game) fails
// the open: it is never overwritten, so uploads wait until it is replaced. The display's
// notice line says so once per run, for UNREADABLE_NOTICE_SECONDS.
//
// Taking the cloud save replaces the player's registered progress (keys the blob lacks are
// removed), so a delete-all on another device is not undone by this device's old records.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/events/ProgressEvents.h"
#include "game/platform/CloudOperationManager.h"
#include "host/platform/GamesService.h"

namespace game {

class GooglePlayCloudOperationManager : public CloudOperationManager {
 public:
  static constexpr const char* GOOGLEPLAY_CLOUD_SAVENAME = "qv1_cloud_save";
  static constexpr std::int64_t TIMESTAMP_NOT_SET = -1;
  static constexpr bool IS_SAVING_FALSE = false;
  static constexpr bool IS_SAVING_TRUE = true;
  static constexpr const char* UNREADABLE_NOTICE_KEY = "CLOUD_SAVE_UNREADABLE";
  static constexpr float UNREADABLE_NOTICE_SECONDS = 8.0f;

  enum class CloudSaveState : std::int32_t {
    None = -1,
    NoCloudSave = 0,
    SameDevice = 1,
    DifferentDevice_NoLocalAndHaveRemote = 2,
    DifferentDevice_SameCloud = 3,
    DifferentDevice_NewerCloud = 4,
    DifferentDevice_OlderCloud = 5,
  };

  static GooglePlayCloudOperationManager* Instance() { return instance_.Get(); }

  // The state of remote bytes against this device. A save of this device that is newer than
  // its last upload (the device was restored from an older backup) counts as a newer cloud.
  static CloudSaveState GetCloudSaveState(const std::vector<std::uint8_t>* remoteByteDate);

  void UseLocalData();
  void UseRemoteData();
  void ShowConflictWindow(bool enable, const std::string& remoteText, const std::string& localText, bool isSaving);

  // ---- state, for screens and tests ----
  bool IsDecisionPending() const { return decisionPending_; }
  bool HasDecided() const { return decided_; }
  double PendingPlaySeconds() const { return pendingPlaySeconds_; }
  // Adds the whole seconds played so far to the store (no flush).
  void StorePlayedTime();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnRequestCloudLoad(const RequestCloudLoad& event);
  void OnRequestCloudSave(const RequestCloudSave& event);
  void OnRequestCloudDelete(const RequestCloudDelete& event);
  void OnCloudLoadCompleted(const CloudLoadCompletedEvent& event);
  void OnCloudLoadInProgress(const CloudLoadInProgressEvent& event);

  void BeginLoad();
  void OnSavedGameMetaOpened(host::GamesService::SavedGameRequestStatus status, const host::GamesService::Metadata& meta,
                             bool announce);
  void OnBytesRead(host::GamesService::SavedGameRequestStatus status, const std::vector<std::uint8_t>& bytes);
  void Write(std::uint64_t requestId);
  void Complete(std::uint64_t requestId, CloudSaveStatus status);
  host::Routine ShowUnreadableNotice();
  // Forgets the decision when the signed-in player is not the one it was taken for.
  void FollowPlayer();

  static inline host::Ref<GooglePlayCloudOperationManager> instance_;

  host::GamesService::Metadata handle_;  // the open saved game; shared with the service
  std::string decidedFor_;               // the player the decision below belongs to
  bool decided_ = false;                 // a decision was taken on bytes read from handle_
  bool decisionPending_ = false;         // the conflict window waits for the player
  bool loading_ = false;                 // an open and read of the load flow is under way
  bool subscribed_ = false;
  bool unreadableNoticeShown_ = false;  // the player was told the cloud file cannot be read
  std::uint64_t nextRequestId_ = 1;
  std::int32_t syncCounterAtExport_ = -1;  // the save counter right after the last export
  double pendingPlaySeconds_ = 0;
};

}  // namespace game
