/*
 * Keeps the answer to which spots exist solely in the active flags of the spot objects and the
 * place holder, so the queries read the scene each time and no copy can go stale. Both Enable
 * methods end in LayoutChange, which holds the listeners back until the row has moved. Initialize
 * sets the starting state without notifying them.
 */
#include "game/thinking/ThinkingElementPositioner.h"

#include "host/scene/RectTransform.h"
#include "host/scene/World.h"

namespace game {

void ThinkingElementPositioner::Start() { Initialize(); }

void ThinkingElementPositioner::Initialize() {
  for (std::size_t i = 0; i < spots.size(); ++i) {
    if (host::GameObject* spot = spots[i].Get()) spot->SetActive(i == 0);
  }
  if (host::GameObject* holder = hintSelectorPlaceHolder.Get()) holder->SetActive(false);
}

void ThinkingElementPositioner::EnableHintSelection(bool enable) {
  if (host::GameObject* holder = hintSelectorPlaceHolder.Get()) holder->SetActive(enable);
  for (std::size_t i = 1; i < spots.size(); ++i) {
    if (host::GameObject* spot = spots[i].Get()) spot->SetActive(false);
  }
  LayoutChange();
}

void ThinkingElementPositioner::EnableHintSpot(bool enable, int index) {
  // Returns before LayoutChange, so an index out of range moves nothing and notifies nobody. The
  // sign is tested before the cast, since -1 would become a huge size_t.
  if (index < 0 || index >= static_cast<int>(spots.size())) return;
  if (host::GameObject* spot = spots[static_cast<std::size_t>(index)].Get()) spot->SetActive(enable);
  LayoutChange();
}

int ThinkingElementPositioner::GetAvailableSpotsCount() const {
  const host::GameObject* holder = hintSelectorPlaceHolder.Get();
  return holder != nullptr && holder->activeSelf() ? totalSpotsWithHintSelector : totalSpots;
}

std::vector<host::Vec2> ThinkingElementPositioner::GetActiveTransformPositions() const {
  std::vector<host::Vec2> positions;
  for (const host::Ref<host::GameObject>& ref : spots) {
    const host::GameObject* spot = ref.Get();
    // Inactive spots are skipped, so an index into the result is not one into `spots`: with spots
    // 0 and 2 active, spot 2 is entry 1.
    if (spot != nullptr && spot->activeSelf()) positions.push_back(spot->transform()->WorldRect().center());
  }
  return positions;
}

void ThinkingElementPositioner::LayoutChange() {
  // The row is laid out anew in this frame's layout phase; the listeners read it afterwards.
  // The call is dropped when the positioner is gone by then.
  host::World::Current().DelayedCall(
      LAYOUT_CHANGE_DELAY, [this] { onLayoutChange.Invoke(); }, /*realtime=*/true, Id());
}

}  // namespace game
