// Intermissions: the content file, the timing of frames and speech bubbles, the typewriter,
// finishing and closing the player, and the played record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/EventHandler.h"
#include "game/core/UIDialogManager.h"
#include "game/navigation/IntermissionAnimationPlayer.h"
#include "game/navigation/IntermissionSceneData.h"
#include "host/platform/Localization.h"
#include "host/platform/PreferenceStore.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"
#include "tests/host/platform/TempDir.h"
#include "tests/support/TestWorld.h"

namespace navigationtest {
namespace {

using game::IntermissionAnimationPlayer;
using game::IntermissionScene;
using game::IntermissionSceneData;
using game::IntermissionSpeechBubble;

// Writes small intermission files into a temporary folder, loads them through the game's own
// loader and steps the world frame by frame to see when pictures and bubbles appear. Timing and
// typing tests run a bare scene from Built(); the others go through the player's ShowAndPlay(),
// then press, replay or skip, and check the close callback and the played record. The fixture's
// bases set up content, services and world in that order, and its constructor makes the services
// current. The parsing and file name tests at the end need no world.
constexpr const char* TWENTY = "abcdefghijklmnopqrst";  // 20 characters: typed in 1 s

// The parent folders are made first because an ofstream does not create them and would fail
// silently. The stream is a temporary, so the file is closed and complete when this returns.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A content folder with the "Intermissions" table and the intermissions a test writes.
struct IntermissionContent {
  IntermissionContent() {
    Write(folder.path() / "strings/Intermissions.csv",
          std::string("key,en,de\nTWENTY,") + TWENTY + "," + TWENTY + "\nUMLAUT,Wärter,Wärter\n");
  }
  // Initialised before the constructor's body runs, though it is declared below it, so the table
  // can be written there.
  qvtest::TempDir folder{"qv-intermissions"};
};

// Made before the world and gone after it, like the services the game keeps for the run.
struct IntermissionServices : IntermissionContent {
  // The content base is built first, so the strings table is on disk before either service exists.
  // `resources` has to stay declared above `localization`, which is constructed from it.
  IntermissionServices() : resources(folder.path()), localization(resources) {}
  host::ResourceStore resources;
  host::Localization localization;
  host::MemoryPreferenceStore store;
};

// The order of the bases matters: they are destroyed in reverse, so the world goes while the
// services still exist. Swapping them would turn that round.
class IntermissionTest : public IntermissionServices, public qvtest::WorldTest {
 protected:
  IntermissionTest() {
    host::ResourceStore::SetCurrent(&resources);
    localization.SelectLocale("en");
    host::Localization::SetCurrent(&localization);
    host::PreferenceStore::SetCurrent(&store);
    game::EventHandler::ResetForTests();
    host::GameObject::Create("UIDialogManager")->AddComponent<game::UIDialogManager>();
  }
  // This body runs before the bases are destroyed, so whatever lives until WorldTest goes finds no
  // current service by then. Clearing here also keeps the globals from pointing at members of a
  // finished test.
  ~IntermissionTest() override {
    host::PreferenceStore::SetCurrent(nullptr);
    host::Localization::SetCurrent(nullptr);
    host::ResourceStore::SetCurrent(nullptr);
  }

  // An intermission file of frames with `bubbles[i]` bubbles of twenty characters each.
  void WriteIntermission(const std::string& name, const std::vector<int>& bubbles) {
    std::string frames;
    for (int count : bubbles) {
      std::string list;
      for (int b = 0; b < count; ++b) list += std::string(list.empty() ? "" : ",") + R"({"textKey": "TWENTY"})";
      // Only the picture and the bubbles are written; every time is left to its default, and the
      // seconds expected by the timing cases rest on those defaults. {1, 0} gives a frame with one
      // bubble, then one with an empty list.
      frames += std::string(frames.empty() ? "" : ",") + R"({"picture": "art/frame.svg", "bubbles": [)" + list + "]}";
    }
    Write(folder.path() / ("intermissions/" + name + ".json"), R"({"frames": [)" + frames + "]}");
  }

  IntermissionScene* Built(const std::string& name) {
    std::string error;
    const std::optional<IntermissionSceneData> data = IntermissionSceneData::Load(name, &error);
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value. Callers get
    // null after a failure and have to assert on it themselves.
    EXPECT_TRUE(data.has_value()) << error;
    if (!data) return nullptr;
    host::GameObject* holder = host::GameObject::Create("Holder");
    IntermissionScene* scene = IntermissionAnimationPlayer::BuildScene(*data, holder);
    // No frame is stepped after this, so a test sees the scene as activation leaves it, with the
    // first frame active and its fade-in still to run.
    scene->gameObject()->SetActive(true);
    return scene;
  }

  // Frames until `done` holds, at most `limit`; the frames it took, or -1.
  template <class F>
  int FramesUntil(F done, int limit = 2000) {
    // Checks before stepping, so 0 means the condition held already. A timeout has run limit + 1
    // steps by the time it returns -1.
    for (int i = 0; i <= limit; ++i) {
      if (done()) return i;
      Step();
    }
    return -1;
  }

  static bool Active(const host::Ref<game::IntermissionFrame>& frame) {
    return frame.Get() != nullptr && frame->gameObject()->activeSelf();
  }
};

// ---- timing ----

struct TimingCase {
  const char* name;
  int bubbles;     // of the first frame
  float seconds;   // from the end of its fade-in to the next frame
};

class FrameTiming : public IntermissionTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(FrameTiming, TheNextFrameComesWhenTheBubblesAndTheFramesOwnTimeAreBothDone) {
  const TimingCase& c = GetParam();
  // The second frame has no bubbles; it is there to give the first one something to lead to.
  WriteIntermission("timing", {c.bubbles, 0});
  IntermissionScene* scene = Built("timing");
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->intermissionFrames.size(), 2u);
  EXPECT_TRUE(Active(scene->intermissionFrames[0]));
  EXPECT_FALSE(Active(scene->intermissionFrames[1]));
  const float fade = scene->intermissionFrames[0]->fadeInDuration;
  const int frames = FramesUntil([&] { return Active(scene->intermissionFrames[1]); });
  const float expected = (fade + c.seconds) / qvtest::kDt;
  // Three frames of slack cover rounding and late starts, yet a forgotten half-second pause, 30
  // frames, still fails.
  EXPECT_NEAR(static_cast<float>(frames), expected, 3.0f);
  // Earlier frames stay on the page.
  EXPECT_TRUE(Active(scene->intermissionFrames[0]));
  EXPECT_EQ(scene->currentFrameIndex, 1);
  // The last frame is showing, but its own time has still to pass before the scene counts as done.
  EXPECT_FALSE(scene->IsDone());
}

// The wait is the longer of the frame's own 3 s and 1.5 s for each bubble. One bubble takes 1.5 s,
// so the 3 s rule; three take 4.5 s and outlast them.
INSTANTIATE_TEST_SUITE_P(Frames, FrameTiming,
                         ::testing::Values(TimingCase{"NoBubble", 0, 3.0f},
                                           TimingCase{"OneShortBubble", 1, 3.0f},    // 1 s typing, 0.5 s pause
                                           TimingCase{"ThreeBubbles", 3, 4.5f}),    // the last pause ends last
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntermissionTest, BubblesShowOneAtATimeAndTypeTheirTextCharacterByCharacter) {
  WriteIntermission("typing", {2});
  IntermissionScene* scene = Built("typing");
  ASSERT_NE(scene, nullptr);
  game::IntermissionFrame* frame = scene->intermissionFrames[0].Get();
  IntermissionSpeechBubble* first = frame->speechBubbles[0].Get();
  IntermissionSpeechBubble* second = frame->speechBubbles[1].Get();
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "no bubble before the frame has faded in";
  // The cast drops a part of a frame; the two extra steps make sure the fade is over.
  Step(static_cast<int>(frame->fadeInDuration / qvtest::kDt) + 2);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_FALSE(second->gameObject()->activeSelf());
  Step(30);  // half a second: about ten characters
  const std::string partial = first->speechText->text();
  // Sizes are bytes, which equal characters here because the text is plain ASCII.
  EXPECT_GE(partial.size(), 8u);
  EXPECT_LE(partial.size(), 11u);
  EXPECT_EQ(std::string(TWENTY).substr(0, partial.size()), partial);
  // About a second remains, half for typing and half for the pause, within the 120 frames allowed.
  // Above 0 rules out both a timeout (-1) and a second bubble that is already there (0).
  EXPECT_EQ(FramesUntil([&] { return second->gameObject()->activeSelf(); }, 120) > 0, true);
  EXPECT_EQ(first->speechText->text(), TWENTY);
  EXPECT_TRUE(first->gameObject()->activeSelf()) << "a finished bubble stays";
}

TEST(IntermissionText, TypingCountsCharactersNotBytes) {
  EXPECT_EQ(IntermissionSpeechBubble::CharacterCount("Wärter"), 6u);
  // "ä" takes two bytes in UTF-8, so the result is three bytes long; cutting after two bytes would
  // split the letter. Counts past the end give the whole text.
  EXPECT_EQ(IntermissionSpeechBubble::FirstCharacters("Wärter", 2), "Wä");
  EXPECT_EQ(IntermissionSpeechBubble::FirstCharacters("Wärter", 0), "");
  EXPECT_EQ(IntermissionSpeechBubble::FirstCharacters("Wärter", 99), "Wärter");
}

TEST_F(IntermissionTest, ReplayingDestroysTheCopyAndStartsAgainFromTheFirstFrame) {
  WriteIntermission("again", {1, 1});
  IntermissionAnimationPlayer* player = IntermissionAnimationPlayer::Create();
  player->ShowAndPlay("again", [] {});
  Step(2);
  IntermissionScene* first = player->currentScene.Get();
  ASSERT_NE(first, nullptr);
  // Moves on to the second frame first, otherwise an index of 0 after the replay would prove
  // nothing.
  ASSERT_GE(FramesUntil([&] { return first->currentFrameIndex == 1; }), 0);
  player->OnReplay();
  Step(2);  // the old copy goes at the end of the frame
  IntermissionScene* second = player->currentScene.Get();
  ASSERT_NE(second, nullptr);
  // `first` points to a destroyed scene by now, so only its address may be compared, never what it
  // points to.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->currentFrameIndex, 0);
  EXPECT_EQ(player->intermissionHolder->childCount(), 1);
}

// ---- the player ----

TEST_F(IntermissionTest, APressFinishesTheIntermissionAtOnceAndTheNextPressClosesIt) {
  WriteIntermission("press", {1, 2});
  IntermissionAnimationPlayer* player = IntermissionAnimationPlayer::Create();
  int closed = 0;
  player->ShowAndPlay("press", [&] { ++closed; });
  Step(5);
  EXPECT_TRUE(player->IsShowing());
  EXPECT_FALSE(player->continuePrompt->activeSelf());
  player->OnPagePress();
  Step(1);
  IntermissionScene* scene = player->currentScene.Get();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->IsDone());
  // Covers the second frame too, which had not come up when the press arrived: finishing has to
  // show every frame and bubble with its full text.
  for (const auto& frame : scene->intermissionFrames) {
    EXPECT_TRUE(Active(frame));
    for (const auto& bubble : frame->speechBubbles) {
      EXPECT_TRUE(bubble->gameObject()->activeSelf());
      EXPECT_EQ(bubble->speechText->text(), TWENTY);
    }
  }
  EXPECT_TRUE(player->continuePrompt->activeSelf());
  EXPECT_EQ(closed, 0);
  // Finishing is not yet playing: the record is written with the close, not with the press that
  // completes the pages.
  EXPECT_FALSE(IntermissionAnimationPlayer::HasPlayed("press"));
  player->OnPagePress();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(IntermissionAnimationPlayer::HasPlayed("press"));
  player->OnPagePress();
  EXPECT_EQ(closed, 1) << "one close per showing";
}

TEST_F(IntermissionTest, PlayedToItsEndItWaitsForThePlayerThenSkipCloses) {
  WriteIntermission("end", {1, 1});
  IntermissionAnimationPlayer* player = IntermissionAnimationPlayer::Create();
  int closed = 0;
  player->ShowAndPlay("end", [&] { ++closed; });
  ASSERT_GE(FramesUntil([&] { return player->continuePrompt->activeSelf(); }), 0);
  EXPECT_TRUE(player->currentScene->IsDone());
  // Ten seconds, far longer than any wait in the scene.
  Step(600);
  EXPECT_EQ(closed, 0) << "it does not close by itself";
  player->OnClose();  // the Skip button
  EXPECT_EQ(closed, 1);
  // Read straight from the store with a default of 0, so a 1 can only have been written by the
  // close.
  EXPECT_EQ(store.GetInt(IntermissionAnimationPlayer::PlayedKey("end"), 0), 1);
  EXPECT_EQ(IntermissionAnimationPlayer::PlayedKey("end"), "LOCALUSER_intermission_end_played");
}

TEST_F(IntermissionTest, AMissingIntermissionLogsAnErrorAndClosesAtOnce) {
  IntermissionAnimationPlayer* player = IntermissionAnimationPlayer::Create();
  int closed = 0;
  player->ShowAndPlay("nowhere", [&] { ++closed; });
  // The callback has run before any frame is stepped, so a caller waiting for the close is not
  // left hanging. The name stays unplayed.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "PlayIntermissionScene: could not find nowhere"));
  EXPECT_EQ(player->currentScene.Get(), nullptr);
  EXPECT_FALSE(IntermissionAnimationPlayer::HasPlayed("nowhere"));
}

// ---- the content file ----

struct FileCase {
  const char* name;
  const char* text;
  const char* error;  // a part of the error, or "" when it reads
};

class IntermissionFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(IntermissionFile, ReadsStrictly) {
  const FileCase& c = GetParam();
  std::string error;
  const auto data = IntermissionSceneData::Parse("x", c.text, &error);
  // An empty `error` marks a text that has to read. Otherwise nothing may come back, and the
  // message has to contain the given part.
  if (std::string(c.error).empty()) {
    EXPECT_TRUE(data.has_value()) << error;
  } else {
    EXPECT_FALSE(data.has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Each failing text breaks one rule. Where the part is a path, it leads to the faulty place with
// indices from 0, so "/frames/0/bubbles/0/tail" is the first bubble of the first frame. Broken
// JSON is reported by file name, made from the "x" given to Parse().
INSTANTIATE_TEST_SUITE_P(
    Content, IntermissionFile,
    ::testing::Values(
        FileCase{"Full",
                 R"({"music": "audio/m.ogg", "frames": [{"picture": "p.svg", "position": [1, 2], "size": [300, 200],
                     "rotation": 2, "timeTillNextFrame": 4,
                     "bubbles": [{"textKey": "K", "position": [0, 0], "size": [400, 150], "tail": "right",
                                  "delayBeforeNextAction": 1}]}]})",
                 ""},
        FileCase{"UnknownField", R"({"frames": [{"picture": "p.svg", "colour": 1}]})", "/frames/0"},
        FileCase{"NoPicture", R"({"frames": [{"bubbles": []}]})", "a frame needs a picture"},
        FileCase{"NoFrames", R"({"frames": []})", "at least one frame"},
        FileCase{"BadTail", R"({"frames": [{"picture": "p.svg", "bubbles": [{"textKey": "K", "tail": "up"}]}]})",
                 "/frames/0/bubbles/0/tail"},
        FileCase{"NegativeTime", R"({"frames": [{"picture": "p.svg", "timeTillNextFrame": -1}]})", "below 0"},
        FileCase{"NotJson", R"({"frames": )", "intermissions/x.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntermissionFileName, OnlyPlainNamesLeadToAFile) {
  EXPECT_EQ(IntermissionSceneData::PathOf("chapter_01_intro"), "intermissions/chapter_01_intro.json");
  // An empty path is the refusal. The names fail for being empty, holding a slash or a dot, or, as
  // "Intro" does, for a capital letter.
  for (const char* name : {"", "../secrets", "a/b", "Intro", "a.json"}) {
    EXPECT_EQ(IntermissionSceneData::PathOf(name), "") << name;
  }
}

}  // namespace
}  // namespace navigationtest
