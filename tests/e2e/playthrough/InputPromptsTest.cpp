// The key and button pictures on the screens: they show the keyboard's keys until the player
// touches a gamepad, the pad's buttons from that frame on, and the keys again the frame the pad
// is unplugged. The gallery keeps the screens that carry them (QV_GALLERY_DIR, else the temp
// folder): the pause menu with keys and with pad buttons, a room's dialog, the desk and the
// case-closed panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/input/InputHelpImage.h"
#include "host/input/InputSystem.h"
#include "host/scene/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_01_scenario_01";
constexpr const char* CONTINUE_PROMPT = "ScenarioMenu/Continue/Prompt";

class InputPrompts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Open(CASE));
    game.TapTutorialsAway();
    Frames(5);
  }
  void Frames(int n) { game.driver().Frames(n); }
  void Hold(int device, const char* control, float value) {
    input().QueueState(device, control, value);
    Frames(1);
  }
  void Key(const char* control) {
    Hold(keyboard, control, 1);
    Hold(keyboard, control, 0);
    Frames(40);
  }
  // The picture and the word a prompt shows now.
  static std::string Shown(const std::string& path) {
    const host::GameObject* go = host::GameObject::Find(path);
    if (go == nullptr) return "no prompt at " + path;
    const auto* image = go->GetComponent<host::Image>();
    if (image == nullptr || !image->enabled() || image->sprite() == nullptr) return "nothing";
    std::string shown = std::filesystem::path(image->sprite()->path()).filename().string();
    const host::GameObject* caption = go->FindChild("Caption");
    if (caption != nullptr && caption->activeSelf()) shown += " " + caption->GetComponent<host::Label>()->text();
    return shown;
  }
  void Keep(const char* name) {
    game.driver().SetDrawing(true);
    Frames(1);
    game.driver().SetDrawing(false);
    const char* galleryDir = std::getenv("QV_GALLERY_DIR");
    const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
    ASSERT_TRUE(game.driver().Screenshot((dir / name).string()));
  }
  static host::InputSystem& input() { return host::InputSystem::Current(); }

  TempFolder folder{"qv-e2e-prompts"};
  GameSession game{folder.path()};
  ScriptPlayer player{game};
  int keyboard = input().AddDevice("Keyboard", "Keyboard").id();
};

TEST_F(InputPrompts, ThePicturesFollowTheDeviceWithinOneFrame) {
  Key("escape");
  ASSERT_NE(host::GameObject::Find(CONTINUE_PROMPT), nullptr) << "the pause menu is open";
  EXPECT_EQ(Shown(CONTINUE_PROMPT), "key_wide.svg Esc");

  const int pad = input().AddDevice("Gamepad", "Pad").id();
  Frames(1);
  EXPECT_EQ(Shown(CONTINUE_PROMPT), "key_wide.svg Esc") << "a pad plugged in but not touched changes nothing";
  Hold(pad, "dpad/down", 1);
  EXPECT_EQ(Shown(CONTINUE_PROMPT), "pad_east.svg") << "the frame the pad is touched";
  Hold(pad, "dpad/down", 0);
  input().RemoveDevice(pad);
  Frames(1);
  EXPECT_EQ(Shown(CONTINUE_PROMPT), "key_wide.svg Esc") << "the frame the pad is unplugged";
  // The keyboard still closes the menu.
  Key("escape");
  EXPECT_EQ(host::GameObject::Find(CONTINUE_PROMPT), nullptr);
}

TEST_F(InputPrompts, Gallery) {
  Key("escape");
  Keep("prompts_pause_menu_keys.png");
  const int pad = input().AddDevice("Gamepad", "Pad").id();
  Hold(pad, "leftShoulder", 1);
  Hold(pad, "leftShoulder", 0);
  Keep("prompts_pause_menu_pad.png");
  Hold(pad, "buttonEast", 1);
  Hold(pad, "buttonEast", 0);
  Frames(40);
  ASSERT_TRUE(player.Play(ScriptPlayer::Step{0, "tap", {"hs_logbook"}, "tap hs_logbook"}));
  Keep("prompts_dialog_pad.png");
  Key("escape");
  ASSERT_TRUE(player.Play(ScriptPlayer::Step{0, "open-thinking", {}, "open-thinking"}));
  Keep("prompts_desk_keys.png");
}

}  // namespace
}  // namespace e2e
