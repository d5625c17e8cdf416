/*
 * Plays decoded clips on SDL_mixer channels, or runs silently when no audio device opens.
 * InitAudio picks a matching loader and mixer and installs both as current; the loader decodes
 * files into chunks in the device's format, and the mixer plays those chunks as numbered voices.
 * Each voice holds one channel until Stop, Update or the mixer's destructor releases it, so Update
 * has to be called regularly to reclaim finished channels. ShutdownAudio undoes the setup in
 * reverse, stopping voices while the device is still open.
 */
#include "host/backends/sdl2/SdlAudio.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <span>

#include "host/audio/AudioFileInfo.h"
#include "host/audio/SilentMixer.h"
#include "host/core/Log.h"

namespace host::sdl2 {
namespace {

constexpr int DEVICE_FREQUENCY = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int DEVICE_CHUNK_FRAMES = 1024;
constexpr int INITIAL_CHANNELS = 32;

// The two flags record how far setup got, so ShutdownAudio undoes only the steps that succeeded.
// The mixer and loader are owned here, while their current pointers are merely borrowed.
struct AudioState {
  bool sdlAudioInitialised = false;
  bool deviceOpen = false;
  std::unique_ptr<SdlMixer> mixer;
  std::unique_ptr<AudioClipLoader> loader;
  SilentMixer silentMixer;
};

AudioState& State() {
  static AudioState state;
  return state;
}

// Adding 0.5 before truncating rounds to the nearest step: 0.7 gives 90.1 and so 90. Volumes
// outside 0 to 1 are clamped to silence or full.
int Volume128(float volume) { return std::clamp(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }

}  // namespace

// ---- clips ----

SdlAudioClip::SdlAudioClip(std::string name, int frequency, int channels, std::int64_t samples,
                           Mix_Chunk* chunk, SdlAudioFormat device)
    : AudioClip(std::move(name), frequency, channels, samples), chunk_(chunk), device_(device) {}

SdlAudioClip::~SdlAudioClip() {
  if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
}

std::int64_t SdlAudioClip::deviceFrames() const {
  return device_.bytesPerFrame > 0 ? std::int64_t(chunk_->alen) / device_.bytesPerFrame : 0;
}

// Converts a position at the clip's own rate into a frame of the decoded chunk. Sample 24000 of a
// 48000 Hz clip on a 44100 Hz device is frame 22050; multiplying before dividing keeps the integer
// result from losing precision. Positions outside the clip clamp to its start or end.
std::int64_t SdlAudioClip::DeviceFrameOf(std::int64_t sample) const {
  if (frequency() <= 0) return 0;
  const std::int64_t frame = sample * device_.frequency / frequency();
  return std::clamp<std::int64_t>(frame, 0, deviceFrames());
}

SdlAudioClipLoader::SdlAudioClipLoader(SdlAudioFormat device, std::filesystem::path contentRoot)
    : FileAudioClipLoader(std::move(contentRoot)), device_(device) {}

AudioClipPtr SdlAudioClipLoader::LoadFile(const std::string& contentPath, const std::filesystem::path& file,
                                          std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes, error)) return nullptr;
  std::string headerError;
  const auto info = ReadAudioFileInfo(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &headerError);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_mixer close the stream, even on failure. The chunk holds its own decoded
  // samples, so `bytes` may go away on return.
  Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (chunk == nullptr) {
    // If the header was readable the decoder's message explains the failure; otherwise the header
    // reader's does.
    error = info ? std::string(Mix_GetError()) : headerError;
    return nullptr;
  }
  if (info) {
    // Length and rate come from the file's header, not the converted chunk, so callers count in
    // the clip's original samples and DeviceFrameOf does the conversion.
    return std::make_shared<SdlAudioClip>(contentPath, info->frequency, info->channels, info->samples, chunk,
                                          device_);
  }
  // A format the header reader does not know (SDL_mixer may still decode it): count the
  // decoded frames at the device's rate.
  const std::int64_t frames = device_.bytesPerFrame > 0 ? std::int64_t(chunk->alen) / device_.bytesPerFrame : 0;
  return std::make_shared<SdlAudioClip>(contentPath, device_.frequency, device_.channels, frames, chunk, device_);
}

// ---- mixer ----

SdlMixer::SdlMixer(SdlAudioFormat device) : device_(device) {
  channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(INITIAL_CHANNELS)), 0);
}

SdlMixer::~SdlMixer() {
  while (!voices_.empty()) Release(voices_.begin());
}

// Ownership decides what is free, not whether the channel is sounding: a finished voice keeps its
// channel until it is released. When all 32 are owned it asks for 64 and returns 32, the first new
// index; -1 means no more could be had.
int SdlMixer::FreeChannel() {
  for (std::size_t i = 0; i < channelOwner_.size(); ++i) {
    if (channelOwner_[i] == 0) return static_cast<int>(i);
  }
  const int before = static_cast<int>(channelOwner_.size());
  const int now = Mix_AllocateChannels(std::max(before * 2, INITIAL_CHANNELS));
  if (now <= before) return -1;
  channelOwner_.resize(static_cast<std::size_t>(now), 0);
  return before;
}

// Returns 0 when nothing could be started. The voice borrows the clip's chunk without keeping the
// clip alive, so the clip must outlive the voice.
Mixer::Voice SdlMixer::Play(const AudioClip& clip, std::int64_t fromSample, bool loop, float volume) {
  const auto* sdlClip = dynamic_cast<const SdlAudioClip*>(&clip);
  if (sdlClip == nullptr || sdlClip->chunk() == nullptr || sdlClip->deviceFrames() == 0) return 0;
  const int channel = FreeChannel();
  if (channel < 0) return 0;
  Active active{channel, sdlClip->chunk(), nullptr, false};
  const std::int64_t startFrame = sdlClip->DeviceFrameOf(fromSample);
  Mix_Chunk* toPlay = active.full;
  int loops = loop ? -1 : 0;
  if (startFrame > 0) {
    // The offset is a whole number of frames, so left and right samples stay aligned. With 4 bytes
    // per frame, frame 1000 starts at byte 4000.
    const auto offset = static_cast<Uint32>(startFrame * device_.bytesPerFrame);
    if (offset >= active.full->alen) return 0;
    // This chunk points into the clip's buffer without copying it; freeing it later leaves the
    // clip's samples intact.
    active.partial = Mix_QuickLoad_RAW(active.full->abuf + offset, active.full->alen - offset);
    if (active.partial == nullptr) return 0;
    toPlay = active.partial;
    // The rest of the clip plays once; Update then loops the whole clip.
    active.loopAfterPartial = loop;
    loops = 0;
  }
  // A channel keeps the volume of its previous voice, so it is set before playback starts.
  Mix_Volume(channel, Volume128(volume));
  if (Mix_PlayChannel(channel, toPlay, loops) < 0) {
    if (active.partial != nullptr) Mix_FreeChunk(active.partial);
    return 0;
  }
  const Voice voice = nextVoice_++;
  // The channel is claimed only after playback has started, so the earlier failure returns leave
  // it free.
  channelOwner_[static_cast<std::size_t>(channel)] = voice;
  voices_.emplace(voice, active);
  return voice;
}

// The channel is halted before the partial chunk is freed, because it may still be playing from
// it. The iterator is invalid afterwards.
void SdlMixer::Release(std::unordered_map<Voice, Active>::iterator it) {
  const int channel = it->second.channel;
  if (channelOwner_[static_cast<std::size_t>(channel)] == it->first) {
    Mix_HaltChannel(channel);
    channelOwner_[static_cast<std::size_t>(channel)] = 0;
  }
  if (it->second.partial != nullptr) Mix_FreeChunk(it->second.partial);
  voices_.erase(it);
}

void SdlMixer::Stop(Voice voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) Release(it);
}

void SdlMixer::SetPaused(Voice voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (paused) Mix_Pause(it->second.channel);
  else Mix_Resume(it->second.channel);
}

void SdlMixer::SetVolume(Voice voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) Mix_Volume(it->second.channel, Volume128(volume));
}

void SdlMixer::Update() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Active& active = it->second;
    if (Mix_Playing(active.channel) != 0) {  // paused channels count as playing
      ++it;
      continue;
    }
    if (active.loopAfterPartial) {
      Mix_FreeChunk(active.partial);
      active.partial = nullptr;
      active.loopAfterPartial = false;
      // The same channel is reused, so the voice number and volume carry over into the loop. If
      // the restart fails, the voice is released below like a finished one.
      if (Mix_PlayChannel(active.channel, active.full, -1) >= 0) {
        ++it;
        continue;
      }
    }
    // Release erases the entry, so the iterator has to move on first.
    auto done = it++;
    Release(done);
  }
}

// ---- init and shutdown ----

bool InitAudio(const std::filesystem::path& contentRoot) {
  AudioState& state = State();
  if (state.deviceOpen) return true;
  auto fallBack = [&](const std::string& why) {
    Log::Information(fmt::format("No audio device ({0}): the game runs without sound", why));
    state.loader = std::make_unique<HeaderAudioClipLoader>(contentRoot);
    AudioClipLoader::SetCurrent(state.loader.get());
    Mixer::SetCurrent(&state.silentMixer);
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fallBack(SDL_GetError());
  state.sdlAudioInitialised = true;
  if (Mix_OpenAudio(DEVICE_FREQUENCY, MIX_DEFAULT_FORMAT, DEVICE_CHANNELS, DEVICE_CHUNK_FRAMES) != 0) {
    // The message is copied before the subsystem is shut down, since later SDL calls can overwrite
    // it.
    const std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.sdlAudioInitialised = false;
    return fallBack(why);
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // Uses the format the mixer reports, not the one requested. Stereo 16-bit audio gives 2 * 2 = 4
  // bytes per frame.
  SdlAudioFormat device{frequency, channels, channels * int(SDL_AUDIO_BITSIZE(format) / 8)};
  state.deviceOpen = true;
  state.mixer = std::make_unique<SdlMixer>(device);
  state.loader = std::make_unique<SdlAudioClipLoader>(device, contentRoot);
  Mixer::SetCurrent(state.mixer.get());
  AudioClipLoader::SetCurrent(state.loader.get());
  Log::Information(fmt::format("Audio device open: {0} Hz, {1} channels", frequency, channels));
  return true;
}

void ShutdownAudio() {
  AudioState& state = State();
  // The current pointers are cleared first so that nothing can reach the mixer or loader once they
  // are destroyed.
  Mixer::SetCurrent(nullptr);
  AudioClipLoader::SetCurrent(nullptr);
  // Clips still held by the game keep their chunks; freeing a chunk needs no open device.
  state.mixer.reset();
  state.loader.reset();
  if (state.deviceOpen) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    state.deviceOpen = false;
  }
  if (state.sdlAudioInitialised) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.sdlAudioInitialised = false;
  }
}

}  // namespace host::sdl2
