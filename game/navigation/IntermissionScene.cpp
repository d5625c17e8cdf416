/*
 * Steps through the frames by callback: EnableFrame hands each frame a callback to OnFrameDone,
 * which moves the index on and enables the next. Replay, Finish and the last frame share done_,
 * which keeps the end from being reported twice in one run.
 */
#include "game/navigation/IntermissionScene.h"

#include "host/scene/GameObject.h"

namespace game {

void IntermissionScene::Replay() {
  done_ = false;
  for (const host::Ref<IntermissionFrame>& frame : intermissionFrames) {
    if (IntermissionFrame* f = frame.Get()) f->gameObject()->SetActive(false);
  }
  currentFrameIndex = 0;
  if (intermissionFrames.empty()) {
    done_ = true;
    if (onSceneDone_) onSceneDone_();
    return;
  }
  EnableFrame(0);
}

void IntermissionScene::EnableFrame(int index) {
  IntermissionFrame* frame = intermissionFrames[static_cast<std::size_t>(index)].Get();
  if (frame == nullptr) {
    // An empty reference counts as a frame already done, so the sequence moves on to the next.
    OnFrameDone();
    return;
  }
  frame->Configure([this] { OnFrameDone(); });
  frame->gameObject()->SetActive(true);
}

void IntermissionScene::OnFrameDone() {
  if (done_) return;
  ++currentFrameIndex;
  if (currentFrameIndex < static_cast<int>(intermissionFrames.size())) {
    EnableFrame(currentFrameIndex);
    return;
  }
  done_ = true;
  if (onSceneDone_) onSceneDone_();
}

void IntermissionScene::Finish() {
  if (done_) return;
  done_ = true;
  for (const host::Ref<IntermissionFrame>& frame : intermissionFrames) {
    if (IntermissionFrame* f = frame.Get()) {
      // The frame is activated first because its OnEnable resets the alpha and progress that
      // Finish then completes.
      f->gameObject()->SetActive(true);
      f->Finish();
    }
  }
  currentFrameIndex = static_cast<int>(intermissionFrames.size());
  if (onSceneDone_) onSceneDone_();
}

}  // namespace game
