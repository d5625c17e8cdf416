#pragma once
// Writes small sound files for the tests: a RIFF/WAVE file with the given format and frame
// count (silence), optionally with extra chunks before the data, and hand-made Ogg pages.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qvtest {

inline void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct WavSpec {
  int frequency = 44100;
  int channels = 2;
  int bitsPerSample = 16;
  int formatTag = 1;           // 1 PCM, 3 float, 2 ADPCM (unsupported)
  std::int64_t frames = 4410;
  bool extraChunkFirst = false;  // an odd-sized "LIST" chunk (padded) between fmt and data
  std::int64_t declaredExtraBytes = 0;  // data size field larger than the bytes written
};

inline std::vector<std::uint8_t> MakeWav(const WavSpec& spec) {
  const int blockAlign = spec.channels * spec.bitsPerSample / 8;
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(spec.frames) * blockAlign;
  std::vector<std::uint8_t> body;
  PutTag(body, "WAVE");
  PutTag(body, "fmt ");
  PutLe(body, 16, 4);
  PutLe(body, spec.formatTag, 2);
  PutLe(body, spec.channels, 2);
  PutLe(body, spec.frequency, 4);
  PutLe(body, static_cast<std::uint64_t>(spec.frequency) * blockAlign, 4);
  PutLe(body, blockAlign, 2);
  PutLe(body, spec.bitsPerSample, 2);
  if (spec.extraChunkFirst) {
    PutTag(body, "LIST");
    PutLe(body, 5, 4);
    body.insert(body.end(), {'I', 'N', 'F', 'O', 'x', 0});  // 5 bytes + 1 pad byte
  }
  PutTag(body, "data");
  PutLe(body, dataBytes + static_cast<std::uint64_t>(spec.declaredExtraBytes), 4);
  const std::uint8_t silence = spec.bitsPerSample == 8 ? 0x80 : 0;
  body.insert(body.end(), dataBytes, silence);
  std::vector<std::uint8_t> file;
  PutTag(file, "RIFF");
  PutLe(file, body.size(), 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// One Ogg page (the CRC is left zero: the header reader does not check it).
inline void PutOggPage(std::vector<std::uint8_t>& out, std::int64_t granule, std::uint32_t serial,
                       std::uint32_t sequence, const std::vector<std::uint8_t>& body) {
  PutTag(out, "OggS");
  out.push_back(0);                                   // version
  out.push_back(sequence == 0 ? 0x02 : 0x00);         // header type: beginning of stream
  PutLe(out, static_cast<std::uint64_t>(granule), 8);
  PutLe(out, serial, 4);
  PutLe(out, sequence, 4);
  PutLe(out, 0, 4);                                   // CRC
  std::vector<std::uint8_t> lacing;
  std::size_t left = body.size();
  while (left >= 255) {
    lacing.push_back(255);
    left -= 255;
  }
  lacing.push_back(static_cast<std::uint8_t>(left));
  out.push_back(static_cast<std::uint8_t>(lacing.size()));
  out.insert(out.end(), lacing.begin(), lacing.end());
  out.insert(out.end(), body.begin(), body.end());
}

inline std::vector<std::uint8_t> VorbisIdentification(int channels, int frequency) {
  std::vector<std::uint8_t> id = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  PutLe(id, 0, 4);  // version
  id.push_back(static_cast<std::uint8_t>(channels));
  PutLe(id, static_cast<std::uint64_t>(frequency), 4);
  PutLe(id, 0, 4);
  PutLe(id, 128000, 4);
  PutLe(id, 0, 4);
  id.push_back(0xB8);  // block sizes
  id.push_back(0x01);  // framing
  return id;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qvtest
