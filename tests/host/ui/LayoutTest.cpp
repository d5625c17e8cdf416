// Layout groups, fitters and rebuild timing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "host/ui/ContentSizeFitter.h"
#include "host/ui/GridLayoutGroup.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/LayoutGroup.h"
#include "tests/host/ui/UiTest.h"

using namespace host;

namespace qvtest {
namespace {

// Each test builds a small tree of rects under the fixture's canvas, lets Step() run the layout,
// then compares child positions and sizes with numbers worked out by hand. Positions are read as
// top-left offsets inside the group with y pointing down, so expected values read like screen
// layouts. Text sizes come from the fixture's measurer, which the labels also use, so no glyph
// widths are hard-coded. A layout change shows after a Step() or a forced rebuild, so reads must
// follow one of them. Tests that loop over cases destroy their group and step once more before
// building the next.
class LayoutTest : public UiTest {
 protected:
  // Three fixed-size children in a 300 x 100 group with uneven padding and spacing 5.
  template <class Group>
  Group* FixedChildrenGroup(Vec2 groupSize, std::vector<GameObject*>& children) {
    // A null parent puts the group directly under the canvas object.
    GameObject* go = Rect("Group", nullptr, groupSize);
    auto* group = go->AddComponent<Group>();
    // Order is left, right, top, bottom: the tests expect content to start at x 10 and y 5, and
    // lose 30 of the width and 20 of the height.
    group->SetPadding({10, 20, 5, 15});
    group->SetSpacing(5);
    // With control and force expand off on both axes, the group moves the children but leaves
    // their sizes alone, so a wrong position can't be hidden by a resize.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    const Vec2 sizes[] = {{40, 20}, {60, 30}, {50, 10}};
    // Children are appended in sibling order, so callers pass an empty vector and use index i for
    // the child named Ci.
    for (int i = 0; i < 3; ++i) children.push_back(Rect(fmt::format("C{}", i), go, sizes[i]));
    return group;
  }
};

struct AlignmentCase {
  TextAnchor anchor;
  // 0 puts the whole surplus after the content (left or top aligned), 1 puts it before, 0.5 splits
  // it evenly.
  float h, v;  // fraction of the surplus before the content, per axis
};
const AlignmentCase kAlignments[] = {
    {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 0.5f, 0},    {TextAnchor::UpperRight, 1, 0},
    {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
    {TextAnchor::LowerLeft, 0, 1},    {TextAnchor::LowerCenter, 0.5f, 1},    {TextAnchor::LowerRight, 1, 1},
};

TEST_F(LayoutTest, HorizontalGroupPlacesFixedChildrenForEachAlignment) {
  for (const AlignmentCase& c : kAlignments) {
    // The trace shows the enum's integer value, which identifies the failing alignment.
    SCOPED_TRACE(static_cast<int>(c.anchor));
    std::vector<GameObject*> kids;
    auto* group = FixedChildrenGroup<HorizontalLayoutGroup>({300, 100}, kids);
    group->SetChildAlignment(c.anchor);
    Step();
    // Content 40+5+60+5+50 = 160 wide; 300 - 160 - 30 padding = 110 to share out.
    const float x0 = 10 + 110 * c.h;
    // Offsets add up earlier widths and gaps: 40 + 5 = 45, then 45 + 60 + 5 = 110. For
    // MiddleCenter x0 is 65, giving 65, 110 and 175.
    const float xs[] = {x0, x0 + 45, x0 + 110};
    const float heights[] = {20, 30, 10};
    for (int i = 0; i < 3; ++i) {
      const Vec2 tl = TopLeftIn(kids[i], group->gameObject());
      EXPECT_NEAR(tl.x, xs[i], 0.01f) << i;
      // The cross axis is aligned per child, not per row: with v = 0.5 the child 20 tall sits at 5
      // + 60 * 0.5 = 35, and the one 30 tall at 30.
      EXPECT_NEAR(tl.y, 5 + (80 - heights[i]) * c.v, 0.01f) << i;  // 100 - 20 padding = 80 inner
      // Exact comparison is fine here because an uncontrolled width is never recomputed.
      EXPECT_EQ(SizeOf(kids[i]).x, std::vector<float>({40, 60, 50})[i]);
    }
    Destroy(group->gameObject());
    Step();
  }
}

TEST_F(LayoutTest, VerticalGroupPlacesFixedChildrenForEachAlignment) {
  for (const AlignmentCase& c : kAlignments) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    std::vector<GameObject*> kids;
    auto* group = FixedChildrenGroup<VerticalLayoutGroup>({300, 100}, kids);
    group->SetChildAlignment(c.anchor);
    Step();
    // Content 20+5+30+5+10 = 70 tall; 100 - 70 - 20 padding = 10 to share out.
    const float y0 = 5 + 10 * c.v;
    // For a lower alignment y0 is 15, so the tops are 15, 40 and 75. The last child then ends at
    // 85, which is 100 less the bottom padding of 15.
    const float ys[] = {y0, y0 + 25, y0 + 60};
    const float widths[] = {40, 60, 50};
    for (int i = 0; i < 3; ++i) {
      const Vec2 tl = TopLeftIn(kids[i], group->gameObject());
      EXPECT_NEAR(tl.y, ys[i], 0.01f) << i;
      // Inner width is 300 - 30 = 270. A centred child 60 wide lands at 10 + 210 * 0.5 = 115.
      EXPECT_NEAR(tl.x, 10 + (270 - widths[i]) * c.h, 0.01f) << i;
    }
    Destroy(group->gameObject());
    Step();
  }
}

TEST_F(LayoutTest, ControlledChildrenShareSpaceByMinPreferredAndFlexible) {
  struct Case {
    const char* name;
    float groupHeight;
    bool forceExpand;
    // Passed to the last child as it stands; the cases using -1 expect that child to get no
    // flexible share.
    float flexibleOfLast;
    // Preferred sizes plus gaps need 200 + 20 = 220. At 400 the surplus is 180: force expand adds
    // 60 to each child (110, 160, 110), while a lone flexible child takes it all (50 + 180 = 230).
    std::vector<float> tops, heights;
  };
  // Preferred heights 50, 100, 50 (min 20 each), spacing 10.
  const Case cases[] = {
      {"exactly preferred", 220, false, -1, {0, 60, 170}, {50, 100, 50}},
      {"surplus, nothing flexible: packed at the top", 400, false, -1, {0, 60, 170}, {50, 100, 50}},
      {"surplus split by force expand", 400, true, -1, {0, 120, 290}, {110, 160, 110}},
      {"surplus to the only flexible child", 400, false, 1, {0, 60, 170}, {50, 100, 230}},
      {"short of preferred: lerp from min", 140, false, -1, {0, 42.857f, 107.143f}, {32.857f, 54.286f, 32.857f}},
      {"below min: min sizes overflow", 50, false, -1, {0, 30, 60}, {20, 20, 20}},
  };
  // At height 140 the sizes lie between min (60 + 20 = 80) and preferred (220), so t = (140 - 80)
  // / (220 - 80) = 0.4286. The middle child becomes 20 + 80 * t = 54.286. At height 50 the group
  // is below its min total, so t stays at 0 and the last child ends at 80, outside the group.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Rect("Group", nullptr, {200, c.groupHeight});
    auto* group = go->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    // Width settings keep their defaults, on which the width check of 200 below depends.
    group->SetChildForceExpandHeight(c.forceExpand);
    std::vector<GameObject*> kids;
    const float preferred[] = {50, 100, 50};
    for (int i = 0; i < 3; ++i) {
      // The starting size of 10 x 10 matches no expected result, so a child the group failed to
      // resize is caught.
      GameObject* kid = Rect("C", go, {10, 10});
      auto* e = kid->AddComponent<LayoutElement>();
      e->SetMinHeight(20);
      e->SetPreferredHeight(preferred[i]);
      if (i == 2) e->SetFlexibleHeight(c.flexibleOfLast);
      kids.push_back(kid);
    }
    Step();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(TopLeftIn(kids[i], go).y, c.tops[static_cast<std::size_t>(i)], 0.01f) << i;
      EXPECT_NEAR(SizeOf(kids[i]).y, c.heights[static_cast<std::size_t>(i)], 0.01f) << i;
      EXPECT_NEAR(SizeOf(kids[i]).x, 200, 0.01f) << "force-expanded width";
    }
    Destroy(go);
    Step();
  }
}

TEST_F(LayoutTest, ReverseArrangementAndIgnoredOrInactiveChildren) {
  std::vector<GameObject*> kids;
  auto* group = FixedChildrenGroup<HorizontalLayoutGroup>({300, 100}, kids);
  // Placement runs from the last child to the first: C2 at 10, C1 at 10 + 50 + 5 = 65, C0 at 65 +
  // 60 + 5 = 130.
  group->SetReverseArrangement(true);
  Step();
  EXPECT_NEAR(TopLeftIn(kids[2], group->gameObject()).x, 10, 0.01f);
  EXPECT_NEAR(TopLeftIn(kids[1], group->gameObject()).x, 65, 0.01f);
  EXPECT_NEAR(TopLeftIn(kids[0], group->gameObject()).x, 130, 0.01f);

  // Back to normal order, so that C1 is the first child placed once C0 is ignored.
  group->SetReverseArrangement(false);
  kids[0]->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  Step();
  EXPECT_NEAR(TopLeftIn(kids[1], group->gameObject()).x, 10, 0.01f) << "an ignored child takes no room";
  // Deactivating a plain child (no layout component of its own) also rearranges the rest.
  kids[1]->SetActive(false);
  Step();
  // C0 is still ignored and C1 inactive, so C2 moves up to the left padding.
  EXPECT_NEAR(TopLeftIn(kids[2], group->gameObject()).x, 10, 0.01f);
}

TEST_F(LayoutTest, GridPlacesCellsFromEachCornerAndConstraint) {
  struct Case {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    TextAnchor alignment;
    // Listed in child order, not by position. The start corner flips cells within the occupied 3 x
    // 2 block, which stays at the upper left, so the first child of the lower-right case is at
    // (220, 55). The centred block is 320 x 105, leaving 10 and 95 to halve into 5 and 47.5.
    std::vector<Vec2> expected;  // top-left of each of the 5 cells
  };
  using G = GridLayoutGroup;
  // Group 330 x 200, cells 100 x 50, spacing 10 x 5: three columns fit.
  const Case cases[] = {
      {"upper left, rows", G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::Flexible, 0, TextAnchor::UpperLeft,
       {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
      {"lower right, rows", G::Corner::LowerRight, G::Axis::Horizontal, G::Constraint::Flexible, 0, TextAnchor::UpperLeft,
       {{220, 55}, {110, 55}, {0, 55}, {220, 0}, {110, 0}}},
      {"upper left, columns", G::Corner::UpperLeft, G::Axis::Vertical, G::Constraint::Flexible, 0, TextAnchor::UpperLeft,
       {{0, 0}, {0, 55}, {0, 110}, {110, 0}, {110, 55}}},
      {"two fixed columns", G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2, TextAnchor::UpperLeft,
       {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
      {"one fixed row", G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::FixedRowCount, 1, TextAnchor::UpperLeft,
       {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {440, 0}}},
      {"centred", G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::Flexible, 0, TextAnchor::MiddleCenter,
       {{5, 47.5f}, {115, 47.5f}, {225, 47.5f}, {5, 102.5f}, {115, 102.5f}}},
  };
  // Three columns need 3 * 100 + 2 * 10 = 320 of the 330 width, and three rows need 160 of the 200
  // height, a fourth 215. A fixed count overrides this fit: one fixed row runs on to x = 440, past
  // the group's edge.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Rect("Grid", nullptr, {330, 200});
    auto* grid = go->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    grid->SetConstraint(c.constraint);
    // Flexible cases carry 0 and leave the count untouched.
    if (c.count > 0) grid->SetConstraintCount(c.count);
    grid->SetChildAlignment(c.alignment);
    std::vector<GameObject*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(Rect("Cell", go, {1, 1}));
    Step();
    for (int i = 0; i < 5; ++i) {
      const Vec2 tl = TopLeftIn(kids[i], go);
      EXPECT_NEAR(tl.x, c.expected[static_cast<std::size_t>(i)].x, 0.01f) << i;
      EXPECT_NEAR(tl.y, c.expected[static_cast<std::size_t>(i)].y, 0.01f) << i;
      // The grid imposes its cell size on children created as 1 x 1.
      EXPECT_EQ(SizeOf(kids[i]), (Vec2{100, 50}));
    }
    Destroy(go);
    Step();
  }
}

TEST_F(LayoutTest, ContentSizeFitterAroundALabelGrowsWithItsText) {
  GameObject* go = Rect("Label", nullptr, {10, 10});
  auto* label = go->AddComponent<Label>();
  label->SetFontSize(40);
  auto* fitter = go->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  label->SetText("Quill");
  Step();
  // Must match the label's font for the measured widths to agree: the size is set above, the path
  // is the label's default.
  const Font font(Font::SERIF_PATH, 40);
  EXPECT_FLOAT_EQ(SizeOf(go).x, measurer.Width(font, "Quill"));
  EXPECT_FLOAT_EQ(SizeOf(go).y, measurer.Metrics(font).lineSkip);
  const float shortWidth = SizeOf(go).x;

  label->SetText("Quill & Verdict");
  Step();
  EXPECT_GT(SizeOf(go).x, shortWidth);
  EXPECT_FLOAT_EQ(SizeOf(go).x, measurer.Width(font, "Quill & Verdict"));
  EXPECT_EQ(label->lineCount(), 1) << "a label sized to its preferred width never wraps";

  // Fixed width, growing height: wrapped lines stack up.
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
  // With the horizontal fit off, the 150 width holds and the text has to wrap; the height of 10 is
  // replaced by the fitter.
  go->transform()->SetSizeDelta({150, 10});
  label->SetText("the butler was seen in the garden at nine");
  Step();
  // Fatal on failure, since the height check below says little about stacking unless the text
  // really wrapped.
  ASSERT_GT(label->lineCount(), 2);
  EXPECT_FLOAT_EQ(SizeOf(go).y, measurer.Metrics(font).lineSkip * static_cast<float>(label->lineCount()));
  for (const LaidOutLine& line : label->CurrentLayout().lines) EXPECT_LE(line.width, 150);
}

// The placing pass reuses the child sizes its rebuild has just read; a later rebuild reads
// them again, and a reversed group still gives each child its own size.
TEST_F(LayoutTest, ControlledChildrenFollowTheirNewPreferredWidthInTheNextRebuild) {
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "reversed" : "in order");
    GameObject* go = Rect("Row", nullptr, {500, 50});
    auto* row = go->AddComponent<HorizontalLayoutGroup>();
    // Without force expand the children keep their preferred widths, 130 in total, and the rest of
    // the 500 stays empty.
    row->SetChildForceExpandWidth(false);
    row->SetReverseArrangement(reverse);
    std::vector<LayoutElement*> elements;
    for (const float preferred : {40.0f, 70.0f, 20.0f}) {
      auto* e = Rect("C", go, {10, 10})->AddComponent<LayoutElement>();
      e->SetPreferredWidth(preferred);
      elements.push_back(e);
    }
    // Reads the live rect at each call, so the same lambda serves before and after the rebuild.
    auto leftAndWidth = [&](int i) {
      GameObject* kid = elements[static_cast<std::size_t>(i)]->gameObject();
      return std::pair{TopLeftIn(kid, go).x, SizeOf(kid).x};
    };
    Step();
    // In order, child 1 follows the 40 of child 0. Reversed, it follows the 20 of child 2.
    EXPECT_EQ(leftAndWidth(1), (std::pair{reverse ? 20.0f : 40.0f, 70.0f}));
    // One child wider: it and the ones after it move, in the same frame when forced.
    elements[1]->SetPreferredWidth(100);
    // No Step() comes between this and the checks, so the new width must be read and placed by
    // this call. Reversed, child 0 moves from 90 to 20 + 100 = 120; in order, child 2 moves from
    // 110 to 140.
    LayoutRebuilder::ForceRebuildLayoutImmediate(go->transform());
    EXPECT_EQ(leftAndWidth(0), (std::pair{reverse ? 120.0f : 0.0f, 40.0f}));
    EXPECT_EQ(leftAndWidth(1), (std::pair{reverse ? 20.0f : 40.0f, 100.0f}));
    EXPECT_EQ(leftAndWidth(2), (std::pair{reverse ? 0.0f : 140.0f, 20.0f}));
    Destroy(go);
    Step();
  }
}

TEST_F(LayoutTest, ForcedRebuildIsVisibleInTheSameFrameAndMarksAreCoalesced) {
  GameObject* go = Rect("Column", nullptr, {400, 400});
  auto* column = go->AddComponent<VerticalLayoutGroup>();
  // Keeps the lines packed, so a label's top is the summed height of the labels above it.
  column->SetChildForceExpandHeight(false);
  auto* fitter = go->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  std::vector<Label*> labels;
  for (int i = 0; i < 3; ++i) {
    auto* l = Rect("Line", go, {10, 10})->AddComponent<Label>();
    l->SetText("word");
    labels.push_back(l);
  }
  Step();
  // 32 is the size the labels have when none is set.
  const float lineSkip = measurer.Metrics(Font(Font::SERIF_PATH, 32)).lineSkip;
  EXPECT_FLOAT_EQ(SizeOf(go).y, 3 * lineSkip);

  // Two lines in the first label: nothing moves until a rebuild...
  labels[0]->SetText("word\nword");
  // Setting text marks the layout dirty but moves nothing, so the second label is still one line
  // down.
  EXPECT_FLOAT_EQ(TopLeftIn(labels[1]->gameObject(), go).y, lineSkip);
  // ...which a forced rebuild does at once, without waiting for the frame.
  LayoutRebuilder::ForceRebuildLayoutImmediate(go->transform());
  EXPECT_FLOAT_EQ(TopLeftIn(labels[1]->gameObject(), go).y, 2 * lineSkip);
  // The fitter on the same object takes part in the forced rebuild: 2 + 1 + 1 lines.
  EXPECT_FLOAT_EQ(SizeOf(go).y, 4 * lineSkip);

  // Without forcing, the layout phase of the next frame rebuilds once for all changes.
  labels[1]->SetText("a\nb\nc");
  labels[2]->SetText("x\ny");
  EXPECT_TRUE(ui().HasDirtyLayouts());
  Step();
  EXPECT_FALSE(ui().HasDirtyLayouts());
  // Two lines in the first label and three in the second lie above the third; its own two make the
  // column 7 lines tall.
  EXPECT_FLOAT_EQ(TopLeftIn(labels[2]->gameObject(), go).y, 5 * lineSkip);
  EXPECT_FLOAT_EQ(SizeOf(go).y, 7 * lineSkip);
}

// Counts layout passes on its object.
class CountingController final : public Component, public ILayoutGroup, public ILayoutElement {
 public:
  // Public so that the test can reset them after the initial rebuild.
  int horizontal = 0, vertical = 0;
  void SetLayoutHorizontal() override { ++horizontal; }
  void SetLayoutVertical() override { ++vertical; }
};

TEST_F(LayoutTest, ManyMarksInAFrameCostOneRebuild) {
  GameObject* go = Rect("Counted", nullptr, {100, 100});
  auto* counter = go->AddComponent<CountingController>();
  auto* label = Rect("Child", go, {10, 10})->AddComponent<Label>();
  Step();
  // The first frame lays out the new objects and would otherwise be counted.
  counter->horizontal = counter->vertical = 0;
  // Each text differs from the one before, so each call is a real change.
  for (int i = 0; i < 5; ++i) label->SetText("text " + std::to_string(i));
  // Marks the root directly, on top of the marks coming from its child, to check that both routes
  // merge into one rebuild.
  LayoutRebuilder::MarkLayoutForRebuild(go->transform());
  Step();
  EXPECT_EQ(counter->horizontal, 1);
  EXPECT_EQ(counter->vertical, 1);
  Step();
  EXPECT_EQ(counter->horizontal, 1) << "nothing dirty, nothing rebuilt";
}

TEST_F(LayoutTest, NestedGroupsReportPreferredSizesUpwards) {
  // A column of rows of labels, fitted around its content.
  GameObject* columnGo = Rect("Column", nullptr, {10, 10});
  auto* column = columnGo->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(4);
  // Adds 4 to the width and 6 to the height.
  column->SetPadding({2, 2, 3, 3});
  auto* fitter = columnGo->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  const char* words[2][2] = {{"alibi", "motive"}, {"a", "b"}};
  const Font font(Font::SERIF_PATH, 32);
  float widest = 0;
  for (auto& row : words) {
    GameObject* rowGo = Rect("Row", columnGo, {10, 10});
    auto* h = rowGo->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(6);
    // Starts one gap short because the loop adds a gap per word: two words give w0 + w1 + 6, with
    // no trailing gap.
    float width = -6;
    for (const char* w : row) {
      Rect("Word", rowGo, {10, 10})->AddComponent<Label>()->SetText(w);
      width += measurer.Width(font, w) + 6;
    }
    // The column's preferred width is that of its widest row, not the sum of the rows.
    widest = std::max(widest, width);
  }
  // One frame must be enough: label sizes feed the rows, the rows feed the column, and the fitter
  // then sizes the column.
  Step();
  const float lineSkip = measurer.Metrics(font).lineSkip;
  EXPECT_FLOAT_EQ(SizeOf(columnGo).x, widest + 4);
  // Two rows one line tall, one gap of 4 between them, and 6 of vertical padding.
  EXPECT_FLOAT_EQ(SizeOf(columnGo).y, 2 * lineSkip + 4 + 6);
}

}  // namespace
}  // namespace qvtest
