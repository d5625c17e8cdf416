/*
 * Turns a content path into a shared clip and remembers the outcome either way. Load looks in the
 * clip cache, then in the set of reported paths, and only then resolves the path and hands the
 * file to the subclass's LoadFile. Both tables are keyed by the path text as given and are not
 * emptied here, so a result stands for the loader's lifetime.
 */
#include "host/audio/AudioClipLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>

#include "host/audio/AudioFileInfo.h"
#include "host/core/Log.h"
#include "host/core/ServiceSlot.h"

namespace host {
namespace {

constinit ServiceSlot<AudioClipLoader, HeaderAudioClipLoader> slot;

}  // namespace

AudioClipLoader& AudioClipLoader::Current() { return slot.Current(); }

void AudioClipLoader::SetCurrent(AudioClipLoader* loader) { slot.Install(loader); }

// root_ is built from the member, since the parameter has already been moved from; this relies on
// contentRoot_ being declared before root_.
FileAudioClipLoader::FileAudioClipLoader(std::filesystem::path contentRoot)
    : contentRoot_(std::move(contentRoot)), root_(contentRoot_) {}

AudioClipPtr FileAudioClipLoader::Load(const std::string& contentPath) {
  if (auto it = clips_.find(contentPath); it != clips_.end()) return it->second;
  // A path that failed once is in reported_, so it gives null without touching the disk again,
  // even if the file has appeared since.
  if (reported_.count(contentPath) != 0) return nullptr;
  const auto file = Resolve(contentPath);
  if (!file) return nullptr;
  std::string error;
  AudioClipPtr clip = LoadFile(contentPath, *file, error);
  if (!clip) {
    ReportOnce(contentPath, fmt::format("Audio clip {0} could not be loaded: {1}", contentPath, error));
    return nullptr;
  }
  clips_.emplace(contentPath, clip);
  return clip;
}

std::optional<std::filesystem::path> FileAudioClipLoader::Resolve(const std::string& contentPath) {
  ContentRoot::Resolved resolved = root_.Resolve(contentPath);
  switch (resolved.refusal) {
    case ContentRoot::Refusal::None: return std::move(resolved.file);
    case ContentRoot::Refusal::Empty: ReportOnce(contentPath, "Audio clip path is empty"); break;
    case ContentRoot::Refusal::NulCharacter:
      ReportOnce(contentPath, fmt::format("Audio clip path {0} contains a NUL character", contentPath));
      break;
    case ContentRoot::Refusal::Absolute:
      ReportOnce(contentPath, fmt::format("Audio clip path {0} is absolute; content paths are relative to {1}",
                                          contentPath, contentRoot_.string()));
      break;
    case ContentRoot::Refusal::ParentStep:
    case ContentRoot::Refusal::OutsideRoot:
      ReportOnce(contentPath, fmt::format("Audio clip path {0} leaves the content root {1}", contentPath,
                                          contentRoot_.string()));
      break;
    case ContentRoot::Refusal::Unresolvable:
      ReportOnce(contentPath,
                 fmt::format("Audio clip {0} could not be resolved: {1}", contentPath, resolved.fault.message()));
      break;
  }
  return std::nullopt;
}

// insert reports true only for a new path, so a second, different fault on the same path is not
// logged.
void FileAudioClipLoader::ReportOnce(const std::string& contentPath, const std::string& text) {
  if (reported_.insert(contentPath).second) Log::Error(text);
}

// An empty file counts as read: it gives true with no bytes, and ReadAudioFileInfo then rejects it
// for want of a signature.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot open {0}", file.string());
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = fmt::format("cannot read {0}", file.string());
    return false;
  }
  bytes = std::move(buffer).str();
  return true;
}

AudioClipPtr HeaderAudioClipLoader::LoadFile(const std::string& contentPath, const std::filesystem::path& file,
                                             std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes, error)) return nullptr;
  // The whole file is passed because an Ogg length comes from its last page; the clip keeps only
  // the numbers, so bytes can go when this returns.
  const auto info = ReadAudioFileInfo(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
  if (!info) return nullptr;
  return std::make_shared<AudioClip>(contentPath, info->frequency, info->channels, info->samples);
}

}  // namespace host
