#pragma once
// ScreenFader: the full-screen black fade that hides a change of screens, kept across scene
// loads. FadeInToBlack darkens the screen over fadeSpeed seconds, FadeOutFromBlack clears it
// again; each calls its callback when done (at once when there is no fader, so a scene change
// still happens without one). While the black picture is shown — fading or black — it lies
// over every canvas and takes the pointer, so nothing under it is pressed mid-change.
//
// A second fade asked for during a fade runs its own animation on the same picture; both
// callbacks run.
#include <functional>

#include "host/scene/Component.h"
#include "host/ui/Image.h"

namespace game {

class ScreenFader : public host::Component {
 public:
  static constexpr bool FADE_OBJECT_ENABLED = true;
  static constexpr bool FADE_OBJECT_DISABLED = false;
  // Above every canvas of the game's screens.
  static constexpr int SORTING_ORDER = 30000;

  host::Ref<host::Image> blackImage;  // made on a child "Black" when not set
  float fadeSpeed = 0.2f;             // seconds of one fade

  static ScreenFader* Instance();
  static bool IsReady() { return Instance() != nullptr; }
  static bool isAnimating();

  static void FadeInToBlack(std::function<void()> doneFadeIn);
  static void FadeOutFromBlack(std::function<void()> doneFadeOut);
  // Off: the picture clear and its object switched off. On: only the object switched on.
  static void SetStateFadeObject(bool enabled);

  // Makes the fader on a persistent object of its own ("ScreenFader"), unless one exists.
  static ScreenFader* Create();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int running_ = 0;  // fades under way
};

}  // namespace game
