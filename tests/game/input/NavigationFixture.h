#pragma once
// A headless 1280 x 720 world with one canvas at one pixel per unit (world = screen pixels,
// origin bottom-left) and helpers that place buttons and navigation nodes on it.
#include <string>

#include "game/core/EventHandler.h"
#include "game/input/ButtonNavigationItem.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace navtest {

class NavigationWorld : public qvtest::WorldTest {
 protected:
  NavigationWorld() {
    game::EventHandler::ResetForTests();
    world.System<host::UISystem>().SetScreenSize(1280, 720);
    canvas = Canvas("Canvas", 0);
  }
  ~NavigationWorld() override { game::EventHandler::ResetForTests(); }

  static host::GameObject* Canvas(const std::string& name, int sortingOrder) {
    host::GameObject* go = host::GameObject::Create(name);
    auto* c = go->AddComponent<host::Canvas>();
    c->SetScaleMode(host::Canvas::ScaleMode::ConstantPixelSize);
    c->SetSortingOrder(sortingOrder);
    return go;
  }

  // An object centred on (x, y) in screen pixels from the bottom-left, 80 x 40.
  static host::GameObject* Place(const std::string& name, host::GameObject* parent, float x, float y) {
    host::GameObject* go = host::GameObject::Create(name, parent);
    host::RectTransform* t = go->transform();
    t->SetAnchors({0, 0}, {0, 0});
    t->SetPivot({0.5f, 0.5f});
    t->SetSizeDelta({80, 40});
    t->SetPosition({x, y});
    return go;
  }

  // A button that counts its clicks in `clicks`.
  static host::Button* Button(const std::string& name, host::GameObject* parent, float x, float y, int* clicks = nullptr) {
    auto* b = Place(name, parent, x, y)->AddComponent<host::Button>();
    if (clicks != nullptr) b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }

  static game::ButtonNavigationItem* Node(const std::string& name, host::GameObject* parent, float x, float y) {
    return Place(name, parent, x, y)->AddComponent<game::ButtonNavigationItem>();
  }

  host::GameObject* canvas = nullptr;
};

}  // namespace navtest
