#pragma once
// Tweens of UI widgets: colour and fade of pictures and labels, group opacity, fill amount
// and typed-out label text. Each targets its widget.
#include <string>
#include <utility>

#include "host/tween/Tweens.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace host {

inline Tween DoColor(Graphic* g, Color to, float duration) {
  if (g == nullptr) return {};
  return DoColor([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration).SetTarget(g);
}

inline Tween DoFade(Graphic* g, float toAlpha, float duration) {
  if (g == nullptr) return {};
  return DoFade([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, toAlpha, duration).SetTarget(g);
}

inline Tween DoFade(CanvasGroup* group, float toAlpha, float duration) {
  if (group == nullptr) return {};
  return DoFloat([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, toAlpha,
                 duration)
      .SetTarget(group);
}

inline Tween DoFillAmount(Image* image, float to, float duration) {
  if (image == nullptr) return {};
  return DoFloat([image] { return image->fillAmount(); }, [image](float a) { image->SetFillAmount(a); }, to,
                 duration)
      .SetTarget(image);
}

// Types `text` into the label from the empty text (see DoText in Tweens.h).
inline Tween DoText(Label* label, std::string text, float duration) {
  if (label == nullptr) return {};
  return DoText([label](const std::string& s) { label->SetText(s); }, std::move(text), duration).SetTarget(label);
}

}  // namespace host
