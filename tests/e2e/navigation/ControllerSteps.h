#pragma once
// Plays with a controller the way the input interpreter reports it: the device change that says
// a gamepad or the keyboard drives the selection, and the three navigation requests on the
// bus. Nothing else reaches the game; the highlight is read back from the screen's owner.
//
//   ControllerSteps pad(game);
//   pad.Use();
//   ASSERT_TRUE(pad.Reach("MainMenu/Packages/MainGame"));   // moves "next" until highlighted
//   pad.Submit();
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/events/InputEvents.h"
#include "game/input/ButtonNavigationItem.h"
#include "game/input/ControllerNavigation.h"
#include "host/scene/GameObject.h"
#include "tests/e2e/playthrough/GameSession.h"

namespace e2e {

class ControllerSteps {
 public:
  static constexpr int MAX_MOVES = 120;

  explicit ControllerSteps(GameSession& game) : game_(game) {}

  void Use(bool gamepad = true) {
    game::EventHandler::Instance().Publish(game::InputDeviceChangedEvent(gamepad));
    game_.driver().Frames(1);
  }
  void Move(game::NavigationDirection direction, int frames = 1) {
    game::EventHandler::Instance().Publish(game::NavigationMoveRequestEvent(direction));
    game_.driver().Frames(frames);
  }
  void Submit(int frames = 30) {
    game::EventHandler::Instance().Publish(game::NavigationSubmitRequestEvent{});
    game_.driver().Frames(frames);
  }
  void Clear() {
    game::EventHandler::Instance().Publish(game::NavigationClearRequestEvent{});
    game_.driver().Frames(1);
  }

  // The name path of the highlighted object, "" without one.
  static std::string Highlighted() {
    const game::ControllerNavigation* owner = game::ControllerNavigation::Current();
    const game::ButtonNavigationItem* item = owner != nullptr ? owner->Selection() : nullptr;
    return item != nullptr ? item->gameObject()->Path() : "";
  }
  static bool FrameShown() {
    const game::ControllerNavigation* owner = game::ControllerNavigation::Current();
    return owner != nullptr && owner->FrameShown();
  }

  // Whether the highlighted path `now` is `target`: the same path, or one ending in
  // "/<target>" (a target given by its last names).
  static bool Matches(const std::string& now, const std::string& target) {
    if (now.empty()) return false;
    if (now == target) return true;
    const std::string tail = "/" + target;
    return now.size() > tail.size() && now.compare(now.size() - tail.size(), tail.size(), tail) == 0;
  }
  bool HighlightIs(const std::string& target) const { return Matches(Highlighted(), target); }

  // Moves "next" until `target` (see Matches) is highlighted; every stop passed on the way is
  // kept in `visited`. False when the ring comes round without it.
  bool Reach(const std::string& target) {
    visited.clear();
    std::vector<host::ObjectId> seen;
    for (int i = 0; i < MAX_MOVES; ++i) {
      const game::ControllerNavigation* owner = game::ControllerNavigation::Current();
      const game::ButtonNavigationItem* item = owner != nullptr ? owner->Selection() : nullptr;
      if (item != nullptr) {
        const std::string now = item->gameObject()->Path();
        if (Matches(now, target)) return true;
        if (seen.size() > 1 && item->Id() == seen.front()) return false;  // round the whole ring
        seen.push_back(item->Id());
        visited.push_back(now);
      }
      Move(game::NavigationDirection::Next);
    }
    return false;
  }
  // Moves "next" until `object` itself is highlighted (for things whose paths repeat, as the
  // words of one line of text). False when the ring comes round without it.
  bool Reach(const host::GameObject* object) {
    for (int i = 0; i < MAX_MOVES; ++i) {
      const game::ControllerNavigation* owner = game::ControllerNavigation::Current();
      const game::ButtonNavigationItem* item = owner != nullptr ? owner->Selection() : nullptr;
      if (item != nullptr && item->gameObject() == object) return true;
      Move(game::NavigationDirection::Next);
    }
    return false;
  }
  // Reach, then submit.
  bool Press(const std::string& path, int frames = 30) {
    if (!Reach(path)) return false;
    Submit(frames);
    return true;
  }

  // Loads a case and gets into its rooms by controller: its typed introduction taken away by a
  // submit once its text is out, and the how-to-play sheet (on a first visit) closed by its
  // cross. False when the case never starts or either stays up.
  bool EnterCase(const std::string& identifier) {
    game_.driver().world().scenes().LoadScene(identifier);
    for (int i = 0; i < GameSession::MAX_START_FRAMES && !game_.Started(); ++i) game_.driver().Frames(1);
    if (!game_.Started()) return false;
    Use();
    for (int i = 0; i < 400 && Shown("TextIntro"); ++i) {
      if (i % 40 == 39) Submit(1);
      game_.driver().Frames(1);
    }
    if (Shown("TextIntro")) return false;
    for (int i = 0; i < 60 && !Shown(GameSession::HOW_TO_PLAY_CLOSE); ++i) game_.driver().Frames(1);
    if (Shown(GameSession::HOW_TO_PLAY_CLOSE)) {
      if (!Press(GameSession::HOW_TO_PLAY_CLOSE)) return false;
      game_.driver().Frames(30);
    }
    return !Shown(GameSession::HOW_TO_PLAY_CLOSE);
  }
  static bool Shown(const std::string& path) {
    const host::GameObject* object = host::GameObject::Find(path);
    return object != nullptr && object->activeInHierarchy();
  }

  std::vector<std::string> visited;

 private:
  GameSession& game_;
};

}  // namespace e2e
