/*
 * Builds prompt objects in code and keeps their picture, size and caption in step with the input
 * device. Create and Attach assemble the object and fill it through Refresh, which asks
 * InputImageData for the current set. Update polls the set's suffix and repeats Refresh when it
 * has changed.
 */
#include "game/input/InputHelpImage.h"

#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "host/scene/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

InputHelpImage* InputHelpImage::Create(const std::string& name, host::GameObject* parent, InputImageEnum function,
                                       float height) {
  host::GameObject* go = host::GameObject::Create(name, parent);
  auto* image = go->AddComponent<host::Image>();
  image->SetPreserveAspect(true);
  // The prompt lies over a button or sheet and must not catch the pointer presses meant for it.
  image->SetRaycastTarget(false);
  host::GameObject* text = host::GameObject::Create("Caption", go);
  text->transform()->StretchToParent();
  text->transform()->SetOffsetMin({2, 8});  // above the key's lower edge
  host::Label* label = AddThemedLabel(text, 22, Theme::Current().ink, host::TextAnchor::MiddleCenter,
                                      host::Label::FontStyle::Bold);
  label->SetRichText(false);
  auto* help = go->AddComponent<InputHelpImage>();
  help->inputFunction = function;
  help->image = image;
  help->caption = label;
  help->rectTransform = go->transform();
  help->height = height;
  // Refresh comes last because it reads the function, image, caption, transform and height
  // assigned above.
  help->Refresh();
  return help;
}

InputHelpImage* InputHelpImage::Attach(host::GameObject* target, InputImageEnum function, Place place, float height,
                                       float inset) {
  if (target == nullptr) return nullptr;
  InputHelpImage* help = Create("Prompt", target, function, height);
  host::RectTransform* rect = help->gameObject()->transform();
  switch (place) {
    case Place::InsideLeft:
      rect->SetAnchors({0, 0.5f}, {0, 0.5f});
      rect->SetPivot({0, 0.5f});
      rect->SetAnchoredPosition({inset, 3});
      break;
    case Place::InsideRight:
      rect->SetAnchors({1, 0.5f}, {1, 0.5f});
      rect->SetPivot({1, 0.5f});
      // Anchor and pivot share the right edge, so a negative x moves the prompt inwards.
      rect->SetAnchoredPosition({-inset, 3});
      break;
    case Place::TopRightCorner:
      rect->SetAnchors({1, 1}, {1, 1});
      rect->SetPivot({1, 1});
      rect->SetAnchoredPosition({-inset, -inset});
      break;
  }
  return help;
}

void InputHelpImage::SetSprite(const host::SpritePtr& sprite) {
  host::Image* picture = image.Get();
  if (picture == nullptr) return;
  const bool shown = sprite != nullptr && !sprite->missing();
  picture->SetEnabled(shown);
  picture->SetSprite(shown ? sprite : nullptr);
  if (!shown) return;
  host::RectTransform* rect = rectTransform.Get() != nullptr ? rectTransform.Get() : picture->gameObject()->transform();
  const host::Vec2 native = sprite->nativeSize();
  // Width follows the picture's proportions: a 100 by 50 picture at height 54 becomes 108 by 54. A
  // zero native height would divide by zero, so it takes the native size instead.
  if (height > 0 && native.y > 0) rect->SetSizeDelta({native.x * height / native.y, height});
  else rect->SetSizeDelta(native);
}

void InputHelpImage::Refresh() {
  shownSet_ = InputImageData::CurrentSuffix();
  const InputImageData& set = InputImageData::GetAsset(shownSet_);
  const host::SpritePtr sprite = set.GetSprite(inputFunction);
  SetSprite(sprite);
  if (host::Label* label = caption.Get()) {
    // Without a sprite the caption is emptied as well, so no word is left standing without its
    // key.
    const std::string text = sprite != nullptr ? set.GetCaption(inputFunction) : std::string();
    label->SetText(text);
    label->gameObject()->SetActive(!text.empty());
  }
}

void InputHelpImage::Start() { Refresh(); }

void InputHelpImage::Update() {
  // Switching between keyboard and mouse keeps the suffix and costs no refresh.
  if (shownSet_ != InputImageData::CurrentSuffix()) Refresh();
}

}  // namespace game
