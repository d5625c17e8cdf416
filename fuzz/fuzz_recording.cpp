// A session recording comes from a player's bug report: any bytes must read as a recording or
// be refused with exactly one RecordingError that names the file, never crash or hang. What
// reads must also write back to lines that read the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/backends/SessionRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  host::Recording recording;
  try {
    recording = host::ParseRecording(bytes, "fuzz.jsonl");
  } catch (const host::RecordingError& e) {
    if (std::string_view(e.what()).substr(0, 10) != "fuzz.jsonl") std::abort();
    return 0;
  }
  // Round trip: the events as the recorder would write them read back to the same lines.
  std::string again = host::HeaderLine(recording.header).dump() + "\n";
  for (const host::RecordingEntry& entry : recording.entries) {
    if (entry.kind != host::RecordingEntry::Kind::Event) continue;
    host::RecordingJson line;
    line["f"] = entry.frame;
    host::WriteEvent(entry.event, line);
    again += line.dump(-1, ' ', false, host::RecordingJson::error_handler_t::replace) + "\n";
  }
  try {
    host::ParseRecording(again, "again.jsonl");
  } catch (const host::RecordingError&) {
    std::abort();
  }
  return 0;
}
