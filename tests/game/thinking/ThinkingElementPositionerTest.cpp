// The focus spots: which exist, where they are, and when their listeners hear of a change.
#include <gtest/gtest.h>

#include <vector>

#include "game/thinking/ThinkingElementPositioner.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/LayoutGroup.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// A row of two 600-wide spots and a 400-wide place for the panel, centred on an 1920 canvas.
class Positioner : public qvtest::WorldTest {
 protected:
  // The root stays inactive until the whole screen is built, so the positioner first becomes
  // active with its spots, place holder, totals and listener already in place.
  Positioner() {
    host::GameObject* root = host::GameObject::Create("Screen");
    root->SetActive(false);
    root->AddComponent<host::Canvas>();
    host::GameObject* row = host::GameObject::Create("Spots", root);
    row->transform()->StretchToParent();
    auto* layout = row->AddComponent<host::HorizontalLayoutGroup>();
    layout->SetChildAlignment(host::TextAnchor::MiddleCenter);
    // With child control and forced expansion off, the row only places its children and keeps the
    // widths set below, on which the expected positions rest.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    positioner = root->AddComponent<ThinkingElementPositioner>();
    for (const char* name : {"Spot0", "Spot1"}) {
      host::GameObject* spot = host::GameObject::Create(name, row);
      spot->transform()->SetSizeDelta({600, 300});
      positioner->spots.emplace_back(spot);
    }
    host::GameObject* holder = host::GameObject::Create("PlaceHolder", row);
    holder->transform()->SetSizeDelta({400, 300});
    positioner->hintSelectorPlaceHolder = holder;
    positioner->totalSpots = 2;
    positioner->totalSpotsWithHintSelector = 1;
    positioner->RegisterLayoutChangeEvent([this] { ++layoutChanges; });
    root->SetActive(true);
    Step(2);
  }

  // `i` counts the active spots, not the entries of `spots`; at() throws when fewer are active.
  float SpotX(std::size_t i) { return positioner->GetActiveTransformPositions().at(i).x; }

  ThinkingElementPositioner* positioner = nullptr;
  int layoutChanges = 0;
};

TEST_F(Positioner, StartsWithOnlyTheFirstSpotInTheMiddle) {
  EXPECT_TRUE(positioner->spots[0]->activeSelf());
  EXPECT_FALSE(positioner->spots[1]->activeSelf());
  EXPECT_FALSE(positioner->hintSelectorPlaceHolder->activeSelf());
  ASSERT_EQ(positioner->GetActiveTransformPositions().size(), 1u);
  const float middle = positioner->spots[0]->transform()->parent()->WorldRect().center().x;
  EXPECT_FLOAT_EQ(SpotX(0), middle);
  EXPECT_EQ(positioner->GetAvailableSpotsCount(), 2);
  EXPECT_EQ(layoutChanges, 0);
}

TEST_F(Positioner, TheOpenPanelTakesItsPlaceAndLeavesOneSpot) {
  const float middle = SpotX(0);
  positioner->EnableHintSpot(true, 1);
  Step(1);
  ASSERT_EQ(positioner->GetActiveTransformPositions().size(), 2u);
  EXPECT_LT(SpotX(0), SpotX(1));

  // The row now holds the first spot and the place: 600 + 400 = 1000 wide, starting at middle -
  // 500, so the spot's centre falls at middle - 500 + 300 = middle - 200.
  positioner->EnableHintSelection(true);
  Step(1);
  EXPECT_TRUE(positioner->hintSelectorPlaceHolder->activeSelf());
  ASSERT_EQ(positioner->GetActiveTransformPositions().size(), 1u);  // every spot but the first goes
  EXPECT_FLOAT_EQ(SpotX(0), middle - 200);                             // moved aside by half the place
  EXPECT_EQ(positioner->GetAvailableSpotsCount(), 1);

  positioner->EnableHintSelection(false);
  Step(1);
  // Back in the exact middle also means that the second spot stayed off: with both on, the first
  // would stand left of it.
  EXPECT_FLOAT_EQ(SpotX(0), middle);
  EXPECT_EQ(positioner->GetAvailableSpotsCount(), 2);
}

TEST_F(Positioner, ListenersHearOfEachChangeAfterItsDelayInRealTime) {
  world.SetTimeScale(0);  // a paused game still moves its cards
  positioner->EnableHintSelection(true);
  // The call is still pending after one frame of 0.1 s and has been made after the second,
  // although scaled time stands still.
  Step(1, 0.1f);
  EXPECT_EQ(layoutChanges, 0);
  Step(1, 0.1f);
  EXPECT_EQ(layoutChanges, 1);
  positioner->EnableHintSpot(true, 1);
  positioner->EnableHintSpot(false, 7);  // no such spot: nothing changes, nobody is told
  // The three frames leave room for a wrong third call to show; the count of 2 is one for the
  // panel and one for spot 1.
  Step(3, 0.1f);
  EXPECT_EQ(layoutChanges, 2);
}

TEST_F(Positioner, ADestroyedPositionerCallsNobody) {
  // This leaves a call pending when the object goes. The counter belongs to the fixture and
  // outlives the positioner, so a late call would still be counted.
  positioner->EnableHintSelection(true);
  host::Destroy(positioner->gameObject());
  Step(20);
  EXPECT_EQ(layoutChanges, 0);
}

}  // namespace
}  // namespace game
