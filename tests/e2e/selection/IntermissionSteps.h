#pragma once
// Going through an intermission on the selection screen as a player does: waiting for it to
// come up, watching it to its end and pressing on, or pressing its Skip button.
#include <string>

#include "game/navigation/IntermissionAnimationPlayer.h"
#include "host/scene/GameObject.h"
#include "tests/e2e/playthrough/GameSession.h"

namespace e2e {

inline constexpr const char* INTERMISSION = "Intermission";

inline bool IntermissionShown() {
  const host::GameObject* root = host::GameObject::Find(INTERMISSION);
  return root != nullptr && root->activeInHierarchy();
}

// The name of the intermission on screen ("" when none).
inline std::string IntermissionOnScreen() {
  const host::GameObject* root = host::GameObject::Find(INTERMISSION);
  if (root == nullptr || !root->activeInHierarchy()) return "";
  const auto* player = root->GetComponent<game::IntermissionAnimationPlayer>();
  return player != nullptr ? player->currentSceneName : "";
}

inline bool WaitForIntermission(GameSession& game, int maxFrames = 90) {
  for (int i = 0; i < maxFrames && !IntermissionShown(); ++i) game.driver().Frames(1);
  return IntermissionShown();
}

// Presses Skip and lets the screen answer; true when the intermission is gone.
inline bool SkipIntermission(GameSession& game) {
  if (!WaitForIntermission(game)) return false;
  game.driver().Frames(5);
  game.driver().Tap(std::string(INTERMISSION) + "/" + game::IntermissionAnimationPlayer::SKIP_BUTTON);
  game.driver().Frames(2);
  return !IntermissionShown();
}

// Watches the intermission until its prompt to go on shows, at most `maxFrames`; true when it
// got there.
inline bool WaitForIntermissionToEnd(GameSession& game, int maxFrames = 60 * 60) {
  if (!WaitForIntermission(game)) return false;
  const std::string prompt = std::string(INTERMISSION) + "/Continue";
  const auto ended = [&] {
    const host::GameObject* shown = host::GameObject::Find(prompt);
    return shown != nullptr && shown->activeInHierarchy();
  };
  for (int i = 0; i < maxFrames && !ended(); ++i) game.driver().Frames(1);
  return ended();
}

// Presses the page of the intermission on screen; true when the intermission is gone.
inline bool PressThePage(GameSession& game) {
  game.driver().Tap(std::string(INTERMISSION) + "/" + game::IntermissionAnimationPlayer::PAGE_BUTTON);
  game.driver().Frames(2);
  return !IntermissionShown();
}

// Watches the intermission to its end, then presses on; true when the intermission is gone.
inline bool WatchIntermissionToItsEnd(GameSession& game) {
  return WaitForIntermissionToEnd(game) && PressThePage(game);
}

}  // namespace e2e
