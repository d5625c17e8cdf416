/*
 * Keeps a player's saved games and achievements as files in a folder per account under the cloud
 * folder. Authenticate has to succeed, and its answer be delivered, before the other operations do
 * anything. A saved game is opened first, which yields a shared metadata handle; reading and
 * committing work through that handle, and a commit updates it. The file work happens during the
 * call itself, while results go back through Answer. Commits and achievement reports hold the
 * account's folder lock across their read, compare and write.
 */
#include "host/platform/GamesService.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "host/core/ServiceSlot.h"
#include "host/platform/AtomicFile.h"
#include "host/scene/World.h"

namespace host {
namespace {

// Signed in to no account and keeping nothing: sign-in answers "Canceled".
class StandInGamesService final : public FolderGamesService {
 public:
  StandInGamesService() : FolderGamesService("", "") {}
};

constinit ServiceSlot<GamesService, StandInGamesService> slot;

constexpr std::size_t MAX_SAVED_GAME_NAME = 100;
constexpr int SAVE_FORMAT = 1;

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Holds an exclusive lock on "<dir>/.lock" while it lives, so that two processes sharing the
// cloud folder do not interleave a read-compare-write of the same saved game.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& dir) {
    fd_ = ::open((dir / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Waits until the current holder lets go. The lock is advisory: it only holds off code that
    // takes it too, so a new read-compare-write in this folder needs its own FolderLock.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~FolderLock() {
    if (fd_ >= 0) {
      ::flock(fd_, LOCK_UN);
      ::close(fd_);
    }
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

// A saved game on disk: a header line of JSON, then the bytes.
struct FolderGamesService::Stored {
  std::string description;
  std::int64_t playedTimeMs = 0;
  std::int64_t lastModified = -1;
  // Goes up by one with each commit; a handle with version 0 has seen no stored save.
  std::uint64_t version = 0;
  std::string bytes;
};

const char* GamesService::ToString(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
  }
  // Reached only by a value that is none of the enumerators.
  return "InternalError";
}

const char* GamesService::ToString(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success: return "Success";
    case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    case SavedGameRequestStatus::InternalError: return "InternalError";
    case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError: return "BadInputError";
  }
  return "InternalError";
}

GamesService& GamesService::Current() { return slot.Current(); }

void GamesService::SetCurrent(GamesService* service) { slot.Install(service); }

FolderGamesService::FolderGamesService(std::string account, std::filesystem::path cloudDir)
    : account_(std::move(account)), cloudDir_(std::move(cloudDir)) {}

// Makes one safe path component from any text: "a/b" becomes "a%2Fb" and ".." becomes "%2E%2E", so
// a name cannot lead into another folder. The percent sign is itself encoded, as %25, so two
// different names never give the same result.
std::string FolderGamesService::EncodeName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

std::filesystem::path FolderGamesService::AccountDir() const { return cloudDir_ / EncodeName(account_); }

std::filesystem::path FolderGamesService::SavedGameFile(const std::string& name) const {
  return AccountDir() / "saves" / (EncodeName(name) + ".qvsave");
}

// Delivers a result to the caller. With a current world the function is posted there; without one
// it runs at once, before the calling method returns, so callers must cope with both. A posted
// function is dropped when alive_ has expired by then, since it may use this object.
void FolderGamesService::Answer(std::function<void()> fn) const {
  World* world = World::CurrentOrNull();
  if (world == nullptr) {
    fn();
    return;
  }
  std::weak_ptr<int> alive = alive_;
  world->Post([alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

void FolderGamesService::Authenticate(SignInAnswer answer) {
  SignInStatus status = SignInStatus::Success;
  if (!activated_) {
    Log::Error("GamesService: authentication asked before activation");
    status = SignInStatus::InternalError;
  } else if (account_.empty()) {
    status = SignInStatus::Canceled;
  } else if (account_.find('~') != std::string::npos ||
             std::any_of(account_.begin(), account_.end(), [](unsigned char c) { return c < 0x20; })) {
    // The id becomes part of every progress key, where "~" separates entries.
    Log::Error("GamesService: the account id may not contain \"~\" or control characters");
    status = SignInStatus::InternalError;
  }
  // signedIn_ changes together with the answer, so operations asked for before delivery still see
  // the old state. A sign-in that fails also ends an earlier signed-in state.
  Answer([this, status, answer = std::move(answer)] {
    signedIn_ = status == SignInStatus::Success;
    if (answer) answer(status);
  });
}

// An empty result has two meanings, told apart by the status: Success means there is no such file,
// InternalError means it exists but cannot be used. Callers have to check the status before they
// treat the save as new.
std::optional<FolderGamesService::Stored> FolderGamesService::ReadStored(const std::filesystem::path& file,
                                                                        SavedGameRequestStatus* status) const {
  *status = SavedGameRequestStatus::Success;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  auto text = ReadWholeFile(file);
  auto damaged = [&](const std::string& why) -> std::optional<Stored> {
    Log::Error(fmt::format("GamesService: saved game {0} is damaged ({1})", file.string(), why));
    *status = SavedGameRequestStatus::InternalError;
    return std::nullopt;
  };
  if (!text) return damaged("unreadable");
  // The first line break ends the header, because dump() without indentation writes JSON on one
  // line and escapes line breaks within strings. The bytes after it may contain anything, further
  // line breaks included.
  std::size_t eol = text->find('\n');
  if (eol == std::string::npos) return damaged("no header");
  Stored stored;
  try {
    auto header = nlohmann::json::parse(text->substr(0, eol));
    // A missing member takes the default given here, while one of the wrong type throws and is
    // reported as damage below.
    if (header.value("format", 0) != SAVE_FORMAT) return damaged("unknown format");
    stored.description = header.value("description", std::string());
    stored.playedTimeMs = header.value("playedTimeMs", std::int64_t{0});
    stored.lastModified = header.value("lastModified", std::int64_t{-1});
    stored.version = header.value("version", std::uint64_t{0});
    std::size_t length = header.value("length", std::size_t{0});
    // Catches a truncated or extended file: with the line break at index 80 and a length of 500,
    // the text must be exactly 581 bytes long.
    if (text->size() - eol - 1 != length) return damaged("length does not match the header");
  } catch (const nlohmann::json::exception& e) {
    return damaged(e.what());
  }
  stored.bytes = text->substr(eol + 1);
  return stored;
}

// Opening a name that has no file succeeds with a handle of default values, and nothing is written
// until CommitUpdate. The data source and strategy arguments are not used; conflicts are settled
// at commit time.
void FolderGamesService::OpenWithAutomaticConflictResolution(const std::string& name, DataSource,
                                                             ConflictResolutionStrategy, OpenAnswer answer) {
  // Moves the callback out, so each path through the method may call it only once and returns
  // straight after. The other methods' respond helpers follow the same rule.
  auto respond = [&](SavedGameRequestStatus status, Metadata meta) {
    Answer([status, meta, answer = std::move(answer)] {
      if (answer) answer(status, meta);
    });
  };
  if (!signedIn_ || cloudDir_.empty()) return respond(SavedGameRequestStatus::AuthenticationError, nullptr);
  // The limit counts bytes of the name before encoding, not characters.
  if (name.empty() || name.size() > MAX_SAVED_GAME_NAME) return respond(SavedGameRequestStatus::BadInputError, nullptr);

  SavedGameRequestStatus status;
  auto stored = ReadStored(SavedGameFile(name), &status);
  if (status != SavedGameRequestStatus::Success) return respond(status, nullptr);
  auto meta = std::make_shared<SavedGameMetadata>();
  meta->filename = name;
  meta->isOpen = true;
  if (stored) {
    meta->description = stored->description;
    meta->totalTimePlayed = std::chrono::milliseconds(stored->playedTimeMs);
    meta->lastModifiedUnix = stored->lastModified;
    meta->version = stored->version;
  }
  respond(SavedGameRequestStatus::Success, meta);
}

// Reads the file as it is now, which may be newer than when the handle was opened. A save that was
// never committed answers Success with no bytes; a damaged one passes on its error.
void FolderGamesService::ReadBinaryData(const Metadata& game, ReadAnswer answer) {
  auto respond = [&](SavedGameRequestStatus status, std::vector<std::uint8_t> bytes) {
    Answer([status, bytes = std::move(bytes), answer = std::move(answer)]() mutable {
      if (answer) answer(status, std::move(bytes));
    });
  };
  if (!signedIn_ || cloudDir_.empty()) return respond(SavedGameRequestStatus::AuthenticationError, {});
  if (!game || !game->isOpen) return respond(SavedGameRequestStatus::BadInputError, {});
  SavedGameRequestStatus status;
  auto stored = ReadStored(SavedGameFile(game->filename), &status);
  if (!stored) return respond(status, {});
  respond(SavedGameRequestStatus::Success, std::vector<std::uint8_t>(stored->bytes.begin(), stored->bytes.end()));
}

void FolderGamesService::CommitUpdate(const Metadata& game, const SavedGameMetadataUpdate& update,
                                      std::vector<std::uint8_t> bytes, OpenAnswer answer) {
  auto respond = [&](SavedGameRequestStatus status) {
    Answer([status, game, answer = std::move(answer)] {
      if (answer) answer(status, game);
    });
  };
  if (!signedIn_ || cloudDir_.empty()) return respond(SavedGameRequestStatus::AuthenticationError);
  if (!game || !game->isOpen) return respond(SavedGameRequestStatus::BadInputError);

  const std::filesystem::path file = SavedGameFile(game->filename);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    Log::Error(fmt::format("GamesService: cannot create {0}: {1}", file.parent_path().string(), ec.message()));
    return respond(SavedGameRequestStatus::InternalError);
  }
  // Taken after the folders exist, because the lock file lives in the account folder, and before
  // the read, so that the version compared below is still the stored one at the write.
  FolderLock lock(AccountDir());
  SavedGameRequestStatus status;
  auto current = ReadStored(file, &status);
  // A damaged save stops the commit here and is not overwritten.
  if (status != SavedGameRequestStatus::Success) return respond(status);

  Stored next;
  // What the update leaves out comes from the stored save, and from the handle only when there is
  // none.
  next.description = update.description.value_or(current ? current->description : game->description);
  next.playedTimeMs = update.playedTime ? update.playedTime->count()
                                        : (current ? current->playedTimeMs : game->totalTimePlayed.count());
  next.lastModified = UnixNow();
  // Counts on from the stored version and not from the handle's, so it rises even when the handle
  // is out of date. A first commit gets 1.
  next.version = (current ? current->version : 0) + 1;
  next.bytes.assign(bytes.begin(), bytes.end());

  const std::uint64_t seen = game->version;
  // Example: the handle was opened at version 3 and the file is now at version 4 with 90000 ms.
  // Committing 60000 ms keeps the file; committing 90000 ms or more writes version 5. An update
  // without a played time takes over the stored one, so it never loses here. The answer is Success
  // either way, and only the handle shows which save was kept.
  if (current && current->version != seen && current->playedTimeMs > next.playedTimeMs) {
    // Another device committed since this handle was opened, with more played time: the
    // automatic strategy keeps that save. The handle now describes it.
    Log::Information(fmt::format("GamesService: saved game \"{0}\" conflict resolved by longest played time: kept "
                                 "the cloud version ({1} ms over {2} ms)",
                                 game->filename, current->playedTimeMs, next.playedTimeMs));
    game->description = current->description;
    game->totalTimePlayed = std::chrono::milliseconds(current->playedTimeMs);
    game->lastModifiedUnix = current->lastModified;
    game->version = current->version;
    return respond(SavedGameRequestStatus::Success);
  }

  nlohmann::json header = {{"format", SAVE_FORMAT},         {"description", next.description},
                           {"playedTimeMs", next.playedTimeMs}, {"lastModified", next.lastModified},
                           {"version", next.version},        {"length", next.bytes.size()}};
  std::string error;
  // Header and bytes go out in one atomic write, so they cannot come from different commits.
  if (!WriteFileAtomically(file, header.dump() + "\n" + next.bytes, &error)) {
    Log::Error(fmt::format("GamesService: writing saved game {0} failed: {1}", file.string(), error));
    return respond(SavedGameRequestStatus::InternalError);
  }
  // The handle changes only after the write succeeded; after a failure it still describes what the
  // caller last saw.
  game->description = next.description;
  game->totalTimePlayed = std::chrono::milliseconds(next.playedTimeMs);
  game->lastModifiedUnix = next.lastModified;
  game->version = next.version;
  respond(SavedGameRequestStatus::Success);
}

void FolderGamesService::Delete(const Metadata& game, DeleteAnswer answer) {
  auto respond = [&](SavedGameRequestStatus status) {
    Answer([status, answer = std::move(answer)] {
      if (answer) answer(status);
    });
  };
  if (!signedIn_ || cloudDir_.empty()) return respond(SavedGameRequestStatus::AuthenticationError);
  if (!game) return respond(SavedGameRequestStatus::BadInputError);
  const std::filesystem::path file = SavedGameFile(game->filename);
  std::error_code ec;
  // Removing a file that does not exist sets no error, so deleting a save that was never committed
  // succeeds.
  std::filesystem::remove(file, ec);
  if (ec) {
    Log::Error(fmt::format("GamesService: deleting saved game {0} failed: {1}", file.string(), ec.message()));
    return respond(SavedGameRequestStatus::InternalError);
  }
  // Closes the shared handle for all its holders: reading or committing through it now answers
  // BadInputError until the name is opened again.
  game->isOpen = false;
  game->version = 0;
  respond(SavedGameRequestStatus::Success);
}

// Merges one report into the account's achievements file, which holds an object per achievement
// id. Progress never goes down, and the other entries are written back as they were read.
void FolderGamesService::ReportProgress(const std::string& achievementId, double percent, ReportAnswer answer) {
  auto respond = [&](bool ok) {
    Answer([ok, answer = std::move(answer)] {
      if (answer) answer(ok);
    });
  };
  if (!signedIn_ || cloudDir_.empty() || achievementId.empty()) return respond(false);

  std::error_code ec;
  std::filesystem::create_directories(AccountDir(), ec);
  FolderLock lock(AccountDir());
  const std::filesystem::path file = AccountDir() / "achievements.json";
  nlohmann::json all = nlohmann::json::object();
  if (auto text = ReadWholeFile(file)) {
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object.
    // Refusing it keeps a damaged file from being replaced by one that holds only this entry.
    all = nlohmann::json::parse(*text, nullptr, false);
    if (!all.is_object()) {
      Log::Error(fmt::format("GamesService: {0} is damaged; reporting failed", file.string()));
      return respond(false);
    }
  }
  nlohmann::json& entry = all[achievementId];
  if (!entry.is_object()) entry = nlohmann::json::object();
  const double earlier = entry.contains("percent") && entry["percent"].is_number() ? entry["percent"].get<double>() : 0.0;
  // With 40 stored, a report of 25 leaves 40, and a report of 150 is limited to 100.
  const double best = std::max(earlier, std::clamp(percent, 0.0, 100.0));
  entry["percent"] = best;
  const bool unlockedBefore = entry.contains("unlockedAt") && entry["unlockedAt"].is_number_integer() &&
                              entry["unlockedAt"].get<std::int64_t>() >= 0;
  // Only the first unlock is stamped, so repeated reports of 100 keep the original time.
  if (best >= 100.0 && !unlockedBefore) entry["unlockedAt"] = UnixNow();
  std::string error;
  if (!WriteFileAtomically(file, all.dump(2) + "\n", &error)) {
    Log::Error(fmt::format("GamesService: writing {0} failed: {1}", file.string(), error));
    return respond(false);
  }
  respond(true);
}

// Reads the file afresh on each call. A missing or damaged file gives an empty list, and an entry
// that is not an object is skipped.
std::vector<GamesService::AchievementState> FolderGamesService::Achievements() const {
  std::vector<AchievementState> list;
  if (!signedIn_ || cloudDir_.empty()) return list;
  auto text = ReadWholeFile(AccountDir() / "achievements.json");
  if (!text) return list;
  auto all = nlohmann::json::parse(*text, nullptr, false);
  if (!all.is_object()) return list;
  for (auto it = all.begin(); it != all.end(); ++it) {  // nlohmann keeps object keys sorted
    if (!it->is_object()) continue;
    AchievementState state;
    state.id = it.key();
    if (auto p = it->find("percent"); p != it->end() && p->is_number()) state.percentComplete = p->get<double>();
    if (auto u = it->find("unlockedAt"); u != it->end() && u->is_number_integer()) state.unlockedAtUnix = u->get<std::int64_t>();
    // The unlock time decides, not the percentage.
    state.unlocked = state.unlockedAtUnix >= 0;
    list.push_back(std::move(state));
  }
  return list;
}

// Draws nothing itself; whoever listens to the signal shows the screen.
void FolderGamesService::ShowAchievementsUI() {
  if (!signedIn_) {
    Log::Information("GamesService: achievements screen asked for without a signed-in account");
    return;
  }
  showAchievementsRequested.Invoke();
}

}  // namespace host
