#pragma once
// The pointing hands of the first case, as the scenario scene places them.
//
//   "TutorialHand:<Type>"              the TutorialTouchAnimation, its origin on the target
//   "TutorialHand:<Type>/Hand"         what shows (animationHolder)
//   ".../Hand/Ring"                    the ring that widens on each tap, around the target
//   ".../Hand/Arrows"                  for a drag: the arrows of the sweep
//   ".../Hand/Pointer"                 the hand, coming up from below to the origin
//
// PlaceInFirstCase puts, in a scenario scene already built:
//   - a TouchHotspot hand on the first hotspot of the first room that opens a dialog (or its
//     first hotspot), its ring around the hotspot's mark and its finger coming up to the mark;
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
  // Where the drag hint sits in a zoomed dialog's view, from its middle.
  static constexpr host::Vec2 DRAG_HINT_AT{0, -190};

  // "TutorialHand:TouchHotspot", ...
  static std::string NameOf(TutorialTouchAnimation::TutorialType type);
  // Builds a hand of `type` under `parent`: its ring around the parent's middle and, at the top
  // of each tap, its fingertip `tipBelow` reference pixels below that (0: on it).
  static TutorialTouchAnimation* Create(TutorialTouchAnimation::TutorialType type, host::GameObject* parent,
                                        float tipBelow = 0);
  // The zoom panels' drag hint.
  static const host::Prefab& DragHint();
  // Places the hands of the first case in the scenario scene built from `scenario`, whose
  // rooms and dialogs are under `exploration` ("VisibleBackgrounds", "Dialogs").
  static void PlaceInFirstCase(const ScenarioSetupData& scenario, host::GameObject* exploration);
};

}  // namespace game
