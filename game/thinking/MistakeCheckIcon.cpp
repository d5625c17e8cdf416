/*
 * Shows the result of a mistake check on one blank and hides it when a later check of the same
 * element is reported. ShowFeedback remembers the element along with the mark; the shared
 * check-completed signal, subscribed to by a start routine once it exists, is then matched against
 * that element's name. The icon's resting position is recorded on creation so that the animation
 * can be undone.
 */
#include "game/thinking/MistakeCheckIcon.h"

#include "game/dynamictext/DTDropinLabel.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementSources.h"
#include "host/scene/GameObject.h"
#include "host/tween/Tweens.h"

namespace game {
namespace {

using CheckCompleted = ThinkingElementSources::CheckCompleted;

void Show(const host::Ref<host::Image>& image, bool show) {
  if (host::Image* picture = image.Get()) picture->gameObject()->SetActive(show);
}

}  // namespace

void MistakeCheckIcon::Awake() {
  dtLabel = GetComponent<DTDropinLabel>();
  // Read before any punch can touch the icon; ShowFeedback and Reset both return to this position.
  if (host::Image* picture = icon.Get()) defaultIconPosition = picture->transform()->anchoredPosition();
  Show(icon, false);
  Show(frame, false);
}

void MistakeCheckIcon::Start() { StartRoutine(Subscribe()); }

// Through the scenario screen, whose solution controller may come later than this blank.
host::Routine MistakeCheckIcon::Subscribe() {
  co_await host::Until([] { return ThinkingElementSources::Current().checkCompleted() != nullptr; });
  ThinkingElementSources::Current().checkCompleted()->Add(
      CheckCompleted::Listener(this, &MistakeCheckIcon::OnSolutionCheckCompleted));
  // Set only after the listener was added, so OnDestroy does not try to remove one when the wait
  // never ended.
  subscribed_ = true;
}

void MistakeCheckIcon::OnDestroy() {
  if (!subscribed_) return;
  // Asked for again, because the signal may be gone by the time the blank is destroyed.
  if (CheckCompleted* completed = ThinkingElementSources::Current().checkCompleted()) {
    completed->Remove(CheckCompleted::Listener(this, &MistakeCheckIcon::OnSolutionCheckCompleted));
  }
  subscribed_ = false;
}

// Empty when there is no label on the object.
std::string MistakeCheckIcon::GetPuzzleId() const {
  const DTDropinLabel* label = dtLabel.Get();
  return label != nullptr ? label->GetPuzzleId() : std::string();
}

bool MistakeCheckIcon::IsShowing() const {
  const host::Image* picture = icon.Get();
  return picture != nullptr && picture->gameObject()->activeSelf();
}

void MistakeCheckIcon::ShowFeedback(bool correct, ThinkingElement* element, host::SpritePtr iconSprite,
                                    host::SpritePtr frameSprite) {
  // Kept for right and wrong marks alike, since OnSolutionCheckCompleted needs it to know whose
  // check hides the mark.
  thinkingElement = element;
  if (host::Image* picture = icon.Get()) {
    picture->SetSprite(std::move(iconSprite));
    picture->gameObject()->SetActive(true);
  }
  if (host::Image* picture = frame.Get()) {
    picture->SetSprite(std::move(frameSprite));
    picture->gameObject()->SetActive(true);
  }
  // Stops an earlier wrong mark's punch even if this one is correct.
  sequence.Kill();
  if (correct) return;
  host::Image* picture = icon.Get();
  if (picture == nullptr) return;
  host::RectTransform* t = picture->transform();
  // Position and scale go back to rest first, so a punch that was cut short does not distort the
  // next one.
  t->SetAnchoredPosition(defaultIconPosition);
  t->SetLocalScale({1, 1});
  const float strength = static_cast<float>(iconPunchStrength);
  sequence = host::DoPunchScale(t, {strength, strength}, iconPunchDuration, 0, 0);
}

// Stopping the tween comes first, otherwise it could go on changing the scale restored here.
// Calling this with no mark showing is harmless.
void MistakeCheckIcon::Reset() {
  sequence.Kill();
  if (host::Image* picture = icon.Get()) {
    picture->transform()->SetLocalScale({1, 1});
    picture->transform()->SetAnchoredPosition(defaultIconPosition);
  }
  Show(icon, false);
  Show(frame, false);
}

void MistakeCheckIcon::OnSolutionCheckCompleted(const std::string& elementName, int, int, bool) {
  const ThinkingElement* element = thinkingElement.Get();
  // The signal reports checks of other elements too, so names are compared. Before the first mark
  // there is no element, and the report is ignored.
  if (element != nullptr && element->thinkingElementName == elementName) Reset();
}

}  // namespace game
