// Audio sources: positions follow the mixer's clock, looping and stopping, one-shots, and what
// a device mixer is told to sound.
#include <gtest/gtest.h>

#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/audio/Mixer.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using host::AudioClip;
using host::AudioClipPtr;
using host::AudioSource;

// 1000 frames per second, half a second long: at dt 0.1 each frame moves 100 frames.
AudioClipPtr HalfSecond() { return std::make_shared<AudioClip>("half.wav", 1000, 1, 500); }

class AudioSourceTest : public qvtest::WorldTest {
 protected:
  // The default argument is evaluated on every call, so sources made without a clip do not share
  // one.
  AudioSource* MakeSource(AudioClipPtr clip = HalfSecond()) {
    auto* source = host::GameObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }
};

TEST_F(AudioSourceTest, SilentPositionsFollowGameTime) {
  struct Case {
    const char* name;
    bool loop;
    std::int64_t start;
    float timeScale;
    int frames;
    int pauseAfter;  // frames before Pause, -1 never
    std::int64_t position;
    bool playing;
  };
  // Each frame adds 100 * timeScale to the position and the clip has 500. Looping takes whole
  // lengths off: 7 frames give 700 - 500 = 200, and 12 give 1200 - 2 * 500 = 200. Without looping,
  // reaching 500 stops the source and rewinds it, so 450 + 100 ends at 0.
  const Case cases[] = {
      {"plays on", false, 0, 1, 3, -1, 300, true},
      {"stops at its end and rewinds", false, 0, 1, 5, -1, 0, false},
      {"stays stopped after its end", false, 0, 1, 8, -1, 0, false},
      {"loops around", true, 0, 1, 7, -1, 200, true},
      {"loops more than once", true, 0, 1, 12, -1, 200, true},
      {"half time scale", false, 0, 0.5f, 4, -1, 200, true},
      {"time scale 0 holds it", true, 100, 0, 10, -1, 100, true},
      {"from a set position", false, 250, 1, 2, -1, 450, true},
      {"from a set position to the end", false, 450, 1, 1, -1, 0, false},
      {"pause holds the position", false, 0, 1, 5, 2, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scale belongs to the world and would carry over from the case before, so each case sets
    // it.
    world.SetTimeScale(c.timeScale);
    AudioSource* source = MakeSource();
    source->SetLoop(c.loop);
    source->SetTimeSamples(c.start);
    source->Play();
    for (int frame = 0; frame < c.frames; ++frame) {
      // Pausing comes before the step, so pauseAfter 2 lets two frames count and holds the
      // position at 200.
      if (frame == c.pauseAfter) source->Pause();
      Step(1, 0.1f);
    }
    EXPECT_EQ(source->timeSamples(), c.position);
    // A paused source reports that it is not playing. isPaused tells it apart from a stopped one.
    EXPECT_EQ(source->isPlaying(), c.playing);
    if (c.pauseAfter >= 0) {
      EXPECT_TRUE(source->isPaused());
      source->UnPause();
      Step(1, 0.1f);
      // One frame after UnPause adds 100 to the held position, so the paused frames are not made
      // up for.
      EXPECT_EQ(source->timeSamples(), c.position + 100);
    }
    // Removes this case's source, so it does not go on running beside the next one.
    host::Destroy(source->gameObject());
    Step(1);
  }
}

TEST_F(AudioSourceTest, StopRewindsAndEndsOneShots) {
  AudioSource* source = MakeSource();
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(HalfSecond(), 0.5f);
  Step(2, 0.1f);
  // Two frames use up 200 of the one-shot's 500, so it is Stop that ends it below and not its own
  // length.
  EXPECT_EQ(source->oneShotCount(), 1);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
  EXPECT_EQ(source->oneShotCount(), 0);
  Step(1, 0.1f);
  EXPECT_EQ(source->timeSamples(), 0);  // stopped means not advancing
}

// Each one-shot keeps its own time. The first has run 2 + 3 = 5 frames, its full 500, when the
// second has run only 3. Two more frames finish the second as well.
TEST_F(AudioSourceTest, OneShotsOverlapForTheirLengthWithoutTouchingTheClip) {
  AudioSource* source = MakeSource();
  source->PlayOneShot(HalfSecond());
  Step(2, 0.1f);
  source->PlayOneShot(HalfSecond());
  EXPECT_EQ(source->oneShotCount(), 2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
  Step(3, 0.1f);  // the first has run its 0.5 s
  EXPECT_EQ(source->oneShotCount(), 1);
  Step(2, 0.1f);
  EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, SetTimeSamplesClampsToTheClip) {
  AudioSource* source = MakeSource();
  source->SetTimeSamples(-5);
  EXPECT_EQ(source->timeSamples(), 0);
  source->SetTimeSamples(10'000);
  // The last position that can be set is 499, one less than the length. 500 would already be the
  // end.
  EXPECT_EQ(source->timeSamples(), 499);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndRewinds) {
  AudioSource* source = MakeSource();
  source->Play();
  Step(2, 0.1f);
  // The new clip has the same name and length but is a separate object. The source must stop all
  // the same.
  source->SetClip(HalfSecond());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
}

// Records what a device would be told.
class RecordingMixer : public host::Mixer {
 public:
  // Inside this class the name hides the base class's Voice, which is why the handles below are
  // written Mixer::Voice.
  struct Voice {
    std::string clip;
    std::int64_t from;
    bool loop;
    float volume;
    bool paused = false;
    bool stopped = false;
  };
  std::string_view name() const override { return "recording"; }
  // Makes sources advance by real time, which the game's time scale does not touch.
  Clock clock() const override { return Clock::RealTime; }
  Mixer::Voice Play(const AudioClip& clip, std::int64_t from, bool loop, float volume) override {
    voices.push_back({clip.name(), from, loop, volume});
    // The size after adding is the new voice's handle, so handles start at 1 and handle n is entry
    // n - 1. The methods below subtract 1 for that reason.
    return voices.size();
  }
  // at() throws on a handle that was never given out, so a wrong handle from a source shows up as
  // a failed test.
  void Stop(Mixer::Voice v) override { voices.at(v - 1).stopped = true; }
  void SetPaused(Mixer::Voice v, bool paused) override { voices.at(v - 1).paused = paused; }
  void SetVolume(Mixer::Voice v, float volume) override { voices.at(v - 1).volume = volume; }
  // Counts voices that were not told to stop. Paused ones are included, and so are voices whose
  // clip would have run out.
  int Sounding() const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.stopped; }));
  }
  // Entries are never removed, so the index is the order in which voices were started and tests
  // can still look at stopped ones.
  std::vector<Voice> voices;
};

// Makes the recording mixer current for the length of one test. The destructor takes it out while
// the member still exists, so the global does not keep pointing at a destroyed mixer.
class AudioSourceOnDevice : public AudioSourceTest {
 protected:
  AudioSourceOnDevice() { host::Mixer::SetCurrent(&mixer); }
  ~AudioSourceOnDevice() override { host::Mixer::SetCurrent(nullptr); }
  RecordingMixer mixer;
};

TEST_F(AudioSourceOnDevice, PositionsFollowRealTimeOnADevice) {
  AudioSource* source = MakeSource();
  source->Play();
  world.SetTimeScale(0);  // the speaker does not pause with the game
  Step(2, 0.1f);
  // Two frames of 0.1 s still count in full at time scale 0. On the silent mixer the same scale
  // holds the position.
  EXPECT_EQ(source->timeSamples(), 200);
}

TEST_F(AudioSourceOnDevice, VolumeAndMuteReachWhatIsAlreadySounding) {
  AudioSource* source = MakeSource();
  source->SetVolume(0.8f);
  source->Play();
  source->PlayOneShot(HalfSecond(), 0.5f);
  ASSERT_EQ(mixer.voices.size(), 2u);
  EXPECT_FLOAT_EQ(mixer.voices[0].volume, 0.8f);
  // A one-shot sounds at its own volume times the source's: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(mixer.voices[1].volume, 0.4f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(mixer.voices[0].volume, 0.0f);
  EXPECT_FLOAT_EQ(mixer.voices[1].volume, 0.0f);
  source->SetMute(false);
  // The source's volume stops at 1, so the one-shot gets 1 * 0.5 = 0.5 and not 2 * 0.5.
  source->SetVolume(2.0f);  // clamped
  EXPECT_FLOAT_EQ(mixer.voices[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(mixer.voices[1].volume, 0.5f);
}

TEST_F(AudioSourceOnDevice, SeekingAndLoopChangesRestartTheVoiceWhereTheSourceIs) {
  AudioSource* source = MakeSource();
  source->Play();
  Step(2, 0.1f);
  source->SetTimeSamples(350);
  source->SetLoop(true);
  // Play, the seek and the loop change each start a voice, and the last two first stop the one
  // before. No frame runs between the seek and SetLoop, so the third voice also starts at 350.
  ASSERT_EQ(mixer.voices.size(), 3u);
  EXPECT_TRUE(mixer.voices[0].stopped);
  EXPECT_EQ(mixer.voices[1].from, 350);
  EXPECT_FALSE(mixer.voices[1].loop);
  EXPECT_TRUE(mixer.voices[1].stopped);
  EXPECT_EQ(mixer.voices[2].from, 350);
  EXPECT_TRUE(mixer.voices[2].loop);
  EXPECT_EQ(mixer.Sounding(), 1);
}

TEST_F(AudioSourceOnDevice, PauseReachesClipAndOneShots) {
  AudioSource* source = MakeSource();
  source->Play();
  source->PlayOneShot(HalfSecond());
  source->Pause();
  EXPECT_TRUE(mixer.voices[0].paused);
  EXPECT_TRUE(mixer.voices[1].paused);
  // Ten frames are a full second, twice the clip's length, so a one-shot that kept counting would
  // be gone.
  Step(10, 0.1f);  // paused one-shots do not run out
  EXPECT_EQ(source->oneShotCount(), 1);
  source->UnPause();
  EXPECT_FALSE(mixer.voices[0].paused);
  EXPECT_FALSE(mixer.voices[1].paused);
}

TEST_F(AudioSourceOnDevice, DisablingStopsItsVoicesAndAPlayRequestWaitsForEnable) {
  AudioSource* source = MakeSource();
  source->Play();
  source->PlayOneShot(HalfSecond());
  source->SetEnabled(false);
  EXPECT_EQ(mixer.Sounding(), 0);
  EXPECT_FALSE(source->isPlaying());
  // The request is kept while the source is disabled, but no voice starts and the position stays
  // at 0. Enabling the source then starts the voice.
  source->Play();  // recorded, silent while disabled
  EXPECT_EQ(mixer.Sounding(), 0);
  Step(2, 0.1f);
  EXPECT_EQ(source->timeSamples(), 0);
  source->SetEnabled(true);
  EXPECT_EQ(mixer.Sounding(), 1);
  EXPECT_TRUE(source->isPlaying());
  // Clears the log, so the warning checked below can only come from the lines after this one.
  // Unlike Play, a one-shot on a disabled source is answered with a warning.
  log.Clear();
  source->SetEnabled(false);
  source->PlayOneShot(HalfSecond());
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioSourceOnDevice, DestroyedSourceLeavesNothingSounding) {
  AudioSource* source = MakeSource();
  // A looping voice never ends by itself, so only a Stop call from the dying source can silence
  // it.
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(HalfSecond());
  host::Destroy(source->gameObject());
  // Gives the destruction a frame to take effect before the checks.
  Step(1);
  EXPECT_EQ(mixer.Sounding(), 0);
  // The audio system must forget the source as well, or it would go on updating an object that is
  // gone.
  EXPECT_EQ(world.System<host::AudioSystem>().sourceCount(), 0u);
}

}  // namespace
