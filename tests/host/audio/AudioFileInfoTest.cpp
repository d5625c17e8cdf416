// Lengths read from sound file headers, and clip loading through the header-only loader and
// (when a dummy device opens) through SDL_mixer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/audio/AudioClipLoader.h"
#include "host/audio/AudioFileInfo.h"
#include "host/audio/AudioSource.h"
#include "host/backends/sdl2/SdlAudio.h"
#include "tests/host/audio/WavWriter.h"
#include "tests/support/TestWorld.h"

namespace {

using host::AudioFileInfo;
using qvtest::MakeWav;
using qvtest::WavSpec;

// Shortens the calls below and lets a caller leave the error out.
std::optional<AudioFileInfo> Read(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
  return host::ReadAudioFileInfo(bytes, error);
}

TEST(WavHeader, LengthInSamplesForEachLayout) {
  struct Case {
    const char* name;
    WavSpec spec;
    int frequency, channels;
    std::int64_t samples;
  };
  // The length is counted in frames, not single values, so 16-bit stereo with 4410 frames gives
  // 4410 and not 8820. The odd chunk matters because RIFF pads chunks to an even length: a reader
  // that skips only the stated size lands one byte early and misses the next tag. In the cut-short
  // case the header claims 4000, but the data holds only 100 frames.
  const Case cases[] = {
      {"16-bit stereo", {44100, 2, 16, 1, 4410}, 44100, 2, 4410},
      {"8-bit mono", {22050, 1, 8, 1, 1001}, 22050, 1, 1001},
      {"float mono after an odd chunk", {48000, 1, 32, 3, 480, true}, 48000, 1, 480},
      // A writer that stopped early: count the frames that are really there.
      {"data size beyond the file", {8000, 1, 16, 1, 100, false, 4000}, 8000, 1, 100},
      {"empty data", {44100, 2, 16, 1, 0}, 44100, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto info = Read(MakeWav(c.spec), &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->format, AudioFileInfo::Format::Wav);
    EXPECT_EQ(info->frequency, c.frequency);
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->samples, c.samples);
  }
}

TEST(WavHeader, RefusesWhatItCannotMeasure) {
  // The default spec gives a well-formed file, which the cases below damage in different ways.
  const std::vector<std::uint8_t> whole = MakeWav({});
  // A RIFF file opens with 12 bytes, so the first chunk's tag starts at byte 12. Only the four
  // letters are replaced, and the rest of the file stays as it was.
  std::vector<std::uint8_t> dataFirst = whole;
  // Swap the tags so "data" comes where "fmt " was.
  std::copy_n("data", 4, dataFirst.begin() + 12);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  // Thirty bytes hold the 12-byte RIFF opening, the 8-byte chunk head and only 10 bytes of a
  // format chunk that needs at least 16.
  const Case cases[] = {
      {"not a sound", {'h', 'e', 'l', 'l', 'o'}, "unknown sound format"},
      {"compressed", MakeWav({44100, 1, 4, 2, 10}), "compressed"},
      {"data before format", dataFirst, "data chunk before the format chunk"},
      {"truncated header", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 30),
       "truncated format chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(Read(c.bytes, &error));
    // Looks for the text anywhere in the message, so the wording around it may change.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// An Ogg page's granule position tells how many samples are finished by the end of that page, so
// the last whole page gives the length without decoding any sound.
TEST(OggHeader, LengthIsTheLastCompletePagesGranule) {
  using qvtest::PutOggPage;
  std::vector<std::uint8_t> ogg;
  // The channel count and the rate come from this identification header. The header pages have
  // granule 0 and add nothing to the length.
  PutOggPage(ogg, 0, 7, 0, qvtest::VorbisIdentification(2, 44100));
  PutOggPage(ogg, 0, 7, 1, std::vector<std::uint8_t>(300, 3));   // comment and setup headers
  PutOggPage(ogg, 12345, 7, 2, std::vector<std::uint8_t>(600, 1));
  PutOggPage(ogg, 22050, 7, 3, std::vector<std::uint8_t>(40, 1));
  std::string error;
  auto info = Read(ogg, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->format, AudioFileInfo::Format::OggVorbis);
  EXPECT_EQ(info->frequency, 44100);
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->samples, 22050);

  // A cut-off last page does not count; the page before it still gives a length.
  std::vector<std::uint8_t> cut(ogg.begin(), ogg.end() - 10);
  info = Read(cut, &error);
  ASSERT_TRUE(info) << error;
  // Cutting 10 bytes leaves the last page's 40-byte body incomplete, so its 22050 is ignored and
  // the page before it decides.
  EXPECT_EQ(info->samples, 12345);

  std::vector<std::uint8_t> notVorbis;
  // A well-formed page whose body is 30 zero bytes, so it is the content that is refused and not
  // the container.
  PutOggPage(notVorbis, 0, 1, 0, std::vector<std::uint8_t>(30, 0));
  EXPECT_FALSE(Read(notVorbis, &error));
  EXPECT_NE(error.find("not Vorbis"), std::string::npos) << error;
}

// Gives each test its own folder of small sound files, made before the test and removed after it.
// secret.wav lies beside the audio folder, so it is out of bounds for loaders rooted at root /
// "audio".
class ClipLoading : public qvtest::WorldTest {
 protected:
  ClipLoading() {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    root = std::filesystem::temp_directory_path() /
           ("qv-audio-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that died may have left a folder with the same name.
    std::filesystem::remove_all(root);
    qvtest::WriteFile(root / "audio/click.wav", MakeWav({44100, 2, 16, 1, 4410}));
    qvtest::WriteFile(root / "audio/low.wav", MakeWav({22050, 1, 16, 1, 11025}));
    // Four bytes are enough to look like a RIFF file but hold nothing to measure. This covers a
    // file that exists and still cannot be loaded.
    qvtest::WriteFile(root / "audio/broken.wav", {'R', 'I', 'F', 'F'});
    qvtest::WriteFile(root / "secret.wav", MakeWav({}));
  }
  ~ClipLoading() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(ClipLoading, HeaderLoaderGivesExactLengthsAndSharesClips) {
  host::HeaderAudioClipLoader loader(root);
  auto clip = loader.Load("audio/click.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 4410);
  EXPECT_EQ(clip->frequency(), 44100);
  // 4410 frames at 44100 per second make 0.1 s.
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  EXPECT_EQ(loader.Load("audio/click.wav"), clip);  // the same clip, not a copy
}

TEST_F(ClipLoading, RefusedAndBrokenPathsGiveNullWithOneErrorEach) {
  host::HeaderAudioClipLoader loader(root / "audio");
  // The file does exist, so this case can fail only because the path is absolute.
  const std::string outside = (root / "secret.wav").string();
  struct Case {
    std::string path;
    const char* error;
  };
  const Case cases[] = {
      {"", "empty"},
      {outside, "absolute"},
      {"../secret.wav", "leaves the content root"},
      {"missing.wav", "could not be loaded"},
      {"broken.wav", "could not be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts each case with an empty log, so the count below belongs to this path alone.
    log.Clear();
    EXPECT_EQ(loader.Load(c.path), nullptr);
    // The second request must give null again without a second error, which keeps a sound asked
    // for over and over from filling the log.
    EXPECT_EQ(loader.Load(c.path), nullptr);
    ASSERT_EQ(log.Count(host::Log::Level::Error), 1);
    EXPECT_NE(log.Entries().back().text.find(c.error), std::string::npos) << log.Entries().back().text;
  }
}

TEST_F(ClipLoading, SymlinkOutOfTheContentRootIsRefused) {
  std::error_code ec;
  // The path "link.wav" looks harmless as text and has no "..". Only following the link shows that
  // it ends outside the root.
  std::filesystem::create_symlink(root / "secret.wav", root / "audio/link.wav", ec);
  // Some systems or file systems do not allow symlinks, and that says nothing about the loader.
  if (ec) GTEST_SKIP() << "cannot make a symlink here: " << ec.message();
  host::HeaderAudioClipLoader loader(root / "audio");
  EXPECT_EQ(loader.Load("link.wav"), nullptr);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "Audio clip path link.wav leaves the content root " +
                                                        (root / "audio").string()));
}

// With SDL's dummy audio driver the SDL_mixer device opens without hardware.
TEST_F(ClipLoading, SdlMixerDecodesWithTheFilesOwnLengthAndRate) {
  ::setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
  // The variable is set before this call because SDL picks its driver when audio starts. Overwrite
  // is 0, so a driver already chosen in the environment is kept.
  if (!host::sdl2::InitAudio(root)) GTEST_SKIP() << "no audio device, not even the dummy one";
  struct Case {
    const char* path;
    int frequency;
    std::int64_t samples;
  };
  // Two different rates, so at least one clip has to be converted for the device. With a 48000 Hz
  // device, low.wav's 11025 frames become 11025 * 48000 / 22050 = 24000, still half a second.
  const Case cases[] = {{"audio/click.wav", 44100, 4410}, {"audio/low.wav", 22050, 11025}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto clip = host::AudioClipLoader::Current().Load(c.path);
    ASSERT_TRUE(clip);
    // The cast succeeds only if the current loader made an SDL clip, so it also shows that
    // InitAudio replaced the loader.
    auto* decoded = dynamic_cast<const host::sdl2::SdlAudioClip*>(clip.get());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->samples(), c.samples);
    // The device's copy covers the same time at the device's rate.
    EXPECT_EQ(decoded->deviceFrames(), c.samples * decoded->device().frequency / c.frequency);
  }
  // A source plays it on a real voice, from a position, and lets it go when it ends.
  host::GameObject* object = host::GameObject::Create("Music");
  auto* source = object->AddComponent<host::AudioSource>();
  source->SetClip(host::AudioClipLoader::Current().Load("audio/click.wav"));
  // Has to come after SetClip, which rewinds to 0. From 2205 of 4410 frames, 0.05 s are left to
  // play.
  source->SetTimeSamples(2205);
  source->Play();
  // A static_cast is enough because InitAudio succeeded above and made the SDL mixer the current
  // one.
  auto& mixer = static_cast<host::sdl2::SdlMixer&>(host::Mixer::Current());
  EXPECT_EQ(mixer.activeVoices(), 1u);
  Step(1, 0.2f);  // longer than what is left of the clip, in real time
  EXPECT_FALSE(source->isPlaying());
  // A source that reaches its end goes back to 0 rather than staying at the last frame.
  EXPECT_EQ(source->timeSamples(), 0);
  EXPECT_EQ(mixer.activeVoices(), 0u);
  // Puts the silent mixer back, so tests that run later in this process do not play through the
  // device.
  host::sdl2::ShutdownAudio();
  EXPECT_EQ(host::Mixer::Current().name(), "silent");
}

}  // namespace
