#pragma once
// Audio through SDL_mixer.
//
// InitAudio opens the device and installs an SdlMixer and an SdlAudioClipLoader as the current
// mixer and clip loader. When no device opens, it logs that once at information level and
// installs the silent mixer and the header-only loader instead: the game then runs without
// sound, with the same lengths and positions.
//
// Clips are decoded whole into the device's format when loaded (Mix_LoadWAV_RW), music too, so
// a position is a frame in memory: playing from any sample frame is exact. A clip reports the
// rate and length of its file (a WAV or OGG header), whatever rate the device resamples it to.
#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "host/audio/AudioClipLoader.h"
#include "host/audio/Mixer.h"

namespace host::sdl2 {

struct SdlAudioFormat {
  int frequency = 0;
  int channels = 0;
  int bytesPerFrame = 0;
};

// A clip decoded for the open device.
class SdlAudioClip : public AudioClip {
 public:
  SdlAudioClip(std::string name, int frequency, int channels, std::int64_t samples, Mix_Chunk* chunk,
               SdlAudioFormat device);
  ~SdlAudioClip() override;

  Mix_Chunk* chunk() const { return chunk_; }
  std::int64_t deviceFrames() const;
  // The device frame where sample frame `sample` of the file starts.
  std::int64_t DeviceFrameOf(std::int64_t sample) const;
  const SdlAudioFormat& device() const { return device_; }

 private:
  Mix_Chunk* chunk_;  // owned
  SdlAudioFormat device_;
};

class SdlAudioClipLoader : public FileAudioClipLoader {
 public:
  SdlAudioClipLoader(SdlAudioFormat device, std::filesystem::path contentRoot = QV_CONTENT_DIR);

 protected:
  AudioClipPtr LoadFile(const std::string& contentPath, const std::filesystem::path& file,
                        std::string& error) override;

 private:
  SdlAudioFormat device_;
};

// Voices are mixer channels. A channel stays reserved for its voice until Update sees it end,
// so a stale voice id can never stop or change a newer sound on the same channel.
class SdlMixer : public Mixer {
 public:
  explicit SdlMixer(SdlAudioFormat device);
  ~SdlMixer() override;

  std::string_view name() const override { return "SDL_mixer"; }
  Clock clock() const override { return Clock::RealTime; }
  Voice Play(const AudioClip& clip, std::int64_t fromSample, bool loop, float volume) override;
  void Stop(Voice voice) override;
  void SetPaused(Voice voice, bool paused) override;
  void SetVolume(Voice voice, float volume) override;
  void Update() override;

  const SdlAudioFormat& device() const { return device_; }
  std::size_t activeVoices() const { return voices_.size(); }

 private:
  struct Active {
    int channel;
    Mix_Chunk* full;     // the clip's chunk (owned by the clip, which the source keeps)
    Mix_Chunk* partial;  // owned: a view from the start frame to the end, or null
    bool loopAfterPartial;
  };
  int FreeChannel();
  void Release(std::unordered_map<Voice, Active>::iterator it);

  SdlAudioFormat device_;
  std::unordered_map<Voice, Active> voices_;
  std::vector<Voice> channelOwner_;  // per channel, the voice holding it or 0
  Voice nextVoice_ = 1;
};

// Opens the audio device (or falls back to silence, see above). True when a device opened.
bool InitAudio(const std::filesystem::path& contentRoot = QV_CONTENT_DIR);
// Stops every voice, restores the silent mixer and loader, and closes the device.
void ShutdownAudio();

}  // namespace host::sdl2
