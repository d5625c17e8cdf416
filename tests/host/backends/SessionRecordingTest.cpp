// Session recordings: every event kind survives being written and read back; the recorder
// writes what comes in between frames with the frame it goes to, and the frame times only
// when they change; and a file that is not what the recorder writes (empty, cut off, random
// bytes, huge lines, frames or frame times out of range, a newer format) is refused with one
// error naming the file, the line and the frame, never a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "host/backends/SessionRecorder.h"
#include "host/backends/SessionRecording.h"
#include "host/backends/SessionReplayer.h"
#include "host/backends/headless/HeadlessBackend.h"
#include "host/input/InputSystem.h"
#include "host/scene/World.h"
#include "host/ui/UISystem.h"
#include "tests/host/platform/TempDir.h"

namespace host {
namespace {

// Takes the recording format through its whole course: events written as JSON lines and parsed
// back, a live World recorded to a file, a recording replayed into a headless backend, and damaged
// text given to the parser. ParseRecording either returns a Recording or throws RecordingError,
// and the tests for bad input rest on that. HEADER is a valid first line, and Lines puts the body
// lines after it. Within a frame, the recorder's events come before the line with that frame's
// time.
const std::string HEADER =
    R"({"quill-verdict-recording":1,"game":"0.1.0","seed":7,"clock":1700000000,"w":1280,"h":720,)"
    R"("dataDir":"","contentDir":"","options":{"locale":"en"}})"
    "\n";

std::string Lines(const std::vector<std::string>& lines) {
  std::string text = HEADER;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(SessionRecording, EveryEventKindReadsBackAsWritten) {
  PointerInput down;
  down.type = PointerInput::Type::Down;
  down.position = {640.5f, 0.1f};
  PointerInput wheel;
  wheel.type = PointerInput::Type::Wheel;
  wheel.position = {3, 4};
  wheel.wheelDelta = {0, -1.25f};
  wheel.button = 2;
  // The order matters, since entry 7 is picked out by index below. The touch carries -9000000000,
  // which does not fit in 32 bits, and the device name and the text hold quotes and non-ASCII
  // letters to test the escaping.
  const std::vector<RecordedEvent> events = {
      RecordedPointer{down, "MainMenu/Packages/MainGame"},
      RecordedPointer{down, ""},
      RecordedPointer{wheel, ""},
      RecordedDeviceAdded{3, "Gamepad", "Pad \"Ü\""},
      InputSystem::Queued(InputSystem::Change{3, InputDeviceChange::Removed}),
      InputSystem::Queued(InputSystem::Change{3, InputDeviceChange::Reconnected}),
      InputSystem::Queued(InputSystem::State{1, "enter", {1, 0}}),
      InputSystem::Queued(InputSystem::State{3, "leftStick", {-0.3f, 0.7f}}),
      InputSystem::Queued(InputSystem::Touch{4, -9000000000LL, InputSystem::TouchPhase::Moved, {10, 20}}),
      InputSystem::Queued(InputSystem::Enable{2, false}),
      RecordedText{"é!"},
      RecordedFocus{true},
      RecordedResize{1920, 1080},
      RecordedQuit{},
  };
  std::vector<std::string> lines;
  for (const RecordedEvent& event : events) {
    RecordingJson line;
    // Set before WriteEvent here and in the loop below, so both dumps are built in the same order
    // and can be compared as text.
    line["f"] = 5;
    WriteEvent(event, line);
    lines.push_back(line.dump());
  }
  const Recording recording = ParseRecording(Lines(lines), "kinds.jsonl");
  // An assertion rather than an expectation, because the loop below indexes entries by the size of
  // events.
  ASSERT_EQ(recording.entries.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    RecordingJson again;
    again["f"] = 5;
    WriteEvent(recording.entries[i].event, again);
    EXPECT_EQ(again.dump(), lines[i]) << "event " << i;
    // The index tells only the outer kind: all six InputSystem::Queued events share one. What is
    // inside them is covered by the text comparison above.
    EXPECT_EQ(recording.entries[i].event.index(), events[i].index()) << "event " << i;
  }
  // Entry 7 is the leftStick state. Neither -0.3 nor 0.7 has an exact binary form, so equality
  // holds only if enough digits were written.
  const auto& state = std::get<InputSystem::State>(std::get<InputSystem::Queued>(recording.entries[7].event));
  EXPECT_EQ(state.value.x, -0.3f) << "floats read back exactly";
  EXPECT_EQ(state.value.y, 0.7f);
  // No end line was written, so the recording reads as incomplete but is still accepted.
  EXPECT_FALSE(recording.complete);
}

// The recorder in a world without a game: what a backend queues between frames is recorded
// for the next frame; what is queued while a frame runs (the game's own doing) is not.
class QueueDuringFrame : public WorldSystem {
 public:
  void Input(World& world) override {
    // The count is 2 during the second Step, the frame that also gets the recorded "enter". The
    // expected text has "enter" for frame 2 and no "space".
    if (world.time().frameCount == 2) world.System<InputSystem>().QueueState(1, "space", 1.0f);
  }
};

TEST(SessionRecording, RecordsWhatComesInBetweenFramesWithItsFrameAndTheFrameTimesWhenTheyChange) {
  qvtest::TempDir folder("qv-recording");
  const std::string file = (folder.path() / "session.jsonl").string();
  {
    // The inner scope destroys the recorder, and then the world, before the file is read back.
    World world;
    RecordingHeader header;
    header.gameVersion = "test";
    header.seed = 99;
    SessionRecorder recorder(file, header);
    ASSERT_TRUE(recorder.ok());
    // The size given here is what the header line shows as "w":640 and "h":480; the header built
    // above sets neither.
    recorder.Attach(world, 640, 480);
    world.System<QueueDuringFrame>();
    // The expected text needs this id to be 1, and QueueDuringFrame uses 1 outright.
    const int keyboard = world.System<InputSystem>().AddDevice("Keyboard", "Keyboard").id();
    world.Step(0.016f);
    PointerInput press;
    press.type = PointerInput::Type::Down;
    press.position = {10, 20};
    world.System<UISystem>().QueuePointer(press);
    // Queued in a different system from the press, yet the two lines must keep the order in which
    // they were queued: pointer first, then state.
    world.System<InputSystem>().QueueState(keyboard, "enter", 1.0f);
    // Same time as frame 1, so no "dt" line is written for frame 2; the 0.05 of the next step
    // gives one for frame 3.
    world.Step(0.016f);
    world.Step(0.05f);
    // Three frames have run, so the quit is filed under frame 4, which never runs, while the end
    // line still says 3 frames.
    recorder.Take(RecordedQuit{});
    recorder.Finish();
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // Compared byte for byte, so key order and number format count too: 0.016f is written as 0.016,
  // and a state whose y is 0 has no "y" key.
  const std::string expected =
      R"({"quill-verdict-recording":1,"game":"test","seed":99,"clock":0,"w":640,"h":480,"dataDir":"","contentDir":"","options":{}})"
      "\n"
      R"({"f":1,"k":"device","d":1,"layout":"Keyboard","name":"Keyboard"})"
      "\n"
      R"({"f":1,"dt":0.016})"
      "\n"
      R"({"f":2,"k":"ptr","t":"down","x":10,"y":20,"hit":""})"
      "\n"
      R"({"f":2,"k":"state","d":1,"c":"enter","x":1})"
      "\n"
      R"({"f":3,"dt":0.05})"
      "\n"
      R"({"f":4,"k":"quit"})"
      "\n"
      R"({"end":true,"frames":3})"
      "\n";
  EXPECT_EQ(text.str(), expected);
  // The text is already in memory; the path only serves as the name for error messages.
  const Recording recording = ParseRecording(text.str(), file);
  EXPECT_TRUE(recording.complete);
  EXPECT_EQ(recording.frames, 3);
  EXPECT_EQ(recording.header.seed, 99u);
}

// The replayer hands each event in before the frame it was recorded for, steps each frame with
// its recorded time, resizes the offscreen picture for a recorded resize and stops at the
// recorded quit.
TEST(SessionRecording, AReplayHandsEachEventInBeforeItsFrameAtTheRecordedFrameTimes) {
  // Frame 2 has no "dt" line and so keeps 0.016 from frame 1. The release of "enter" stands after
  // the quit in frame 4, so no frame gets to see it.
  const std::string text = Lines({
      R"({"f":1,"k":"device","d":1,"layout":"Keyboard","name":"Keyboard"})",
      R"({"f":1,"dt":0.016})",
      R"({"f":2,"k":"state","d":1,"c":"enter","x":1})",
      R"({"f":3,"k":"resize","w":320,"h":200})",
      R"({"f":3,"dt":0.05})",
      R"({"f":4,"k":"quit"})",
      R"({"f":4,"k":"state","d":1,"c":"enter","x":0})",
      R"({"end":true,"frames":3})",
  });
  World world;
  sdl2::SdlSpriteLoader pictures;
  // Starts at the size in HEADER, so the 320 x 200 checked at the end can only come from the
  // recorded resize.
  headless::HeadlessBackend backend(1280, 720, pictures);
  backend.Attach(world);
  SessionReplayer replayer(ParseRecording(text, "small.jsonl"));
  std::vector<std::string> frames;
  SessionReplayer::Hooks hooks;
  // The replayer leaves the stepping to this hook. The frame count is read after Frame, so each
  // entry names the frame just run and shows the key as that frame left it.
  hooks.step = [&](float dt) {
    backend.Frame(world, dt);
    const InputDevice* keyboard = world.System<InputSystem>().FindDevice(1);
    frames.push_back(fmt::format("{0} {1} {2}", world.time().frameCount, dt,
                                 keyboard != nullptr && keyboard->IsPressed("enter") ? "enter" : "-"));
  };
  hooks.resize = [&](int w, int h) { EXPECT_TRUE(backend.Resize(world, w, h)); };
  EXPECT_EQ(replayer.Play(world, hooks), SessionReplayer::Outcome::Quit) << replayer.error();
  EXPECT_EQ(frames, (std::vector<std::string>{"1 0.016 -", "2 0.016 enter", "3 0.05 enter"}));
  ASSERT_NE(backend.Pixels(), nullptr);
  EXPECT_EQ(backend.Pixels()->w, 320);
  EXPECT_EQ(backend.Pixels()->h, 200);
  // The resize has to reach the UI's idea of the screen as well as the pixel surface.
  EXPECT_EQ(world.System<UISystem>().screenWidth(), 320);
}

// The bytes are a std::string because one case contains zero bytes and is built with an explicit
// length of 16; a plain C string would end at the first of them.
struct HostileCase {
  const char* name;
  std::string bytes;
  const char* says;  // part of the one message
};

TEST(SessionRecording, HostileFilesAreRefusedWithOneMessageNamingFileLineAndFrame) {
  // A valid line for frame 1, put first in many cases so that the fault under test is the only one
  // and falls on a later line.
  const std::string dt = R"({"f":1,"dt":0.016})";
  const std::vector<HostileCase> cases = {
      {"empty", "", "bad.jsonl: the file is empty"},
      {"random bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "bad.jsonl, line 1: not a recording of this game"},
      {"another JSON file", "{\"name\":\"x\"}\n", "bad.jsonl, line 1: not a recording of this game"},
      {"header cut short", HEADER.substr(0, 40), "bad.jsonl, line 1: the line is cut short"},
      {"last line cut short", Lines({dt}) + R"({"f":2,"k":"ptr","t":"do)", "bad.jsonl, line 3: the line is cut short"},
      {"newer format",
       R"({"quill-verdict-recording":2,"game":"9.0","seed":1,"clock":0,"w":1,"h":1,"dataDir":"","contentDir":"","options":{}})"
       "\n",
       "line 1: made by a newer build of the game (recording format 2"},
      {"huge line", Lines({dt, std::string(70000, ' ')}), "bad.jsonl, line 3: the line is longer than 65536 bytes"},
      {"not an object", Lines({dt, "[1,2,3]"}), "bad.jsonl, line 3: the line is not a JSON object"},
      {"broken JSON", Lines({dt, R"({"f":2,"k":)"}), "bad.jsonl, line 3: the line is not a JSON object"},
      {"negative frame", Lines({dt, R"({"f":-5,"k":"quit"})"}), "bad.jsonl, line 3: \"f\" is -5, outside 1..5184000"},
      {"huge frame", Lines({dt, R"({"f":99999999999999999999,"k":"quit"})"}), "line 3: \"f\" must be a whole number"},
      {"frames out of order", Lines({dt, R"({"f":9,"k":"quit"})", R"({"f":3,"k":"quit"})"}),
       "bad.jsonl, line 4, frame 3: frames out of order (frame 3 after frame 9)"},
      {"negative frame time", Lines({R"({"f":1,"dt":-0.5})"}), "bad.jsonl, line 2, frame 1: \"dt\" is -0.5, outside 0..0.1"},
      {"huge frame time", Lines({R"({"f":1,"dt":1e300})"}), "bad.jsonl, line 2, frame 1: \"dt\" is 1e+300"},
      {"first frame time late", Lines({R"({"f":4,"dt":0.016})"}), "line 2, frame 4: the first frame time is not for frame 1"},
      {"unknown kind", Lines({dt, R"({"f":2,"k":"teleport"})"}), "line 3, frame 2: no event of kind 'teleport'"},
      {"empty kind", Lines({dt, R"({"f":2,"k":""})"}), "line 3, frame 2: no event of kind ''"},
      {"device id out of range", Lines({dt, R"({"f":2,"k":"state","d":0,"c":"a","x":1})"}), "line 3, frame 2: \"d\" is 0"},
      {"coordinate out of range", Lines({dt, R"({"f":2,"k":"ptr","t":"move","x":1e9,"y":0})"}), "\"x\" is 1000000000, outside"},
      {"wrong type", Lines({dt, R"({"f":2,"k":"ptr","t":"move","x":"left","y":0})"}), "\"x\" must be a number"},
      {"line after the end", Lines({dt, R"({"end":true,"frames":1})", R"({"f":1,"k":"quit"})"}), "line 4: a line after the end line"},
      {"event after the end", Lines({dt, R"({"f":7,"k":"quit"})", R"({"end":true,"frames":2})"}), "line 4: the end at frame 2"},
      {"frames without a frame time", Lines({R"({"end":true,"frames":5})"}), "no frame time"},
  };
  for (const HostileCase& c : cases) {
    try {
      ParseRecording(c.bytes, "bad.jsonl");
      // Reached only if nothing was thrown. An exception of another type passes the catch below
      // and fails the test as well.
      ADD_FAILURE() << c.name << ": read without an error";
    } catch (const RecordingError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(SessionRecording, RandomBytesAndMutatedLinesNeverCrashTheReader) {
  const std::string good = Lines({R"({"f":1,"dt":0.016})", R"({"f":2,"k":"ptr","t":"down","x":1,"y":2,"hit":"A/B"})",
                                  R"({"f":2,"k":"touch","d":1,"finger":3,"ph":"began","x":1,"y":2})",
                                  R"({"f":3,"scene":"MainMenu"})", R"({"end":true,"frames":3})"});
  // The fixed seed gives the same sequence on every run, so a failing trial can be repeated.
  std::mt19937 random(12345);
  for (int trial = 0; trial < 2000; ++trial) {
    std::string bytes = good;
    const int flips = 1 + static_cast<int>(random() % 8);
    // Each trial starts again from the good text, so the size is not zero here. A flip may write
    // the byte that was already there, which is why a trial that parses without an error is
    // accepted.
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
    // Every third trial is also cut to a random shorter length, possibly to nothing. This comes
    // after the flips, which need a non-empty string.
    if (trial % 3 == 0) bytes.resize(random() % bytes.size());
    try {
      ParseRecording(bytes, "mutated.jsonl");
    } catch (const RecordingError& e) {
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the file name.
      EXPECT_EQ(std::string(e.what()).rfind("mutated.jsonl", 0), 0u) << e.what();
    }
  }
}

TEST(SessionRecording, AMissingFileIsAnErrorNamingIt) {
  try {
    // A file that cannot be opened gives the same exception type as bad content, so a caller needs
    // only one handler.
    ReadRecordingFile("/nonexistent/folder/session.jsonl");
    ADD_FAILURE() << "read without an error";
  } catch (const RecordingError& e) {
    EXPECT_STREQ(e.what(), "/nonexistent/folder/session.jsonl: cannot be read");
  }
}

}  // namespace
}  // namespace host
