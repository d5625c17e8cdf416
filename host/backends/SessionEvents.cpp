/*
 * Converts input events to the fields of a JSON line and back. WriteEvent visits the variant,
 * stores the codec's KIND under "k" and lets that codec add its fields; ReadEvent compares "k"
 * with the codecs' kinds and runs the one that matches. The codecs read through the checked
 * helpers in recordingfields, which throw RecordingFieldError on a bad field. InputSystem::Queued
 * is a variant inside the RecordedEvent variant, so writing unwraps it and reading wraps it again.
 */
#include "host/backends/SessionEvents.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace host {

namespace recordingfields {

// The reference points into line and is valid only as long as line is. A field present with a null
// value is found here and fails the caller's type check instead.
const RecordingJson& Field(const RecordingJson& line, const char* name) {
  auto it = line.find(name);
  if (it == line.end()) throw RecordingFieldError(fmt::format("missing field \"{0}\"", name));
  return *it;
}

std::string String(const RecordingJson& line, const char* name) {
  const RecordingJson& value = Field(line, name);
  if (!value.is_string()) throw RecordingFieldError(fmt::format("\"{0}\" must be a string", name));
  const auto& text = value.get_ref<const std::string&>();
  // The limit counts bytes, not characters, and an empty string passes; codecs that need content
  // check for it themselves.
  if (text.size() > RecordingLimits::MAX_TEXT_BYTES) {
    throw RecordingFieldError(fmt::format("\"{0}\" is longer than {1} bytes", name, RecordingLimits::MAX_TEXT_BYTES));
  }
  return text;
}

// Both bounds are inclusive. A number held as floating point, such as 640.0, is refused even
// though its value is whole.
std::int64_t Integer(const RecordingJson& line, const char* name, std::int64_t min, std::int64_t max) {
  const RecordingJson& value = Field(line, name);
  std::int64_t n = 0;
  // Tested first because is_number_integer is also true for unsigned values, and get<int64_t>
  // would turn a huge one negative. Such a value is capped at the int64 maximum, so for a device
  // id 18446744073709551615 ends up above 4096 and is refused.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) n = std::numeric_limits<std::int64_t>::max();
    else n = static_cast<std::int64_t>(u);
  } else if (value.is_number_integer()) {
    n = value.get<std::int64_t>();
  } else {
    throw RecordingFieldError(fmt::format("\"{0}\" must be a whole number", name));
  }
  if (n < min || n > max) throw RecordingFieldError(fmt::format("\"{0}\" is {1}, outside {2}..{3}", name, n, min, max));
  return n;
}

double Number(const RecordingJson& line, const char* name, double min, double max) {
  const RecordingJson& value = Field(line, name);
  // Accepts integers as well as fractions, which it must, because CompactNumber writes whole
  // floats as integers.
  if (!value.is_number()) throw RecordingFieldError(fmt::format("\"{0}\" must be a number", name));
  const double d = value.get<double>();
  // The isfinite test is needed for NaN, which would pass both comparisons.
  if (!std::isfinite(d) || d < min || d > max) {
    throw RecordingFieldError(fmt::format("\"{0}\" is {1}, outside {2}..{3}", name, d, min, max));
  }
  return d;
}

bool Boolean(const RecordingJson& line, const char* name) {
  const RecordingJson& value = Field(line, name);
  // Strict by type: 0, 1 and "true" are refused.
  if (!value.is_boolean()) throw RecordingFieldError(fmt::format("\"{0}\" must be true or false", name));
  return value.get<bool>();
}

}  // namespace recordingfields

RecordingJson CompactNumber(float f) {
  // Whole numbers (most positions) as integers: 640, not 640.0.
  if (std::isfinite(f) && f == std::trunc(f) && std::fabs(f) < 1e15f) return static_cast<std::int64_t>(f);
  // fmt prints the shortest text that identifies the float, and parsing it as a double gives a
  // value JSON also prints briefly. 0.1f widened directly would be 0.10000000149011612; by way of
  // "0.1" it becomes the double 0.1, which narrows back to the same float.
  const std::string text = fmt::format("{}", f);
  double d = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  // If the text does not parse fully or does not narrow back to f, the plain widened value is
  // used, trading brevity for exactness.
  if (ec != std::errc() || end != text.data() + text.size() || static_cast<float>(d) != f) d = f;
  return d;
}

namespace {

using namespace recordingfields;
using Json = RecordingJson;

Json Compact(float f) { return CompactNumber(f); }

// Also used for wheel deltas and control values. The range check keeps the narrowing to float well
// within what a float can hold.
float Coordinate(const Json& line, const char* name) {
  return static_cast<float>(Number(line, name, -RecordingLimits::MAX_COORDINATE, RecordingLimits::MAX_COORDINATE));
}
int DeviceId(const Json& line) { return static_cast<int>(Integer(line, "d", 1, RecordingLimits::MAX_DEVICE_ID)); }

// Names of enumerations, in their order.
constexpr const char* POINTER_TYPES[] = {"move", "down", "up", "wheel", "leave"};
// In both tables the enumerator's value is the index when writing, and the index is cast back when
// reading. The entries must therefore follow the enumerations' order, and renaming one makes
// existing recordings unreadable.
constexpr const char* TOUCH_PHASES[] = {"began", "moved", "ended"};

// The array size is deduced, so the index stays inside the table. In POINTER_TYPES "wheel" is
// found at index 3 and becomes the enumerator with value 3; the match is exact, including case.
template <class E, std::size_t N>
E Named(const Json& line, const char* field, const char* const (&names)[N]) {
  const std::string text = String(line, field);
  for (std::size_t i = 0; i < N; ++i) {
    if (text == names[i]) return static_cast<E>(i);
  }
  throw RecordingFieldError(fmt::format("\"{0}\" has no kind '{1}'", field, text));
}

// ---- one codec per kind: its name in "k", Write and Read ----
template <class T>
struct EventCodec;

// Writes fields according to the type: wx and wy for a wheel, hit for a press. Read asks for the
// same fields under the same conditions, so the two must change together.
template <>
struct EventCodec<RecordedPointer> {
  static constexpr const char* KIND = "ptr";
  static void Write(const RecordedPointer& e, Json& line) {
    line["t"] = POINTER_TYPES[static_cast<int>(e.input.type)];
    line["x"] = Compact(e.input.position.x);
    line["y"] = Compact(e.input.position.y);
    if (e.input.type == PointerInput::Type::Wheel) {
      line["wx"] = Compact(e.input.wheelDelta.x);
      line["wy"] = Compact(e.input.wheelDelta.y);
    }
    // Button 0 is left out to keep lines short; Read then leaves the button as a fresh
    // PointerInput has it.
    if (e.input.button != 0) line["b"] = e.input.button;
    if (e.input.type == PointerInput::Type::Down) line["hit"] = e.hit;
  }
  static void Read(const Json& line, RecordedPointer& e) {
    e.input.type = Named<PointerInput::Type>(line, "t", POINTER_TYPES);
    e.input.position = {Coordinate(line, "x"), Coordinate(line, "y")};
    if (e.input.type == PointerInput::Type::Wheel) e.input.wheelDelta = {Coordinate(line, "wx"), Coordinate(line, "wy")};
    if (line.contains("b")) e.input.button = static_cast<int>(Integer(line, "b", 0, 2));
    // Required on a press even when nothing was hit: the recorder writes an empty string then, so
    // a missing field means a damaged line.
    if (e.input.type == PointerInput::Type::Down) e.hit = String(line, "hit");
  }
};

template <>
struct EventCodec<RecordedDeviceAdded> {
  static constexpr const char* KIND = "device";
  static void Write(const RecordedDeviceAdded& e, Json& line) {
    line["d"] = e.deviceId;
    line["layout"] = e.layout;
    line["name"] = e.name;
  }
  static void Read(const Json& line, RecordedDeviceAdded& e) {
    e.deviceId = DeviceId(line);
    e.layout = String(line, "layout");
    e.name = String(line, "name");
    // The name may be empty but the layout may not.
    if (e.layout.empty()) throw RecordingFieldError("\"layout\" is empty");
  }
};

// Covers devices removed or reconnected. An added device needs its layout and name as well, so the
// recorder turns that change into a RecordedDeviceAdded and Read refuses it here.
template <>
struct EventCodec<InputSystem::Change> {
  static constexpr const char* KIND = "change";
  static void Write(const InputSystem::Change& e, Json& line) {
    line["d"] = e.deviceId;
    line["c"] = ToString(e.change);
  }
  static void Read(const Json& line, InputSystem::Change& e) {
    e.deviceId = DeviceId(line);
    const std::string change = String(line, "c");
    if (change == ToString(InputDeviceChange::Removed)) e.change = InputDeviceChange::Removed;
    else if (change == ToString(InputDeviceChange::Reconnected)) e.change = InputDeviceChange::Reconnected;
    else throw RecordingFieldError(fmt::format("\"c\" has no kind '{0}' (an added device is a \"device\" line)", change));
  }
};

template <>
struct EventCodec<InputSystem::State> {
  static constexpr const char* KIND = "state";
  static void Write(const InputSystem::State& e, Json& line) {
    line["d"] = e.deviceId;
    line["c"] = e.control;
    line["x"] = Compact(e.value.x);
    // A zero y is omitted, which suits one-axis controls: a value of (0.5, 0) is written as x 0.5
    // alone, and Read fills in 0 for y.
    if (e.value.y != 0) line["y"] = Compact(e.value.y);
  }
  static void Read(const Json& line, InputSystem::State& e) {
    e.deviceId = DeviceId(line);
    e.control = String(line, "c");
    if (e.control.empty()) throw RecordingFieldError("\"c\" is empty");
    e.value = {Coordinate(line, "x"), line.contains("y") ? Coordinate(line, "y") : 0.0f};
  }
};

template <>
struct EventCodec<InputSystem::Touch> {
  static constexpr const char* KIND = "touch";
  static void Write(const InputSystem::Touch& e, Json& line) {
    line["d"] = e.deviceId;
    line["finger"] = e.fingerId;
    line["ph"] = TOUCH_PHASES[static_cast<int>(e.phase)];
    line["x"] = Compact(e.position.x);
    line["y"] = Compact(e.position.y);
  }
  static void Read(const Json& line, InputSystem::Touch& e) {
    e.deviceId = DeviceId(line);
    // The full 64-bit range is allowed, so in effect this checks just that the finger id is a
    // whole number.
    e.fingerId = Integer(line, "finger", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    e.phase = Named<InputSystem::TouchPhase>(line, "ph", TOUCH_PHASES);
    e.position = {Coordinate(line, "x"), Coordinate(line, "y")};
  }
};

template <>
struct EventCodec<InputSystem::Enable> {
  static constexpr const char* KIND = "enable";
  static void Write(const InputSystem::Enable& e, Json& line) {
    line["d"] = e.deviceId;
    line["on"] = e.enabled;
  }
  static void Read(const Json& line, InputSystem::Enable& e) {
    e.deviceId = DeviceId(line);
    e.enabled = Boolean(line, "on");
  }
};

template <>
struct EventCodec<RecordedText> {
  static constexpr const char* KIND = "text";
  static void Write(const RecordedText& e, Json& line) { line["s"] = e.text; }
  static void Read(const Json& line, RecordedText& e) { e.text = String(line, "s"); }
};

template <>
struct EventCodec<RecordedFocus> {
  static constexpr const char* KIND = "focus";
  static void Write(const RecordedFocus& e, Json& line) { line["on"] = e.focused; }
  static void Read(const Json& line, RecordedFocus& e) { e.focused = Boolean(line, "on"); }
};

template <>
struct EventCodec<RecordedResize> {
  static constexpr const char* KIND = "resize";
  static void Write(const RecordedResize& e, Json& line) {
    line["w"] = e.width;
    line["h"] = e.height;
  }
  static void Read(const Json& line, RecordedResize& e) {
    // Zero is refused as well as anything above the limit, so a replay is not asked to resize to
    // an empty surface.
    e.width = static_cast<int>(Integer(line, "w", 1, RecordingLimits::MAX_SIDE));
    e.height = static_cast<int>(Integer(line, "h", 1, RecordingLimits::MAX_SIDE));
  }
};

// Carries no fields: the kind and the frame number already in the line say everything.
template <>
struct EventCodec<RecordedQuit> {
  static constexpr const char* KIND = "quit";
  static void Write(const RecordedQuit&, Json&) {}
  static void Read(const Json&, RecordedQuit&) {}
};

// The input system's kinds are read through their own codecs above; this one only fills the
// slot of the variant walk, with a kind no line can name (ReadEvent refuses the empty kind).
template <>
struct EventCodec<InputSystem::Queued> {
  static constexpr const char* KIND = "";
  // There is no Write here because WriteEvent unwraps a Queued before it calls a codec.
  static void Read(const Json&, InputSystem::Queued&) {}
};

// Tries each alternative of `Variant` in turn; `wrap` turns the alternative read into a
// RecordedEvent.
template <class Variant, class Wrap, std::size_t... I>
bool ReadAlternative(const std::string& kind, const Json& line, RecordedEvent& event, const Wrap& wrap,
                     std::index_sequence<I...>) {
  // The fold over || stops at the first kind that matches. Its event is read into a fresh value
  // and assigned to event afterwards, so when Read throws, event keeps its old content. With no
  // match the result is false and nothing is touched.
  bool found = false;
  (void)((kind == EventCodec<std::variant_alternative_t<I, Variant>>::KIND
              ? (found = true, [&] {
                  // Value-initialised, so optional fields missing from the line keep their
                  // defaults.
                  std::variant_alternative_t<I, Variant> e{};
                  EventCodec<std::variant_alternative_t<I, Variant>>::Read(line, e);
                  event = wrap(std::move(e));
                }(), true)
              : false) ||
         ...);
  return found;
}

}  // namespace

void WriteEvent(const RecordedEvent& event, RecordingJson& line) {
  // Generic so that it serves both visits: the outer one for plain alternatives and the nested one
  // for those inside Queued.
  const auto write = [&line](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    line["k"] = EventCodec<T>::KIND;
    EventCodec<T>::Write(e, line);
  };
  std::visit(
      [&](const auto& e) {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, InputSystem::Queued>) std::visit(write, e);
        else write(e);
      },
      event);
}

bool ReadEvent(const std::string& kind, const RecordingJson& line, RecordedEvent& event) {
  const auto asEvent = [](auto e) { return RecordedEvent(std::move(e)); };
  const auto asQueued = [](auto e) { return RecordedEvent(InputSystem::Queued(std::move(e))); };
  // Without this test the second walk would match the Queued slot and report an event that was
  // never read from the line.
  if (kind == EventCodec<InputSystem::Queued>::KIND) return false;  // not a kind of its own
  // The input system's kinds are tried first. A "touch" line matches there and is wrapped twice,
  // as a Queued inside a RecordedEvent; a "focus" line matches nothing there and is found by the
  // second walk.
  return ReadAlternative<InputSystem::Queued>(kind, line, event, asQueued,
                                              std::make_index_sequence<std::variant_size_v<InputSystem::Queued>>{}) ||
         ReadAlternative<RecordedEvent>(kind, line, event, asEvent,
                                        std::make_index_sequence<std::variant_size_v<RecordedEvent>>{});
}

}  // namespace host
