#pragma once
// A headless world for the dynamic text tests: a 1920x1080 canvas at scale 1, the real font
// measurer, a picture loader that knows sizes only, the definition tables (hint kinds) served
// from memory, a label manager, and helpers to build panels, read their lines and drive the
// pointer like a player.
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/content/GameDataLoader.h"
#include "game/content/TextResources.h"
#include "game/core/EventHandler.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTComponent.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/dynamictext/DTShared.h"
#include "game/dynamictext/DTText.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/dynamictext/DTTextLine.h"
#include "game/dynamictext/DropInLabelManager.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace dttest {

class SizeOnlySprites final : public host::SpriteLoader {
 public:
  host::SpritePtr Load(const std::string& path) override {
    return std::make_shared<const host::Sprite>(path, host::Vec2{48, 48}, false);
  }
};

// The hint kinds the tests use.
inline const char* HINT_TABLE =
    "textKey,hintType,collectedTextKeyOverride\n"
    "K_NAME,Name,\n"
    "K_NAME2,Name,\n"
    "K_NOUN,Noun,\n"
    "K_VERB,Verb,\n"
    "K_NAMENOUN,Name_Noun,\n";

class DTWorld : public qvtest::WorldTest {
 protected:
  DTWorld() {
    game::EventHandler::ResetForTests();
    game::DTCollaborators::Reset();
    host::TextMeasurer::SetCurrent(&measurer);
    host::SpriteLoader::SetCurrent(&sprites);
    game::TextResources::SetLoader([](const std::string& name) -> std::optional<std::string> {
      if (name == "hinttype_lookup") return std::string(HINT_TABLE);
      if (name == "chapterdata") return std::string("chapterid,namekey\n");
      if (name == "scenariodata") return std::string("scenarioid,chapterid,vornscene,solutionpaneltextkey\n");
      return std::nullopt;
    });
    ui().SetScreenSize(1920, 1080);
    canvasObject = host::GameObject::Create("Canvas");
    canvasObject->AddComponent<host::Canvas>();
    host::GameObject::Create("Data")->AddComponent<game::GameDataLoader>();
    manager = host::GameObject::Create("Labels")->AddComponent<game::DropInLabelManager>();
    Step();
  }
  ~DTWorld() override {
    game::DTCollaborators::Reset();
    game::EventHandler::ResetForTests();
    game::TextResources::SetLoader(nullptr);
    host::TextMeasurer::SetCurrent(nullptr);
    host::SpriteLoader::SetCurrent(nullptr);
  }

  host::UISystem& ui() { return world.System<host::UISystem>(); }

  // A panel of `width` x 480 (stacked from the top) whose top-left corner sits at the canvas's top-left.
  game::DTPanel* Panel(float width, bool localized = false, const std::string& name = "DTPanel") {
    game::DTPanel* panel = game::DTPrefabs::CreatePanel(canvasObject, {width, 480}, localized, name);
    host::RectTransform* t = panel->transform();
    t->SetAnchors({0, 1}, {0, 1});
    t->SetPivot({0, 1});
    t->SetAnchoredPosition({20, -20 - 520.0f * panelsMade_++});
    return panel;
  }

  // The panel's text lines (not the line-break lines), in order, each as the texts its
  // components show (tags as their encodings).
  static std::vector<game::DTTextLine*> Lines(const game::DTPanel* panel, bool includeBreaks = false) {
    std::vector<game::DTTextLine*> out;
    for (const auto& child : panel->gameObject()->children()) {
      if (child->IsDestroyPending()) continue;
      auto* line = child->GetComponent<game::DTTextLine>();
      if (line != nullptr && (includeBreaks || !line->IsLineBreak())) out.push_back(line);
    }
    return out;
  }
  static std::vector<game::DTComponent*> Components(const game::DTTextLine* line) {
    std::vector<game::DTComponent*> out;
    for (const auto& child : line->gameObject()->children()) {
      if (child->IsDestroyPending()) continue;
      if (auto* c = child->GetComponent<game::DTComponent>()) out.push_back(c);
    }
    return out;
  }
  // Each line as one text: shown words joined (markers as spaces), tags by their encoding.
  static std::vector<std::string> LineTexts(const game::DTPanel* panel) {
    std::vector<std::string> out;
    for (game::DTTextLine* line : Lines(panel)) {
      std::string text;
      for (game::DTComponent* c : Components(line)) {
        if (c->GetComponentType() == game::DTComponent::DTComponentTypes::Text) {
          text += game::DTShared::MarkersToSpaces(static_cast<game::DTText*>(c)->GetText());
        } else if (c->GetComponentType() == game::DTComponent::DTComponentTypes::Hint) {
          text += fmt::format("<{}>", static_cast<game::DTText*>(c)->GetText());
        } else {
          text += c->GetRawText();
        }
      }
      out.push_back(text);
    }
    return out;
  }

  // The width the panel's words measure at the template's font.
  float Width(const std::string& shown) {
    return measurer.Width(host::Font(host::Font::Family::Serif, game::DTPrefabs::FONT_SIZE),
                          game::DTShared::ReplaceSpaces(shown));
  }

  // ---- pointer, in screen pixels (y down) ----
  static host::Vec2 ScreenCentre(const host::RectTransform* rect) {
    const auto c = rect->GetWorldCorners();
    const host::Vec2 world = (c[0] + c[2]) * 0.5f;
    return host::Canvas::WorldToScreenPoint(world);
  }
  void Pointer(host::PointerInput::Type type, host::Vec2 screen) {
    host::PointerInput in;
    in.type = type;
    in.position = screen;
    ui().QueuePointer(in);
    Step();
  }
  // Presses on `from`, drags in steps to `to` and releases there.
  void Drag(host::Vec2 from, host::Vec2 to, int steps = 6) {
    Pointer(host::PointerInput::Type::Move, from);
    Pointer(host::PointerInput::Type::Down, from);
    for (int i = 1; i <= steps; ++i) {
      Pointer(host::PointerInput::Type::Move, host::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    }
    // A label looks for its target before it follows each move, so linger a moment like a hand.
    Pointer(host::PointerInput::Type::Move, to + host::Vec2{1, 0});
    Pointer(host::PointerInput::Type::Move, to);
    Pointer(host::PointerInput::Type::Up, to);
  }
  // Drags the word of `label` so that the lifted graphics land on `target`'s centre.
  void DragOnto(const game::DTDropinLabel* label, const host::RectTransform* target) {
    const host::Vec2 lift = label->fatFingerOffset;  // the graphics float above the finger
    Drag(ScreenCentre(label->transform()), ScreenCentre(target) + host::Vec2{0, lift.y});
  }
  void DragOnto(const game::DTDropinLabel* label, host::Vec2 screen) {
    Drag(ScreenCentre(label->transform()), screen);
  }

  host::TtfTextMeasurer measurer;
  SizeOnlySprites sprites;
  host::GameObject* canvasObject = nullptr;
  game::DropInLabelManager* manager = nullptr;

 private:
  int panelsMade_ = 0;
};

}  // namespace dttest
