#pragma once
// The pointing hands of the first case, as the scenario scene places them.
//
//   "TutorialHand:<Type>"              the TutorialTouchAnimation, its origin on the target
//   "TutorialHand:<Type>/Hand"         what shows (animationHolder)
//   ".../Hand/Ring"                    the ring that widens on each tap, around the target
//   ".../Hand/Arrows"                  for a drag: the arrows of the sweep
//   ".../Hand/Pointer"                 the hand, its fingertip on the origin
//
// PlaceInFirstCase puts, in a scenario scene already built:
//   - a TouchHotspot hand on the first hotspot of the first room that opens a dialog (or its
//     first hotspot), beside the hotspot's mark;
//   - a TouchPhrase hand in the picture of every dialog with a text, which finds its word;
//   - a DragDialog hand as the drag hint of every dialog's zoom panel, shown while zoomed.
// None of the images catches a press: the hotspot or word under the hand still takes it.
#include "game/content/ScenarioRecords.h"
#include "game/scenario/TutorialTouchAnimation.h"
#include "host/scene/GameObject.h"
#include "host/scene/Prefab.h"

namespace game {

class TutorialTouchAnimationPrefab {
 public:
  static constexpr const char* NAME_PREFIX = "TutorialHand:";
  // Where the fingertip rests from the middle of a hotspot, reference pixels (y up): below and
  // to the right of the mark, so the mark stays in sight.
  static constexpr host::Vec2 HOTSPOT_TIP_OFFSET{26, -30};

  // "TutorialHand:TouchHotspot", ...
  static std::string NameOf(TutorialTouchAnimation::TutorialType type);
  // Builds a hand of `type` under `parent`, its fingertip on the parent's middle.
  static TutorialTouchAnimation* Create(TutorialTouchAnimation::TutorialType type, host::GameObject* parent);
  // The zoom panels' drag hint.
  static const host::Prefab& DragHint();
  // Places the hands of the first case in the scenario scene built from `scenario`, whose
  // rooms and dialogs are under `exploration` ("VisibleBackgrounds", "Dialogs").
  static void PlaceInFirstCase(const ScenarioSetupData& scenario, host::GameObject* exploration);
};

}  // namespace game
