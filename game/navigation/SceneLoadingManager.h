#pragma once
// SceneLoadingManager: how one screen replaces another, kept across scene loads. Every change
// of screens goes through it: at once (LoadScene), in the background (LoadSceneAsync), or
// hidden behind the screen fader (LoadSceneWithFade: fade to black, load, fade back; the
// fader outlives the change, so the new scene appears through the fade-out).
//
// The host writes "Scene loaded: <name>" for every scene that comes in, so the log names each
// screen the player sees; this writes "Scene loading completed: <identifier>" when a background
// load it started is done.
#include <functional>
#include <string>

#include "host/core/Signal.h"
#include "host/scene/Component.h"
#include "host/scene/SceneManager.h"

namespace game {

struct CloudLoadResolvedData;
class CloudLoadResolvedEvent;

class SceneLoadingManager : public host::Component {
 public:
  // Raised with the identifier given to LoadSceneAsync / UnloadSceneAsync (a build index as
  // decimal text for the int forms) when the host has done it.
  host::Signal<const std::string&> OnSceneLoadingCompleted;
  host::Signal<const std::string&> OnSceneUnLoadingCompleted;

  static SceneLoadingManager* Instance();
  // Makes the manager on a persistent object of its own ("SceneLoadingManager"), unless one exists.
  static SceneLoadingManager* Create();
  // The instance's LoadSceneWithFade, or a plain load at once when there is no manager (a
  // screen started on its own, as in a test of that screen).
  static void LoadWithFadeOrAtOnce(const std::string& sceneName);

  void LoadSceneWithFade(const std::string& sceneName);
  void LoadScene(const std::string& sceneName);
  void LoadScene(int sceneIndex);
  void LoadSceneAsyncWithFade(const std::string& sceneIdentifier);
  // An identifier that reads as a whole number is a build index, anything else a scene name.
  void LoadSceneAsync(const std::string& sceneIdentifier);
  void LoadSceneAsync(int sceneIndex);
  // Loads `sceneName` in the background and calls `onSceneLoaded` once it is in.
  void LoadSceneAsync(const std::string& sceneName, std::function<void()> onSceneLoaded);
  void UnloadScene(const std::string& sceneName);
  void UnloadScene(int sceneIndex);
  void UnloadSceneAsync(const std::string& sceneName);
  void UnloadSceneAsync(int sceneIndex);
  std::string GetCurrentSceneName() const;
  void ReloadCurrentScene() { LoadScene(GetCurrentSceneName()); }

  // The splash hands over to the scene after it: starts the background load of that index.
  void OnSceneReadyToLoad(int sceneIndex) { LoadSceneAsync(sceneIndex); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCloudLoadResolved(const CloudLoadResolvedEvent& event);
  void StartBackgroundLoad(std::shared_ptr<host::AsyncOperation> operation, const std::string& identifier);
  void StartBackgroundUnload(std::shared_ptr<host::AsyncOperation> operation, const std::string& identifier);

  bool subscribed_ = false;
};

}  // namespace game
