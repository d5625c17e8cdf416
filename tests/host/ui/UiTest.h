#pragma once
// A headless world with a canvas, the real font measurer and a picture loader that knows
// sizes only. Objects are made with small helpers; pointer input goes through the UI system
// like the backends send it.
#include <map>
#include <string>

#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "host/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace qvtest {

class FakeSpriteLoader final : public host::SpriteLoader {
 public:
  std::map<std::string, host::Vec2> sizes;
  host::SpritePtr Load(const std::string& path) override {
    auto it = sizes.find(path);
    const bool missing = it == sizes.end();
    return std::make_shared<const host::Sprite>(path, missing ? host::Vec2{100, 100} : it->second, missing);
  }
};

class UiTest : public WorldTest {
 protected:
  UiTest() {
    host::TextMeasurer::SetCurrent(&measurer);
    host::SpriteLoader::SetCurrent(&sprites);
    ui().SetScreenSize(1920, 1080);
    canvasObject = host::GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<host::Canvas>();
  }
  ~UiTest() override {
    host::TextMeasurer::SetCurrent(nullptr);
    host::SpriteLoader::SetCurrent(nullptr);
  }

  host::UISystem& ui() { return world.System<host::UISystem>(); }

  // A child rect of `size` at the parent's centre.
  host::GameObject* Rect(const std::string& name, host::GameObject* parent, host::Vec2 size) {
    host::GameObject* go = host::GameObject::Create(name, parent != nullptr ? parent : canvasObject);
    go->transform()->SetSizeDelta(size);
    return go;
  }
  host::Image* ImageAt(const std::string& name, host::GameObject* parent, host::Vec2 size, host::Vec2 anchoredPos = {}) {
    host::GameObject* go = Rect(name, parent, size);
    go->transform()->SetAnchoredPosition(anchoredPos);
    return go->AddComponent<host::Image>();
  }

  void Pointer(host::PointerInput::Type type, host::Vec2 screen, int button = 0) {
    host::PointerInput in;
    in.type = type;
    in.position = screen;
    in.button = button;
    ui().QueuePointer(in);
    Step();
  }
  void Down(host::Vec2 p) { Pointer(host::PointerInput::Type::Down, p); }
  void Up(host::Vec2 p) { Pointer(host::PointerInput::Type::Up, p); }
  void Move(host::Vec2 p) { Pointer(host::PointerInput::Type::Move, p); }
  void Click(host::Vec2 p) {
    Down(p);
    Up(p);
  }
  // The screen point (y down) of a canvas-space point relative to the canvas centre.
  host::Vec2 Screen(host::Vec2 fromCentre) const {
    return {960 + fromCentre.x, 540 - fromCentre.y};
  }

  // Left/top edges of `child` relative to the top-left of `parent`, in canvas units (y down).
  static host::Vec2 TopLeftIn(const host::GameObject* child, const host::GameObject* parent) {
    const host::Rect c = child->transform()->WorldRect();
    const host::Rect p = parent->transform()->WorldRect();
    const float s = parent->transform()->lossyScale().x;
    return {(c.x - p.x) / s, (p.yMax() - c.yMax()) / s};
  }
  static host::Vec2 SizeOf(const host::GameObject* go) { return go->transform()->rect().size(); }

  host::TtfTextMeasurer measurer;
  FakeSpriteLoader sprites;
  host::GameObject* canvasObject = nullptr;
  host::Canvas* canvas = nullptr;
};

}  // namespace qvtest
