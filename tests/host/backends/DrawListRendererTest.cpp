// The software renderer draws known draw lists; pixel probes check what landed where.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <cstring>
#include <unistd.h>

#include "host/backends/sdl2/DrawListRenderer.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/core/Log.h"

namespace {

using host::Color;
using host::DrawCommand;
using host::DrawList;
using host::Vec2;
using host::sdl2::DrawListRenderer;
using host::sdl2::SdlSpriteLoader;

// The text test both measures and draws with this file. On a machine without it, that test ends at
// its check for a null font.
const char* SERIF = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf";

// Channels run from 0 to 255 but are kept as int, so that Near can subtract them and get a
// negative difference.
struct Rgba {
  int r, g, b, a;
};

// Corners go clockwise on screen from the top left, with y growing downwards. The renderer takes a
// quad's corners in this order as the picture's own, so a changed order would turn or mirror a
// sprite.
std::array<Vec2, 4> Box(float x, float y, float w, float h) {
  return {Vec2(x, y), Vec2(x + w, y), Vec2(x + w, y + h), Vec2(x, y + h)};
}

// A command without a sprite is a plain coloured rectangle. Tests that add a sprite afterwards
// keep the same colour field, which then acts as the tint.
DrawCommand Solid(float x, float y, float w, float h, Color c) {
  DrawCommand cmd;
  cmd.quad = Box(x, y, w, h);
  cmd.color = c;
  return cmd;
}

// A folder of pictures made by the test, used as the content root.
class Pictures {
 public:
  Pictures() {
    root_ = std::filesystem::temp_directory_path() /
            ("qv-render-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by an earlier run that was cut short could carry
    // the same name; it is emptied before use.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "art");
  }
  ~Pictures() { std::filesystem::remove_all(root_); }

  // A PNG whose pixel (x, y) has colour `paint(x, y)` as 0xAARRGGBB.
  template <class F>
  std::string Png(const std::string& name, int w, int h, F paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
      // Rows are found through the pitch, which is in bytes and may be larger than 4 * w, and only
      // then is the row treated as 32-bit pixels.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) row[x] = paint(x, y);
    }
    // A failed save is recorded against the running test but does not stop it; the path is
    // returned either way.
    EXPECT_EQ(IMG_SavePNG(s, (root_ / "art" / name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    // The path is relative to the content root, which is the form the loader's Load takes.
    return "art/" + name;
  }
  std::string Text(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed to a loader.
    std::ofstream(root_ / "art" / name) << content;
    return "art/" + name;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Renders into a surface in memory, with no window. A test fills the list, calls Draw and probes
// pixels with At. Members are built in declaration order, which matters here: pictures must exist
// before the loader takes its root.
class DrawListRendererTest : public ::testing::Test {
 protected:
  static constexpr int W = 200, H = 100;

  DrawListRendererTest() : loader(pictures.root()) {
    host::Log::SetConsoleEnabled(false);
    surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<DrawListRenderer>(sdl, loader);
    list.width = W;
    list.height = H;
    // Blue is the background because the tests paint in red, green, white and black, so an
    // untouched pixel is easy to tell apart.
    list.clearColor = Color(0, 0, 1, 1);
  }
  // Order matters: the DrawListRenderer goes first, while the SDL renderer its textures belong to
  // still exists, and the target surface goes last because the software renderer draws into it.
  // The frame is still null in tests that never called Draw, which SDL_FreeSurface accepts.
  ~DrawListRendererTest() override {
    SDL_FreeSurface(frame);
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }

  // Draws the list and replaces the previous frame, which the fixture owns. The fatal check leaves
  // only this helper, not the test that called it. Tests that need no pixels call the renderer
  // directly and skip the read-back.
  void Draw() {
    renderer->Draw(list);
    SDL_FreeSurface(frame);
    frame = renderer->ReadPixels();
    ASSERT_NE(frame, nullptr) << SDL_GetError();
  }
  // Needs a frame from Draw and a position inside it, as nothing is checked here. Pixels are
  // 0xAARRGGBB, so 0xFFFF0000 comes back as red 255, green 0, blue 0, alpha 255.
  Rgba At(int x, int y) const {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(frame->pixels) +
                                                             y * frame->pitch);
    const std::uint32_t p = row[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
  }
  // Within a few steps of the expected colour (edges are filtered).
  static bool Near(Rgba got, Rgba want, int tolerance = 6) {
    // Alpha is left out of the comparison; only the three colour channels must each lie within the
    // tolerance.
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
  }

  host::Log::Capture log;
  Pictures pictures;
  SdlSpriteLoader loader;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<DrawListRenderer> renderer;
  DrawList list;
  SDL_Surface* frame = nullptr;
};


constexpr Rgba RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255},
    BLACK{0, 0, 0, 255};

std::uint32_t Argb(Rgba c) {
  // Alpha is made unsigned before the shift, since 255 << 24 does not fit a signed 32-bit int. RED
  // becomes 0xFFFF0000.
  return (static_cast<std::uint32_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | static_cast<std::uint32_t>(c.b);
}

TEST_F(DrawListRendererTest, SolidRectanglesBlendOverTheClearColour) {
  list.commands.push_back(Solid(10, 10, 40, 30, Color(1, 0, 0)));
  // Half white over blue gives 0.5 * 255 + 0.5 * 0 = 127.5 for red and green, while blue stays
  // 255; the tolerance absorbs the rounding.
  list.commands.push_back(Solid(100, 10, 40, 30, Color(1, 1, 1, 0.5f)));
  Draw();
  EXPECT_TRUE(Near(At(30, 25), RED));
  EXPECT_TRUE(Near(At(5, 5), BLUE));     // outside: the clear colour
  EXPECT_TRUE(Near(At(51, 25), BLUE));   // just right of the rectangle
  EXPECT_TRUE(Near(At(120, 25), {128, 128, 255, 255}));  // half-transparent white over blue
}

TEST_F(DrawListRendererTest, SpriteKeepsItsOrientationAndTakesTheTint) {
  // Left half red, right half white: a tint of green turns only the white half green.
  const auto path = pictures.Png("halves.png", 16, 16, [](int x, int) { return x < 8 ? Argb(RED) : Argb(WHITE); });
  DrawCommand cmd = Solid(20, 20, 64, 64, Color(1, 1, 1));
  cmd.sprite = loader.Load(path);
  // The list stores a copy, so the same command can be moved and recoloured for the second
  // rectangle without changing the first.
  list.commands.push_back(cmd);
  cmd.quad = Box(110, 20, 64, 64);
  cmd.color = Color(0, 1, 0);
  list.commands.push_back(cmd);
  Draw();
  // The first picture spans x 20 to 84 with its colour change at 52, and the second spans 110 to
  // 174 with the change at 142. The probes stay well away from both, where filtering would mix the
  // halves.
  EXPECT_TRUE(Near(At(30, 50), RED));
  EXPECT_TRUE(Near(At(74, 50), WHITE));
  EXPECT_TRUE(Near(At(120, 50), BLACK));  // red times green
  EXPECT_TRUE(Near(At(164, 50), GREEN));
}

TEST_F(DrawListRendererTest, RotatedQuadTurnsThePicture) {
  // Quarter turn clockwise on screen: the picture's left (red) half ends up on top.
  const auto path = pictures.Png("halves.png", 16, 16, [](int x, int) { return x < 8 ? Argb(RED) : Argb(WHITE); });
  DrawCommand cmd;
  cmd.sprite = loader.Load(path);
  // The picture's left edge runs from its top left, now at (80, 10), to its bottom left, now at
  // (0, 10), so it lies along the top. Red therefore fills y 10 to 50 and white the rest.
  cmd.quad = {Vec2(80, 10), Vec2(80, 90), Vec2(0, 90), Vec2(0, 10)};  // TL, TR, BR, BL after the turn
  list.commands.push_back(cmd);
  Draw();
  EXPECT_TRUE(Near(At(40, 25), RED));
  EXPECT_TRUE(Near(At(40, 75), WHITE));
}

TEST_F(DrawListRendererTest, SlicedKeepsItsBordersWhileTheCentreStretches) {
  // 30 x 30: a 10 pixel black frame around white. Stretched plainly to 120 x 60 the left border
  // would be 40 pixels wide; sliced it stays 10 (twice that at 2 screen pixels per source pixel).
  const auto path = pictures.Png("frame.png", 30, 30, [](int x, int y) {
    return (x < 10 || x >= 20 || y < 10 || y >= 20) ? Argb(BLACK) : Argb(WHITE);
  });
  // A copy of the loaded sprite, so that setting a border does not touch the one the loader keeps
  // for this path.
  auto sprite = std::make_shared<host::Sprite>(*loader.Load(path));
  sprite->SetBorder({10, 10, 10, 10});
  DrawCommand cmd = Solid(0, 0, 120, 60, Color(1, 1, 1));
  cmd.sprite = sprite;
  cmd.imageType = DrawCommand::ImageType::Sliced;
  list.commands.push_back(cmd);
  cmd.quad = Box(130, 0, 70, 100);
  // At 2 the 10 pixel border is drawn 20 wide, so on this quad it covers x 130 to 150. The probes
  // at 145 and 155 sit on either side of that edge; a border still 10 wide would make the first
  // one white.
  cmd.pixelsPerUnit = 2;
  list.commands.push_back(cmd);
  Draw();
  EXPECT_TRUE(Near(At(5, 30), BLACK));
  EXPECT_TRUE(Near(At(15, 30), WHITE));
  EXPECT_TRUE(Near(At(60, 5), BLACK));   // top border, 10 high
  EXPECT_TRUE(Near(At(60, 15), WHITE));
  // The right border of the 120 wide quad starts at 110, so 108 is still the stretched centre and
  // 112 is the frame.
  EXPECT_TRUE(Near(At(108, 30), WHITE));
  EXPECT_TRUE(Near(At(112, 30), BLACK));  // right border, 10 wide
  EXPECT_TRUE(Near(At(145, 50), BLACK));  // 20 wide at 2 pixels per unit
  EXPECT_TRUE(Near(At(155, 50), WHITE));
}

TEST_F(DrawListRendererTest, SlicedBordersShrinkWhenTheQuadIsTooSmall) {
  const auto path = pictures.Png("frame.png", 30, 30, [](int x, int) { return x < 10 ? Argb(RED) : x >= 20 ? Argb(GREEN) : Argb(WHITE); });
  auto sprite = std::make_shared<host::Sprite>(*loader.Load(path));
  // Only the left and right borders are set, so the picture is cut into columns and not into rows.
  sprite->SetBorder({10, 0, 10, 0});
  DrawCommand cmd = Solid(0, 0, 10, 50, Color(1, 1, 1));  // narrower than the two borders
  cmd.sprite = sprite;
  cmd.imageType = DrawCommand::ImageType::Sliced;
  list.commands.push_back(cmd);
  Draw();
  // The borders need 10 + 10 = 20 pixels but the quad has 10, so each shrinks to 5: red up to x 5,
  // green from there to 10. The wider tolerance allows for colour mixing in so narrow a space, and
  // x 12 proves nothing spills out.
  EXPECT_TRUE(Near(At(1, 25), RED, 20));
  EXPECT_TRUE(Near(At(8, 25), GREEN, 20));
  EXPECT_TRUE(Near(At(12, 25), BLUE));
}

struct FillCase {
  const char* name;
  DrawCommand::FillMethod method;
  // What the number means depends on the method. For Radial360 the cases use 0 for bottom, 2 for
  // top and 3 for left; for Horizontal 0 is left and 1 right; for Vertical 0 is bottom and 1 top.
  int origin;
  // Only the radial cases vary this; the straight fills leave it true.
  bool clockwise;
  float amount;
  // Quadrants of the 80 x 80 quad expected painted: top-left, top-right, bottom-left, bottom-right.
  bool painted[4];
};

// Takes the renderer and the pixel helpers from the fixture and one FillCase per run, so each case
// starts with an empty list and a fresh renderer.
class FillTest : public DrawListRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, PaintsTheSweptPart) {
  const FillCase& c = GetParam();
  DrawCommand cmd = Solid(60, 10, 80, 80, Color(1, 0, 0));
  cmd.imageType = DrawCommand::ImageType::Filled;
  cmd.fillMethod = c.method;
  cmd.fillOrigin = c.origin;
  cmd.fillClockwise = c.clockwise;
  cmd.fillAmount = c.amount;
  list.commands.push_back(cmd);
  Draw();
  // The quad spans x 60 to 140 and y 10 to 90, and these are the centres of its four quadrants, in
  // the order of painted. They keep clear of the sweep's edges, which fall on the quadrant borders
  // in these cases.
  const int probes[4][2] = {{80, 30}, {120, 30}, {80, 70}, {120, 70}};
  for (int q = 0; q < 4; ++q) {
    EXPECT_TRUE(Near(At(probes[q][0], probes[q][1]), c.painted[q] ? RED : BLUE)) << c.name << " quadrant " << q;
  }
}

using FM = DrawCommand::FillMethod;
// Read the radial rows like a clock. A quarter clockwise from the bottom runs from 6 to 9 and
// paints the bottom left. Three quarters clockwise from the left run from 9 over 12 and 3 to 6,
// leaving out only the bottom left.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"radial quarter from bottom, clockwise", FM::Radial360, 0, true, 0.25f, {false, false, true, false}},
        FillCase{"radial quarter from bottom, counter-clockwise", FM::Radial360, 0, false, 0.25f, {false, false, false, true}},
        FillCase{"radial quarter from top, clockwise", FM::Radial360, 2, true, 0.25f, {false, true, false, false}},
        FillCase{"radial three quarters from left, clockwise", FM::Radial360, 3, true, 0.75f, {true, true, false, true}},
        FillCase{"radial full", FM::Radial360, 0, true, 1.0f, {true, true, true, true}},
        FillCase{"radial empty", FM::Radial360, 0, true, 0.0f, {false, false, false, false}},
        FillCase{"horizontal half from left", FM::Horizontal, 0, true, 0.5f, {true, false, true, false}},
        FillCase{"horizontal half from right", FM::Horizontal, 1, true, 0.5f, {false, true, false, true}},
        FillCase{"vertical half from bottom", FM::Vertical, 0, true, 0.5f, {false, false, true, true}},
        FillCase{"vertical half from top", FM::Vertical, 1, true, 0.5f, {true, true, false, false}}),
    [](const auto& info) {
      // GoogleTest wants parameter names made of letters, digits and underscores, and distinct
      // within the suite, so two cases must not differ in punctuation alone. "radial full" becomes
      // "radial_full".
      std::string n = info.param.name;
      for (char& ch : n) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST_F(DrawListRendererTest, GreyMaterialDrawsAGreyCopyAndLeavesTheColourTexture) {
  const auto path = pictures.Png("red.png", 8, 8, [](int, int) { return Argb(RED); });
  DrawCommand cmd = Solid(10, 10, 40, 40, Color(1, 1, 1));
  cmd.sprite = loader.Load(path);
  // The grey command comes first, so if making the grey copy altered the shared picture, the
  // coloured one drawn after it would show it.
  cmd.grayscale = true;
  list.commands.push_back(cmd);
  cmd.quad = Box(100, 10, 40, 40);
  cmd.grayscale = false;
  list.commands.push_back(cmd);
  Draw();
  const Rgba grey = At(30, 30);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  // Red carries about 0.3 of the brightness, and 0.3 * 255 is about 77.
  EXPECT_NEAR(grey.r, 77, 3);  // the luma of pure red
  EXPECT_TRUE(Near(At(120, 30), RED));
  // One picture yields two textures, the coloured one and its grey copy, held side by side.
  EXPECT_EQ(renderer->stats().textures, 2);
}

TEST_F(DrawListRendererTest, ClipRectCutsEveryKindOfCommand) {
  const auto path = pictures.Png("white.png", 4, 4, [](int, int) { return Argb(WHITE); });
  DrawCommand rect = Solid(0, 0, 200, 40, Color(1, 0, 0));
  // The clip lets x 50 to 100 through over the full height. The rectangle is 200 wide, so probes
  // at 25, 75 and 125 fall before, inside and after the opening.
  rect.clip = {true, 50, 0, 50, 100};
  list.commands.push_back(rect);
  DrawCommand sprite = Solid(0, 50, 200, 40, Color(0, 1, 0));
  sprite.sprite = loader.Load(path);
  sprite.clip = rect.clip;
  list.commands.push_back(sprite);
  DrawCommand hidden = Solid(0, 0, 200, 100, Color(1, 1, 1));
  // The width is 0. The command is drawn last and covers the whole picture in white, so an empty
  // clip mistaken for "no clip" would overwrite the probes.
  hidden.clip = {true, 20, 20, 0, 50};  // empty: nothing shows
  list.commands.push_back(hidden);
  Draw();
  EXPECT_TRUE(Near(At(25, 20), BLUE));
  EXPECT_TRUE(Near(At(75, 20), RED));
  EXPECT_TRUE(Near(At(125, 20), BLUE));
  EXPECT_TRUE(Near(At(25, 70), BLUE));
  EXPECT_TRUE(Near(At(75, 70), GREEN));
  EXPECT_TRUE(Near(At(20, 20), BLUE));
}

TEST_F(DrawListRendererTest, TextRunDrawsInsideItsQuadInItsColour) {
  // The quad as the UI measures it: the same shared font, kerning and hinting.
  TTF_Font* font = host::TtfFontCache::Shared().Get(host::FontFace{SERIF, false, false}, 32);
  ASSERT_NE(font, nullptr);
  int w = 0, h = 0;
  // The measured width and height become the quads, so the outside count below tests whether
  // drawing agrees with measuring to the pixel.
  TTF_SizeUTF8(font, "Verdict", &w, &h);
  const int ascent = TTF_FontAscent(font);

  // White paper makes the text the only dark thing in the frame, so pixels can be sorted by
  // brightness.
  list.clearColor = Color(1, 1, 1);
  DrawCommand run;
  run.kind = DrawCommand::Kind::Text;
  run.text = "Verdict";
  run.fontPath = SERIF;
  run.pixelSize = 32;
  run.color = Color(0.5f, 0, 0);
  run.quad = Box(10, 10, static_cast<float>(w), static_cast<float>(h));
  list.commands.push_back(run);
  run.quad = Box(10, 55, static_cast<float>(w), static_cast<float>(h));
  run.underline = true;
  list.commands.push_back(run);
  Draw();

  int inside = 0, outside = 0;
  bool tinted = true;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const Rgba p = At(x, y);
      // Dark means an average channel below 160. The full text colour (128, 0, 0) sums to 128
      // against a limit of 480, while white sums to 765.
      const bool dark = p.r + p.g + p.b < 3 * 160;
      const bool in = x >= 10 && x < 10 + w && ((y >= 10 && y < 10 + h) || (y >= 55 && y < 55 + h));
      if (dark) (in ? inside : outside)++;
      // Blending the text colour with white keeps green equal to blue and red no smaller: at half
      // cover it is about (191, 127, 127), which still counts as dark. A wrong tint or colour
      // fringes would break this.
      if (dark && !(p.g == p.b && p.r >= p.g)) tinted = false;  // dark red, never another hue
    }
  }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(tinted);

  // Only the second run has a bar under its baseline, right across the run.
  auto darkAcross = [&](int top) {
    int best = 0;
    for (int y = top + ascent; y < top + h; ++y) {
      int dark = 0;
      for (int x = 10; x < 10 + w; ++x) dark += At(x, y).r + At(x, y).g + At(x, y).b < 3 * 160 ? 1 : 0;
      best = std::max(best, dark);
    }
    return best;
  };
  EXPECT_LT(darkAcross(10), w / 2);
  EXPECT_GT(darkAcross(55), w * 9 / 10);

  // The two runs differ in position and underline only, so the underline must not lead to a second
  // texture. The further Draw shows that the texture is also reused from frame to frame.
  EXPECT_EQ(renderer->stats().textTextures, 1);  // the same text, size and style: one texture
  Draw();
  EXPECT_EQ(renderer->stats().textTextures, 1);
}

TEST_F(DrawListRendererTest, UnreadableFontIsReportedOnceAndSkipped) {
  DrawCommand run;
  run.kind = DrawCommand::Kind::Text;
  run.text = "x";
  run.fontPath = (pictures.root() / "no-such-font.otf").string();
  run.quad = Box(0, 0, 20, 20);
  // Two sizes in each of two frames make four attempts to use the font, yet one error is wanted:
  // the report belongs to the font file, not to the size or the frame.
  for (float size : {12.0f, 16.0f}) {
    run.pixelSize = size;
    list.commands.push_back(run);
  }
  Draw();
  Draw();
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
  EXPECT_TRUE(Near(At(5, 5), BLUE));
}

TEST_F(DrawListRendererTest, TexturesUnusedForAWhileAreFreed) {
  const auto path = pictures.Text("dot.svg",
                                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                  R"(<rect width="10" height="10" fill="#00ff00"/></svg>)");
  DrawCommand cmd = Solid(0, 0, 50, 50, Color(1, 1, 1));
  cmd.sprite = loader.Load(path);
  list.commands.push_back(cmd);
  Draw();
  EXPECT_EQ(renderer->stats().textures, 1);
  // With the list empty nothing draws the picture, although cmd and the loader still hold the
  // sprite. Keeping a sprite must not keep its texture.
  list.commands.clear();
  // Runs past the limit by 40 frames, so the check does not depend on the exact frame in which the
  // renderer clears out.
  for (int i = 0; i < DrawListRenderer::EVICT_AFTER_FRAMES + 40; ++i) renderer->Draw(list);
  EXPECT_EQ(renderer->stats().textures, 0);
}

TEST_F(DrawListRendererTest, SvgGrowingEveryFrameCostsAFewRastersAndSettlesOnOne) {
  const auto path = pictures.Text("dot.svg",
                                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                  R"(<circle cx="5" cy="5" r="5" fill="#00ff00"/></svg>)");
  DrawCommand cmd = Solid(0, 0, 50, 50, Color(1, 1, 1));
  cmd.sprite = loader.Load(path);
  DrawCommand other = cmd;  // the same picture drawn at a fixed size alongside
  other.quad = Box(160, 0, 30, 30);
  // The peak is taken over all frames of the tween; looking only at the end would miss a pile of
  // rasters that had been freed in between.
  int most = 0;
  for (float side = 50; side < 100; side *= 1.02f) {  // a scale tween, a new size every frame
    cmd.quad = Box(0, 0, side, side);
    list.commands = {cmd, other};
    renderer->Draw(list);
    most = std::max(most, renderer->stats().textures);
  }
  EXPECT_LE(most, 6);  // not one raster per frame (there were 35 sizes)
  // The list still holds the last sizes, so these draws repeat an unchanged frame for one longer
  // than the settling time. After that the in-between raster must be gone, leaving one for the
  // grown picture and one for the fixed picture.
  for (int i = 0; i <= DrawListRenderer::SETTLE_FRAMES; ++i) renderer->Draw(list);
  EXPECT_EQ(renderer->stats().textures, 2);  // one exact raster for each size now drawn
  Draw();
  EXPECT_TRUE(Near(At(50, 50), GREEN));
  EXPECT_TRUE(Near(At(175, 15), GREEN));
}

// ---- pictures ----

TEST_F(DrawListRendererTest, SvgHasItsDeclaredSizeAndIsRasterisedPerDrawnSize) {
  const auto path = pictures.Text(
      "card.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 12 8">)"
                  R"(<rect width="6" height="8" fill="#ff0000"/><rect x="6" width="6" height="8" fill="#00ff00"/></svg>)");
  const host::SpritePtr sprite = loader.Load(path);
  EXPECT_FALSE(sprite->missing());
  // The declared width and height decide the size, not the view box of 12 x 8, which only sets the
  // units of the shapes.
  EXPECT_EQ(sprite->nativeSize(), Vec2(120, 80));
  EXPECT_EQ(loader.Load(path), sprite);  // cached per path

  DrawCommand cmd = Solid(0, 0, 60, 40, Color(1, 1, 1));
  cmd.sprite = sprite;
  list.commands.push_back(cmd);
  cmd.quad = Box(80, 0, 120, 80);
  list.commands.push_back(cmd);
  Draw();
  // The quads span x 0 to 60 and 80 to 200, so their colour changes lie at 30 and 140. The probes
  // check that both rasters show the whole picture and not a cropped part.
  EXPECT_TRUE(Near(At(10, 20), RED));
  EXPECT_TRUE(Near(At(50, 20), GREEN));
  EXPECT_TRUE(Near(At(100, 40), RED));
  EXPECT_TRUE(Near(At(180, 40), GREEN));
  EXPECT_EQ(renderer->stats().textures, 2);  // one raster per drawn size
  EXPECT_EQ(log.Count(host::Log::Level::Error), 0);
}

// preserveAspectRatio="none" stretches the view box over the raster asked for (a slot picture
// asked at 240 x 48 came back 120 x 48); every other picture keeps its aspect ratio.
TEST_F(DrawListRendererTest, SvgThatSaysNoneIsStretchedToTheAskedSize) {
  // The shapes and the closing tag shared by the cases, so only the root element differs. The
  // colour change is at 60 of 120, the middle.
  const std::string halves =
      R"(<rect width="60" height="48" fill="#ff0000"/><rect x="60" width="60" height="48" fill="#00ff00"/></svg>)";
  struct Case {
    const char* name;
    std::string head;  // everything before the shapes
    bool stretched;
  };
  // Stretching needs both the exact word "none" and a view box; the last two rows each lack one of
  // these. The second row also hides a false root in a comment and uses single quotes, spaces
  // around the equals sign and "defer", which a simple text search would get wrong.
  const Case cases[] = {
      {"none", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48" viewBox="0 0 120 48" preserveAspectRatio="none">)", true},
      {"declaration, comment and single quotes",
       "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg xmlns='http://www.w3.org/2000/svg'\n"
       "  preserveAspectRatio = 'defer none' viewBox='0 0 120 48' height='48' width='120'>",
       true},
      {"no width or height", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 48" preserveAspectRatio="none">)", true},
      {"default", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48" viewBox="0 0 120 48">)", false},
      {"meet", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48" viewBox="0 0 120 48" preserveAspectRatio="xMidYMid meet">)", false},
      {"none without a view box", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48" preserveAspectRatio="none">)", false},
      {"nonesuch", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48" viewBox="0 0 120 48" preserveAspectRatio="nonesuch">)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const host::SpritePtr sprite = loader.Load(pictures.Text(std::string(c.name) + ".svg", c.head + halves));
    ASSERT_FALSE(sprite->missing());
    EXPECT_EQ(sprite->nativeSize(), Vec2(120, 48));
    // Twice the native width at the same height. Keeping the aspect ratio means using the smaller
    // scale, min(240 / 120, 48 / 48) = 1, so such a picture comes back as 120 x 48.
    SDL_Surface* raster = loader.Rasterise(*sprite, 240, 48);
    ASSERT_NE(raster, nullptr);
    if (c.stretched) {
      EXPECT_EQ(raster->w, 240);
      EXPECT_EQ(raster->h, 48);
      // Row 24 is the middle of the height. The halves meet at x 120 once stretched, so columns
      // 110 and 130 are on either side; a picture merely placed in a wider surface would fail one
      // of them.
      const auto* row = static_cast<const std::uint32_t*>(raster->pixels) + 24 * raster->pitch / 4;
      EXPECT_EQ(row[110] & 0xFFFFFF, 0xFF0000u) << "the left half spans half the stretched width";
      EXPECT_EQ(row[130] & 0xFFFFFF, 0x00FF00u);
    } else {
      EXPECT_EQ(raster->w, 120);
      EXPECT_EQ(raster->h, 48);
    }
    SDL_FreeSurface(raster);
  }

  // Built without a folder, so it reads the game's content instead of the test's pictures.
  SdlSpriteLoader shipped;  // the game's own slot picture
  const host::SpritePtr slot = shipped.Load("art/ui/slot_noun.svg");
  SDL_Surface* raster = shipped.Rasterise(*slot, 240, 48);
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->w, 240);
  EXPECT_EQ(raster->h, 48);
  SDL_FreeSurface(raster);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 0);
}

// The loader reads an SVG's size from its root where the root states it exactly, instead of
// rasterising the whole picture: the size must be the one a decode at the picture's own size
// gives (Rasterise with no size asked), for every root form, the shipped pictures included.
TEST_F(DrawListRendererTest, SvgSizeFromTheRootIsTheDecodedSize) {
  const std::string body = R"(<rect x="2" y="3" width="50" height="20" fill="#ff0000"/></svg>)";
  // The roots mix plain numbers, units, percentages, fractions, a view box alone, one side missing
  // and no size at all. No expected sizes are listed, because the decoder's answer for the same
  // file is the measure.
  const char* const roots[] = {
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="120px" height=" 48px ">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 48">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10,-5,120,48">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" viewBox="0 0 120 48">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" height="96" viewBox="0 0 120 48">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="120.5" height="48.25">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%" viewBox="0 0 120 48">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="2in" height="1in">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120.5 48">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48" viewBox="0 0 12 8" preserveAspectRatio="none">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48"><svg width="30" height="30"></svg>)",
      "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg xmlns='http://www.w3.org/2000/svg' height='48' width='120'>",
  };
  // Sizes of 0 ask for the picture at its own size. A failed decode gives (-1, -1), which no real
  // picture has, so it shows up as a mismatch. The loader is a parameter because the test's and
  // the shipped pictures have different roots.
  auto decodedSize = [](SdlSpriteLoader& from, const host::Sprite& sprite) {
    SDL_Surface* raster = from.Rasterise(sprite, 0, 0);
    if (raster == nullptr) return Vec2(-1, -1);
    const Vec2 size(static_cast<float>(raster->w), static_cast<float>(raster->h));
    SDL_FreeSurface(raster);
    return size;
  };
  int n = 0;
  for (const char* root : roots) {
    SCOPED_TRACE(root);
    // The running number gives each root its own file. The loader caches by path, so a reused name
    // would return the sprite of an earlier root.
    const host::SpritePtr sprite = loader.Load(pictures.Text("root" + std::to_string(n++) + ".svg", root + body));
    ASSERT_FALSE(sprite->missing());
    EXPECT_EQ(sprite->nativeSize(), decodedSize(loader, *sprite));
  }

  SdlSpriteLoader shipped;
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(QV_CONTENT_DIR) / "art")) {
    if (entry.path().extension() != ".svg") continue;
    // Load wants a path relative to the content folder with forward slashes, while the iterator
    // gives full paths.
    const std::string path = std::filesystem::relative(entry.path(), QV_CONTENT_DIR).generic_string();
    SCOPED_TRACE(path);
    const host::SpritePtr sprite = shipped.Load(path);
    ASSERT_FALSE(sprite->missing());
    EXPECT_EQ(sprite->nativeSize(), decodedSize(shipped, *sprite));
    ++checked;
  }
  // Keeps the loop from passing without having checked anything, for instance if the folder held
  // no SVG files.
  EXPECT_GT(checked, 10);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 0);
}

TEST_F(DrawListRendererTest, MissingPictureDrawsTheBrokenPictureAndIsReportedOnce) {
  const host::SpritePtr first = loader.Load("art/nowhere.png");
  const host::SpritePtr second = loader.Load("art/nowhere.png");
  EXPECT_TRUE(first->missing());
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->nativeSize(), Vec2(64, 64));
  ASSERT_EQ(log.Count(host::Log::Level::Error), 1);
  EXPECT_NE(log.Entries()[0].text.find("art/nowhere.png"), std::string::npos);

  DrawCommand cmd = Solid(0, 0, 100, 100, Color(1, 1, 1));
  cmd.sprite = first;
  cmd.imageType = DrawCommand::ImageType::Sliced;  // drawn plainly all the same
  list.commands.push_back(cmd);
  Draw();
  // Counting colours over the 10000 pixels of the quad leaves the exact pattern open and asks only
  // for plenty of magenta and a visible white cross.
  int magenta = 0, white = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const Rgba p = At(x, y);
      magenta += Near(p, {255, 0, 255, 255}) ? 1 : 0;
      white += Near(p, WHITE) ? 1 : 0;
    }
  }
  EXPECT_GT(magenta, 1000);
  EXPECT_GT(white, 300);  // the cross
  // Drawing the broken picture adds no message to the one from loading.
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
}

TEST_F(DrawListRendererTest, UnreadablePictureIsBroken) {
  // The file exists and has a picture's extension, so it is decoding that fails here, not opening.
  const auto path = pictures.Text("bad.png", "this is not a picture");
  EXPECT_TRUE(loader.Load(path)->missing());
  ASSERT_EQ(log.Count(host::Log::Level::Error), 1);
  EXPECT_NE(log.Entries()[0].text.find(path), std::string::npos);
}

TEST_F(DrawListRendererTest, PathsOutsideTheContentFolderAreRefused) {
  // A real file just outside the content root, which ".." would reach.
  pictures.Png("inside.png", 2, 2, [](int, int) { return Argb(RED); });
  // Allows a path that leaves the root and comes back in through its folder name. It ends at a
  // real picture inside the root, so the refusal must come from the ".." steps and not from a
  // missing file.
  const std::string outsideName = pictures.root().filename().string();
  // A link inside the content folder that leads out of it.
  const auto outside = pictures.root().parent_path() / (outsideName + "-outside");
  std::filesystem::create_directories(outside);
  pictures.Png("x.png", 2, 2, [](int, int) { return Argb(RED); });
  // The picture behind the link is real, so loading art/link/x.png could succeed if links were
  // followed without checking where they end.
  std::filesystem::copy_file(pictures.root() / "art" / "x.png", outside / "x.png",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::create_directory_symlink(outside, pictures.root() / "art" / "link");
  for (const std::string& path : {std::string("/etc/hostname"), std::string("../") + outsideName + "/art/inside.png",
                                 std::string("art/../../x.png"), std::string(""), std::string("art/link/x.png")}) {
    // Clearing first makes the count and the first entry below belong to this path alone.
    log.Clear();
    EXPECT_TRUE(loader.Load(path)->missing()) << path;
    ASSERT_EQ(log.Count(host::Log::Level::Error), 1) << path;
    EXPECT_NE(log.Entries()[0].text.find("\"" + path + "\""), std::string::npos) << log.Entries()[0].text;
  }
  // The counterpart: a "." step stays inside the folder, so the path still loads and the refusals
  // above are not simply for any dot.
  EXPECT_FALSE(loader.Load("art/./inside.png")->missing());
  // This folder lies beside the content root, so the clean-up in Pictures does not reach it.
  std::filesystem::remove_all(outside);
}

TEST_F(DrawListRendererTest, PngWritingRoundTrips) {
  list.commands.push_back(Solid(0, 0, 100, 100, Color(1, 0, 0)));
  // Over the blue clear colour this half becomes a mix of green and blue, so the comparison also
  // covers a blended colour, in which swapped channels would show.
  list.commands.push_back(Solid(100, 0, 100, 100, Color(0, 1, 0, 0.5f)));
  Draw();
  const auto file = pictures.root() / "shot.png";
  ASSERT_TRUE(host::sdl2::WritePng(frame, file.string()));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // IMG_Load picks a pixel format to suit the file, so the picture is converted to the frame's
  // layout before bytes are compared.
  SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->w, W);
  ASSERT_EQ(back->h, H);
  // Steps of 7 sample both halves of the picture without comparing all 20000 pixels.
  for (int y = 0; y < H; y += 7) {
    for (int x = 0; x < W; x += 7) {
      const auto* a = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + 4 * x;
      const auto* b = static_cast<const std::uint8_t*>(back->pixels) + y * back->pitch + 4 * x;
      // Three of a pixel's four bytes are compared; on a little-endian machine they are blue,
      // green and red, with alpha in the fourth.
      ASSERT_EQ(std::memcmp(a, b, 3), 0) << x << "," << y;  // colour channels (alpha is opaque either way)
    }
  }
  SDL_FreeSurface(back);
  // WritePng does not create folders: a missing one gives false and exactly one error, and since
  // the count covers the whole test, the earlier successful write must have logged none.
  EXPECT_FALSE(host::sdl2::WritePng(frame, (pictures.root() / "no-dir" / "shot.png").string()));
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
}

}  // namespace
