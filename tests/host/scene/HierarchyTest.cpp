// Hierarchy lookups and rect transform geometry.
#include <gtest/gtest.h>

#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

// Builds small object trees and checks component searches, lookups by path and tag, and the
// geometry of rect transforms under their parents. Objects come from GameObject::Create, with or
// without a parent, and the expected rects and positions are worked out by hand from anchors,
// pivot, size and scale. Other tests cover what reparenting does to a position, when the change
// callback runs, and the refusal of a cycle.
struct Marker : host::Component {};
struct Other : host::Component {};

class Hierarchy : public qvtest::WorldTest {};

TEST_F(Hierarchy, ComponentSearchesAreDepthFirstAndRespectInactive) {
  auto* root = host::GameObject::Create("Root");
  auto* a = host::GameObject::Create("A", root);
  auto* a1 = host::GameObject::Create("A1", a);
  auto* b = host::GameObject::Create("B", root);
  // Added in an order unlike the tree's, so the results below can only match if the search follows
  // the tree: A before its child A1, then B.
  auto* ma1 = a1->AddComponent<Marker>();
  auto* mb = b->AddComponent<Marker>();
  auto* ma = a->AddComponent<Marker>();

  EXPECT_EQ(root->GetComponentInChildren<Marker>(), ma);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{ma, ma1, mb}));
  a->SetActive(false);
  // Turning off A hides A1 as well, though A1 itself was not switched off, so the first hit is now
  // on B.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), mb);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{ma, ma1, mb}));
  EXPECT_EQ(a1->GetComponentInParent<Marker>(), nullptr);
  // The upward search begins at the object itself, which is why A1's own marker is found before
  // A's.
  EXPECT_EQ(a1->GetComponentInParent<Marker>(true), ma1);
  EXPECT_EQ(root->GetComponentInChildren<Other>(true), nullptr);
}

TEST_F(Hierarchy, FindByPathTagAndSiblingOrder) {
  auto* root = host::GameObject::Create("Canvas");
  auto* panel = host::GameObject::Create("Panel", root);
  auto* title = host::GameObject::Create("Title", panel);
  auto* body = host::GameObject::Create("Body", panel);
  title->SetTag("Heading");
  EXPECT_EQ(host::GameObject::Find("Canvas/Panel/Body"), body);
  // A bare name matches at depth too: Body sits two levels below the root.
  EXPECT_EQ(host::GameObject::Find("Body"), body);
  EXPECT_EQ(root->FindChild("Panel/Title"), title);
  EXPECT_EQ(host::GameObject::FindWithTag("Heading"), title);
  body->SetAsFirstSibling();
  EXPECT_EQ(panel->GetChild(0), body);
  EXPECT_EQ(title->GetSiblingIndex(), 1);
  panel->SetActive(false);
  EXPECT_EQ(host::GameObject::Find("Canvas/Panel/Body"), nullptr);
  EXPECT_EQ(root->FindChild("Panel/Body"), body);  // relative search sees inactive ones
  EXPECT_EQ(body->Path(), "Canvas/Panel/Body");
}

// The size is the parent's size times the anchor span, plus sizeDelta; the rect starts at minus
// pivot times size. For "stretched, inset 10" that is 400 - 20 = 380 by 200 - 20 = 180, starting
// at (-190, -90). The local position is the anchor point, seen from the parent's pivot, plus
// anchoredPosition: the top-left corner is (-200, 100), and adding (5, -5) gives (-195, 95).
TEST_F(Hierarchy, RectFollowsAnchorsPivotAndParentSize) {
  auto* parent = host::GameObject::Create("Parent")->transform();
  parent->SetSizeDelta({400, 200});
  auto* child = host::GameObject::Create("Child", parent->gameObject())->transform();
  struct Case {
    const char* name;
    host::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    host::Rect rect;
    host::Vec2 localPosition;
  };
  const Case cases[] = {
      {"centred point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50},
       {-50, -25, 100, 50}, {10, 20}},
      {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {0, 0}},
      {"top-left corner, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, {0, -50, 50, 50},
       {-195, 95}},
      {"stretched across only", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 30}, {-180, -15, 360, 30}, {0, 0}},
  };
  // The same child serves each row, so all five values are set again and nothing carries over from
  // the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetAnchoredPosition(c.anchoredPosition);
    child->SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(child->rect(), c.rect);
    EXPECT_EQ(child->localPosition(), c.localPosition);
  }
}

TEST_F(Hierarchy, PlacingARectWhereItIsAnnouncesNoChange) {
  struct Watcher : host::Component {
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
  };
  auto* parent = host::GameObject::Create("Parent");
  parent->transform()->SetSizeDelta({400, 200});
  auto* child = host::GameObject::Create("Child", parent);
  auto* watcher = child->AddComponent<Watcher>();
  host::RectTransform* t = child->transform();
  using Edge = host::RectTransform::Edge;
  t->SetInsetAndSizeFromParentEdge(Edge::Left, 10, 50);
  const int first = watcher->changes;
  // Exactly one: adding the watcher counted nothing, and a placement that sets both position and
  // size is announced once.
  EXPECT_EQ(first, 1);
  t->SetInsetAndSizeFromParentEdge(Edge::Left, 10, 50);
  EXPECT_EQ(watcher->changes, first) << "same place, same size";
  t->SetInsetAndSizeFromParentEdge(Edge::Left, 20, 50);
  EXPECT_EQ(watcher->changes, first + 1) << "moved";
  // The numbers match the previous call, so the edge alone makes this a change.
  t->SetInsetAndSizeFromParentEdge(Edge::Right, 20, 50);
  EXPECT_EQ(watcher->changes, first + 2) << "anchored to the other edge";
  t->SetInsetAndSizeFromParentEdge(Edge::Right, 20, 60);
  EXPECT_EQ(watcher->changes, first + 3) << "resized";
}

// The parent's scale of 2 applies to the child's offset and size alike. The child's centre lands
// at (100 + 2 * 5, 50) = (110, 50), and its 10 by 20 becomes 20 by 40, so the corners run from
// (100, 30) to (120, 70).
TEST_F(Hierarchy, WorldCornersComposeParentTransforms) {
  auto* parent = host::GameObject::Create("Parent")->transform();
  parent->SetSizeDelta({200, 200});
  parent->SetAnchoredPosition({100, 50});
  parent->SetLocalScale({2, 2});
  auto* child = host::GameObject::Create("Child", parent->gameObject())->transform();
  child->SetSizeDelta({10, 20});
  child->SetAnchoredPosition({5, 0});
  const auto corners = child->GetWorldCorners();
  // Bottom-left, top-left, top-right, bottom-right.
  EXPECT_EQ(corners[0], (host::Vec2{100, 30}));
  EXPECT_EQ(corners[1], (host::Vec2{100, 70}));
  EXPECT_EQ(corners[2], (host::Vec2{120, 70}));
  EXPECT_EQ(corners[3], (host::Vec2{120, 30}));
  EXPECT_EQ(child->position(), (host::Vec2{110, 50}));
}

TEST_F(Hierarchy, SetParentKeepsWorldPositionOnlyWhenAsked) {
  auto* a = host::GameObject::Create("A")->transform();
  a->SetAnchoredPosition({100, 0});
  auto* b = host::GameObject::Create("B")->transform();
  b->SetAnchoredPosition({30, 40});
  // Keeping the world position means rewriting the anchored one: 30 - 100 = -70 across, while 40
  // stays because the new parent is at height 0.
  b->SetParent(a, true);
  EXPECT_EQ(b->position(), (host::Vec2{30, 40}));
  EXPECT_EQ(b->anchoredPosition(), (host::Vec2{-70, 40}));
  // Without the flag the anchored position is what stays, so (-70, 40) is now read from the root
  // and the object moves in the world.
  b->SetParent(nullptr, false);
  EXPECT_EQ(b->position(), (host::Vec2{-70, 40}));
}

TEST_F(Hierarchy, ReparentingUnderOwnDescendantIsRefused) {
  auto* a = host::GameObject::Create("A");
  auto* b = host::GameObject::Create("B", a);
  // Accepting this would make A and B each other's parent, a loop in which a walk upwards finds no
  // root. The call leaves both links as they were and logs one error.
  a->SetParent(b);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
}

}  // namespace
