// From launch to the main menu, as the player sees it: the logo splash waits for the player's
// sign-in and data, shows its logos, and hands over to the title screen, whatever state the
// data folder is in (empty, a damaged preference file, a folder the game may not write).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/progress/ProgressPlatform.h"
#include "host/core/Log.h"
#include "tests/e2e/playthrough/GameSession.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using host::Log;

// Every line of both captures (the one made before the session, which sees the preference
// store open, and the session's own) at `level`.
int Count(const Log::Capture& before, GameSession& game, Log::Level level) {
  return before.Count(level) + game.driver().log().Count(level);
}

// A path that leads to nothing counts as not active, so the tests can ask about splash and menu
// objects before or after their scene is there.
bool Active(const std::string& path) {
  const host::GameObject* go = host::GameObject::Find(path);
  return go != nullptr && go->activeInHierarchy();
}

// ---- the data folder's state ----

void WriteGarbage(const fs::path& folder) {
  std::ofstream out(PreferenceFile(folder), std::ios::binary);
  // The bytes follow a fixed rule, so each run damages the file in the same way: they begin 13,
  // 252, 235. The multiplier is odd, so each stretch of 256 bytes holds every byte value once, and
  // the 4096 bytes are 16 such rounds.
  for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919 + 13) & 0xff));
}

TEST(BootFromEmptyFolder, ReachesTheMainMenuWithoutAnError) {
  TempFolder folder("qv-e2e-boot");
  Log::Capture before;
  GameSession game(folder.path());
  ASSERT_TRUE(game.Boot());
  EXPECT_TRUE(Active("MainMenu/Packages/MainGame/NewGame"));
  EXPECT_EQ(Count(before, game, Log::Level::Error), 0);
  EXPECT_EQ(Count(before, game, Log::Level::Warning), 0);
}

TEST(BootWithDamagedPreferences, KeepsTheFileAsideWithOneErrorAndPlaysOnAFreshStore) {
  TempFolder folder("qv-e2e-boot");
  // The damage has to be done before the session is made, because constructing the session opens
  // the preference store.
  WriteGarbage(folder.path());
  Log::Capture before;
  GameSession game(folder.path());
  ASSERT_TRUE(game.Boot());
  EXPECT_EQ(Count(before, game, Log::Level::Error), 1);
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    // rfind with position 0 is a starts-with test. What follows the dash is left open, and exactly
    // one such file must be there after the boot.
    if (entry.path().filename().string().rfind("preferences.sqlite.corrupt-", 0) == 0) ++kept;
  }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(game.store().movedAsidePath().parent_path(), folder.path());
  EXPECT_TRUE(game.store().IsPersistent());
  EXPECT_TRUE(Active("MainMenu/Packages/MainGame/NewGame"));
}

TEST(BootWithReadOnlyFolder, SaysOnceThatNothingIsKeptAndRuns) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permission bits do not stop root from writing";
  TempFolder folder("qv-e2e-boot");
  {
    // A first, complete run leaves a real preference file behind. Its block ends the session
    // before the permissions are taken away, so nothing of it still has the file open for writing.
    GameSession first(folder.path());
    ASSERT_TRUE(first.Boot());
    first.store().Save();
  }
  // Without the owner's write bit no file can be created or renamed in the folder. The execute bit
  // stays, since without it the files inside could not be reached at all, not even for the next
  // line's change.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(PreferenceFile(folder.path()), fs::perms::owner_read);
  const auto bytes = [&folder] {
    std::ifstream in(PreferenceFile(folder.path()), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string kept = bytes();
  Log::Capture before;
  {
    GameSession game(folder.path());
    ASSERT_TRUE(game.Boot());
    EXPECT_TRUE(game.store().IsReadOnly());
    game.store().SetString("probe", "1");
    EXPECT_FALSE(game.store().Save());
    // The refused save is also checked on the disk: the whole file must equal the copy read before
    // the second session began.
    EXPECT_EQ(bytes(), kept);
    EXPECT_EQ(Count(before, game, Log::Level::Error), 0);
    // Errors were just expected to be 0, so the single line counted in this sum has to be a
    // warning.
    EXPECT_EQ(Count(before, game, Log::Level::Warning) + Count(before, game, Log::Level::Error), 1)
        << "one line says that changes are not kept";
  }
  // The write permission is given back so that the folder's contents can be deleted again.
  fs::permissions(folder.path(), fs::perms::owner_all);
}

// ---- the splash ----

class SplashWaits : public ::testing::Test {
 protected:
  TempFolder folder{"qv-e2e-boot"};
  GameSession game{folder.path()};
};

TEST_F(SplashWaits, ShowsNoLogoWhileTheSignInIsPendingAndGoesOnOnceAnswered) {
  std::function<void(game::ProgressPlatform::SignInStatus)> answer;
  // The sign-in is replaced by one that only keeps the callback. The test thereby decides when the
  // profile gets its answer, and until then the sign-in stays pending.
  game::ProgressPlatform::Current().authenticate = [&answer](std::function<void(game::ProgressPlatform::SignInStatus)> a) {
    answer = std::move(a);
  };
  // False is the wanted result here: 900 frames pass and the menu has not come, because nobody has
  // answered.
  EXPECT_FALSE(game.Boot(GameSession::Splash::Wait, 900));
  ASSERT_TRUE(answer) << "the profile asked for a sign-in";
  EXPECT_FALSE(GameSession::LogosShown());
  EXPECT_FALSE(Active("Splash/Logos/GameLogo"));
  // A press while waiting skips nothing.
  game.driver().Tap("Splash/Skip");
  game.driver().Frames(60);
  EXPECT_FALSE(GameSession::LogosShown());
  EXPECT_EQ(game::MainMenu::Instance(), nullptr);

  // A cancelled sign-in is an answer too, so the boot must go on to the menu without an account.
  answer(game::ProgressPlatform::SignInStatus{false, "Canceled"});
  bool shown = false;
  for (int i = 0; i < GameSession::MAX_BOOT_FRAMES && !GameSession::MenuInteractive(); ++i) {
    game.driver().Frames(1);
    // Whether the logos show is gathered frame by frame, since they are no longer there to be
    // asked about once the menu takes input.
    shown = shown || GameSession::LogosShown();
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(GameSession::MenuInteractive());
}

TEST_F(SplashWaits, PlaysItsLogosInAboutTwoSeconds) {
  int waited = 0;
  // The scene is loaded directly instead of through Boot, so that the loop below can count the
  // frames. The bounds of 120 and 200 frames are 2 and about 3.3 seconds.
  game.driver().world().scenes().LoadScene("SplashScene");
  for (; waited < GameSession::MAX_BOOT_FRAMES && !GameSession::MenuInteractive(); ++waited) game.driver().Frames(1);
  ASSERT_TRUE(GameSession::MenuInteractive());
  EXPECT_GE(waited, 120) << "the logos are seen";
  EXPECT_LE(waited, 200) << "the splash stays short (60 frames a second)";
  EXPECT_TRUE(game.driver().log().Contains(Log::Level::Information, "Logo animations completed event received."));
}

TEST(SplashSkip, APressOnTheLogosLeadsToTheMenuSooner) {
  TempFolder folder("qv-e2e-boot");
  GameSession game(folder.path());
  int frames = 0;
  game.driver().world().scenes().LoadScene("SplashScene");
  bool pressed = false;
  for (; frames < GameSession::MAX_BOOT_FRAMES && !GameSession::MenuInteractive(); ++frames) {
    game.driver().Frames(1);
    // The press waits for the logos, because one made earlier skips nothing, and the flag keeps it
    // to a single press.
    if (!pressed && GameSession::LogosShown()) {
      game.driver().Tap("Splash/Skip");
      pressed = true;
    }
  }
  ASSERT_TRUE(GameSession::MenuInteractive());
  // Left alone, the splash takes at least 120 frames, so fewer than 60 shows that the press cut it
  // short.
  EXPECT_LT(frames, 60);
}

}  // namespace
}  // namespace e2e
