#pragma once
// Loads audio clips (OGG or WAV) by content path. The backend installs the loader that matches
// its mixer: the SDL mixer's loader decodes the sound, the silent one reads only the file's
// header. Both resolve paths by the content-path rule (host/core/ContentRoot.h): an empty or
// absolute path and one that leaves the content root are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "host/audio/AudioClip.h"
#include "host/core/ContentRoot.h"

namespace host {

class AudioClipLoader {
 public:
  virtual ~AudioClipLoader() = default;
  // The clip, or null (with an error naming the path, logged once per path) when the file is
  // missing, refused or not a sound this loader reads. A path is read once and then shared.
  virtual AudioClipPtr Load(const std::string& contentPath) = 0;

  // Never null: a HeaderAudioClipLoader over the default content root stands in until a
  // loader is installed.
  static AudioClipLoader& Current();
  static void SetCurrent(AudioClipLoader* loader);  // not owned; null restores the stand-in
};

// Base of the file-reading loaders: path resolution, the per-path cache and error reporting.
class FileAudioClipLoader : public AudioClipLoader {
 public:
  explicit FileAudioClipLoader(std::filesystem::path contentRoot = QV_CONTENT_DIR);

  AudioClipPtr Load(const std::string& contentPath) final;

  // Where a content path lives on disk; nullopt (with the error logged once) for a path the
  // content-path rule refuses: empty, absolute, or leaving the content root ("..", or a
  // symlink pointing out).
  std::optional<std::filesystem::path> Resolve(const std::string& contentPath);
  const std::filesystem::path& contentRoot() const { return contentRoot_; }

 protected:
  // Makes the clip from a resolved file; null with `error` set when it cannot.
  virtual AudioClipPtr LoadFile(const std::string& contentPath, const std::filesystem::path& file,
                                std::string& error) = 0;
  void ReportOnce(const std::string& contentPath, const std::string& text);

 private:
  std::filesystem::path contentRoot_;  // as given, for messages
  ContentRoot root_;
  std::unordered_map<std::string, AudioClipPtr> clips_;  // by content path as given
  std::unordered_set<std::string> reported_;
};

// Clips known by their header only: exact lengths, nothing to play. Used with the silent mixer.
class HeaderAudioClipLoader : public FileAudioClipLoader {
 public:
  using FileAudioClipLoader::FileAudioClipLoader;

 protected:
  AudioClipPtr LoadFile(const std::string& contentPath, const std::filesystem::path& file,
                        std::string& error) override;
};

// Reads a whole file; false with `error` set when it cannot.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes, std::string& error);

}  // namespace host
