#pragma once
// The right/wrong mark of one blank (on the blank's own object): an icon and a frame, shown
// by a mistake check and hidden again at the next check of the same element (the next change
// of any of its blanks, or the next mistake check). A wrong mark punches its icon once.
#include <string>

#include "host/core/Math.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/tween/Tween.h"
#include "host/ui/Image.h"
#include "host/ui/Sprite.h"

namespace game {

class DTDropinLabel;
class ThinkingElement;

class MistakeCheckIcon : public host::Component {
 public:
  // ---- scene values ----
  host::Ref<host::Image> icon;
  host::Ref<host::Image> frame;
  float iconPunchDuration = 0.5f;
  int iconPunchStrength = 1;

  // ---- run-time state ----
  host::Tween sequence;
  host::Vec2 defaultIconPosition;         // the icon's anchored position when created
  host::Ref<DTDropinLabel> dtLabel;       // the blank on the same object
  host::Ref<ThinkingElement> thinkingElement;  // set when a mark is shown

  void ShowFeedback(bool correct, ThinkingElement* element, host::SpritePtr iconSprite, host::SpritePtr frameSprite);
  // Hides the mark.
  void Reset();
  std::string GetPuzzleId() const;
  bool IsShowing() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine Subscribe();
  void OnSolutionCheckCompleted(const std::string& elementName, int correctAnswers, int total, bool canVibrate);
  bool subscribed_ = false;
};

}  // namespace game
