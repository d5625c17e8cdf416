#pragma once
// A scenario screen of thinking elements, headless at 1280 x 720 and driven like a player:
// the real solution controller judges one scenario ("chapter_01_scenario_07"), its texts come
// from string tables written into a temporary content folder and read through the real
// localization service, and the player profile saves into a SQLite preference file in the
// same folder, so a test can end the screen and open it again on the same progress.
//
// The postcards are the game's prefabs (ThinkingPrefabs) and the hint selection panel is the
// game's inventory (InventoryPrefabs) holding the words a test gives, in that order. What the
// scenario screen would add around them is stood in for here: a canvas with the exploration
// picture, a darkened backdrop and one focus spot (left of the panel while there is one),
// the owner's Configure call, and the scenario controller's part in opening the panel (the
// openings are recorded).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/GameDataLoader.h"
#include "game/content/TextResources.h"
#include "game/core/EventHandler.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/core/events/ThinkingEvents.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/dynamictext/DropInLabelManager.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ProgressPlatform.h"
#include "game/solution/SolutionController.h"
#include "game/solution/SolutionSources.h"
#include "game/thinking/MistakeCheckIcon.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementHeader.h"
#include "game/thinking/ThinkingElementHelp.h"
#include "game/thinking/ThinkingElementSources.h"
#include "game/thinking/ThinkingPrefabs.h"
#include "host/core/Log.h"
#include "host/platform/Localization.h"
#include "host/platform/PreferenceStore.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "tests/support/Driver.h"

namespace thinkingtest {

using game::DTDropinLabel;
using game::PostcardSpec;
using game::ThinkingElement;
using game::ThinkingHeaderMessage;
using HintTypes = game::HintTypeDef::HintTypes;
using Kind = game::ThinkingElement::PostcardType;
using Style = game::ThinkingElementHeader::ThinkingHeaderMessageStyle;

constexpr const char* TABLE = "LocTable_chapter_01_scenario_07";

// The words of the scenario: text key, kind, English word.
struct Word {
  const char* key;
  const char* kind;
  const char* en;
};
inline const std::vector<Word> WORDS = {
    {"K_MARTA", "Name", "Marta"},       {"K_HOLM", "Name", "Holm"},         {"K_KEEPER", "Name", "the keeper"},
    {"K_FERRYMAN", "Name", "the ferryman"}, {"K_ROWED", "Verb", "rowed"},   {"K_STOLE", "Verb", "stole"},
    {"K_OAR", "Noun", "oar"},           {"K_LANTERN", "Noun", "lantern"},   {"K_ROPE", "Noun", "rope"},
    {"K_NET", "Noun", "net"},           {"K_MIDNIGHT", "Number", "midnight"}, {"K_DAWN", "Number", "dawn"},
    {"K_STORM", "Special", "the storm"}, {"K_BELL", "Special", "the bell"}, {"K_TIDE", "Special", "the tide"},
    {"K_LETTER", "Special", "the letter"},
};

class ThinkingWorld : public ::testing::Test {
 protected:
  ThinkingWorld() {
    host::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-thinking-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
    scenario.identifier = "chapter_01_scenario_07";
    scenario.chapterNumber = "1";
    scenario.scenarioNumber = "07";
    scenario.packageName = game::PackageName::MainGame;
    scenario.solutions.name = "Solution_chapter_01_scenario_07";
    text["TITLE"] = "What happened on the keeper's last night?";
    // The header's entries are named by their English sentences.
    using Header = game::ThinkingElementHeader;
    for (Style style : {Style::Scroll, Style::Identities, Style::Slots}) {
      const Header::HeaderStringSet set = Header::StringSetFor(style);
      for (const std::string& sentence : {set.undiscovered, set.emptySlots, set.mostWrong, set.nearlySolved, set.solved}) {
        general[sentence] = sentence;
      }
    }
    general[std::string(Header::TitleMsg_Special_KnownInfo)] = "Everything here is known.";
  }
  ~ThinkingWorld() override {
    CloseScreen();
    host::PreferenceStore::SetCurrent(nullptr);
    store.reset();
    host::Localization::SetCurrent(nullptr);
    localization.reset();
    resources.reset();
    game::TextResources::SetLoader(nullptr);
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }

  // ---- describing the scenario ----
  void Puzzle(const std::string& pid, const std::string& group, HintTypes kind, std::vector<std::string> answers) {
    scenario.solutions.puzzles.push_back(game::PuzzleData{pid, group, kind, std::move(answers)});
  }
  void Unique(const std::string& pid, HintTypes kind, const std::string& answer) { Puzzle(pid, "unique", kind, {answer}); }
  // The postcard-label entry of `element`, whose localized text is `markup`.
  void Labels(const std::string& element, const std::string& markup) {
    const std::string key = "TEXT_" + element;
    scenario.storyPostCardLabels.push_back(game::StoryPostCardLabels{element, TABLE, key, {}});
    text[key] = markup;
  }
  static game::LocalizedString Loc(const std::string& key) { return {TABLE, key}; }

  // The kinds, ready to place: a story postcard of five blanks, the card of each other kind.
  // (Public: case tables name them.)
 public:
  PostcardSpec StorySpec() {
    Unique("s_who", HintTypes::Name, "K_MARTA");
    Unique("s_did", HintTypes::Verb, "K_ROWED");
    Unique("s_when", HintTypes::Number, "K_MIDNIGHT");
    Unique("s_what", HintTypes::Noun, "K_OAR");
    Unique("s_saw", HintTypes::Name, "K_FERRYMAN");
    Labels("Story",
           "[labelid=s_who] [labelid=s_did] the boat out at [labelid=s_when] and struck the keeper with an "
           "[labelid=s_what], while [labelid=s_saw] watched from the pier.");
    PostcardSpec spec;
    spec.name = "Story";
    spec.kind = Kind::StoryPostcard;
    spec.headerStyle = Style::Scroll;
    spec.title = Loc("TITLE");
    spec.text = Loc("TEXT_Story");
    return spec;
  }
  PostcardSpec IdentitySpec() {
    Unique("id_first", HintTypes::Name, "K_MARTA");
    Unique("id_last", HintTypes::Name, "K_HOLM");
    text["T_ID"] = "Who is the woman in the photograph?";
    text["C_FIRST"] = "FIRST NAME";
    text["C_LAST"] = "LAST NAME";
    PostcardSpec spec;
    spec.name = "Identity";
    spec.kind = Kind::IdentityPostcard;
    spec.headerStyle = Style::Identities;
    spec.title = Loc("T_ID");
    spec.blanks = {{"id_first", Loc("C_FIRST"), ""}, {"id_last", Loc("C_LAST"), ""}};
    return spec;
  }
  PostcardSpec OtherSpec() {
    Unique("n_what", HintTypes::Special, "K_LETTER");
    Unique("n_when", HintTypes::Number, "K_DAWN");
    Labels("Note", "Someone slipped [labelid=n_what] under the keeper's door at [labelid=n_when], "
                   "and the lamp was out before the ferry came.");
    text["T_NOTE"] = "What does the torn note say?";
    PostcardSpec spec;
    spec.name = "Note";
    spec.kind = Kind::OtherPostcard;
    spec.title = Loc("T_NOTE");
    spec.text = Loc("TEXT_Note");
    spec.requiredForSolution = true;
    return spec;
  }
  PostcardSpec ListSpec() {
    for (const char* pid : {"b_1", "b_2", "b_3", "b_4"}) Puzzle(pid, "boat", HintTypes::Noun, {"K_OAR", "K_LANTERN", "K_ROPE", "K_NET"});
    Labels("Boat", "[labelid=b_1][labelid=b_2][labelid=b_3][labelid=b_4]");
    text["T_BOAT"] = "What was missing from the boat?";
    text["C_BOAT"] = "FOUR THINGS, IN ANY ORDER";
    PostcardSpec spec;
    spec.name = "Boat";
    spec.kind = Kind::LabelsWithFlexibleOrder;
    spec.title = Loc("T_BOAT");
    spec.caption = Loc("C_BOAT");
    spec.blanks = {{"b_1", {}, ""}, {"b_2", {}, ""}, {"b_3", {}, ""}, {"b_4", {}, ""}};
    return spec;
  }
  PostcardSpec CardsSpec() {
    Unique("c_1", HintTypes::Special, "K_STORM");
    Unique("c_2", HintTypes::Special, "K_BELL");
    Unique("c_3", HintTypes::Special, "K_TIDE");
    text["T_CARDS"] = "Which signs did the keeper write down?";
    text["C_CARDS"] = "PLACE A CARD ON EACH SPACE";
    PostcardSpec spec;
    spec.name = "Cards";
    spec.kind = Kind::CardGame;
    spec.title = Loc("T_CARDS");
    spec.caption = Loc("C_CARDS");
    spec.blanks = {{"c_1", {}, ""}, {"c_2", {}, ""}, {"c_3", {}, ""}};
    return spec;
  }
  // The order game: four cards (dealt with DealCards); its ids come from its label entry.
  PostcardSpec OrderSpec() {
    Unique("o_1", HintTypes::Special, "K_STORM");
    Unique("o_2", HintTypes::Special, "K_BELL");
    Unique("o_3", HintTypes::Special, "K_TIDE");
    Unique("o_4", HintTypes::Special, "K_LETTER");
    Labels("Order", "[labelid=o_1][labelid=o_2][labelid=o_3][labelid=o_4]");
    text["T_ORDER"] = "In which order did it happen?";
    text["C_ORDER"] = "PRESS TWO CARDS TO SWAP THEM";
    PostcardSpec spec;
    spec.name = "Order";
    spec.kind = Kind::CardGame_JustOrder;
    spec.title = Loc("T_ORDER");
    spec.caption = Loc("C_ORDER");
    spec.blanks = {{"", {}, ""}, {"", {}, ""}, {"", {}, ""}, {"", {}, ""}};
    return spec;
  }

  // ---- the screen ----
 protected:
  // Writes the string tables, opens the preference file, and builds a screen with the solution
  // controller, the player profile (unless `withProfile` is off), the cards of `specs` and the
  // inventory row of `inventory` words. Steps until every card has restored and checked.
  void OpenScreen(const std::vector<PostcardSpec>& specs, std::vector<std::string> inventory = {}, bool withProfile = true) {
    WriteContent();
    if (!store) {
      store = std::make_unique<host::SqlitePreferenceStore>(folder / "prefs.sqlite");
      host::PreferenceStore::SetCurrent(store.get());
    }
    driver = std::make_unique<qvtest::Driver>(1280, 720);
    log = std::make_unique<host::Log::Capture>();
    game::ProgressPlatform::Reset();
    host::GameObject::Create("Data")->AddComponent<game::GameDataLoader>();
    host::GameObject::Create("Labels")->AddComponent<game::DropInLabelManager>();
    if (withProfile) host::GameObject::Create("PlayerProfileController")->AddComponent<game::PlayerProfileController>();
    judge = host::GameObject::Create("SolutionController")->AddComponent<game::SolutionController>();
    judge->SetScenarioData(&scenario);
    judge->OnSolutionCheckCompleted.Add([this](const std::string& name, int correct, int total, bool vibrate) {
      checks.push_back({name, correct, total, vibrate});
    });
    InstallSceneHooks();

    canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    host::GameObject* room = host::GameObject::Create("Room", canvas);
    room->transform()->StretchToParent();
    room->AddComponent<host::Image>()->SetSprite(std::string("art/chapter_01_scenario_01/lamp_room.svg"));
    shelf = host::GameObject::Create("Shelf", canvas);  // where the cards live unfocused
    shelf->transform()->SetSizeDelta({game::ThinkingPrefabs::CARD_WIDTH, game::ThinkingPrefabs::CARD_HEIGHT});
    shelf->transform()->SetAnchoredPosition({0, -40});
    backdrop = host::GameObject::Create("FadedBackground", canvas);
    backdrop->transform()->StretchToParent();
    backdrop->AddComponent<host::Image>()->SetColor(host::Color{0.16f, 0.11f, 0.06f, 0.55f});
    backdrop->SetActive(false);
    holder = host::GameObject::Create("FocusHolder", canvas);
    holder->transform()->StretchToParent();
    spot = host::GameObject::Create("Spot0", holder);
    spot->transform()->SetSizeDelta({10, 10});
    spot->transform()->SetAnchoredPosition({0, -40});

    // With the panel open the focused card stands to its left, a little smaller (as the
    // scenario screen's scaler makes it), so that nothing of it lies under the panel.
    if (!inventory.empty()) {
      shelf->transform()->SetLocalScale({0.86f, 0.86f});
      spot->transform()->SetAnchoredPosition({-335, -40});
    }

    elements.clear();
    for (const PostcardSpec& spec : specs) {
      ThinkingElement* element = game::ThinkingPrefabs::CreatePostcard(shelf, spec);
      element->Configure(nullptr, "", [this](DTDropinLabel* label) { ownerPresses.push_back(label); });
      elements.push_back(element);
    }
    if (!inventory.empty()) BuildInventory(std::move(inventory));
    if (onBuilt) onBuilt();
    Frames(6);
  }

  // Ends the screen (the world goes; the preference file and the content stay).
  void CloseScreen() {
    elements.clear();
    inventory = nullptr;
    judge = nullptr;
    log.reset();
    driver.reset();
    game::ThinkingElementSources::Reset();
    game::SolutionSources::Reset();
    game::InventoryScenarioHooks::Reset();
    checks.clear();
    panelOpenings.clear();
    ownerPresses.clear();
  }
  void Restart(const std::vector<PostcardSpec>& specs, std::vector<std::string> inventory = {}) {
    CloseScreen();
    store.reset();  // the file is closed and opened again, as by a new run
    host::PreferenceStore::SetCurrent(nullptr);
    OpenScreen(specs, std::move(inventory));
  }

  void Frames(int n = 1) { driver->Frames(n); }

  ThinkingElement* Element(const std::string& name) const {
    for (ThinkingElement* e : elements) {
      if (e->thinkingElementName == name) return e;
    }
    return nullptr;
  }
  void Focus(ThinkingElement* element) {
    element->OnPanelZoomIn(0);
    Frames(40);  // the move to the spot
  }

  // The blanks of `element` in their order, and the word (text key) each holds.
  static std::vector<DTDropinLabel*> Blanks(const ThinkingElement* element) { return element->GetDropinLabels(); }
  static DTDropinLabel* Blank(const ThinkingElement* element, const std::string& pid) {
    for (DTDropinLabel* b : element->GetDropinLabels()) {
      if (b->GetPuzzleId() == pid) return b;
    }
    ADD_FAILURE() << "no blank " << pid;
    return nullptr;
  }
  static std::vector<std::string> Words(const ThinkingElement* element) {
    std::vector<std::string> out;
    for (DTDropinLabel* b : element->GetDropinLabels()) out.push_back(b->textKey);
    return out;
  }
  // The cell of the inventory's page in view that shows `key`.
  DTDropinLabel* InventoryWord(const std::string& key) const {
    if (inventory != nullptr) {
      for (const auto& ref : inventory->GetDropinLabelReferences()) {
        if (ref.IsAlive() && ref->gameObject()->activeInHierarchy() && ref->textKey == key) return ref.Get();
      }
    }
    ADD_FAILURE() << "no inventory word " << key << " in view";
    return nullptr;
  }
  // The keys of the cells in view, in order.
  std::vector<std::string> InventoryInView() const {
    std::vector<std::string> out;
    for (const auto& ref : inventory->GetDropinLabelReferences()) {
      if (ref.IsAlive() && ref->gameObject()->activeInHierarchy()) out.push_back(ref->textKey);
    }
    return out;
  }
  static host::Label* HeaderText(const ThinkingElement* element) { return element->headerController->headerText.Get(); }
  static ThinkingHeaderMessage Header(const ThinkingElement* element) { return element->headerController->CurrentMessage(); }
  static game::ThinkingElementHelp* Help(const ThinkingElement* element) {
    return element->GetComponent<game::ThinkingElementHelp>();
  }
  static std::vector<game::MistakeCheckIcon*> Marks(const ThinkingElement* element) {
    return element->gameObject()->GetComponentsInChildren<game::MistakeCheckIcon>(true);
  }
  static game::MistakeCheckIcon* Mark(DTDropinLabel* blank) { return blank->GetComponent<game::MistakeCheckIcon>(); }

  // ---- the player's hand, in screen pixels ----
  static host::Vec2 Centre(const host::Component* c) {
    return host::Canvas::WorldToScreenPoint(c->transform()->WorldRect().center());
  }
  void Tap(const host::Component* c) {
    if (c == nullptr) return;  // the lookup has failed the test already
    driver->Tap(Centre(c));
    Frames(2);
  }
  // Drags `label` so that its lifted word lands on `target` (or on the screen point `to`).
  void DragOnto(const DTDropinLabel* label, const host::Component* target) {
    if (label == nullptr || target == nullptr) return;
    const float scale = host::Canvas::RootCanvasOf(label->gameObject())->scaleFactor();
    DragTo(label, Centre(target) + host::Vec2{0, label->fatFingerOffset.y * scale});
  }
  void DragTo(const DTDropinLabel* label, host::Vec2 to) {
    using T = host::PointerInput::Type;
    const host::Vec2 from = Centre(label);
    driver->Pointer(T::Move, from);
    driver->Pointer(T::Down, from);
    for (int i = 1; i <= 8; ++i) driver->Pointer(T::Move, host::Vec2::Lerp(from, to, i / 8.0f));
    // A label looks for its target before it follows each move: linger a moment, like a hand.
    driver->Pointer(T::Move, to + host::Vec2{1, 0});
    driver->Pointer(T::Move, to);
    driver->Pointer(T::Up, to);
    Frames(3);
  }

  // What the card game does with the cards it deals: each empty card gets its word, which is
  // reported like any placed word.
  void DealCards(ThinkingElement* element, const std::vector<std::string>& keys) {
    const std::vector<DTDropinLabel*> cards = Blanks(element);
    for (std::size_t i = 0; i < cards.size() && i < keys.size(); ++i) {
      if (!cards[i]->textKey.empty()) continue;
      cards[i]->SetTextKey("Hints", keys[i], DTDropinLabel::USE_CURRENT_SIZE_FALSE, DTDropinLabel::SHOW_SOLUTION_TRUE);
      game::DTCollaborators::HandleSolution(element->Info(), cards[i]->GetPuzzleId(), keys[i], false);
    }
    Frames(1);
  }
  // The deal of the order game's tests: tide, storm, letter, bell (storm, bell, tide, letter is right).
  void DealOrder() { DealCards(Element("Order"), {"K_TIDE", "K_STORM", "K_LETTER", "K_BELL"}); }

  // Places `key` into the blank `pid` as a player does: press the blank, then the word.
  void Choose(ThinkingElement* element, const std::string& pid, const std::string& key) {
    Tap(Blank(element, pid));
    Tap(InventoryWord(key));
  }

  // Every event of type E published from now on (its payload).
  template <class E>
  std::shared_ptr<std::vector<std::decay_t<decltype(std::declval<E>().Data())>>> Record() {
    using Payload = std::decay_t<decltype(std::declval<E>().Data())>;
    auto seen = std::make_shared<std::vector<Payload>>();
    game::EventHandler::Instance().SubscribeTo<E>(game::EventHandler::Callback<E>([seen](const E& e) { seen->push_back(e.Data()); }));
    return seen;
  }

  // ---- what the scenario screen would be ----
  struct PanelOpening {
    host::Ref<game::DTPanel> panel;
    host::Ref<DTDropinLabel> blank;  // none: unfiltered
    bool filtered = false;
    HintTypes accepted = HintTypes::None;
  };
  struct Check {
    std::string name;
    int correct = 0;
    int total = 0;
    bool vibrate = false;
  };

  void InstallSceneHooks() {
    auto& sources = game::ThinkingElementSources::Current();
    sources.showHintSelectionPanel = [this, open = sources.showHintSelectionPanel](
                                         game::DTPanel* panel, DTDropinLabel* blank,
                                         game::ThinkingElementSources::SelectionCallback chosen) {
      panelOpenings.push_back({panel, blank, blank != nullptr, blank != nullptr ? blank->GetAllowedHintTypes() : HintTypes::None});
      open(panel, blank, std::move(chosen));
    };
    sources.fadedBackgroundElementHolder = [this] { return holder; };
    sources.updateFadedBackgroundStatus = [this] {
      bool focused = false;
      for (ThinkingElement* e : ThinkingElement::LiveElements()) focused = focused || e->IsFocussedElement();
      backdrop->SetActive(focused);
    };
    sources.activeSpotPositions = [this] { return std::vector<host::Vec2>{spot->transform()->position()}; };
    sources.playSound = [this](std::string_view name) { sounds.emplace_back(name); };
    sources.vibratePattern = [this](const std::vector<long>& pattern, int repeat) {
      vibrations.push_back(pattern);
      EXPECT_EQ(repeat, -1);
    };
    // The thinking controller's answer: the loose blanks of the element of that name.
    game::SolutionSources::Current().looseBlankCount = [](const std::string& name) {
      for (ThinkingElement* e : ThinkingElement::LiveElements()) {
        if (e->thinkingElementName == name) return static_cast<int>(e->dropInLabels.size());
      }
      return 0;
    };
  }

  // The inventory with `keys` in its first slots (as the scenario controller restores them).
  void BuildInventory(std::vector<std::string> keys) {
    scenario.totalHints = 12;
    auto& hooks = game::InventoryScenarioHooks::Current();
    hooks.scenarioData = [this] { return std::shared_ptr<const game::ScenarioSetupData>(&scenario, [](auto*) {}); };
    hooks.isThinkingElementFocused = [] {
      for (ThinkingElement* e : ThinkingElement::LiveElements()) {
        if (e->IsFocussedElement()) return true;
      }
      return false;
    };
    // The scenario's own backdrop lies behind the focused card: the panel needs none of its own.
    hooks.showPanel = [](game::HintSelectionPanel& panel, game::DTPanel* dtPanel, DTDropinLabel* blank,
                         game::InventoryScenarioHooks::SelectionCallback chosen) { panel.Show(dtPanel, blank, std::move(chosen)); };
    Frames(1);  // the profile has started
    std::vector<std::string> slots(game::GameGlobals::MAX_HINT_SLOTS);
    std::copy(keys.begin(), keys.end(), slots.begin());
    game::PlayerProfileController::Instance()->SaveHintSlots(scenario, slots, false);
    inventory = game::InventoryPrefabs::Create();
  }

  void WriteContent() {
    std::filesystem::create_directories(folder / "strings");
    WriteTable("General", general);
    std::map<std::string, std::string> hints;
    for (const Word& w : WORDS) hints[w.key] = w.en;
    WriteTable("Hints", hints);
    WriteTable(TABLE, text);
    std::string kinds = "textKey,hintType,collectedTextKeyOverride\n";
    for (const Word& w : WORDS) kinds += std::string(w.key) + "," + w.kind + ",\n";
    game::TextResources::SetLoader([kinds](const std::string& name) -> std::optional<std::string> {
      if (name == "hinttype_lookup") return kinds;
      if (name == "chapterdata") return std::string("chapterid,namekey\n");
      if (name == "scenariodata") return std::string("scenarioid,chapterid,vornscene,solutionpaneltextkey\n");
      return std::nullopt;
    });
    if (!localization) {
      resources = std::make_unique<host::ResourceStore>(folder);
      localization = std::make_unique<host::Localization>(*resources);
      host::Localization::SetCurrent(localization.get());
    }
    localization->ReloadTables();
  }
  void WriteTable(const std::string& name, const std::map<std::string, std::string>& entries) {
    std::ofstream out(folder / "strings" / (name + ".csv"), std::ios::trunc);
    out << "key,en\n";
    for (const auto& [key, value] : entries) out << Quote(key) << "," << Quote(value) << "\n";
  }
  static std::string Quote(const std::string& s) {
    std::string quoted = "\"";
    for (char c : s) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  }

  std::string Stored(const std::string& record) const {
    return store->GetString("LOCALUSER_MainGame_07_" + record, "<none>");
  }

  std::filesystem::path folder;
  game::ScenarioSetupData scenario;
  std::map<std::string, std::string> text;     // the scenario's string table
  std::map<std::string, std::string> general;  // the "General" table
  std::unique_ptr<host::ResourceStore> resources;
  std::unique_ptr<host::Localization> localization;
  std::unique_ptr<host::SqlitePreferenceStore> store;
  std::unique_ptr<qvtest::Driver> driver;
  std::unique_ptr<host::Log::Capture> log;

  game::SolutionController* judge = nullptr;
  host::GameObject* canvas = nullptr;
  host::GameObject* shelf = nullptr;
  host::GameObject* backdrop = nullptr;
  host::GameObject* holder = nullptr;
  host::GameObject* spot = nullptr;
  std::vector<ThinkingElement*> elements;
  game::HintSelectionPanel* inventory = nullptr;

  std::vector<Check> checks;
  std::vector<PanelOpening> panelOpenings;
  std::function<void()> onBuilt;  // runs once the screen is built, before its first frame
  std::vector<DTDropinLabel*> ownerPresses;
  std::vector<std::string> sounds;
  std::vector<std::vector<long>> vibrations;
};

}  // namespace thinkingtest
