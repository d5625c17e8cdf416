/*
 * Advances a frame on each Update from its fade to a timed wait, during which its bubbles run as a
 * chain, each one's callback enabling the next. Whichever ends last, the wait or the chain, brings
 * the frame to OnFrameDone and so to the stored callback. OnEnable resets this progress but keeps
 * the callback given to Configure.
 */
#include "game/navigation/IntermissionFrame.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace game {

void IntermissionFrame::CollectBubbles() {
  // A filled list is kept, so calling this from both Configure and OnEnable adds no bubble twice.
  if (!speechBubbles.empty()) return;
  for (IntermissionSpeechBubble* bubble : gameObject()->GetComponentsInChildren<IntermissionSpeechBubble>(true)) {
    speechBubbles.emplace_back(bubble);
  }
}

void IntermissionFrame::Configure(std::function<void()> onFrameDone) {
  CollectBubbles();
  DisableSpeechBubbles();
  onFrameDone_ = std::move(onFrameDone);
  doneWithTime = false;
}

void IntermissionFrame::DisableSpeechBubbles() {
  for (const host::Ref<IntermissionSpeechBubble>& bubble : speechBubbles) {
    if (IntermissionSpeechBubble* b = bubble.Get()) b->gameObject()->SetActive(false);
  }
}

void IntermissionFrame::OnEnable() {
  CollectBubbles();
  DisableSpeechBubbles();
  currentSpeechBubbleIndex = 0;
  doneWithAllSpeechBubbles = speechBubbles.empty();
  doneWithTime = false;
  waiting_ = false;
  finished_ = false;
  elapsed_ = 0;
  fading_ = true;
  if (host::CanvasGroup* group = appearance.Get()) group->SetAlpha(0);
}

void IntermissionFrame::Update() {
  if (finished_) return;
  elapsed_ += host::Time::deltaTime();
  if (fading_) {
    // A duration of 0 or less skips the division and shows the frame at once. With the default
    // 0.4, an elapsed time of 0.1 gives an alpha of 0.25.
    const float progress = fadeInDuration > 0 ? std::min(1.0f, elapsed_ / fadeInDuration) : 1.0f;
    if (host::CanvasGroup* group = appearance.Get()) group->SetAlpha(progress);
    if (progress < 1) return;
    OnFadeInDone();
    return;
  }
  if (waiting_ && elapsed_ >= timeTillNextFrame) {
    waiting_ = false;
    doneWithTime = true;
    if (doneWithAllSpeechBubbles) OnFrameDone();
  }
}

void IntermissionFrame::RestartAfterFade() {
  fading_ = false;
  // The clock restarts here, so timeTillNextFrame is measured from the end of the fade.
  elapsed_ = 0;
  waiting_ = true;
  if (!speechBubbles.empty()) {
    doneWithAllSpeechBubbles = false;
    currentSpeechBubbleIndex = 0;
    for (std::size_t i = 0; i < speechBubbles.size(); ++i) {
      IntermissionSpeechBubble* bubble = speechBubbles[i].Get();
      if (bubble == nullptr) continue;
      bubble->Configure([this](IntermissionSpeechBubble* done) { OnSpeechBubbleDone(done); });
      bubble->gameObject()->SetActive(i == 0);
    }
  }
}

void IntermissionFrame::OnSpeechBubbleDone(IntermissionSpeechBubble*) {
  ++currentSpeechBubbleIndex;
  const auto index = static_cast<std::size_t>(currentSpeechBubbleIndex);
  if (index < speechBubbles.size()) {
    if (IntermissionSpeechBubble* next = speechBubbles[index].Get()) next->gameObject()->SetActive(true);
    return;
  }
  doneWithAllSpeechBubbles = true;
  // When the wait is still running, Update ends the frame later instead.
  if (doneWithTime) OnFrameDone();
}

void IntermissionFrame::OnFrameDone() {
  if (!IsDone() || finished_) return;
  finished_ = true;
  if (onFrameDone_) onFrameDone_();
}

void IntermissionFrame::Finish() {
  fading_ = false;
  waiting_ = false;
  finished_ = true;
  doneWithAllSpeechBubbles = true;
  doneWithTime = true;
  if (host::CanvasGroup* group = appearance.Get()) group->SetAlpha(1);
  for (const host::Ref<IntermissionSpeechBubble>& bubble : speechBubbles) {
    if (IntermissionSpeechBubble* b = bubble.Get()) {
      // Activation has to come before Finish: the bubble's OnEnable empties the label and restarts
      // the typing, which would wipe the full text.
      b->gameObject()->SetActive(true);
      b->Finish();
    }
  }
  currentSpeechBubbleIndex = static_cast<int>(speechBubbles.size());
}

}  // namespace game
