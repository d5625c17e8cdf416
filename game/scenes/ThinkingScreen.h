#pragma once
// ThinkingScreen: the part of a scenario screen where the player works on the deduction
// panels, as one component on the screen's root. Until the scenario controller takes the
// job over, it is what the thinking elements, the thinking controller and the inventory reach
// when they ask for the scenario around them: the scenario being played, the hint selection
// panel (opened beside a focused card, its place kept free by the positioner), the darkened
// background behind a focused card and the holder above it.
//
// At start it restores the scenario's inventory slots from the player profile, with the
// scenario's automatic words on a first visit.
//
// A focused card is shrunk to fit the spot it occupies (spots narrow while the inventory is
// open beside them) and grows back to its own size when released.
//
// It installs those hooks (ThinkingElementSources, InventoryScenarioHooks, SolutionSources)
// when it wakes and puts each back to its default when destroyed. Pressing the darkened
// background closes the hint selection panel too.
#include <memory>

#include "game/content/ScenarioRecords.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingElementPositioner.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"

namespace game {

class ThinkingScreen : public host::Component {
 public:
  // ---- scene values ----
  std::shared_ptr<ScenarioSetupData> scenario;       // the scenario being played
  host::Ref<ThinkingController> thinkingController;
  host::Ref<ThinkingElementPositioner> positioner;
  host::Ref<host::Button> fadedBackground;           // dims the screen behind a focused card
  host::Ref<host::GameObject> focusHolder;           // above the darkened background
  host::Ref<host::GameObject> prompt;                // what to do, shown while no card is in focus

  // Whether a thinking element is in focus.
  bool IsElementFocused() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  host::Routine RestoreSlots();
  void InstallHooks();
  void RemoveHooks();
  void UpdateFadedBackground();
  void OnFadedBackgroundPress();
  // The scale that fits `element`'s card into its spot (1 when it is not focused).
  float FittingScale(const ThinkingElement& element) const;

  static constexpr float FIT_SPEED = 10;  // the share of the way to the fitting scale covered per second
  bool hooksInstalled_ = false;
};

}  // namespace game
