#pragma once
// IntermissionAnimationPlayer: the dialog that plays an intermission over the whole screen. It
// builds the intermission named by content (IntermissionSceneData) into its holder, changes
// the background music to the intermission's, and closes through its Skip button, the back
// input, or a press on the page once the intermission has played to its end (a press before
// that shows every frame finished at once).
//
// Closing calls the `onClose` given to ShowAndPlay; the caller hides the dialog. Every
// intermission closed counts as played for the current player: the record is kept in the
// preference store ("<player>_intermission_<name>_played"), so it lasts across runs.
//
// An intermission whose file is missing or faulty logs an error and closes at once, so what
// waits for it goes on; it does not count as played.
#include <functional>
#include <string>

#include "game/core/UIDialog.h"
#include "game/core/events/InputEvents.h"
#include "game/navigation/IntermissionScene.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"

namespace game {

class IntermissionAnimationPlayer : public UIDialog {
 public:
  static constexpr int SORTING_ORDER = 60;  // above every panel of the selection screen
  static constexpr const char* ROOT_NAME = "Intermission";
  static constexpr const char* SKIP_BUTTON = "Skip";
  static constexpr const char* PAGE_BUTTON = "Page";
  static constexpr const char* ART = "art/intermissions/";

  host::Ref<host::GameObject> intermissionHolder;
  host::Ref<host::GameObject> continuePrompt;  // shown once the intermission has played
  std::string introSound;                      // a named sound of the sound manager; none when empty
  std::string currentSceneName;
  host::Ref<IntermissionScene> currentScene;

  // Builds the player's objects (hidden) as a root object of the active scene.
  static IntermissionAnimationPlayer* Create();
  // Builds the intermission `data` under `holder`, inactive.
  static IntermissionScene* BuildScene(const struct IntermissionSceneData& data, host::GameObject* holder);

  void ShowAndPlay(const std::string& sceneName, std::function<void()> onClose);
  void PlayIntermissionScene(const std::string& sceneName);
  void OnReplay();
  void OnClose();
  // A press on the page: finishes the intermission at once, or closes it once it has played.
  void OnPagePress();
  bool IsShowing() const;

  // The played record of the intermission `name` for the current player.
  static bool HasPlayed(const std::string& name);
  static void MarkPlayed(const std::string& name);
  static std::string PlayedKey(const std::string& name);

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool OnBackPress();

  std::function<void()> onClose_;
  bool subscribed_ = false;
};

}  // namespace game
