#pragma once
// What a session recording holds of each input event the host took in, and how each kind is
// written as, and read back from, one JSON object (a line of the recording, see
// SessionRecording.h).
//
// The kinds are the alternatives of RecordedEvent: the UI's pointer input (with the name path
// of what a press hit), a device added (with its layout and name), the input system's own
// queued kinds (InputSystem::Queued: device removed or reconnected, control states, touches,
// devices switched on or off), and the window's: text typed, focus, a new drawable size, quit.
// Each kind has one EventCodec specialisation in SessionEvents.cpp: its "k" name, Write and
// Read. A new alternative of InputSystem::Queued needs only that: the variant walk below picks
// it up, and the build stops until its codec exists.
#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "host/input/InputSystem.h"
#include "host/ui/PointerInput.h"

namespace host {

// Lines keep their fields in the order written ("f" first), which reads better in a bug report.
using RecordingJson = nlohmann::ordered_json;

// Pointer input as the UI got it. For a press, `hit` is the name path of the object under the
// pointer at that moment ("" when none): a replay checks the same object is there.
struct RecordedPointer {
  PointerInput input;
  std::string hit;
};
struct RecordedDeviceAdded {
  int deviceId = 0;  // the id the input system gave it: a replay must get the same
  std::string layout, name;
};
struct RecordedText {
  std::string text;  // UTF-8, as the window reported it
};
struct RecordedFocus {
  bool focused = false;
};
struct RecordedResize {
  int width = 0, height = 0;  // drawable pixels
};
struct RecordedQuit {};

using RecordedEvent = std::variant<RecordedPointer, RecordedDeviceAdded, InputSystem::Queued, RecordedText,
                                   RecordedFocus, RecordedResize, RecordedQuit>;

// A field that is missing, of the wrong type or out of range; the reader adds file, line and
// frame.
class RecordingFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Limits of what a recording may hold; anything beyond is refused as not made by the game.
struct RecordingLimits {
  static constexpr double MAX_COORDINATE = 1e6;       // positions, axis values, wheel notches
  static constexpr int MAX_DEVICE_ID = 4096;
  static constexpr std::size_t MAX_TEXT_BYTES = 4096;  // names, paths, controls, typed text
  static constexpr int MAX_SIDE = 16384;              // a window side in pixels
};

// Writes the event's "k" and its fields into `line` (which already holds its "f").
void WriteEvent(const RecordedEvent& event, RecordingJson& line);
// True when `kind` names an event kind; then `event` is read from `line` (throws
// RecordingFieldError for a bad field). False for an unknown kind.
bool ReadEvent(const std::string& kind, const RecordingJson& line, RecordedEvent& event);

// A float as the shortest number that reads back as the same float (0.1, not 0.100000001).
RecordingJson CompactNumber(float f);

// Field readers shared with the recording's other lines; each throws RecordingFieldError.
namespace recordingfields {
const RecordingJson& Field(const RecordingJson& line, const char* name);
std::string String(const RecordingJson& line, const char* name);
std::int64_t Integer(const RecordingJson& line, const char* name, std::int64_t min, std::int64_t max);
double Number(const RecordingJson& line, const char* name, double min, double max);
bool Boolean(const RecordingJson& line, const char* name);
}  // namespace recordingfields

}  // namespace host
