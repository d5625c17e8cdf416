// The headless backend drawing a real UI: what the UI lays out lands on the right pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "host/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace {

class HeadlessUiTest : public qvtest::WorldTest {
 protected:
  // 480 x 270 pixels: a quarter of the 1920 x 1080 reference, so 4 canvas units per pixel.
  static constexpr int W = 480, H = 270;

  HeadlessUiTest()
      : root(std::filesystem::temp_directory_path() / ("qv-headless-ui-" + std::to_string(::getpid()))),
        pictures((std::filesystem::create_directories(root / "art"), root)),
        backend(W, H, pictures) {
    host::TextMeasurer::SetCurrent(&measurer);
    host::SpriteLoader::SetCurrent(&pictures);
    world.System<host::UISystem>().clearColor = host::Color(1, 1, 1);
    backend.Attach(world);
    canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
  }
  ~HeadlessUiTest() override {
    host::TextMeasurer::SetCurrent(nullptr);
    host::SpriteLoader::SetCurrent(nullptr);
    std::filesystem::remove_all(root);
  }

  std::uint32_t At(int x, int y) {
    SDL_Surface* s = backend.Pixels();
    return static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
  }

  std::filesystem::path root;
  host::sdl2::SdlSpriteLoader pictures;
  host::TtfTextMeasurer measurer;
  host::headless::HeadlessBackend backend;
  host::GameObject* canvas = nullptr;
};

TEST_F(HeadlessUiTest, PicturesAndLabelsLandWhereTheUiPutsThem) {
  // A green square picture, 400 canvas units wide at the centre: 100 pixels on screen.
  SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(green, nullptr, 0xFF00FF00u);
  ASSERT_EQ(IMG_SavePNG(green, (root / "art" / "green.png").c_str()), 0);
  SDL_FreeSurface(green);
  host::GameObject* pictureObject = host::GameObject::Create("Picture", canvas);
  pictureObject->transform()->SetSizeDelta({400, 400});
  pictureObject->AddComponent<host::Image>()->SetSprite(std::string("art/green.png"));

  // A label in a band across the top: 1600 x 200 units, 300 units above the centre.
  host::GameObject* labelObject = host::GameObject::Create("Label", canvas);
  labelObject->transform()->SetSizeDelta({1600, 200});
  labelObject->transform()->SetAnchoredPosition({0, 400});
  auto* label = labelObject->AddComponent<host::Label>();
  label->SetFontSize(120);
  label->SetColor(host::Color(0, 0, 0));
  label->SetText("Verdict");

  backend.Frame(world);

  EXPECT_EQ(At(240, 135), 0x00FF00u);  // the picture's centre
  EXPECT_EQ(At(240 - 45, 135 + 45), 0x00FF00u);
  EXPECT_EQ(At(240 - 55, 135), 0xFFFFFFu);  // just left of it
  // Dark text only inside the label's band: x 40..440, y 10..60 on screen.
  int inBand = 0, outside = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const std::uint32_t p = At(x, y);
      const bool dark = ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
      if (!dark) continue;
      (x >= 40 && x < 440 && y >= 10 && y < 60 ? inBand : outside)++;
    }
  }
  EXPECT_GT(inBand, 50);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 0);
}

// A colour tag sets the colour of its run: it is not multiplied by the label's ink (which
// turned a blue word almost black), while fades still apply to it.
TEST_F(HeadlessUiTest, ColourTagSetsTheColourOfItsRun) {
  const host::Color ink(0x29 / 255.0f, 0x1F / 255.0f, 0x17 / 255.0f);  // dark brown ink
  auto makeLabel = [&](const char* name, float x, const std::string& text) {
    host::GameObject* go = host::GameObject::Create(name, canvas);
    go->transform()->SetSizeDelta({800, 400});
    go->transform()->SetAnchoredPosition({x, 0});
    auto* label = go->AddComponent<host::Label>();
    label->SetFontSize(240);
    label->SetFontStyle(host::Label::FontStyle::Bold);
    label->SetAlignment(host::TextAnchor::MiddleCenter);
    label->SetColor(ink);
    label->SetText(text);
    return label;
  };
  host::Label* tagged = makeLabel("Tagged", -450, "<color=#1C549E>MW</color>");
  makeLabel("Plain", 450, "MW");
  // The darkest pixel of a screen box: where a glyph covers its pixel fully.
  auto darkest = [&](int x0, int x1) {
    std::uint32_t best = 0xFFFFFF;
    int bestSum = 3 * 255;
    for (int y = 85; y < 185; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t p = At(x, y);
        const int sum = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
        if (sum < bestSum) {
          bestSum = sum;
          best = p;
        }
      }
    }
    return best;
  };
  auto expectNear = [](std::uint32_t got, std::uint32_t want) {
    for (int shift : {16, 8, 0}) {
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 3)
          << std::hex << "got 0x" << got << ", want 0x" << want;
    }
  };

  backend.Frame(world);
  expectNear(darkest(20, 220), 0x1C549E);
  expectNear(darkest(260, 460), 0x291F17);

  tagged->SetAlpha(0.5f);  // half faded over the white clear colour
  backend.Frame(world);
  expectNear(darkest(20, 220), 0x8EAACE);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 0);
}

}  // namespace
