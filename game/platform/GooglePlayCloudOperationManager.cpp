/*
 * Keeps the player's progress in step with one saved game in the games service. A load opens the
 * file, reads its bytes and compares them with the local store, then keeps one side or asks the
 * player. A save opens the file again and commits only if that decision stands and the file's
 * version has not changed. The two paths share `handle_`, `loading_`, `decisionPending_` and
 * `decided_`; uploading needs `decided_` set and no question open. Service callbacks hold a
 * weak-style reference and check it before touching the component.
 */
#include "game/platform/GooglePlayCloudOperationManager.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "game/core/EventHandler.h"
#include "game/platform/CloudOperationDisplay.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ProgressPlatform.h"
#include "game/progress/TextCodec.h"
#include "host/core/Log.h"
#include "host/platform/Device.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace game {
namespace {

using Service = host::GamesService;
using Status = host::GamesService::SavedGameRequestStatus;

Service& Games() { return Service::Current(); }
bool SignedIn() { return ProgressPlatform::Current().IsSignedIn(); }

// UTC, so the text in the save's description reads the same whatever time zone the device is in.
std::string UtcNowText() {
  const std::time_t t = static_cast<std::time_t>(PlayerPrefsHelper::Now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc);
  return buffer;
}

std::string PlayerKey(std::string_view name) { return PlayerPrefsHelper::GetCurrentPlayerId() + std::string(name); }

// A store value as it was, to be put back exactly.
struct Remembered {
  std::string key;
  std::optional<std::string> value;
  static Remembered Of(std::string key) {
    Remembered r{std::move(key), std::nullopt};
    // An absent key leaves `value` unset, which is different from a key holding an empty string:
    // Restore deletes the key in the first case and writes the empty string back in the second.
    if (PlayerPrefsHelper::HasKey(r.key)) r.value = PlayerPrefsHelper::GetString(r.key, "");
    return r;
  }
  void Restore() const {
    if (value) PlayerPrefsHelper::SetString(key, *value, PlayerPrefsHelper::FORCE_SAVE_FALSE);
    else PlayerPrefsHelper::DeleteKey(key);
  }
};

}  // namespace

void GooglePlayCloudOperationManager::Awake() {
  // A second instance leaves before it subscribes, so `subscribed_` stays false and its OnDestroy
  // neither unsubscribes nor clears the first one's `instance_`.
  if (GooglePlayCloudOperationManager* existing = instance_.Get(); existing != nullptr && existing != this) {
    host::Log::Information("GooglePlayCloudOperationManager: Instance already existed. Skipping");
    host::Destroy(gameObject());
    return;
  }
  instance_ = this;
  host::DontDestroyOnLoad(gameObject());
  // Subscribed at once: the profile asks for the load during its own start, which may come
  // before this component's.
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &GooglePlayCloudOperationManager::OnRequestCloudLoad);
  bus.SubscribeTo(this, &GooglePlayCloudOperationManager::OnRequestCloudSave);
  bus.SubscribeTo(this, &GooglePlayCloudOperationManager::OnRequestCloudDelete);
  bus.SubscribeTo(this, &GooglePlayCloudOperationManager::OnCloudLoadCompleted);
  bus.SubscribeTo(this, &GooglePlayCloudOperationManager::OnCloudLoadInProgress);
  subscribed_ = true;
}

void GooglePlayCloudOperationManager::Start() {
  if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) {
    if (host::Button* local = display->UseLocal.Get()) {
      local->onClick.Add(host::Signal<>::Listener(this, &GooglePlayCloudOperationManager::UseLocalData));
    }
    if (host::Button* remote = display->UseRemote.Get()) {
      remote->onClick.Add(host::Signal<>::Listener(this, &GooglePlayCloudOperationManager::UseRemoteData));
    }
  }
}

void GooglePlayCloudOperationManager::OnDestroy() {
  // Only an instance that got through Awake has subscriptions to take back.
  if (subscribed_) {
    EventHandler& bus = EventHandler::Instance();
    bus.UnsubscribeFrom(this, &GooglePlayCloudOperationManager::OnRequestCloudLoad);
    bus.UnsubscribeFrom(this, &GooglePlayCloudOperationManager::OnRequestCloudSave);
    bus.UnsubscribeFrom(this, &GooglePlayCloudOperationManager::OnRequestCloudDelete);
    bus.UnsubscribeFrom(this, &GooglePlayCloudOperationManager::OnCloudLoadCompleted);
    bus.UnsubscribeFrom(this, &GooglePlayCloudOperationManager::OnCloudLoadInProgress);
    subscribed_ = false;
  }
  // The display is a separate object and may outlive this component, so its buttons must not keep
  // listeners that point here.
  if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) {
    if (host::Button* local = display->UseLocal.Get()) {
      local->onClick.Remove(host::Signal<>::Listener(this, &GooglePlayCloudOperationManager::UseLocalData));
    }
    if (host::Button* remote = display->UseRemote.Get()) {
      remote->onClick.Remove(host::Signal<>::Listener(this, &GooglePlayCloudOperationManager::UseRemoteData));
    }
  }
  if (instance_.Get() == this) instance_.Reset();
}

void GooglePlayCloudOperationManager::Update() {
  // Play is counted while a player plays: not while the window asks, not without a profile.
  if (decisionPending_ || !PlayerProfileController::IsReady()) return;
  const float dt = host::Time::unscaledDeltaTime();
  // Time is gathered here in memory only; StorePlayedTime moves it to the store just before an
  // upload.
  if (dt > 0 && dt < 10.0f) pendingPlaySeconds_ += dt;  // a stalled frame adds nothing absurd
}

void GooglePlayCloudOperationManager::StorePlayedTime() {
  // Only whole seconds go to the store and the fraction is carried over: 75.6 adds 75 and keeps
  // 0.6, so repeated saves lose no time to rounding.
  const double whole = std::floor(pendingPlaySeconds_);
  if (whole < 1) return;
  PlayerPrefsHelper::AddPlayedTimeSeconds(static_cast<std::int64_t>(whole));
  pendingPlaySeconds_ -= whole;
}

// A decision and an open handle belong to one player. Load and save requests call this first, so
// after a change of player the previous player's decision cannot permit an upload.
void GooglePlayCloudOperationManager::FollowPlayer() {
  const std::string player = PlayerPrefsHelper::GetCurrentPlayerId();
  if (player == decidedFor_) return;
  decidedFor_ = player;
  decided_ = false;
  handle_.reset();
}

// ---- load ----

void GooglePlayCloudOperationManager::OnRequestCloudLoad(const RequestCloudLoad&) {
  if (!SignedIn()) return;
  FollowPlayer();
  // Leaving here keeps `decided_` as it was. If nothing was decided yet, the first save request
  // made with a network starts the load instead.
  if (!host::Device::Current().IsNetworkReachable()) {
    host::Log::Information("GooglePlay: no network; the cloud save is not read and play goes on with local progress");
    return;
  }
  BeginLoad();
}

void GooglePlayCloudOperationManager::BeginLoad() {
  // One load at a time, and none while the player is being asked. `loading_` stays set from here
  // until the open fails or the read has answered.
  if (loading_ || decisionPending_) return;
  loading_ = true;
  EventHandler::Instance().Publish<CloudLoadInProgressEvent>();
  if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) display->ShowBlockWindow(true);
  // The answer may come after this component is destroyed; the reference then yields null and the
  // callback does nothing.
  host::Ref<GooglePlayCloudOperationManager> self(this);
  Games().OpenWithAutomaticConflictResolution(
      GOOGLEPLAY_CLOUD_SAVENAME, Service::DataSource::ReadCacheOrNetwork,
      Service::ConflictResolutionStrategy::UseLongestPlaytime, [self](Status status, Service::Metadata meta) {
        if (GooglePlayCloudOperationManager* live = self.Get()) live->OnSavedGameMetaOpened(status, meta, true);
      });
}

void GooglePlayCloudOperationManager::OnSavedGameMetaOpened(Status status, const Service::Metadata& meta, bool announce) {
  if (meta) {
    host::Log::Information(fmt::format("GooglePlay: OnSavedGameOpened status: {0}, metaData.IsOpen: {1} Status {2}",
                                       Service::ToString(status), meta->IsOpen(), static_cast<int>(status)));
  } else {
    host::Log::Information(
        fmt::format("GooglePlay: OnSavedGameOpened status: {0}, metaData: null userauthentioncated? {1} status: {2}",
                    Service::ToString(status), SignedIn(), static_cast<int>(status)));
  }
  // Clearing `loading_` lets a later request try again, and the blocker must go or the player
  // would stay locked out of the game.
  if (status != Status::Success || !meta) {
    loading_ = false;
    if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) {
      display->ShowBlockWindow(false);
      display->ShowLoadIcon(false);
    }
    // A cloud file that is damaged or of a newer format fails every open: it is left alone,
    // so nothing reaches the cloud from here until it is replaced. The player hears of it once.
    if (status == Status::InternalError && !unreadableNoticeShown_) {
      unreadableNoticeShown_ = true;
      StartRoutine(ShowUnreadableNotice());
    }
    return;
  }
  handle_ = meta;
  // The load path announces the open, which leads on to OnCloudLoadCompleted and the read. The
  // save path passes false: it needs only the fresh handle, and the event would start another read
  // and decision.
  if (announce) {
    CloudEventData data;
    data.status = static_cast<std::int32_t>(status);
    data.metadData = meta->filename;
    EventHandler::Instance().Publish(CloudLoadCompletedEvent(std::move(data)));
  }
}

host::Routine GooglePlayCloudOperationManager::ShowUnreadableNotice() {
  CloudOperationDisplay* display = cloudOperationDisplay.Get();
  if (display == nullptr) co_return;
  display->ShowNotice(UNREADABLE_NOTICE_KEY);
  co_await host::SecondsRealtime(UNREADABLE_NOTICE_SECONDS);
  // The display is looked up again because it may have been destroyed during the wait.
  if (CloudOperationDisplay* shown = cloudOperationDisplay.Get()) shown->ShowNotice("");
}

void GooglePlayCloudOperationManager::OnCloudLoadInProgress(const CloudLoadInProgressEvent&) {
  if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) display->ShowLoadIcon(true);
}

void GooglePlayCloudOperationManager::OnCloudLoadCompleted(const CloudLoadCompletedEvent&) {
  StartRoutine(DisableLoadSaveIcon());
  if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) display->ShowBlockWindow(false);
  // Without a handle there is nothing to read, so the load ends here and a later one may start.
  if (!handle_) {
    loading_ = false;
    return;
  }
  host::Ref<GooglePlayCloudOperationManager> self(this);
  Games().ReadBinaryData(handle_, [self](Status status, std::vector<std::uint8_t> bytes) {
    if (GooglePlayCloudOperationManager* live = self.Get()) live->OnBytesRead(status, bytes);
  });
}

void GooglePlayCloudOperationManager::OnBytesRead(Status status, const std::vector<std::uint8_t>& bytes) {
  loading_ = false;
  // `decided_` is left alone, so if nothing was decided before, the next save request reads the
  // cloud again instead of uploading over bytes that were never seen.
  if (status != Status::Success) {
    host::Log::Error(fmt::format("GooglePlay: reading the cloud save failed with status {0}; local progress kept",
                                 Service::ToString(status)));
    EventHandler::Instance().Publish<InitPlayer>();
    return;
  }
  std::optional<std::vector<KeyData>> remote;
  // An empty file leaves `remote` unset, which gives an empty remote details text and the
  // NoCloudSave state.
  if (!bytes.empty()) remote = PlayerPrefsHelper::TryConvertBytesToKeyData(std::span<const std::uint8_t>(bytes));
  const CloudSaveState state = GetCloudSaveState(&bytes);
  const std::string remoteText = GetRemoteDataDetailedInfo(remote);
  const std::string localText = GetLocalDataDetailedInfo(static_cast<std::int64_t>(pendingPlaySeconds_));
  // Both texts are set before the choice is made, so `ask` only has to show the window.
  if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) display->SetConflictData(remoteText, localText);

  // NoCloudSave is exempt because there are no bytes that could hold progress; it goes on to the
  // switch and uploads the local side.
  if (state != CloudSaveState::NoCloudSave && !PlayerPrefsHelper::HoldsProgressOfCurrentPlayer(remote)) {
    host::Log::Error(fmt::format("[Cloud] The cloud save \"{0}\" ({1} bytes) holds no progress of this player; local "
                                 "progress kept and the cloud save left as it is",
                                 GOOGLEPLAY_CLOUD_SAVENAME, bytes.size()));
    decided_ = true;
    EventHandler::Instance().Publish<InitPlayer>();
    return;
  }
  const bool localProgress = PlayerPrefsHelper::HasLocalProgress();
  // While `decisionPending_` is set, save requests are answered as not written, new loads are
  // refused and play time is not counted. Pressing either button clears it.
  const auto ask = [this] {
    decisionPending_ = true;
    if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) display->ShowConflictWindow(true);
  };
  switch (state) {
    case CloudSaveState::NoCloudSave:
    case CloudSaveState::SameDevice:
      // UseLocalData also requests a save, so a missing cloud file is created and this device's
      // own file is brought up to date.
      UseLocalData();
      break;
    case CloudSaveState::DifferentDevice_NoLocalAndHaveRemote:
      // Play that was never uploaded is still play: only an empty store takes the cloud unasked.
      if (localProgress) ask();
      else UseRemoteData();
      break;
    case CloudSaveState::DifferentDevice_NewerCloud:
      // Nothing written here since the last exchange: the cloud's newer save loses nothing of
      // this device's.
      if (localProgress && PlayerPrefsHelper::HasUnsyncedChanges()) ask();
      else UseRemoteData();
      break;
    case CloudSaveState::DifferentDevice_OlderCloud:
      // The local side has an upload later than the cloud's, or the cloud's time is not set, and
      // the file is from another device; neither side is dropped without asking.
      ask();
      break;
    case CloudSaveState::DifferentDevice_SameCloud:
    case CloudSaveState::None:
      // Both sides carry the same upload time, so nothing is copied either way; later save
      // requests may now write.
      decided_ = true;
      break;
  }
}

// Compares `a`, the upload time this store remembers, with `b`, the one inside the cloud data.
// With another device's file, a = 100 and b = 200 give NewerCloud, a = 200 and b = 100 give
// OlderCloud, and equal times give SameCloud.
GooglePlayCloudOperationManager::CloudSaveState GooglePlayCloudOperationManager::GetCloudSaveState(
    const std::vector<std::uint8_t>* remoteByteDate) {
  if (remoteByteDate == nullptr || remoteByteDate->empty()) return CloudSaveState::NoCloudSave;
  const auto remote = PlayerPrefsHelper::TryConvertBytesToKeyData(std::span<const std::uint8_t>(*remoteByteDate));
  const std::int64_t a = PlayerPrefsHelper::TryGetLastTimeSavedToCloud();
  const std::int64_t b = PlayerPrefsHelper::TryGetLastCloudSavedTimestampFromData(remote);
  const std::optional<std::string> d = PlayerPrefsHelper::TryGetDeviceIdFromCloudData(remote);
  // Tested before the device id, so a store that remembers no upload lands here even if the cloud
  // file came from this same device.
  if (a == TIMESTAMP_NOT_SET && b >= 0) return CloudSaveState::DifferentDevice_NoLocalAndHaveRemote;
  // Data without a device id is treated as another device's and falls through to the plain
  // comparison of times.
  if (d && *d == ProgressPlatform::Current().deviceUniqueId()) {
    // This device's own save, but newer than what it remembers uploading: the store was put
    // back from an older copy. Its own later progress is in the cloud.
    return b > a ? CloudSaveState::DifferentDevice_NewerCloud : CloudSaveState::SameDevice;
  }
  if (a == b) return CloudSaveState::DifferentDevice_SameCloud;
  if (a > b || b == TIMESTAMP_NOT_SET) return CloudSaveState::DifferentDevice_OlderCloud;
  return CloudSaveState::DifferentDevice_NewerCloud;
}

void GooglePlayCloudOperationManager::ShowConflictWindow(bool enable, const std::string& remoteText,
                                                         const std::string& localText, bool isSaving) {
  CloudOperationDisplay* display = cloudOperationDisplay.Get();
  if (display == nullptr) return;
  display->isSaving = isSaving;
  // The texts matter only when showing; callers that hide the window pass empty ones and the
  // labels stay untouched.
  if (enable) display->SetConflictData(remoteText, localText);
  display->ShowConflictWindow(enable);
}

// Runs from the button and straight from OnBytesRead. Both flags must be settled before the save
// request is published, because its handler refuses to write while a decision is pending or not
// yet made.
void GooglePlayCloudOperationManager::UseLocalData() {
  ShowConflictWindow(false, "", "", IS_SAVING_FALSE);
  decisionPending_ = false;
  decided_ = true;
  EventHandler::Instance().Publish<InitPlayer>();
  EventHandler::Instance().Publish<RequestCloudSave>();
}

void GooglePlayCloudOperationManager::UseRemoteData() {
  // The handle is copied first, so the read below uses the file the decision was about even if
  // `handle_` is replaced or reset in the meantime.
  const Service::Metadata handle = handle_;
  ShowConflictWindow(false, "", "", IS_SAVING_FALSE);
  // `decided_` is not set here but only after the cloud data has replaced the store. If it was
  // unset, a save request arriving in between does not upload the local side over the chosen cloud
  // save.
  decisionPending_ = false;
  EventHandler::Instance().Publish<InitPlayer>();
  if (!handle) {
    host::Log::Error("GooglePlayCloudManager: applying remote failed because there wasn't one opened");
    return;
  }
  if (!handle->IsOpen()) {
    host::Log::Error("GooglePlayCloudManager: applying remote failed because metadata was not opened");
    return;
  }
  host::Ref<GooglePlayCloudOperationManager> self(this);
  Games().ReadBinaryData(handle, [self](Status status, std::vector<std::uint8_t> bytes) {
    GooglePlayCloudOperationManager* live = self.Get();
    if (live == nullptr) return;
    if (status != Status::Success) {
      host::Log::Error(fmt::format("GooglePlayCloudManager: applying remote failed because status {0} when reading bytedata ",
                                   Service::ToString(status)));
      return;
    }
    const auto remote = PlayerPrefsHelper::TryConvertBytesToKeyData(std::span<const std::uint8_t>(bytes));
    // A refused replacement returns with `decided_` and the counted seconds unchanged.
    if (!PlayerPrefsHelper::ReplaceWithCloudData(remote)) return;
    // The cloud's played time is the player's from now on; this session's seconds so far
    // belong to the progress that was just replaced.
    live->pendingPlaySeconds_ = 0;
    live->decided_ = true;
    host::Log::Information("GooglePlayCloudManager: successfully applied remote data from remote");
  });
}

// ---- save ----

void GooglePlayCloudOperationManager::Complete(std::uint64_t requestId, CloudSaveStatus status) {
  if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) display->isSaving = false;
  StartRoutine(DisableLoadSaveIcon());
  EventHandler::Instance().Publish(CloudSaveCompletedEvent(CloudSaveRequestData{requestId, status}));
}

void GooglePlayCloudOperationManager::OnRequestCloudSave(const RequestCloudSave&) {
  if (!SignedIn()) return;
  FollowPlayer();
  // The id pairs the in-progress event with its completion, since several requests can overlap
  // while the service is working.
  const std::uint64_t id = nextRequestId_++;
  EventHandler::Instance().Publish(CloudSaveInProgressEvent(CloudSaveRequestData{id, CloudSaveStatus::NotWritten}));
  if (decisionPending_) {
    host::Log::Information("GooglePlay: save request not written while the cloud conflict waits for the player");
    Complete(id, CloudSaveStatus::NotWritten);
    return;
  }
  if (!decided_) {
    // Nothing was decided on the cloud's bytes yet (an offline start, a failed read): read and
    // decide now; keeping the local side uploads it then.
    host::Log::Information("GooglePlay: save request before a decision on the cloud save; reading it first");
    // The request is answered now rather than queued. If the decision then keeps the local side,
    // UseLocalData publishes a new request, which gets its own id.
    Complete(id, CloudSaveStatus::NotWritten);
    if (host::Device::Current().IsNetworkReachable()) BeginLoad();
    return;
  }
  if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) {
    display->isSaving = true;
    display->ShowSaveLoadIcon(true);
  }
  host::Ref<GooglePlayCloudOperationManager> self(this);
  Games().OpenWithAutomaticConflictResolution(
      GOOGLEPLAY_CLOUD_SAVENAME, Service::DataSource::ReadCacheOrNetwork,
      Service::ConflictResolutionStrategy::UseLongestPlaytime, [self, id](Status status, Service::Metadata meta) {
        GooglePlayCloudOperationManager* live = self.Get();
        if (live == nullptr) return;
        // The commits the decision saw; the open below replaces the handle.
        const std::uint64_t seen = live->handle_ ? live->handle_->version : 0;
        // Passing false keeps this open from being announced as a load; on success it also stores
        // the handle that Write commits to.
        live->OnSavedGameMetaOpened(status, meta, false);
        if (status != Status::Success || !meta) {
          live->Complete(id, CloudSaveStatus::Failed);
          return;
        }
        // The state is tested again because the open is asynchronous: a load, a question to the
        // player or a change of player may have come up since the request passed the same tests.
        if (live->decisionPending_ || !live->decided_) {
          live->Complete(id, CloudSaveStatus::NotWritten);  // a load began meanwhile
          return;
        }
        // For example, a decision made on version 7 does not allow writing when the open returns
        // version 8.
        if (meta->version != seen) {
          // Another device (or a sync tool) replaced the cloud file since the decision: decide
          // on its bytes first instead of overwriting them.
          host::Log::Information("GooglePlay: the cloud save changed since it was read; reading it again");
          // Must be cleared before the new load, so that further save requests cannot write until
          // the new bytes have been judged.
          live->decided_ = false;
          live->Complete(id, CloudSaveStatus::NotWritten);
          live->BeginLoad();
          return;
        }
        live->Write(id);
      });
}

void GooglePlayCloudOperationManager::Write(std::uint64_t requestId) {
  // Goes first, so that both the exported data and the play time given to the service include this
  // session's whole seconds.
  StorePlayedTime();
  // Both values must be remembered before the export below, which changes them in the store.
  const Remembered lastCloud = Remembered::Of(PlayerKey(PlayerPrefsHelper::pp_key_lastTimeSavedToCloud));
  const Remembered creation = Remembered::Of(PlayerKey(PlayerPrefsHelper::pp_key_save_creation_date));
  const std::vector<std::uint8_t> bytes = PlayerPrefsHelper::TryGetPlayerDataAsBytes(true);
  // The export stamped the upload time into the blob; the store keeps its old one until the
  // commit has succeeded, so a failed upload is never remembered as done.
  const std::string stamped = PlayerPrefsHelper::GetString(lastCloud.key, "");
  // Both stamped values have to be read before the restores, which put the old ones back; the
  // commit callback writes them again on success.
  const std::string stampedCreation = PlayerPrefsHelper::GetString(creation.key, "");
  lastCloud.Restore();
  creation.Restore();
  // Checked after the restores, so an export that yields nothing still leaves the old stamps in
  // the store.
  if (bytes.empty()) {
    Complete(requestId, CloudSaveStatus::NotWritten);
    return;
  }
  // Compared again when the commit answers. If it was 41 here and is 42 then, something was
  // written during the upload, and the store is not marked as synced.
  syncCounterAtExport_ = PlayerPrefsHelper::GetInt(PlayerKey(PlayerPrefsHelper::pp_key_timesSaved), 0);
  const std::int64_t playedMs = PlayerPrefsHelper::GetPlayedTimeSeconds() * 1000;
  Service::SavedGameMetadataUpdate update;
  // The played time is what the longest-playtime strategy compares when two devices' saves
  // conflict; it also identifies this upload in the callback.
  update.playedTime = std::chrono::milliseconds(playedMs);
  update.description = "Saved game at " + UtcNowText();
  host::Log::Information("GooglePlay: StartSaveCloudData");
  host::Ref<GooglePlayCloudOperationManager> self(this);
  // Kept because the signed-in player may change before the commit answers; the remembered keys
  // carry this player's id too.
  const std::string player = PlayerPrefsHelper::GetCurrentPlayerId();
  Games().CommitUpdate(
      handle_, update, bytes,
      [self, requestId, stamped, stampedCreation, playedMs, player, lastCloud, creation](Status status,
                                                                                         Service::Metadata meta) {
        GooglePlayCloudOperationManager* live = self.Get();
        host::Log::Information(fmt::format("GooglePlay: OnSavedGameWritten status: {0}, metaData.isOpen: {1}",
                                           Service::ToString(status), meta != nullptr && meta->IsOpen()));
        if (live == nullptr) return;
        // The restored stamps stay in place, so the store still remembers the last upload that
        // succeeded.
        if (status != Status::Success || meta == nullptr) {
          live->Complete(requestId, CloudSaveStatus::Failed);
          return;
        }
        // The committed file should carry the time sent: 5,400 s of play was sent as 5,400,000 ms,
        // and a different total means another save won.
        if (meta->totalTimePlayed.count() != playedMs) {
          // The service kept another device's save, committed since the open: read it again at
          // the next decision point instead of believing this one uploaded.
          host::Log::Information("GooglePlay: the cloud kept another device's save; this upload is not recorded");
          live->decided_ = false;
          live->Complete(requestId, CloudSaveStatus::Failed);
          return;
        }
        // With another player active by now, the store is left untouched, yet the upload itself
        // worked and is still reported as a success below.
        if (PlayerPrefsHelper::GetCurrentPlayerId() == player) {
          PlayerPrefsHelper::SetString(lastCloud.key, stamped, PlayerPrefsHelper::FORCE_SAVE_FALSE);
          // An export that left no creation date must not cause an empty one to be stored.
          if (!stampedCreation.empty()) {
            PlayerPrefsHelper::SetString(creation.key, stampedCreation, PlayerPrefsHelper::FORCE_SAVE_FALSE);
          }
          if (live->syncCounterAtExport_ == PlayerPrefsHelper::GetInt(player + "_timesSaved", 0)) {
            PlayerPrefsHelper::MarkSynced();  // nothing was written while the upload ran
          }
          // The writes above asked for no immediate save, so one call here stores them together.
          PlayerPrefsHelper::Save();
        }
        live->Complete(requestId, CloudSaveStatus::Success);
      });
}

// ---- delete ----

void GooglePlayCloudOperationManager::OnRequestCloudDelete(const RequestCloudDelete&) {
  host::Log::Information(fmt::format("GooglePlay: RequestCloudDelete HasUser: {0}", SignedIn()));
  if (!SignedIn()) return;
  // Deleting needs the metadata of an opened file, hence the open first. The callback captures
  // nothing, so it can finish even if this component is gone.
  Games().OpenWithAutomaticConflictResolution(
      GOOGLEPLAY_CLOUD_SAVENAME, Service::DataSource::ReadCacheOrNetwork,
      Service::ConflictResolutionStrategy::UseLongestPlaytime, [](Status status, Service::Metadata meta) {
        host::Log::Information(fmt::format("GooglePlay: DeleteSavedGame status: {0}, game: {1}", Service::ToString(status),
                                           meta ? meta->filename : std::string("null")));
        // A failed open is only logged and nothing is deleted.
        if (status == Status::Success && meta) Games().Delete(meta);
      });
}

}  // namespace game
