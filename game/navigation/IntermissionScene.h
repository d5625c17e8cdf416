#pragma once
// IntermissionScene: one intermission, its frames in order and its music. When it is enabled
// it replays: every frame hidden, then frame 0 shown; each frame that is done shows the next
// one, and earlier frames stay visible, so the frames build up like a comic page. After the
// last frame is done the scene calls `onSceneDone` once.
#include <functional>
#include <string>
#include <vector>

#include "game/navigation/IntermissionFrame.h"
#include "host/scene/Component.h"

namespace game {

class IntermissionScene : public host::Component {
 public:
  std::vector<host::Ref<IntermissionFrame>> intermissionFrames;
  std::string music;  // a clip path; empty: the music that plays goes on
  int currentFrameIndex = -1;

  void Configure(std::function<void()> onSceneDone) { onSceneDone_ = std::move(onSceneDone); }
  void Replay();
  const std::string& GetMusic() const { return music; }
  // Every frame shown finished at once.
  void Finish();
  bool IsDone() const { return done_; }

 protected:
  void OnEnable() override { Replay(); }

 private:
  void EnableFrame(int index);
  void OnFrameDone();

  std::function<void()> onSceneDone_;
  bool done_ = false;
};

}  // namespace game
