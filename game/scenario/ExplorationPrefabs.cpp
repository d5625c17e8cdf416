/*
 * Assembles the object trees for backgrounds and dialogs out of their records. Both builders
 * create a switched-off root, size the picture, hang hotspots and text panels on it, and add the
 * element component with its record copied in before anything can wake. Background then switches
 * its root on, whereas Dialog leaves that to whoever opens it. Text positions are worked out in
 * picture pixels, so scaling or zooming the picture carries its contents along.
 */
#include "game/scenario/ExplorationPrefabs.h"

#include <algorithm>

#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/scenario/ExplorationBackground.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/HotspotPrefab.h"
#include "game/scenario/ZoomPanel.h"
#include "host/core/Delegate.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectMask.h"
#include "host/ui/ScrollRect.h"

namespace game {

namespace {

using host::GameObject;
using host::Vec2;

Vec2 PictureSize(const ExplorationElementSetupData& data, Vec2 fallback) {
  // Both axes have to be positive or the whole fallback is used: 0 x 600 in a dialog gives 1200 x
  // 800. Background also divides by the result, so neither axis may be zero.
  const Vector2Int size = data.backgroundParameters.operationSize;
  if (size.x <= 0 || size.y <= 0) return fallback;
  return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

// An object made switched off, so that nothing under it wakes before it is complete.
constexpr float CLOSE_SIZE = 60;   // the dialog's close cross
constexpr float CLOSE_INSET = 10;

GameObject* Inactive(const std::string& name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

GameObject* Centred(const char* name, GameObject* parent, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  host::RectTransform* t = go->transform();
  t->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t->SetPivot({0.5f, 0.5f});
  t->SetAnchoredPosition({0, 0});
  t->SetSizeDelta(size);
  return go;
}

host::Image* Picture(GameObject* go, const ExplorationElementSetupData& data) {
  auto* image = go->AddComponent<host::Image>();
  // An element without a picture of its own shows its backdrop colour; a path to a picture
  // that is not there shows the broken picture.
  if (!data.backgroundParameters.backgroundAsset.empty()) {
    image->SetSprite(data.backgroundParameters.backgroundAsset);
  } else {
    image->SetColor(data.backgroundColor);
  }
  return image;
}

void Hotspots(GameObject* picture, const ExplorationElementSetupData& data) {
  for (const HotspotSetupData& hotspot : data.hotspots) HotspotPrefab::Create(picture, hotspot);
}

// Stacks one panel per key down the writing area, sharing its height equally. A 1200 x 800 picture
// with two keys gets panels of 672 x 208, the first at (228, -160) and the second at (228, -368);
// y is negative because it is measured from the picture's top-left corner and grows upwards. No
// keys means an early return, before the division by their count.
void TextPanels(GameObject* picture, const ExplorationElementSetupData& data, Vec2 size,
                const std::string& scenarioIdentifier) {
  if (data.textKeys.empty()) return;
  const auto area = ExplorationPrefabs::TEXT_AREA;
  const float count = static_cast<float>(data.textKeys.size());
  const Vec2 panelSize{size.x * area.width, size.y * area.height / count};
  const std::string ownTable = scenarioIdentifier.empty()
                                   ? std::string()
                                   : std::string(GameGlobals::locTablePrefix) + scenarioIdentifier;
  for (std::size_t i = 0; i < data.textKeys.size(); ++i) {
    DTPanel* panel = DTPrefabs::CreatePanel(picture, panelSize, true, "Text" + std::to_string(i));
    host::RectTransform* t = panel->transform();
    t->SetAnchors({0, 1}, {0, 1});
    t->SetPivot({0, 1});
    t->SetAnchoredPosition({size.x * area.left, -(size.y * area.top + panelSize.y * static_cast<float>(i))});
    panel->contextType = DTPanel::ContextType::ExplorationElement;
    panel->overrideTextSize = Theme::Current().textSize;
    panel->overrideTextColor = Theme::Current().ink;
    // The cast is unchecked and relies on the `true` passed to CreatePanel yielding a
    // DTLocalizedPanel.
    auto* localized = static_cast<DTLocalizedPanel*>(panel);
    localized->textKey = data.textKeys[i].key;
    // A key's own table comes first. Background passes no scenario identifier, so there a key
    // without a table is left with an empty one.
    localized->stringTable = data.textKeys[i].table.empty() ? ownTable : data.textKeys[i].table;
  }
}

}  // namespace

GameObject* ExplorationPrefabs::Background(GameObject* parent, const ExplorationElementSetupData& data) {
  GameObject* root = Inactive(data.id, parent);
  host::RectTransform* t = root->transform();
  t->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t->SetPivot({0.5f, 0.5f});
  t->SetAnchoredPosition({0, 0});
  t->SetSizeDelta(REFERENCE_SIZE);
  auto* group = root->AddComponent<host::CanvasGroup>();

  // The picture keeps its own pixels (the hotspots are placed in them) and is scaled to cover
  // the screen.
  const Vec2 size = PictureSize(data, REFERENCE_SIZE);
  GameObject* picture = Centred("Picture", root, size);
  // The larger ratio covers both axes: a 1600 x 1200 picture gives 1.2 and 0.9, is scaled by 1.2
  // to 1920 x 1440, and overhangs the canvas by 180 at the top and at the bottom.
  const float cover = std::max(REFERENCE_SIZE.x / size.x, REFERENCE_SIZE.y / size.y);
  picture->transform()->SetLocalScale({cover, cover});
  host::Image* image = Picture(picture, data);
  Hotspots(picture, data);
  TextPanels(picture, data, size, "");

  auto* element = root->AddComponent<ExplorationBackground>();
  element->explorationElementData = data;
  element->mainImage = image;
  element->canvasGroup = group;
  // Switched on last: waking reads the record's id and looks for the text panels, so both have to
  // be in place.
  root->SetActive(true);
  return root;
}

GameObject* ExplorationPrefabs::Dialog(GameObject* parent, const ExplorationElementSetupData& data,
                                       const std::string& scenarioIdentifier) {
  GameObject* root = Inactive(data.id, parent);
  root->transform()->StretchToParent();

  GameObject* backdropObject = GameObject::Create("CloseDialogImage", root);
  backdropObject->transform()->StretchToParent();
  auto* backdrop = backdropObject->AddComponent<host::Image>();
  backdrop->SetColor(Theme::Current().dimmer);
  auto* close = backdropObject->AddComponent<host::Button>();
  // The dialog animates this image's alpha itself, so the button must not tint it as well.
  close->SetTransition(host::Selectable::Transition::None);

  const Vec2 size = PictureSize(data, DEFAULT_DIALOG_SIZE);
  GameObject* body = Centred("DialogTransform", root, size);

  GameObject* viewport = GameObject::Create("Viewport", body);
  viewport->transform()->StretchToParent();
  // Catches the presses and drags on the picture, so none of them reaches the backdrop.
  viewport->AddComponent<host::Image>()->SetColor({0, 0, 0, 0});
  viewport->AddComponent<host::RectMask>();
  // As large as the body, which the viewport fills, so the picture fits exactly until it is
  // zoomed.
  GameObject* content = Centred("Content", viewport, size);
  GameObject* picture = GameObject::Create("Picture", content);
  picture->transform()->StretchToParent();
  host::Image* image = Picture(picture, data);
  // Presses pass through the picture to the viewport's clear image, which lies behind it.
  image->SetRaycastTarget(false);
  Hotspots(picture, data);
  TextPanels(picture, data, size, scenarioIdentifier);
  auto* scroll = viewport->AddComponent<host::ScrollRect>();
  scroll->SetContent(content->transform());
  auto* zoom = viewport->AddComponent<ZoomPanel>();
  zoom->SetScrollRect(scroll);
  zoom->SetZoomTarget(content->transform());

  auto* dialog = root->AddComponent<ExplorationDialog>();
  dialog->explorationElementData = data;
  dialog->mainImage = image;
  dialog->DialogTransform = body->transform();
  dialog->ViewportTransform = viewport->transform();
  dialog->CloseDialogImage = backdrop;
  close->onClick.Add(host::Delegate<void()>(dialog, &ExplorationDialog::OnBackgroundPressed));

  // The cross in the dialog's top-right corner closes it as a tap beside it does: the stop a
  // keyboard or gamepad player closes the dialog with, and a plain close for everyone else.
  GameObject* cross = GameObject::Create("Close", body);
  // A child of the body but not of the viewport: it travels and shrinks with the dialog, yet
  // zooming does not move it. With the pivot in the corner it spans 10 to 70 units in from the top
  // and right edges.
  cross->transform()->SetAnchors({1, 1}, {1, 1});
  cross->transform()->SetPivot({1, 1});
  cross->transform()->SetAnchoredPosition({-CLOSE_INSET, -CLOSE_INSET});
  cross->transform()->SetSizeDelta({CLOSE_SIZE, CLOSE_SIZE});
  auto* crossGround = cross->AddComponent<host::Image>();
  crossGround->SetSprite(std::string("art/ui/top_button.svg"));
  auto* crossButton = cross->AddComponent<host::Button>();
  crossButton->SetTargetGraphic(crossGround);
  crossButton->onClick.Add(host::Delegate<void()>(dialog, &ExplorationDialog::OnBackgroundPressed));
  GameObject* crossMark = GameObject::Create("Icon", cross);
  crossMark->transform()->StretchToParent();
  // Insets of 12 on each side leave a 36 x 36 mark inside the 60 x 60 button.
  crossMark->transform()->SetOffsetMin({12, 12});
  crossMark->transform()->SetOffsetMax({-12, -12});
  auto* mark = crossMark->AddComponent<host::Image>();
  mark->SetSprite(std::string("art/tutorial/close.svg"));
  mark->SetRaycastTarget(false);
  return root;
}

}  // namespace game
