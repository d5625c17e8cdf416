#pragma once
// What a sound file says about itself, read from its bytes without decoding it: sample rate,
// channel count and length in sample frames. The silent mixer builds its clips from this, so
// lengths stay exact without an audio device; the SDL loader uses it to report a clip at the
// file's own rate even when the device resamples it.
//
// Supported: RIFF/WAVE (PCM and IEEE float, any chunk order, odd chunks padded) and Ogg Vorbis
// (the identification header gives rate and channels, the granule position of the last page
// gives the length).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace host {

struct AudioFileInfo {
  enum class Format { Wav, OggVorbis };
  Format format = Format::Wav;
  int frequency = 0;          // sample frames per second
  int channels = 0;
  std::int64_t samples = 0;   // sample frames (one per channel group), as a clip counts them
};

// nullopt and a reason in `error` when the bytes are not a sound file this reader knows.
std::optional<AudioFileInfo> ReadWavInfo(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<AudioFileInfo> ReadOggVorbisInfo(std::span<const std::uint8_t> bytes,
                                               std::string* error = nullptr);
// Picks the reader by the bytes' signature ("RIFF" or "OggS").
std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::uint8_t> bytes,
                                               std::string* error = nullptr);

}  // namespace host
