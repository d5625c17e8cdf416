#pragma once
// A small frame animation that PlayAnimation actions steer (a drawer that slides open, a
// lid that lifts): each trigger sends it towards its last frame or back towards its first,
// turning round on the frame reached when triggered mid-way, and it rests on either end.
//
// It ticks at frameRate frames per second of game time; a tick shows the frame at the
// current index, then moves the index one step in the direction of travel. Enabling the
// object puts it back on frame 0, stopped.
#include <string>
#include <vector>

#include "host/scene/Component.h"
#include "host/ui/Sprite.h"

namespace host {
class Image;
}

namespace game {

class HotspotAnimator : public host::Component {
 public:
  enum class BehaviourType { PlayAndRevertPlayOnTrigger = 0 };
  enum class AnimationState { Idle = 0, Stop = 1, Play = 2, Rewind = 3 };

  std::string animationId;
  BehaviourType animationBehaviour = BehaviourType::PlayAndRevertPlayOnTrigger;
  host::Ref<host::Image> image;
  std::string soundPlayedOnPlay;  // content path of a clip played when it starts forwards; "" for none
  std::vector<host::SpritePtr> spriteFrames;
  float frameRate = 6;
  AnimationState animationState = AnimationState::Stop;
  int currentFrameIndex = 0;
  float timer = 0;

  void TriggerAnimation();
  const std::string& GetAnimationId() const { return animationId; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Tick();
};

}  // namespace game
