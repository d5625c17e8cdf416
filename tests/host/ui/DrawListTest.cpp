// What the renderers receive: letterboxed quads, text runs and group alpha.
#include <gtest/gtest.h>

#include "host/ui/CanvasGroup.h"
#include "tests/host/ui/UiTest.h"

using namespace host;

namespace qvtest {
namespace {

using DrawListTest = UiTest;

// The scale is the smaller of width / 1920 and height / 1080, and the space left over is split
// evenly. At 1280 x 1024 that is 2/3, so the canvas is 720 pixels high and starts at (1024 - 720)
// / 2 = 152.
TEST_F(DrawListTest, CanvasIsLetterboxedAndConvertsBetweenScreenAndWorld) {
  struct Case {
    int w, h;
    float scale;
    Vec2 topLeft, bottomRight;
  };
  const Case cases[] = {
      {1920, 1080, 1, {0, 0}, {1920, 1080}},
      {1280, 1024, 2.0f / 3.0f, {0, 152}, {1280, 872}},  // bars above and below
      {2000, 900, 10.0f / 12.0f, {200, 0}, {1800, 900}},  // bars at the sides
  };
  Image* full = ImageAt("Full", nullptr, {0, 0});
  // Stretched over the canvas, the image's quad shows exactly where the canvas lies on the screen.
  full->transform()->StretchToParent();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ui().SetScreenSize(c.w, c.h);
    const DrawList& list = ui().BuildDrawList();
    EXPECT_EQ(list.width, c.w);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& q = list.commands[0].quad;
    EXPECT_NEAR(q[0].x, c.topLeft.x, 0.01f);
    EXPECT_NEAR(q[0].y, c.topLeft.y, 0.01f);
    EXPECT_NEAR(q[2].x, c.bottomRight.x, 0.01f);
    EXPECT_NEAR(q[2].y, c.bottomRight.y, 0.01f);
    // The canvas centre is the screen centre, both ways.
    Vec2 local;
    ASSERT_TRUE(Canvas::ScreenPointToLocalPointInRectangle(canvas->transform(), {c.w / 2.0f, c.h / 2.0f}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // Canvas y grows upwards and screen y downwards, so the top-right corner has the right edge's
    // x and the top edge's y.
    const Vec2 world = canvas->transform()->TransformPoint({960, 540});  // top-right corner of the canvas
    EXPECT_NEAR(Canvas::WorldToScreenPoint(world).x, c.bottomRight.x, 0.01f);
    EXPECT_NEAR(Canvas::WorldToScreenPoint(world).y, c.topLeft.y, 0.01f);
  }
}

TEST_F(DrawListTest, LabelsEmitTextRunsInScreenPixels) {
  ui().SetScreenSize(960, 540);  // half the reference: text is drawn at half size
  GameObject* go = Rect("Label", nullptr, {800, 200});
  auto* label = go->AddComponent<Label>();
  label->SetFontSize(40);
  label->SetColor({1, 1, 1, 0.5f});
  // A run ends where colour or font changes. The two-byte character after "Mr" is drawn as a
  // space, which gives the first run two trailing spaces, and the last character needs another
  // font, so it is cut off from the space before it.
  label->SetText("Mr\xC6\xB1 <color=#FF0000>Red</color> \xE6\x8E\xA2");
  const DrawList& list = ui().BuildDrawList();
  std::vector<std::string> texts;
  for (const DrawCommand& c : list.commands) {
    ASSERT_EQ(c.kind, DrawCommand::Kind::Text);
    texts.push_back(c.text);
    EXPECT_FLOAT_EQ(c.pixelSize, 20);
  }
  ASSERT_EQ(texts, (std::vector<std::string>{"Mr  ", "Red", " ", "\xE6\x8E\xA2"}));
  // The tag replaces the colour but keeps the label's own alpha of 0.5.
  EXPECT_EQ(list.commands[1].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(list.commands[3].fontPath, Font::JAPANESE_PATH);
  // Upper-left aligned: the first run starts at the rect's left edge, runs follow each other.
  const float left = 480 - 200;  // 800 units wide at half scale, centred
  EXPECT_NEAR(list.commands[0].quad[0].x, left, 0.01f);
  EXPECT_NEAR(list.commands[1].quad[0].x, list.commands[0].quad[1].x, 0.01f);
  const Font font(Font::SERIF_PATH, 40);
  // The width is measured at the unscaled font size 40 and then halved for the screen.
  EXPECT_NEAR(list.commands[0].quad[1].x - list.commands[0].quad[0].x, measurer.Width(font, "Mr  ") / 2, 0.01f);
}

TEST_F(DrawListTest, NestedGroupsMultiplyAlphaUnlessOneIgnoresItsParents) {
  GameObject* outer = Rect("Outer", nullptr, {100, 100});
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = Rect("Inner", outer, {100, 100});
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  auto* image = inner->AddComponent<Image>();
  image->SetColor({1, 1, 1, 0.8f});
  // The image's own 0.8 times both groups: 0.8 * 0.5 * 0.5 = 0.2. EffectiveAlpha covers the groups
  // alone, so it gives 0.25. Once the inner group ignores its parents, 0.8 * 0.5 = 0.4 is left.
  EXPECT_FLOAT_EQ(ui().BuildDrawList().commands.at(0).color.a, 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f);
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(ui().BuildDrawList().commands.at(0).color.a, 0.4f);
  outer->SetActive(false);
  EXPECT_TRUE(ui().BuildDrawList().commands.empty());
}

TEST_F(DrawListTest, ImagesKeepAspectAndNativeSize) {
  sprites.sizes["art/portrait.png"] = {50, 100};
  Image* image = ImageAt("Portrait", nullptr, {200, 100});
  image->SetSprite("art/portrait.png");
  image->SetPreserveAspect(true);
  // The 50 x 100 sprite fits the 200 x 100 rect at scale 1, limited by the height, so 50 of the
  // 200 units are used. The rect itself keeps its size until SetNativeSize.
  const host::Rect r = image->DrawRect();
  EXPECT_EQ(r.width, 50);
  EXPECT_EQ(r.height, 100);
  EXPECT_EQ(r.x, -25) << "centred by the pivot";
  EXPECT_EQ(image->preferredWidth(), 50);
  image->SetNativeSize();
  EXPECT_EQ(SizeOf(image->gameObject()), (Vec2{50, 100}));
  image->SetType(Image::Type::Filled);
  image->SetFillAmount(0);
  EXPECT_TRUE(ui().BuildDrawList().commands.empty()) << "an empty fill draws nothing";
}

}  // namespace
}  // namespace qvtest
