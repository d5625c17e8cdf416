#pragma once
// A session recording: what a run of the game took in, frame by frame, so that it can be
// played again exactly (SessionRecorder.h writes one, SessionReplayer.h plays one).
//
// The file is JSON lines, each ending in a newline. The first line is the header:
//   {"quill-verdict-recording":1,"game":"0.1.0","seed":42,"clock":1700000000,"w":1280,"h":720,
//    "dataDir":"...","contentDir":"...","options":{"locale":"en"}}
// (the format version, the game's version, the seed, the wall clock at the start in Unix
// seconds, the drawable size, the folders as the command line gave them and the options that
// change how the game behaves). Then, in frame
// order, with "f" the frame they belong to (1 is the first frame):
//   {"f":1,"dt":0.016666668}              the frame time from this frame on (written when it changes)
//   {"f":3,"scene":"MainMenu"}            a scene that loaded in this frame
//   {"f":9,"k":"ptr","t":"down","x":640,"y":360,"hit":"MainMenu/Packages/MainGame"}
//                                         an input event taken in before this frame (SessionEvents.h)
// and last {"end":true,"frames":300}, the number of frames the run stepped. A recording whose
// run was killed has no end line; it still plays, up to its last frame.
//
// Reading is strict and bounded: a bad line, a cut-off last line, frames out of order or out
// of range, frame times outside 0..MAX_FRAME_DT, a newer format, a line longer than
// MAX_LINE_BYTES or a file larger than MAX_FILE_BYTES each stop the reader with one
// RecordingError naming the file, the line and, where known, the frame.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/backends/SessionEvents.h"

namespace host {

struct RecordingHeader {
  static constexpr int FORMAT_VERSION = 1;
  static constexpr const char* MAGIC = "quill-verdict-recording";  // the field that marks the header

  int format = FORMAT_VERSION;
  std::string gameVersion;
  std::uint64_t seed = 0;
  std::int64_t clock = 0;                     // Unix seconds when the run started
  int width = 1280, height = 720;
  std::string dataDir, contentDir;            // as the command line gave them ("" when not given)
  std::map<std::string, std::string> options; // what changes the game's behaviour: locale, case, ...
};

struct RecordingEntry {
  enum class Kind { Event, FrameTime, Scene };
  Kind kind = Kind::Event;
  int line = 0;             // in the file, from 1
  std::int64_t frame = 0;
  RecordedEvent event;      // Event
  float dt = 0;             // FrameTime
  std::string scene;        // Scene
};

struct Recording {
  static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;
  static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024 * 1024;
  static constexpr std::int64_t MAX_FRAMES = 60LL * 60 * 60 * 24;  // a day at 60 frames a second

  std::string file;
  RecordingHeader header;
  std::vector<RecordingEntry> entries;  // file order; frames never decrease
  std::int64_t frames = 0;              // frames the recorded run stepped
  bool complete = false;                // it has its end line
  int lineCount = 0;
};

class RecordingError : public std::runtime_error {
 public:
  // "<file>, line <line>, frame <frame>: <reason>"; line 0 / frame < 0 leave those out.
  RecordingError(const std::string& file, int line, std::int64_t frame, const std::string& reason);
  const std::string& reason() const { return reason_; }
  int line() const { return line_; }
  std::int64_t frame() const { return frame_; }

 private:
  std::string reason_;
  int line_;
  std::int64_t frame_;
};

// Reads a recording from its bytes; `file` names it in errors. Throws RecordingError.
Recording ParseRecording(std::string_view bytes, const std::string& file);
// Reads the file (at most MAX_FILE_BYTES). Throws RecordingError, also when it cannot be read.
Recording ReadRecordingFile(const std::string& file);

RecordingJson HeaderLine(const RecordingHeader& header);

}  // namespace host
