#pragma once
// ScenarioMenuReloadBlock: a clear sheet over every canvas of the game but the fader, kept
// across the scene change, that takes the pointer while a reset case is being loaded again.
// It removes itself once the player profile no longer holds its saves (the reloaded
// scenario's start has run), or when there is no profile.
#include "host/scene/Component.h"

namespace game {

class ScenarioMenuReloadBlock : public host::Component {
 public:
  // Under the fader, above every screen.
  static constexpr int SORTING_ORDER = 29000;

  // Makes the block on a persistent object of its own ("ScenarioReloadBlock"), unless one exists.
  static ScenarioMenuReloadBlock* Create();
  static ScenarioMenuReloadBlock* Instance();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
