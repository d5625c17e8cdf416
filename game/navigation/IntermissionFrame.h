#pragma once
// IntermissionFrame: one panel of an intermission. When it is enabled it fades in over
// `fadeInDuration` (its appearance), then shows its speech bubbles one after another; it is
// done once its last bubble is done and at least `timeTillNextFrame` seconds have passed since
// the fade ended. A frame without bubbles is done by time alone.
#include <functional>
#include <vector>

#include "game/navigation/IntermissionSpeechBubble.h"
#include "host/scene/Component.h"
#include "host/ui/CanvasGroup.h"

namespace game {

class IntermissionFrame : public host::Component {
 public:
  float timeTillNextFrame = 3;
  float fadeInDuration = 0.4f;
  // In order; when empty at start, the bubbles found among its children.
  std::vector<host::Ref<IntermissionSpeechBubble>> speechBubbles;
  host::Ref<host::CanvasGroup> appearance;  // faded from 0 to 1; none: it appears at once
  int currentSpeechBubbleIndex = -1;
  bool doneWithAllSpeechBubbles = false;
  bool doneWithTime = false;

  // Hides its bubbles, stores the callback and clears `doneWithTime`.
  void Configure(std::function<void()> onFrameDone);
  void DisableSpeechBubbles();
  void OnFadeInDone() { RestartAfterFade(); }
  void OnFrameDone();
  void RestartAfterFade();
  // Shows the frame finished: fully visible, every bubble with its whole text; no callback.
  void Finish();
  bool IsDone() const { return doneWithAllSpeechBubbles && doneWithTime; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void CollectBubbles();
  void OnSpeechBubbleDone(IntermissionSpeechBubble* bubble);

  std::function<void()> onFrameDone_;
  bool fading_ = false;
  bool waiting_ = false;
  bool finished_ = false;
  float elapsed_ = 0;
};

}  // namespace game
