#pragma once
// A headless scenario screen at 1920 x 1080 for the hotspot, focus and popup tests, driven
// through pointer events like a player:
//
//   Canvas/Room                 the background "bg_room" (layer key "Room")
//   Canvas/Room/Hotspot:<id>    its hotspots
//   Canvas/Desk                 the dialog "dlg_desk" (layer key "Desk"), hidden until opened:
//                               a full-screen dimming backdrop with its hotspots on it
//   Canvas/ContextPopup         the context popup
//   Context                     the InteractableContext with the two layers
//
// The exploration controller that will perform the actions is stood in for by a listener of
// OnHotspotClicked that records each press and shows Context actions in the popup; every
// published seen event, referral and cue is recorded as a line of `calls`.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/core/EventHandler.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/scenario/ContextController.h"
#include "game/scenario/ContextPopupPrefab.h"
#include "game/scenario/HotspotController.h"
#include "game/scenario/HotspotPrefab.h"
#include "game/scenario/HotspotServices.h"
#include "game/scenario/InteractableContext.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "tests/support/Driver.h"

namespace scenariotest {

using game::ActionData;
using game::EventHandler;
using game::HotspotController;
using game::HotspotSetupData;
using Type = ActionData::ActionType;

inline HotspotSetupData Spot(std::string id, std::vector<ActionData> actions, game::Vector2Int at = {200, 200}) {
  HotspotSetupData data;
  data.hotspotId = std::move(id);
  data.hotspotPosition = at;
  data.hotspotSize = {160, 160};
  data.hotspotActions = std::move(actions);
  return data;
}

inline std::string Describe(const std::vector<ActionData>& actions) {
  std::string out;
  for (const ActionData& a : actions) {
    out += fmt::format("{0}{1}:{2}", out.empty() ? "" : " ", static_cast<int>(a.actionType), a.actionValue);
  }
  return out;
}

class ScenarioScreen : public ::testing::Test {
 protected:
  ScenarioScreen() : driver(1920, 1080) {
    auto& services = game::HotspotServices::Current();
    services.explorationElementIdOf = [](const host::GameObject& object) -> std::string {
      for (const host::GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at->name() == "Room") return "bg_room";
        if (at->name() == "Desk") return "dlg_desk";
        if (at->name() == "Shelf") return "dlg_shelf";
      }
      return "";
    };
    services.playCue = [this](const std::string& cue) { calls.push_back("cue " + cue); };
    services.currentScenarioIdentifier = [] { return std::string("chapter_01_scenario_02"); };

    EventHandler& bus = EventHandler::Instance();
    bus.SubscribeTo<game::HotspotSeenEvent>(host::Delegate<void(const game::HotspotSeenEvent&)>(
        [this](const game::HotspotSeenEvent& e) { calls.push_back("seen " + e.HotspotId() + " in " + e.ExplorationElementId()); }));
    bus.SubscribeTo<game::HotspotClickRefferalEvent>(host::Delegate<void(const game::HotspotClickRefferalEvent&)>(
        [this](const game::HotspotClickRefferalEvent& e) {
          calls.push_back("referral " + e.HotspotId() + " to " + e.ChildExplorationElementId());
        }));
    HotspotController::OnHotspotClicked().Add(
        host::Delegate<void(const std::string&, const std::vector<ActionData>&, host::Vec2)>(
            [this](const std::string& id, const std::vector<ActionData>& actions, host::Vec2 at) {
              calls.push_back("clicked " + id + " [" + Describe(actions) + "]");
              lastClickAt = at;
              for (const ActionData& a : actions) {
                if (a.actionType == Type::Context && popup.Get() != nullptr) popup->PrepareContext(a.actionValue, at);
              }
            }));

    canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    room = host::GameObject::Create("Room", canvas);
    room->transform()->StretchToParent();
    room->AddComponent<host::Image>()->SetColor({0.3f, 0.3f, 0.35f, 1});
    desk = host::GameObject::Create("Desk", canvas);
    desk->transform()->StretchToParent();
    desk->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.55f});  // the backdrop takes every press
    desk->SetActive(false);
  }

  // Builds the context (with the two layers) and the popup, and lets everything start.
  void Start() {
    popup = game::ContextPopupPrefab::Create(canvas);
    host::GameObject* contextObject = host::GameObject::Create("Context");
    contextObject->SetActive(false);
    context = contextObject->AddComponent<game::InteractableContext>();
    context->InteractableLayerEntries.push_back({"Room", Layer(room)});
    context->InteractableLayerEntries.push_back({"Desk", Layer(desk)});
    contextObject->SetActive(true);
    EventHandler::Instance().Publish(game::ActivateLayerEvent("Room"));
    driver.Frames(2);
  }

  static game::InteractableLayer Layer(host::GameObject* element) {
    game::InteractableLayer layer;
    layer.interactableReference = element->GetComponent<host::Image>();
    return layer;
  }

  HotspotController* Add(host::GameObject* parent, const HotspotSetupData& data) {
    return game::HotspotPrefab::Create(parent, data);
  }

  // What the exploration controller does when a dialog opens and closes.
  void OpenDesk() {
    desk->SetActive(true);
    EventHandler::Instance().Publish(game::PushDialogEvent(nullptr));
    EventHandler::Instance().Publish(game::ActivateLayerEvent("Desk"));
    driver.Frames(1);
  }
  void CloseDesk() {
    EventHandler::Instance().Publish(game::PopDialogEvent());
    EventHandler::Instance().Publish(game::DeactivateLayerEvent("Desk"));
    desk->SetActive(false);
    driver.Frames(1);
  }

  void Tap(const std::string& hotspotId, const std::string& under = "Room") {
    driver.Tap("Canvas/" + under + "/Hotspot:" + hotspotId);
  }
  host::Color ColourOf(const HotspotController* hotspot) const { return hotspot->image->color(); }

  qvtest::Driver driver;
  host::Log::Capture log;
  std::vector<std::string> calls;
  host::Vec2 lastClickAt;
  host::GameObject* canvas = nullptr;
  host::GameObject* room = nullptr;
  host::GameObject* desk = nullptr;
  host::Ref<game::ContextController> popup;
  game::InteractableContext* context = nullptr;
};

}  // namespace scenariotest
