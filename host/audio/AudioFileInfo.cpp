/*
 * Finds the rate, channel count and length of a sound by walking its container's chunks or pages,
 * without decoding audio. ReadAudioFileInfo picks a reader by signature, and that reader moves a
 * byte offset forward, checking that a field lies inside the span before reading it. Failures go
 * through Fail, which fills the optional reason and yields nullopt; nothing is kept between calls.
 */
#include "host/audio/AudioFileInfo.h"

#include <cstring>

namespace host {
namespace {

// Joining the bytes by hand gives the same value on any machine and needs no alignment, but the
// caller must have checked that four bytes are there. Each byte is widened first, because shifting
// a promoted int by 24 could reach its sign bit. The bytes 44 AC 00 00 give 0xAC44, which is
// 44100.
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint64_t Le64(const std::uint8_t* p) { return std::uint64_t(Le32(p)) | std::uint64_t(Le32(p + 4)) << 32; }

std::nullopt_t Fail(std::string* error, const char* why) {
  if (error != nullptr) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<AudioFileInfo> ReadWavInfo(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return Fail(error, "not a RIFF/WAVE file");
  }
  const std::uint8_t* p = bytes.data();
  std::size_t pos = 12;
  bool haveFormat = false;
  std::uint16_t formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
  std::uint32_t rate = 0;
  while (pos + 8 <= bytes.size()) {
    const std::uint32_t size = Le32(p + pos + 4);
    const std::size_t body = pos + 8;
    if (std::memcmp(p + pos, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > bytes.size()) return Fail(error, "truncated format chunk");
      formatTag = Le16(p + body);
      channels = Le16(p + body + 2);
      rate = Le32(p + body + 4);
      blockAlign = Le16(p + body + 12);
      bitsPerSample = Le16(p + body + 14);
      // If the chunk is too short to hold the sub-format, the tag stays 0xFFFE and the data chunk
      // is refused below.
      if (formatTag == 0xFFFE && size >= 40 && body + 26 <= bytes.size()) {
        formatTag = Le16(p + body + 24);  // WAVE_FORMAT_EXTENSIBLE: the sub-format's tag
      }
      haveFormat = true;
    } else if (std::memcmp(p + pos, "data", 4) == 0) {
      if (!haveFormat) return Fail(error, "data chunk before the format chunk");
      if (formatTag != 1 && formatTag != 3) return Fail(error, "compressed WAVE data is not supported");
      // blockAlign is the byte count of one sample frame and divides the data size below, so it
      // must be non-zero and agree with the other fields. Bits round up to whole bytes: stereo at
      // 12 bits needs 2 * ((12 + 7) / 8) = 4.
      if (channels == 0 || rate == 0 || blockAlign == 0 || bitsPerSample == 0 ||
          blockAlign != channels * ((bitsPerSample + 7) / 8)) {
        return Fail(error, "inconsistent WAVE format chunk");
      }
      // A writer that stopped early leaves a size larger than the file: count what is there.
      const std::uint64_t available = bytes.size() - body;
      const std::uint64_t dataBytes = size < available ? size : available;
      AudioFileInfo info;
      info.format = AudioFileInfo::Format::Wav;
      info.frequency = int(rate);
      info.channels = channels;
      // 1000 data bytes at 4 bytes per frame are 250 frames; a partial frame at the end is
      // dropped.
      info.samples = std::int64_t(dataBytes / blockAlign);
      return info;
    }
    // Chunks are padded to an even size.
    pos = body + std::size_t(size) + (size & 1u);
  }
  return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

std::optional<AudioFileInfo> ReadOggVorbisInfo(std::span<const std::uint8_t> bytes, std::string* error) {
  const std::uint8_t* p = bytes.data();
  std::size_t pos = 0;
  bool haveIdentification = false;
  std::uint32_t serial = 0;
  AudioFileInfo info;
  info.format = AudioFileInfo::Format::OggVorbis;
  std::int64_t lastGranule = -1;
  while (pos + 27 <= bytes.size()) {
    if (std::memcmp(p + pos, "OggS", 4) != 0) {
      if (pos == 0) return Fail(error, "not an Ogg file");
      break;  // trailing garbage: keep what the pages so far said
    }
    const std::uint8_t segments = p[pos + 26];
    if (pos + 27 + segments > bytes.size()) break;
    std::size_t bodySize = 0;
    // The segment table holds one length byte per segment, so the sum is the body size: 255, 255
    // and 10 make 520 bytes.
    for (int i = 0; i < segments; ++i) bodySize += p[pos + 27 + i];
    const std::size_t body = pos + 27 + segments;
    if (body + bodySize > bytes.size()) break;  // a truncated last page does not count
    const std::uint32_t pageSerial = Le32(p + pos + 14);
    if (!haveIdentification) {
      // The first page of a Vorbis stream carries only the 30-byte identification header.
      if (bodySize < 30 || p[body] != 0x01 || std::memcmp(p + body + 1, "vorbis", 6) != 0) {
        return Fail(error, "the Ogg stream is not Vorbis");
      }
      info.channels = p[body + 11];
      info.frequency = int(Le32(p + body + 12));
      // A rate above the int range turns negative in the cast, which the <= 0 test also catches.
      if (info.channels == 0 || info.frequency <= 0) return Fail(error, "invalid Vorbis identification header");
      serial = pageSerial;
      haveIdentification = true;
    } else if (pageSerial == serial) {
      // Pages of other streams are passed over by their serial. In Vorbis the granule position
      // counts sample frames up to the page's end, so the last one kept is the length.
      const auto granule = static_cast<std::int64_t>(Le64(p + pos + 6));
      if (granule >= 0) lastGranule = granule;  // -1 marks a page where no packet ends
    }
    pos = body + bodySize;
  }
  if (!haveIdentification) return Fail(error, "not an Ogg file");
  if (lastGranule < 0) return Fail(error, "the Ogg stream has no audio pages");
  info.samples = lastGranule;
  return info;
}

std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return ReadWavInfo(bytes, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOggVorbisInfo(bytes, error);
  return Fail(error, "unknown sound format (expected WAV or OGG)");
}

}  // namespace host
