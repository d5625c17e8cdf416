#include "game/scenario/ExplorationDialog.h"

#include "game/core/EventHandler.h"
#include "game/scenario/HotspotServices.h"
#include "game/scenario/ZoomPanel.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/tween/Tweens.h"
#include "host/ui/Image.h"

namespace game {

void ExplorationDialog::Awake() {
  ExplorationElementController::Awake();
  zoomPanel_ = gameObject()->GetComponentInChildren<ZoomPanel>(true);
}

ZoomPanel* ExplorationDialog::zoomPanel() const { return zoomPanel_.Get(); }

void ExplorationDialog::OnDisable() {
  ExplorationElementController::OnDisable();
  closing_ = false;
  mySequence.Kill();
}

void ExplorationDialog::SetBackdropAlpha(float alpha) {
  if (host::Image* backdrop = CloseDialogImage.Get()) backdrop->SetAlpha(alpha);
}

void ExplorationDialog::ActivateDialog(host::Vec2 hotspotWorldPosition) {
  EventHandler::Instance().Publish(PushDialogEvent(this));
  mySequence.Kill(true);
  closing_ = false;
  host::RectTransform* body = DialogTransform.Get();
  if (body != nullptr) {
    // The hotspot's point in the body's own anchored space: where the body's pivot would be
    // anchored to stand on it.
    const host::Vec2 rest = body->anchoredPosition();
    body->SetPosition(hotspotWorldPosition);
    anchoredHotspotPosition = body->anchoredPosition();
    body->SetAnchoredPosition(rest);
  }
  gameObject()->SetActive(true);
  if (body == nullptr) return;
  body->SetLocalScale({0.1f, 0.1f});
  body->SetAnchoredPosition(anchoredHotspotPosition);
  SetBackdropAlpha(0);

  host::Sequence sequence = host::NewSequence();
  sequence.Insert(0, host::DoAnchorPos(body, {0, 0}, animDuration)).Insert(0, host::DoScale(body, 1.0f, animDuration));
  if (host::Image* backdrop = CloseDialogImage.Get()) {
    host::Ref<host::Image> ref(backdrop);
    sequence.Insert(0, host::DoFade([ref] { return ref.Get() != nullptr ? ref->color() : host::Color{}; },
                               [ref](host::Color c) {
                                 if (host::Image* image = ref.Get()) image->SetColor(c);
                               },
                               BACKDROP_ALPHA, animDuration)
                      .SetTarget(backdrop));
  }
  mySequence = sequence;
}

void ExplorationDialog::OnBackgroundPressed() {
  // A second press during the close (or one on a closed dialog) would pop the dialog stack
  // for a dialog that is no longer on it.
  if (closing_ || !gameObject()->activeInHierarchy()) return;
  closing_ = true;
  EventHandler::Instance().Publish(PopDialogEvent());
  EventHandler::Instance().Publish(DeactivateLayerEvent(gameObject()->name()));
  HotspotServices::Current().playCue("closeDialog");
  mySequence.Kill();
  // The zoom goes back with the dialog; whatever of it is still running when the object is
  // switched off is stopped by the zoom panel itself.
  if (ZoomPanel* zoom = zoomPanel_.Get(); zoom != nullptr && zoom->IsZoomed()) {
    zoom->SetZoomed(false, ZoomPanel::INSTANT_FALSE);
  }

  host::Sequence sequence = host::NewSequence();
  host::RectTransform* body = DialogTransform.Get();
  if (host::RectTransform* viewport = ViewportTransform.Get()) sequence.Insert(0, host::DoScale(viewport, 1.0f, animDuration));
  if (body != nullptr) sequence.Insert(0, host::DoAnchorPos(body, anchoredHotspotPosition, animDuration));
  if (host::Image* backdrop = CloseDialogImage.Get()) {
    host::Ref<host::Image> ref(backdrop);
    sequence.Insert(0, host::DoFade([ref] { return ref.Get() != nullptr ? ref->color() : host::Color{}; },
                               [ref](host::Color c) {
                                 if (host::Image* image = ref.Get()) image->SetColor(c);
                               },
                               0.0f, animDuration)
                      .SetTarget(backdrop));
  }
  if (body != nullptr) sequence.Insert(0, host::DoScale(body, 0.0f, animDuration));
  host::Ref<ExplorationDialog> self(this);
  sequence.AppendCallback([self] {
    if (ExplorationDialog* dialog = self.Get()) dialog->CloseBackgroundAfterAnimation();
  });
  mySequence = sequence;
}

void ExplorationDialog::CloseBackgroundAfterAnimation() {
  mySequence = host::Tween();  // this is its last step
  host::Log::Information("CloseBackgroundAfterAnimation" + gameObject()->name());
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace game
