// Dynamic-text markup as a panel shows it: any text is cut into paragraphs, each paragraph
// decoded into words, hint words, pictures and blanks and wrapped onto further lines (each
// with its own token budget, so a long text is read to its end), then encoded back and built
// again from that encoding, reusing the first build's objects. All of it runs in a headless
// world like the one the dynamic text tests build.
//
// Input: one byte of panel settings, then the text.
//   bits 0-2  the panel's width, from WIDTHS
//   bit 3     wrap by character instead of by word
//   bit 4     the panel is a deduction panel (its blanks are linked for controller navigation)
//   bit 5     blanks show their solution
//   bit 6     the panel is a selection panel
//   bit 7     a text size override, lines as high as the font and the panel as high as its lines
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/content/GameDataLoader.h"
#include "game/content/TextResources.h"
#include "game/core/EventHandler.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/dynamictext/DropInLabelManager.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/text/TextMeasurer.h"
#include "host/ui/Canvas.h"
#include "host/ui/Sprite.h"
#include "host/ui/UISystem.h"

namespace {

// Longer inputs are refused, to keep each run short: a text of this size already fills
// hundreds of lines on a narrow panel, and the cost of a build grows faster than its line
// count (a word wider than the panel is measured again on every line it is cut onto).
constexpr std::size_t MAX_TEXT = 512;
// 0 is the unlaid-out panel, 12 is narrower than one character of the stand-in measurer.
constexpr float WIDTHS[8] = {0, 12, 40, 120, 300, 700, 1400, 4000};
constexpr float DT = 1.0f / 60.0f;

class SizeOnlySprites final : public host::SpriteLoader {
 public:
  host::SpritePtr Load(const std::string& path) override {
    return std::make_shared<const host::Sprite>(path, host::Vec2{48, 48}, false);
  }
};

// The hint kinds of the shipped tables and of the tests, so that seeds of either find them.
const char* const HINT_TABLE =
    "textKey,hintType,collectedTextKeyOverride\n"
    "HINT_KEEPER,Name,\n"
    "HINT_MARTA,Name,\n"
    "HINT_OAR,Noun,\n"
    "HINT_OARS,Noun,HINT_OAR\n"
    "HINT_ROWED,Verb,\n"
    "HINT_MIDNIGHT,Number,\n"
    "K_NAME,Name,\n"
    "K_NOUN,Noun,\n"
    "K_NAMENOUN,Name_Noun,\n";

// The world and the objects every panel needs, made once for the whole run and never freed
// (statics first used by a later input would be gone before it at exit). The text measurer
// is the host's stand-in: fixed advances, no font files, fast.
struct Harness {
  SizeOnlySprites sprites;
  std::unique_ptr<host::World> world;
  host::GameObject* canvas = nullptr;

  Harness() {
    host::Log::SetConsoleEnabled(false);
    host::SpriteLoader::SetCurrent(&sprites);
    game::EventHandler::ResetForTests();
    game::DTCollaborators::Reset();
    game::TextResources::SetLoader([](const std::string& name) -> std::optional<std::string> {
      if (name == "hinttype_lookup") return std::string(HINT_TABLE);
      if (name == "chapterdata") return std::string("chapterid,namekey\n");
      if (name == "scenariodata") return std::string("scenarioid,chapterid,vornscene,solutionpaneltextkey\n");
      return std::nullopt;
    });
    world = std::make_unique<host::World>();
    world->System<host::UISystem>().SetScreenSize(1920, 1080);
    canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    host::GameObject::Create("Data")->AddComponent<game::GameDataLoader>();
    host::GameObject::Create("Labels")->AddComponent<game::DropInLabelManager>();
    world->Step(DT);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness& harness = *new Harness;
  if (size == 0 || size - 1 > MAX_TEXT) return 0;
  const std::uint8_t settings = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  // The build's messages are formatted as in the game, and dropped.
  host::Log::Capture swallow;
  game::DTPanel* panel = game::DTPrefabs::CreatePanel(harness.canvas, {WIDTHS[settings & 7], 480});
  host::RectTransform* t = panel->transform();
  t->SetAnchors({0, 1}, {0, 1});
  t->SetPivot({0, 1});
  panel->wrappingMode = (settings & 8) != 0 ? game::DTPanel::WrappingMode::CharacterWrapping
                                            : game::DTPanel::WrappingMode::WordWrapping;
  panel->contextType = (settings & 16) != 0 ? game::DTPanel::ContextType::ThinkingElement
                                            : game::DTPanel::ContextType::ExplorationElement;
  panel->showSolution = (settings & 32) != 0;
  panel->isSelectionPanel = (settings & 64) != 0;
  if ((settings & 128) != 0) {
    panel->overrideTextSize = 20;
    panel->matchLineHeightToFontSize = true;
    panel->updatePanelHeightAfterCreation = true;
  }

  panel->SetText(text, true);
  // The labels and hint words start in the next frame; then the panel is built again from
  // what it shows, as a placed word rebuilds it.
  harness.world->Step(DT);
  const std::string encoded = panel->GetRawText();
  panel->SetText(encoded, false);
  (void)panel->GetRawText();

  host::Destroy(panel->gameObject());
  harness.world->Step(DT);
  // Widths are cached by text; every input brings new texts.
  host::TextMeasurer::Current().ClearCache();
  return 0;
}
