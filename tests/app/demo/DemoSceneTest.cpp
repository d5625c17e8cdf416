// The host demo, drawn headless and played with the pointer like a person would.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/demo/DemoScene.h"
#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace {

struct Rgb {
  int r, g, b;
};

class DemoScene : public qvtest::WorldTest {
 protected:
  static constexpr int W = 1280, H = 720;

  DemoScene() : backend(W, H, pictures) {
    host::TextMeasurer::SetCurrent(&measurer);
    host::SpriteLoader::SetCurrent(&pictures);
    backend.Attach(world);
    world.scenes().LoadScene(demo::RegisterDemoScene());
    Frames(3);
  }
  ~DemoScene() override {
    host::TextMeasurer::SetCurrent(nullptr);
    host::SpriteLoader::SetCurrent(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) backend.Frame(world);
  }
  static host::Vec2 ScreenCentreOf(const char* path) {
    host::GameObject* go = host::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return host::Canvas::WorldToScreenPoint(go->transform()->WorldRect().center());
  }
  Rgb At(host::Vec2 p) {
    SDL_Surface* s = backend.Pixels();
    std::uint8_t r, g, b;
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<int>(p.y) * s->pitch;
    SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[static_cast<int>(p.x)], s->format, &r, &g, &b);
    return {r, g, b};
  }
  void Pointer(host::PointerInput::Type type, host::Vec2 at) {
    host::PointerInput input;
    input.type = type;
    input.position = at;
    world.System<host::UISystem>().QueuePointer(input);
    Frames(1);
  }
  void Drag(host::Vec2 from, host::Vec2 to) {
    Pointer(host::PointerInput::Type::Move, from);
    Pointer(host::PointerInput::Type::Down, from);
    for (int i = 1; i <= 10; ++i) Pointer(host::PointerInput::Type::Move, host::Vec2::Lerp(from, to, i / 10.0f));
    Pointer(host::PointerInput::Type::Up, to);
    Frames(30);  // the settling tweens
  }

  host::sdl2::SdlSpriteLoader pictures;
  host::TtfTextMeasurer measurer;
  host::headless::HeadlessBackend backend;
};

TEST_F(DemoScene, DrawsTheDeskThePaperAndItsText) {
  const Rgb desk = At({8, 8});
  EXPECT_GT(desk.r, desk.b + 20) << "a brown desk behind everything";
  EXPECT_LT(desk.r, 200);
  const Rgb paper = At(ScreenCentreOf("Canvas/Paper") + host::Vec2{0, 200});
  EXPECT_GT(paper.r, 200) << "cream paper below the text";
  EXPECT_GT(paper.b, 150);
  // The title's ink: some dark pixel along its line.
  const host::Vec2 title = ScreenCentreOf("Canvas/Paper/Title");
  int darkest = 255;
  for (int dx = -200; dx <= 200; ++dx) {
    const Rgb c = At(title + host::Vec2{static_cast<float>(dx), 0});
    darkest = std::min(darkest, (c.r + c.g + c.b) / 3);
  }
  EXPECT_LT(darkest, 90);
}

TEST_F(DemoScene, TheWordDraggedOntoTheSlotStaysThere) {
  const host::Vec2 slot = ScreenCentreOf("Canvas/Slot");
  Drag(ScreenCentreOf("Canvas/Word"), slot);
  const host::Vec2 word = ScreenCentreOf("Canvas/Word");
  EXPECT_NEAR(word.x, slot.x, 1.5f);
  EXPECT_NEAR(word.y, slot.y, 1.5f);
  EXPECT_EQ(host::GameObject::Find("Canvas/Slot/Caption")->GetComponent<host::Label>()->text(), "");
}

TEST_F(DemoScene, TheWordDroppedElsewhereGoesHome) {
  const host::Vec2 home = ScreenCentreOf("Canvas/Word");
  Drag(home, {100, 650});
  const host::Vec2 word = ScreenCentreOf("Canvas/Word");
  EXPECT_NEAR(word.x, home.x, 1.5f);
  EXPECT_NEAR(word.y, home.y, 1.5f);
  EXPECT_EQ(host::GameObject::Find("Canvas/Slot/Caption")->GetComponent<host::Label>()->text(), "suspect");
}

}  // namespace
