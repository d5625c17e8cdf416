// The one sound player: named sounds that may be absent, and the music kept across a change.
#include <gtest/gtest.h>

#include "game/platform/SoundManager.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using game::SoundManager;

// Every test builds its own player through Make, in the stepped world and with the log that the
// base class provides.
class SoundManagerTest : public qvtest::WorldTest {
 protected:
  SoundManager* Make() {
    host::GameObject* go = host::GameObject::Create("Sound");
    auto* sound = go->AddComponent<SoundManager>();
    // One frame has to pass before the player is used, so that its start-up has run.
    Step(1);
    return sound;
  }
};

constexpr const char* MUSIC = "audio/chapter_01/lighthouse_night.ogg";

TEST_F(SoundManagerTest, NamedSoundsWithoutAClipAreSilentAndSaidOnce) {
  SoundManager* sound = Make();
  EXPECT_EQ(SoundManager::ClipOf("negativeResult"), "audio/ui/negativeResult.ogg");
  EXPECT_EQ(SoundManager::ClipOf("noSuchSound"), "");
  // The first name maps to no clip at all, the second to a path whose file may be absent. Neither
  // may raise an error, and the two calls together may leave at most one message.
  sound->PlaySound("noSuchSound");
  sound->PlaySound("negativeResult");
  EXPECT_EQ(log.Count(host::Log::Level::Error), 0);
  EXPECT_LE(log.Count(host::Log::Level::Information), 1);
}

TEST_F(SoundManagerTest, MusicStartsWhereAskedAndKeepsPlayingWhenAskedAgain) {
  SoundManager* sound = Make();
  ASSERT_TRUE(sound->ChangeBackgroundMusic(MUSIC, 1000, false));
  EXPECT_EQ(sound->CurrentMusic(), MUSIC);
  EXPECT_EQ(sound->GetMusicTime(), 1000);
  Step(30);
  const std::int64_t playedTo = sound->GetMusicTime();
  EXPECT_GT(playedTo, 1000);
  // With true as the last argument the 0 is ignored while this clip is already playing, so the
  // position must equal playedTo exactly. No frame runs in between.
  ASSERT_TRUE(sound->ChangeBackgroundMusic(MUSIC, 0, true));  // the same clip goes on
  EXPECT_EQ(sound->GetMusicTime(), playedTo);
  ASSERT_TRUE(sound->ChangeBackgroundMusic(MUSIC, 0, false));  // asked from the start
  EXPECT_EQ(sound->GetMusicTime(), 0);
  // An empty name is refused and leaves the music that was playing in place.
  EXPECT_FALSE(sound->ChangeBackgroundMusic("", 0, false));
  EXPECT_EQ(sound->CurrentMusic(), MUSIC);
  sound->StopBackgroundMusic();
  EXPECT_EQ(sound->CurrentMusic(), "");
}

TEST_F(SoundManagerTest, ASecondPlayerDestroysItself) {
  SoundManager* first = Make();
  // The result is dropped on purpose: this second player may already be gone after the frame
  // inside Make.
  Make();
  EXPECT_EQ(SoundManager::Instance(), first);
}

}  // namespace
