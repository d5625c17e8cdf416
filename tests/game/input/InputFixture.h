#pragma once
// A world with the devices a desktop player has (keyboard, mouse, touchscreen, one gamepad)
// queued straight into its input system, the way the SDL backend queues them, and one input
// interpreter. Every bus event the interpreter sends is counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/events/InputEvents.h"
#include "game/input/InputInterpreter.h"
#include "host/input/InputSystem.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace inputtest {

using Mode = game::InputInterpreter::ActionMapMode;

class InputFixture : public qvtest::WorldTest {
 public:
  host::InputSystem& input = world.System<host::InputSystem>();
  int keyboard = input.AddDevice("Keyboard", "Keyboard").id();
  int mouse = input.AddDevice("Mouse", "Mouse").id();
  int touch = input.AddDevice("Touchscreen", "Touchscreen").id();
  int pad = input.AddDevice("Gamepad", "Pad").id();
  game::InputInterpreter* interpreter = nullptr;

  // What the interpreter asked for, in order: "move:<direction>", "submit", "clear", "back",
  // "start", "device:<0|1>".
  std::vector<std::string> sent;

  void SetUp() override {
    game::EventHandler& bus = game::EventHandler::Instance();
    bus.SubscribeTo<game::NavigationMoveRequestEvent>([this](const game::NavigationMoveRequestEvent& e) {
      sent.push_back("move:" + std::to_string(static_cast<int>(e.Data())));
    });
    bus.SubscribeTo<game::NavigationSubmitRequestEvent>([this](const auto&) { sent.push_back("submit"); });
    bus.SubscribeTo<game::NavigationClearRequestEvent>([this](const auto&) { sent.push_back("clear"); });
    bus.SubscribeTo<game::BackButtonEvent>([this](const auto&) { sent.push_back("back"); });
    bus.SubscribeTo<game::StartButtonEvent>([this](const auto&) { sent.push_back("start"); });
    bus.SubscribeTo<game::InputDeviceChangedEvent>([this](const game::InputDeviceChangedEvent& e) {
      sent.push_back(std::string("device:") + (e.DetectedGamepad() ? "1" : "0"));
    });
  }

  game::InputInterpreter* MakeInterpreter(Mode mode) {
    host::GameObject* go = host::GameObject::Create("InputInterpreter");
    go->SetActive(false);
    interpreter = go->AddComponent<game::InputInterpreter>();
    interpreter->defaultMode = mode;
    go->SetActive(true);
    Step(2);
    sent.clear();
    return interpreter;
  }

  // A press and a release in consecutive frames.
  void Press(int device, const std::string& control) {
    input.QueueState(device, control, 1.0f);
    Step();
    input.QueueState(device, control, 0.0f);
    Step();
  }
  void Set(int device, const std::string& control, host::Vec2 value) {
    input.QueueState(device, control, value);
    Step();
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    out.swap(sent);
    return out;
  }
};

}  // namespace inputtest
