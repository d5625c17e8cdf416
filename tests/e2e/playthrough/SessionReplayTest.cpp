// Session replay over the real game: a session played with the pointer from the launch into
// the first case (the splash pressed away, the casebook, the case's card, its intro skipped,
// a dialog opened and words tapped) is recorded; replayed twice into fresh data folders it
// ends on the same picture as the session itself and leaves the same saved progress. The
// recording kept under tests/fixtures/recordings still plays to its end, and a recording that
// no longer fits stops with one message naming the file, the line and the frame.
//
// The fixture is made by the game itself, by the first test here: run it with
// QV_RERECORD_FIXTURES=1 (build/test_e2e_playthrough --gtest_filter='SessionReplay.Recorded*')
// when a change to the game makes the fixture no longer fit, and commit the new file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/navigation/ScreenFader.h"
#include "game/progress/ProgressPlatform.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenes/SplashSceneBuilder.h"
#include "host/backends/SessionRecorder.h"
#include "host/backends/SessionRecording.h"
#include "host/backends/SessionReplayer.h"
#include "host/platform/Random.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/IntermissionSteps.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

constexpr const char* FIRST = "chapter_01_scenario_01";
constexpr std::uint64_t SEED = 20240611;
constexpr std::int64_t CLOCK = 1700000000;
const std::filesystem::path FIXTURE = std::filesystem::path(QV_FIXTURES_DIR) / "recordings" / "first-case-words.jsonl";

// What the app does for a replay, done the same way for the recorded session: the progress
// clock runs from the recording's start at the pace of the frames, and the device keeps one
// identifier (a fresh data folder would draw a new one).
void PinClockAndDevice() {
  game::ProgressPlatform::Current().unixNow = [] {
    return CLOCK + static_cast<std::int64_t>(host::World::Current().time().unscaledTime);
  };
  game::ProgressPlatform::Current().deviceUniqueId = [] { return std::string("0123456789abcdef0123456789abcdef"); };
}

// Every record of a data folder's preference file, as "key kind value", in key order.
std::vector<std::string> StoreRecords(const std::filesystem::path& dataFolder) {
  std::vector<std::string> records;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(PreferenceFile(dataFolder).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "no preference file in " << dataFolder;
    return records;
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &statement, nullptr);
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    std::string record;
    for (int column = 0; column < 3; ++column) {
      const unsigned char* text = sqlite3_column_text(statement, column);
      record += (column > 0 ? " " : "") + std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    records.push_back(record);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return records;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WaitForFade(GameSession& game) {
  for (int i = 0; i < 120 && game::ScreenFader::isAnimating(); ++i) game.driver().Frames(1);
  game.driver().Frames(2);
}

bool WaitForCase(GameSession& game) {
  for (int i = 0; i < GameSession::MAX_START_FRAMES * 2 && !game.Started(); ++i) game.driver().Frames(1);
  if (!game.Started()) return false;
  WaitForFade(game);
  return true;
}

struct Played {
  std::string picture;               // PNG bytes of the last frame
  std::vector<std::string> records;  // the saved progress
};

// Plays from the launch into the first case and taps its first words, recording to `file`.
Played RecordASession(const std::filesystem::path& file, host::sdl2::SdlSpriteLoader& pictures) {
  TempFolder data("qv-e2e-record");
  Played played;
  {
    GameSession game(data.path(), QV_CONTENT_DIR, &pictures);
    PinClockAndDevice();
    host::Random::Seed(SEED);
    host::RecordingHeader header;
    header.gameVersion = QV_VERSION;
    header.seed = SEED;
    header.clock = CLOCK;
    header.options["locale"] = "en";
    host::SessionRecorder recorder(file.string(), header);
    recorder.Attach(game.driver().world(), 1280, 720);
    ScriptPlayer player(game);
    EXPECT_TRUE(game.Boot(GameSession::Splash::Press));
    EXPECT_TRUE(player.Press("MainMenu/Packages/MainGame"));
    EXPECT_TRUE(WaitForScene(game, SELECTION));
    WaitForFade(game);
    EXPECT_TRUE(player.Press(std::string(PAGE) + "Case01"));
    EXPECT_TRUE(SkipIntermission(game));
    EXPECT_TRUE(WaitForCase(game));
    game.TapTutorialsAway();
    // The case's script up to its first four words: the logbook opened and words tapped.
    std::vector<ScriptPlayer::Step> steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(FIRST), player.onFault);
    std::vector<ScriptPlayer::Step> firstWords;
    int collected = 0;
    for (const ScriptPlayer::Step& step : steps) {
      if (step.command == "start") continue;
      firstWords.push_back(step);
      if (step.command == "collect" && ++collected == 4) break;
    }
    EXPECT_TRUE(player.Play(firstWords));
    // The words land in the notebook, and the player looks at the room a while longer.
    for (int i = 0; i < ScriptPlayer::MAX_FLIGHT_FRAMES && ScriptPlayer::CounterValue() != 5; ++i) game.driver().Frames(1);
    EXPECT_EQ(ScriptPlayer::CounterValue(), 5) << "the first word and the four tapped";
    game.driver().Frames(150);
    game.driver().SetDrawing(true);
    game.driver().Frames(1);
    recorder.Finish();
    const std::filesystem::path shot = data.path() / "last.png";
    EXPECT_TRUE(game.driver().Screenshot(shot.string()));
    played.picture = Bytes(shot);
    game.End();
  }
  played.records = StoreRecords(data.path());
  return played;
}

struct Replayed {
  host::SessionReplayer::Outcome outcome = host::SessionReplayer::Outcome::Mismatch;
  std::string error;
  Played played;
};

// Plays `recording` into a fresh run of the game, booted as the recorded one was.
Replayed Replay(const host::Recording& recording, host::sdl2::SdlSpriteLoader& pictures) {
  TempFolder data("qv-e2e-replay");
  Replayed replayed;
  {
    GameSession game(data.path(), QV_CONTENT_DIR, &pictures);
    PinClockAndDevice();
    host::Random::Seed(recording.header.seed);
    host::SessionReplayer replayer(recording);
    host::World& world = game.driver().world();
    world.scenes().LoadScene(game::SplashSceneBuilder::SCENE_NAME);
    host::SessionReplayer::Hooks hooks;
    hooks.step = [&](float dt) {
      game.driver().SetDrawing(world.time().frameCount + 1 >= recording.frames);
      game.driver().Frame(dt);
    };
    replayed.outcome = replayer.Play(world, hooks);
    replayed.error = replayer.error();
    const std::filesystem::path shot = data.path() / "last.png";
    EXPECT_TRUE(game.driver().Screenshot(shot.string()));
    replayed.played.picture = Bytes(shot);
    game.End();
  }
  replayed.played.records = StoreRecords(data.path());
  return replayed;
}

TEST(SessionReplay, RecordedSessionReplaysTwiceToTheSamePictureAndTheSameSavedProgress) {
  host::sdl2::SdlSpriteLoader pictures;
  TempFolder folder("qv-e2e-recording");
  const std::filesystem::path file = folder.path() / "session.jsonl";
  const Played original = RecordASession(file, pictures);
  const host::Recording recording = host::ReadRecordingFile(file.string());
  ASSERT_TRUE(recording.complete);
  EXPECT_GT(recording.frames, 300);
  int scenes = 0, presses = 0;
  for (const host::RecordingEntry& entry : recording.entries) {
    scenes += entry.kind == host::RecordingEntry::Kind::Scene;
    const auto* pointer = std::get_if<host::RecordedPointer>(&entry.event);
    presses += entry.kind == host::RecordingEntry::Kind::Event && pointer != nullptr &&
               pointer->input.type == host::PointerInput::Type::Down;
  }
  EXPECT_GE(scenes, 4) << "splash, menu, selection and the case";
  EXPECT_GE(presses, 7);
  ASSERT_FALSE(original.records.empty());
  EXPECT_GT(original.picture.size(), 10000u) << "a whole picture, not an empty one";

  const Replayed first = Replay(recording, pictures);
  const Replayed second = Replay(recording, pictures);
  for (const Replayed* replayed : {&first, &second}) {
    EXPECT_EQ(replayed->outcome, host::SessionReplayer::Outcome::Finished) << replayed->error;
    EXPECT_TRUE(replayed->played.picture == original.picture) << "the last frame differs from the session's";
    EXPECT_EQ(replayed->played.records, original.records);
  }
  EXPECT_TRUE(first.played.picture == second.played.picture);

  if (std::getenv("QV_RERECORD_FIXTURES") != nullptr) {
    std::filesystem::create_directories(FIXTURE.parent_path());
    std::filesystem::copy_file(file, FIXTURE, std::filesystem::copy_options::overwrite_existing);
  }
}

TEST(SessionReplay, TheKeptRecordingStillPlaysToItsEnd) {
  host::sdl2::SdlSpriteLoader pictures;
  const host::Recording recording = host::ReadRecordingFile(FIXTURE.string());
  const Replayed replayed = Replay(recording, pictures);
  EXPECT_EQ(replayed.outcome, host::SessionReplayer::Outcome::Finished) << replayed.error;
  EXPECT_FALSE(replayed.played.records.empty());
}

// The fixture's lines, one changed.
struct Mutation {
  const char* name;
  const char* find;     // the first line containing this is changed
  const char* replace;  // ... by replacing that text in it with this
  const char* says;     // what the message says after "<file>, line <n>, frame <f>: "
};

// The frame of a line (of its first, when a mutation made two of it).
std::int64_t FrameOf(const std::string& line) {
  const host::RecordingJson json = host::RecordingJson::parse(line.substr(0, line.find('\n')));
  return json.contains("f") ? json["f"].get<std::int64_t>() : -1;
}

TEST(SessionReplay, ARecordingThatNoLongerFitsStopsWithOneMessageNamingFileLineAndFrame) {
  host::sdl2::SdlSpriteLoader pictures;
  std::vector<std::string> lines;
  {
    std::istringstream in(Bytes(FIXTURE));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  ASSERT_GT(lines.size(), 10u);
  const std::vector<Mutation> mutations = {
      {"a press finds another object", "\"hit\":\"Splash/Skip\"", "\"hit\":\"Splash/Logo\"",
       "the press at (640, 360) finds 'Splash/Skip' under the pointer, but the recording pressed 'Splash/Logo'"},
      {"a scene this build does not have", "\"scene\":\"MainMenu\"", "\"scene\":\"OldMenu\"",
       "the recording enters the scene 'OldMenu', which this build does not have"},
      {"a scene that did not load", "\"scene\":\"MainMenu\"", "\"scene\":\"ScenarioSelection\"",
       "the recording enters the scene 'ScenarioSelection' here, but the game entered 'MainMenu'"},
      {"a device with another id", "{\"f\":1,\"dt\":",
       "{\"f\":1,\"k\":\"device\",\"d\":5,\"layout\":\"Gamepad\",\"name\":\"Pad\"}\n{\"f\":1,\"dt\":",
       "the device 'Pad' was added as device 1, but the recording has it as device 5"},
  };
  for (const Mutation& m : mutations) {
    std::vector<std::string> changed = lines;
    std::size_t at = 0;
    while (at < changed.size() && changed[at].find(m.find) == std::string::npos) ++at;
    ASSERT_LT(at, changed.size()) << m.name << ": the fixture has no line with " << m.find;
    changed[at].replace(changed[at].find(m.find), std::string(m.find).size(), m.replace);
    std::string bytes;
    for (const std::string& line : changed) bytes += line + "\n";
    const host::Recording recording = host::ParseRecording(bytes, "old.jsonl");
    const Replayed replayed = Replay(recording, pictures);
    EXPECT_EQ(replayed.outcome, host::SessionReplayer::Outcome::Mismatch) << m.name;
    const std::string place = "old.jsonl, line " + std::to_string(at + 1) + ", frame " + std::to_string(FrameOf(changed[at]));
    EXPECT_EQ(replayed.error.rfind(place + ": " + m.says, 0), 0u) << m.name << ": " << replayed.error;
    EXPECT_NE(replayed.error.find("no longer fits this build"), std::string::npos) << m.name;
  }
}

}  // namespace
}  // namespace e2e
