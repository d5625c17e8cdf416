/*
 * Assembles the popup's object tree in code and hands its pieces to the controller that will fill
 * it. The root carries the backdrop image, the controller and a button; below it a zero-sized
 * anchor holds the bubble, and the bubble holds two labels styled alike, one of them transparent.
 * Everything is wired before the root is switched off, so the caller receives a complete but
 * hidden popup.
 */
#include "game/scenario/ContextPopupPrefab.h"

#include "game/scenario/ContextController.h"
#include "game/scenario/HotspotLook.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "host/ui/LayoutGroup.h"

namespace game {

namespace {

// Both labels come from here so that font, size and wrapping agree: text laid out in one takes the
// same room in the other.
host::Label* TextLabel(host::GameObject* parent, const char* name) {
  host::GameObject* go = host::GameObject::Create(name, parent);
  go->transform()->StretchToParent();
  auto* label = go->AddComponent<host::Label>();
  label->SetFont(HotspotLook::PopupFont());
  label->SetFontSize(HotspotLook::PopupFontSize());
  label->SetColor(HotspotLook::PopupInk());
  label->SetAlignment(host::TextAnchor::MiddleCenter);
  label->SetWrapping(false);
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

ContextController* ContextPopupPrefab::Create(host::GameObject* parent) {
  host::GameObject* root = host::GameObject::Create(NAME, parent);
  root->transform()->StretchToParent();
  auto* backdrop = root->AddComponent<host::Image>();
  backdrop->SetColor(HotspotLook::POPUP_BACKDROP);
  auto* context = root->AddComponent<ContextController>();
  auto* button = root->AddComponent<host::Button>();
  button->SetTransition(host::Selectable::Transition::None);
  button->onClick += host::Delegate<void()>(context, &ContextController::OnBackgroundPressed);

  host::GameObject* anchor = host::GameObject::Create("Anchor", root);
  // With no size of its own the anchor acts as a point, so moving it moves the bubble without
  // stretching it.
  anchor->transform()->SetSizeDelta({0, 0});
  host::GameObject* bubble = host::GameObject::Create("Bubble", anchor);
  auto* paper = bubble->AddComponent<host::Image>();
  paper->SetColor(HotspotLook::PopupPaper());
  paper->SetRaycastTarget(false);  // a press on the bubble closes it like one beside it

  host::Label* fitter = TextLabel(bubble, "SizeFitter");
  // Transparent rather than inactive, so the label still takes part in layout.
  fitter->SetAlpha(0);
  host::Label* text = TextLabel(bubble, "Text");

  context->contextText = text;
  context->sizeFitter = fitter;
  context->contextObjRect = bubble->transform();
  context->contextObjParentRect = anchor->transform();
  context->bubblePadding = HotspotLook::POPUP_PADDING;
  root->SetActive(false);
  return context;
}

}  // namespace game
