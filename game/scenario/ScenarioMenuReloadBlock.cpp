/*
 * Keeps at most one input-blocking sheet registered through a static slot: Create builds it, Awake
 * puts it in the slot, Update destroys it on the first frame without a save hold, and OnDestroy
 * empties the slot. The saves must therefore be held before the block's first Update, or it goes
 * away at once.
 */
#include "game/scenario/ScenarioMenuReloadBlock.h"

#include "game/progress/PlayerProfileController.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"

namespace game {

namespace {
host::Ref<ScenarioMenuReloadBlock>& InstanceSlot() {
  static host::Ref<ScenarioMenuReloadBlock> instance;
  static const host::ProcessStateReset reset([] { instance.Reset(); });
  return instance;
}
}  // namespace

ScenarioMenuReloadBlock* ScenarioMenuReloadBlock::Instance() { return InstanceSlot().Get(); }

ScenarioMenuReloadBlock* ScenarioMenuReloadBlock::Create() {
  // A repeated request gets the live block back, so two sheets are never stacked by calling this
  // twice.
  if (ScenarioMenuReloadBlock* live = Instance()) return live;
  host::GameObject* root = host::GameObject::Create("ScenarioReloadBlock");
  root->AddComponent<host::Canvas>()->SetSortingOrder(SORTING_ORDER);
  host::GameObject* sheet = host::GameObject::Create("Block", root);
  sheet->transform()->StretchToParent();
  auto* image = sheet->AddComponent<host::Image>();
  image->SetColor(host::Color{0, 0, 0, 0});  // invisible; it only takes the pointer
  host::DontDestroyOnLoad(root);
  return root->AddComponent<ScenarioMenuReloadBlock>();
}

void ScenarioMenuReloadBlock::Awake() { InstanceSlot() = this; }

void ScenarioMenuReloadBlock::Update() {
  const PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr || !profile->IsSaveHeld()) host::Destroy(gameObject());
}

void ScenarioMenuReloadBlock::OnDestroy() {
  // Clears the slot only while it still names this object, so a block registered later keeps its
  // place.
  if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

}  // namespace game
