/*
 * Turns the bytes of a recording into a checked Recording, and a header back into its JSON line.
 * ReadRecordingFile loads the file and hands the bytes to ParseRecording, which walks them once:
 * the first line goes through ReadHeader, the end line sets the complete flag, and the other lines
 * become entries. The checks on single fields throw RecordingFieldError, which holds just a
 * reason; ParseRecording catches it and throws a RecordingError that adds the file, line and
 * frame. Entries come out in non-decreasing frame order, which the replayer's single forward pass
 * relies on.
 */
#include "host/backends/SessionRecording.h"

#include <fmt/format.h>

#include <fstream>
#include <limits>

#include "host/backends/RunGame.h"

namespace host {
namespace {

using Json = RecordingJson;
using namespace recordingfields;

std::string Place(const std::string& file, int line, std::int64_t frame) {
  std::string place = file;
  if (line > 0) place += fmt::format(", line {0}", line);
  if (frame >= 0) place += fmt::format(", frame {0}", frame);
  return place;
}

RecordingHeader ReadHeader(const Json& line) {
  RecordingHeader header;
  // Read before the other fields, so that a newer format is reported as such even if its remaining
  // fields have changed. The upper bound lets a newer number through to the check below and still
  // fits the cast.
  header.format = static_cast<int>(Integer(line, RecordingHeader::MAGIC, 1, std::numeric_limits<int>::max()));
  if (header.format > RecordingHeader::FORMAT_VERSION) {
    throw RecordingFieldError(fmt::format(
        "made by a newer build of the game (recording format {0}; this build plays format {1} and older)",
        header.format, RecordingHeader::FORMAT_VERSION));
  }
  header.gameVersion = String(line, "game");
  const Json& seed = Field(line, "seed");
  // The JSON parser stores a whole number without a sign as unsigned, so this turns down -1, 1.5
  // and "42" while the full 64-bit range stays usable.
  if (!seed.is_number_unsigned()) throw RecordingFieldError("\"seed\" must be a whole number from 0 up");
  header.seed = seed.get<std::uint64_t>();
  header.clock = Integer(line, "clock", 0, std::numeric_limits<std::int64_t>::max() / 2);
  header.width = static_cast<int>(Integer(line, "w", 1, RecordingLimits::MAX_SIDE));
  header.height = static_cast<int>(Integer(line, "h", 1, RecordingLimits::MAX_SIDE));
  header.dataDir = String(line, "dataDir");
  header.contentDir = String(line, "contentDir");
  const Json& options = Field(line, "options");
  if (!options.is_object()) throw RecordingFieldError("\"options\" must be an object");
  for (const auto& [name, value] : options.items()) {
    if (name.size() > RecordingLimits::MAX_TEXT_BYTES) throw RecordingFieldError("an option's name is too long");
    header.options[name] = String(options, name.c_str());
  }
  return header;
}

}  // namespace

RecordingError::RecordingError(const std::string& file, int line, std::int64_t frame, const std::string& reason)
    : std::runtime_error(Place(file, line, frame) + ": " + reason), reason_(reason), line_(line), frame_(frame) {}

Recording ParseRecording(std::string_view bytes, const std::string& file) {
  Recording recording;
  recording.file = file;
  if (bytes.empty()) throw RecordingError(file, 0, -1, "the file is empty: it is not a recording");
  if (bytes.size() > Recording::MAX_FILE_BYTES) {
    throw RecordingError(file, 0, -1, fmt::format("the file is larger than {0} bytes", Recording::MAX_FILE_BYTES));
  }
  // Highest frame seen so far, over entries of every kind; equal frames are fine. Both counters
  // can use 0 for "none yet" because recorded frames start at 1.
  std::int64_t lastFrame = 0;
  std::int64_t lastFrameTime = 0;  // the frame of the last frame-time line
  std::size_t at = 0;
  int number = 0;
  while (at < bytes.size()) {
    ++number;
    const std::size_t newline = bytes.find('\n', at);
    const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline;
    // Checked before parsing, so the JSON parser gets at most MAX_LINE_BYTES at a time. The
    // newline itself is not counted.
    if (end - at > Recording::MAX_LINE_BYTES) {
      throw RecordingError(file, number, -1, fmt::format("the line is longer than {0} bytes", Recording::MAX_LINE_BYTES));
    }
    const std::string_view text = bytes.substr(at, end - at);
    if (newline == std::string_view::npos) {
      // A cut line does not parse as JSON, so the raw text decides the message: a first line
      // starting with the MAGIC field is a truncated recording, while one such as "hello" is some
      // other file.
      const bool header = number > 1 || text.rfind(std::string("{\"") + RecordingHeader::MAGIC + "\"", 0) == 0;
      throw RecordingError(file, number, -1,
                           header ? "the line is cut short (no end of line): the file is truncated"
                                  : "not a recording of this game (the first line is not its header)");
    }
    at = end + 1;
    // With exceptions turned off, bad JSON comes back as a discarded value. A blank line ends up
    // there too and is an error.
    const Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
      throw RecordingError(file, number, -1,
                           number == 1 ? "not a recording of this game (the first line is not its header)"
                                       : "the line is not a JSON object");
    }
    // Declared outside the try so that the handlers see it. It stays -1, and out of the message,
    // until "f" has been read and found in range.
    std::int64_t frame = -1;
    try {
      if (number == 1) {
        if (!line.contains(RecordingHeader::MAGIC)) {
          throw RecordingFieldError("not a recording of this game (the first line is not its header)");
        }
        recording.header = ReadHeader(line);
        continue;
      }
      if (recording.complete) throw RecordingFieldError("a line after the end line");
      if (line.contains("end")) {
        if (!Boolean(line, "end")) throw RecordingFieldError("\"end\" must be true");
        recording.frames = Integer(line, "frames", 0, Recording::MAX_FRAMES);
        // Events carry the number of the frame they came in before, so those taken in after the
        // last step belong to frames + 1. With "frames" at 300, an event at 301 passes and one at
        // 302 fails; a frame time has to belong to a frame that ran, so 301 already fails.
        if (recording.frames < lastFrameTime ||
            (!recording.entries.empty() && recording.frames + 1 < lastFrame)) {
          throw RecordingFieldError(fmt::format("the end at frame {0} comes before the lines above it (frame {1})",
                                                recording.frames, lastFrame));
        }
        recording.complete = true;
        continue;
      }
      frame = Integer(line, "f", 1, Recording::MAX_FRAMES);
      if (frame < lastFrame) {
        throw RecordingFieldError(fmt::format("frames out of order (frame {0} after frame {1})", frame, lastFrame));
      }
      RecordingEntry entry;
      entry.line = number;
      entry.frame = frame;
      if (line.contains("dt")) {
        entry.kind = RecordingEntry::Kind::FrameTime;
        entry.dt = static_cast<float>(Number(line, "dt", 0.0, MAX_FRAME_DT));
        // Frame times are written when they change, so without one for frame 1 the replayer would
        // have no value to start from.
        if (lastFrameTime == 0 && frame != 1) throw RecordingFieldError("the first frame time is not for frame 1");
        if (lastFrameTime == frame) throw RecordingFieldError("a second frame time for the same frame");
        lastFrameTime = frame;
      } else if (line.contains("scene")) {
        entry.kind = RecordingEntry::Kind::Scene;
        entry.scene = String(line, "scene");
        if (entry.scene.empty()) throw RecordingFieldError("\"scene\" is empty");
      } else {
        const std::string kind = String(line, "k");
        if (!ReadEvent(kind, line, entry.event)) throw RecordingFieldError(fmt::format("no event of kind '{0}'", kind));
      }
      lastFrame = frame;
      recording.entries.push_back(std::move(entry));
    } catch (const RecordingFieldError& e) {
      throw RecordingError(file, number, frame, e.what());
    } catch (const Json::exception& e) {
      // Errors thrown by the JSON library itself are converted as well, so callers have one
      // exception type to catch for bad content.
      throw RecordingError(file, number, frame, e.what());
    }
  }
  recording.lineCount = number;
  if (!recording.complete) {
    // Killed while recording: it plays up to its last frame (events there are taken in before
    // a frame that never ran, and are still delivered).
    recording.frames = lastFrameTime;
    for (const RecordingEntry& entry : recording.entries) {
      if (entry.kind != RecordingEntry::Kind::Event) recording.frames = std::max(recording.frames, entry.frame);
    }
  }
  // Reached, for example, by a header followed directly by an end line with "frames" at 5. With
  // "frames" at 0 nothing is stepped, so no frame time is needed.
  if (recording.frames > 0 && lastFrameTime == 0) {
    throw RecordingError(file, number, -1, "the recording has frames but no frame time");
  }
  if (lastFrame > recording.frames + 1 && recording.complete) {
    throw RecordingError(file, number, lastFrame, "an event after the recorded run ended");
  }
  return recording;
}

Recording ReadRecordingFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecordingError(file, 0, -1, "cannot be read");
  std::string bytes;
  char buffer[1 << 16];
  // The last block is usually short, which makes read() fail although it delivered bytes; gcount()
  // keeps those. A file of 100000 bytes arrives as 65536, then 34464, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Tested per block, so an oversized file is given up at most one buffer past the limit instead
    // of being loaded whole.
    if (bytes.size() > Recording::MAX_FILE_BYTES) {
      throw RecordingError(file, 0, -1, fmt::format("the file is larger than {0} bytes", Recording::MAX_FILE_BYTES));
    }
  }
  if (in.bad()) throw RecordingError(file, 0, -1, "cannot be read");
  return ParseRecording(bytes, file);
}

// ReadHeader reads these fields back under the same names, so a change to one needs the same
// change in the other.
RecordingJson HeaderLine(const RecordingHeader& header) {
  Json line;
  line[RecordingHeader::MAGIC] = header.format;
  line["game"] = header.gameVersion;
  line["seed"] = header.seed;
  line["clock"] = header.clock;
  line["w"] = header.width;
  line["h"] = header.height;
  line["dataDir"] = header.dataDir;
  line["contentDir"] = header.contentDir;
  // Set even when there are no options: ReadHeader insists on an object here.
  line["options"] = Json::object();
  for (const auto& [name, value] : header.options) line["options"][name] = value;
  return line;
}

}  // namespace host
