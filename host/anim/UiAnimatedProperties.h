#pragma once
// Animated properties of the UI widgets: "color" (r, g, b, a) of any picture or label,
// "alpha" of a group opacity, "fillAmount" of a picture. Call RegisterUiAnimatedProperties()
// once at start-up, before clips that use them play.
#include "host/anim/AnimatedProperties.h"
#include "host/scene/GameObject.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/Image.h"

namespace host {

inline void RegisterUiAnimatedProperties() {
  AnimatedProperty color;
  color.size = 4;
  color.get = [](GameObject& go, float* out) {
    const Graphic* g = go.GetComponent<Graphic>();
    if (g == nullptr) return false;
    const Color c = g->color();
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
    return true;
  };
  color.set = [](GameObject& go, const float* in) {
    Graphic* g = go.GetComponent<Graphic>();
    if (g == nullptr) return false;
    g->SetColor(Color{in[0], in[1], in[2], in[3]});
    return true;
  };
  AnimatedProperties::Register("color", std::move(color));

  AnimatedProperty alpha;
  alpha.get = [](GameObject& go, float* out) {
    const CanvasGroup* group = go.GetComponent<CanvasGroup>();
    if (group == nullptr) return false;
    out[0] = group->alpha();
    return true;
  };
  alpha.set = [](GameObject& go, const float* in) {
    CanvasGroup* group = go.GetComponent<CanvasGroup>();
    if (group == nullptr) return false;
    group->SetAlpha(in[0]);
    return true;
  };
  AnimatedProperties::Register("alpha", std::move(alpha));

  AnimatedProperty fill;
  fill.get = [](GameObject& go, float* out) {
    const Image* image = go.GetComponent<Image>();
    if (image == nullptr) return false;
    out[0] = image->fillAmount();
    return true;
  };
  fill.set = [](GameObject& go, const float* in) {
    Image* image = go.GetComponent<Image>();
    if (image == nullptr) return false;
    image->SetFillAmount(in[0]);
    return true;
  };
  AnimatedProperties::Register("fillAmount", std::move(fill));
}

}  // namespace host
