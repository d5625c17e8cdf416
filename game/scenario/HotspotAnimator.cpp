/*
 * Steps through a list of sprites on a timer fed by game time, with Update deciding when a tick is
 * due, Tick showing a frame and moving the index, and TriggerAnimation choosing the direction.
 */
#include "game/scenario/HotspotAnimator.h"

#include "game/scenario/HotspotServices.h"
#include "host/scene/World.h"
#include "host/ui/Image.h"

namespace game {

void HotspotAnimator::Start() {
  currentFrameIndex = 0;
  timer = 0;
}

void HotspotAnimator::OnEnable() {
  animationState = AnimationState::Stop;
  currentFrameIndex = 0;
}

void HotspotAnimator::Update() {
  timer += host::Time::deltaTime();
  if (frameRate <= 0 || timer < 1.0f / frameRate) return;
  // Time beyond the interval is dropped, and there is at most one tick per update: at rate 6 a
  // tick is due after about 0.167 seconds, and an update of 0.5 still shows one frame.
  timer = 0;
  Tick();
}

void HotspotAnimator::Tick() {
  if (!spriteFrames.empty()) {
    if (currentFrameIndex < 0 || currentFrameIndex >= static_cast<int>(spriteFrames.size())) currentFrameIndex = 0;
    if (host::Image* target = image.Get()) target->SetSprite(spriteFrames[static_cast<std::size_t>(currentFrameIndex)]);
  }
  const int last = static_cast<int>(spriteFrames.size()) - 1;
  if (animationState == AnimationState::Play && currentFrameIndex < last) ++currentFrameIndex;
  if (animationState == AnimationState::Rewind && currentFrameIndex > 0) --currentFrameIndex;
}

void HotspotAnimator::TriggerAnimation() {
  switch (animationState) {
    case AnimationState::Stop:
    case AnimationState::Rewind:
      animationState = AnimationState::Play;
      if (!soundPlayedOnPlay.empty()) HotspotServices::Current().playClip(soundPlayedOnPlay);
      break;
    case AnimationState::Idle:
    case AnimationState::Play: animationState = AnimationState::Rewind; break;
  }
}

}  // namespace game
