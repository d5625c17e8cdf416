/*
 * Animates the opacity of one black picture and counts the fades under way in running_. The static
 * calls work on the instance that Awake publishes, and fall back to running the callback at once
 * when there is no picture. A fade to black switches the picture's object on; a fade back switches
 * it off again when it ends and no other fade is running.
 */
#include "game/navigation/ScreenFader.h"

#include <utility>

#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/tween/UiTweens.h"
#include "host/ui/Canvas.h"

namespace game {

namespace {

host::Ref<ScreenFader>& InstanceSlot() {
  static host::Ref<ScreenFader> instance;
  static const host::ProcessStateReset reset([] { instance.Reset(); });
  return instance;
}

// Black at the given opacity. (The picture is drawn in its own colour: it has no sprite.)
host::Color Black(float alpha) { return {0, 0, 0, alpha}; }

}  // namespace

ScreenFader* ScreenFader::Instance() { return InstanceSlot().Get(); }

bool ScreenFader::isAnimating() {
  const ScreenFader* fader = Instance();
  return fader != nullptr && fader->running_ > 0;
}

ScreenFader* ScreenFader::Create() {
  if (ScreenFader* live = Instance()) return live;
  host::GameObject* root = host::GameObject::Create("ScreenFader");
  host::DontDestroyOnLoad(root);
  // The canvas is added before the fader, so the picture that Awake makes already has a canvas
  // above it.
  root->AddComponent<host::Canvas>()->SetSortingOrder(SORTING_ORDER);
  return root->AddComponent<ScreenFader>();
}

void ScreenFader::Awake() {
  if (ScreenFader* live = Instance(); live != nullptr && live != this) {
    host::Destroy(gameObject());
    return;
  }
  InstanceSlot() = this;
  // A picture assigned beforehand is kept as it is.
  if (!blackImage) {
    host::GameObject* black = host::GameObject::Create("Black", gameObject());
    black->transform()->StretchToParent();
    auto* image = black->AddComponent<host::Image>();
    image->SetColor(Black(0));
    image->SetRaycastTarget(true);  // takes the pointer while shown
    blackImage = image;
  }
}

void ScreenFader::Start() {
  // A fade may have been asked for between Awake and Start; switching the picture off then would
  // hide it.
  if (Instance() == this && running_ == 0) SetStateFadeObject(FADE_OBJECT_DISABLED);
}

void ScreenFader::OnDestroy() {
  if (Instance() == this) InstanceSlot().Reset();
}

void ScreenFader::SetStateFadeObject(bool enabled) {
  ScreenFader* fader = Instance();
  host::Image* image = fader != nullptr ? fader->blackImage.Get() : nullptr;
  if (image == nullptr) return;
  // Only switching off resets the opacity. Switching on keeps it, so a fade to black that
  // interrupts a fade back continues from the current darkness.
  if (!enabled) image->SetColor(Black(0));
  image->gameObject()->SetActive(enabled);
}

void ScreenFader::FadeInToBlack(std::function<void()> doneFadeIn) {
  ScreenFader* fader = Instance();
  host::Image* image = fader != nullptr ? fader->blackImage.Get() : nullptr;
  if (image == nullptr) {
    if (doneFadeIn) doneFadeIn();
    return;
  }
  SetStateFadeObject(FADE_OBJECT_ENABLED);
  ++fader->running_;
  host::Ref<ScreenFader> self(fader);
  host::DoFade(image, 1, fader->fadeSpeed).OnComplete([self, done = std::move(doneFadeIn)] {
    // The count drops before the callback, which may itself start the fade back. In a faded scene
    // change it goes 0, 1, 0 at black, 1 for the fade back, then 0, and the picture is switched
    // off.
    if (ScreenFader* live = self.Get()) --live->running_;
    if (done) done();
  });
}

void ScreenFader::FadeOutFromBlack(std::function<void()> doneFadeOut) {
  ScreenFader* fader = Instance();
  host::Image* image = fader != nullptr ? fader->blackImage.Get() : nullptr;
  if (image == nullptr) {
    if (doneFadeOut) doneFadeOut();
    return;
  }
  // If a fade to black starts halfway through this one, the count is 2; this fade ends with 1
  // left, and the picture stays on.
  ++fader->running_;
  host::Ref<ScreenFader> self(fader);
  host::DoFade(image, 0, fader->fadeSpeed).OnComplete([self, done = std::move(doneFadeOut)] {
    if (ScreenFader* live = self.Get()) {
      --live->running_;
      // A fade to black asked for meanwhile keeps the picture on.
      if (live->running_ == 0) SetStateFadeObject(FADE_OBJECT_DISABLED);
    }
    if (done) done();
  });
}

}  // namespace game
