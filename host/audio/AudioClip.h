#pragma once
// A sound as the game sees it: its length in seconds and in sample frames, its rate and
// channel count. Clips are made by the installed AudioClipLoader and shared (one clip per
// content path), so "the same clip" is the same pointer. A backend that can play a clip keeps
// its decoded data in a subclass.
#include <cstdint>
#include <memory>
#include <string>

namespace host {

class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, std::int64_t samples)
      : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(samples) {}
  virtual ~AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }  // the content path it was loaded from
  int frequency() const { return frequency_; }        // sample frames per second
  int channels() const { return channels_; }
  std::int64_t samples() const { return samples_; }   // length in sample frames
  // Length in seconds (0 for an empty clip).
  float length() const { return frequency_ > 0 ? float(double(samples_) / frequency_) : 0.0f; }

 private:
  std::string name_;
  int frequency_;
  int channels_;
  std::int64_t samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace host
