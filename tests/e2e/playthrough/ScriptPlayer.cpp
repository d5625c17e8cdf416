/*
 * Turns a text script into steps and plays them on the running game with pointer taps. Read splits
 * the file into steps, and Play checks the argument count and hands the step to its command's
 * code. An action finds its target by name, has TapAt check that a finger would reach it, taps,
 * lets Settle run frames until movement ends, and then compares the game's state with the script.
 * A failure goes through Fail, whose false travels back up and ends the run. The player itself
 * holds just the session and two callbacks; what is on the screen is looked up again from the
 * game's controllers and object tree.
 */
#include "tests/e2e/playthrough/ScriptPlayer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <fstream>
#include <sstream>

#include "game/content/GameDataLoader.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingElement.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventData.h"
#include "host/ui/Label.h"
#include "host/ui/UISystem.h"

namespace e2e {
namespace {

using host::GameObject;

host::Vec2 ScreenCentre(const GameObject& object) {
  return host::Canvas::WorldToScreenPoint(object.transform()->WorldRect().center());
}

// The rectangle of an object on the screen (x right, y down).
struct ScreenRect {
  host::Vec2 min, max;
};
// The two projected corners are sorted per axis, because a flip of the vertical axis can put the
// rectangle's lower corner at the larger y. Corners that land on (100, 600) and (300, 200) give
// min (100, 200) and max (300, 600). Close relies on this order when it measures from left edges.
ScreenRect ScreenRectOf(const GameObject& object) {
  const auto rect = object.transform()->WorldRect();
  const host::Vec2 a = host::Canvas::WorldToScreenPoint(rect.min());
  const host::Vec2 b = host::Canvas::WorldToScreenPoint(rect.max());
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

game::ScenarioController* Scenario() { return game::ScenarioController::Instance(); }

// Null when there is no scenario or its reference is empty, so callers test the result before
// using it.
game::ThinkingController* Thinking() {
  game::ScenarioController* scenario = Scenario();
  return scenario != nullptr ? scenario->thinkingController.Get() : nullptr;
}

// The cells of the inventory page in view that show a word.
std::vector<game::DTDropInLabelHintSelection*> Cells() {
  std::vector<game::DTDropInLabelHintSelection*> cells;
  GameObject* panel = GameObject::Find("Inventory/Panel");
  if (panel == nullptr) return cells;
  for (const auto& child : panel->children()) {
    // Pages are recognised by a name that begins with "Page"; the panel's other children, such as
    // its tabs, are passed over, and so are pages that are switched off.
    if (!child->activeInHierarchy() || child->name().rfind("Page", 0) != 0) continue;
    for (auto* cell : child->GetComponentsInChildren<game::DTDropInLabelHintSelection>()) {
      // A page in view can still hold cells that are hidden or empty, so both are tested per cell.
      // ChooseWord may therefore tap whatever it finds here by key.
      if (cell->gameObject()->activeInHierarchy() && !cell->textKey.empty()) cells.push_back(cell);
    }
  }
  return cells;
}

// No controller counts as being at rest. Press also runs in the menus, where waiting for rooms
// that do not exist would use up Settle's whole limit.
bool DialogsAtRest() {
  const game::ExplorationController* rooms = game::ExplorationController::Instance();
  if (rooms == nullptr) return true;
  for (const auto& ref : rooms->dialogs) {
    const GameObject* object = ref.Get();
    const auto* dialog = object != nullptr ? object->GetComponent<game::ExplorationDialog>() : nullptr;
    // Dialogs that are switched off are ignored whatever their animation state; an active one
    // holds the wait while it is opening or closing.
    if (dialog != nullptr && object->activeSelf() && (dialog->IsAnimating() || dialog->IsClosing())) return false;
  }
  return true;
}

// Looks at three movements in turn: the sliding panel, the focus tweens of the cards and the
// opening or closing of the inventory. A part that does not exist counts as resting.
bool DeskAtRest() {
  const game::ScenarioController* scenario = Scenario();
  if (scenario == nullptr) return true;
  if (const host::RectTransform* slide = scenario->thinkingPanelTransform.Get()) {
    const host::Vec2 at = slide->anchoredPosition();
    const host::Vec2 target = scenario->IsThinkingPanelVisable() ? scenario->thinkingPanelShowPos
                                                                 : scenario->thinkingPanelHidePos;
    // The comparison is exact, so the desk counts as resting once the slide stands on its end
    // position itself, not merely near it.
    if (at != target) return false;
  }
  if (game::ThinkingController* thinking = Thinking()) {
    for (const game::ThinkingElement* element : thinking->GetThinkingElements()) {
      if (element->focusTweener.IsActive()) return false;
    }
  }
  const GameObject* inventory = GameObject::Find("Inventory");
  const auto* panel = inventory != nullptr ? inventory->GetComponent<game::HintSelectionPanel>() : nullptr;
  return panel == nullptr || !panel->openCloseSequence.IsActive();
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

// ---------------------------------------------------------------- reading a script

std::string ScriptPlayer::SolutionFile(const std::string& scenario) {
  return std::string(QV_SOURCE_DIR) + "/tests/e2e/solutions/" + scenario + ".txt";
}

std::vector<ScriptPlayer::Step> ScriptPlayer::Read(const std::string& file,
                                                   const std::function<void(const std::string&)>& fault) {
  std::vector<Step> steps;
  std::ifstream in(file);
  if (!in) {
    fault("cannot read the script " + file);
    return steps;
  }
  std::string line;
  // Blank and comment lines are counted too, since the continue below still runs the increment.
  // The number in a fault message is therefore the line's place in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Step step;
    step.line = number;
    // Nothing is left to read on a blank line or one that was all comment, so it yields no step.
    if (!(words >> step.command)) continue;
    for (std::string word; words >> word;) step.args.push_back(word);
    step.text = line;
    while (!step.text.empty() && std::isspace(static_cast<unsigned char>(step.text.back()))) step.text.pop_back();
    steps.push_back(std::move(step));
  }
  return steps;
}

// ---------------------------------------------------------------- what the player sees

std::vector<std::string> ScriptPlayer::Slots() {
  game::PlayerProfileController* profile = game::PlayerProfileController::Instance();
  if (profile == nullptr) return {};
  // Handed back by value: a caller can keep the list from before a tap and compare it with the
  // slots after it.
  return profile->GetCurrentPlayerData().hintSlots;
}

// Takes the key in its collected form. Collect converts a script's hint key with
// GetCollectedHintKey before asking; expect-word passes its argument as written.
bool ScriptPlayer::InSlots(const std::string& collectedKey) {
  const std::vector<std::string> slots = Slots();
  return std::find(slots.begin(), slots.end(), collectedKey) != slots.end();
}

// Searches depth first in child order and returns the first match, testing a child before what
// lies below it. A child that is switched off hides its whole branch. The root's own name and
// state are not tested, and a null root gives null, so the result of a failed Find can be passed
// straight in.
GameObject* ScriptPlayer::FindBelow(GameObject* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  for (const auto& child : root->children()) {
    if (!child->activeSelf()) continue;
    if (child->name() == name) return child.get();
    if (GameObject* found = FindBelow(child.get(), name)) return found;
  }
  return nullptr;
}

game::ThinkingElement* ScriptPlayer::Element(const std::string& name) {
  game::ThinkingController* thinking = Thinking();
  if (thinking == nullptr) return nullptr;
  for (game::ThinkingElement* element : thinking->GetThinkingElements()) {
    if (element->thinkingElementName == name) return element;
  }
  return nullptr;
}

// Null means either that the card is missing or that it has no blank with this id; the callers'
// messages do not tell the two apart.
game::DTDropinLabel* ScriptPlayer::Blank(const std::string& element, const std::string& pid) {
  game::ThinkingElement* card = Element(element);
  if (card == nullptr) return nullptr;
  for (game::DTDropinLabel* blank : card->gameObject()->GetComponentsInChildren<game::DTDropinLabel>(true)) {
    if (blank->GetPuzzleId() == pid) return blank;
  }
  return nullptr;
}

// A dialog on its way out does not count as open, so TapHotspot turns to the room behind it and
// Collect refuses to search it. With several open, the first in the controller's list is taken.
game::ExplorationDialog* ScriptPlayer::OpenDialog() {
  const game::ExplorationController* rooms = game::ExplorationController::Instance();
  if (rooms == nullptr) return nullptr;
  for (const auto& ref : rooms->dialogs) {
    GameObject* object = ref.Get();
    auto* dialog = object != nullptr ? object->GetComponent<game::ExplorationDialog>() : nullptr;
    if (dialog != nullptr && object->activeInHierarchy() && !dialog->IsClosing()) return dialog;
  }
  return nullptr;
}

// A missing card, header or label gives an empty string, which expect-solved treats like any other
// header that does not match.
std::string ScriptPlayer::Header(const std::string& element) {
  game::ThinkingElement* card = Element(element);
  GameObject* header = card != nullptr ? card->gameObject()->FindChild("Header/Text") : nullptr;
  const auto* label = header != nullptr ? header->GetComponent<host::Label>() : nullptr;
  return label != nullptr ? label->text() : std::string();
}

// For "<size=20>5</size>/12" the 20 is skipped as part of a tag, the 5 is collected, and the next
// '<' ends the number, giving 5. A missing button, counter or digit gives -1.
int ScriptPlayer::CounterValue() {
  GameObject* button = GameObject::Find("InventoryButton");
  GameObject* counter = FindBelow(button, "Counter");
  const auto* label = counter != nullptr ? counter->GetComponent<host::Label>() : nullptr;
  if (label == nullptr) return -1;
  // Rich text: the first number outside the tags.
  bool inTag = false;
  std::string digits;
  for (char c : label->text()) {
    // The tag state is set before the digit test, so a '<' closes a number that has begun, while
    // digits inside a tag are not collected.
    if (c == '<') inTag = true;
    if (!inTag && std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (!digits.empty()) {
      break;
    }
    if (c == '>') inTag = false;
  }
  return digits.empty() ? -1 : std::stoi(digits);
}

// ---------------------------------------------------------------- playing

bool ScriptPlayer::Fail(const Step& step, const std::string& why) {
  onFault("line " + std::to_string(step.line) + " \"" + step.text + "\": " + why);
  return false;
}

void ScriptPlayer::Frames(int n) { session_.driver().Frames(n); }

// Runs the minimum frames unconditionally, because just after a tap the answer may not have begun
// to move and the game would look at rest too soon. Then it steps one frame at a time: with 2 and
// 90, at most 88 more. Reaching the limit is not reported, so callers check the outcome
// themselves.
void ScriptPlayer::Settle(int minimum, int limit) {
  Frames(minimum);
  for (int i = minimum; i < limit; ++i) {
    const game::ScenarioController* scenario = Scenario();
    // Without a scenario there is no room change to wait for.
    const bool rooms = scenario == nullptr || !scenario->IsMovingBetweenBackgrounds();
    if (rooms && DialogsAtRest() && DeskAtRest()) return;
    Frames(1);
  }
}

bool ScriptPlayer::TapObject(const Step& step, const GameObject& object) {
  return TapAt(step, ScreenCentre(object), object);
}

bool ScriptPlayer::TapAt(const Step& step, host::Vec2 at, const GameObject& object) {
  // A finger there reaches the object only if nothing lies over it.
  const host::RaycastResult hit = session_.driver().world().System<host::UISystem>().Raycast(at);
  // The object hit is often a child of the target, such as the text on a button, so the search
  // climbs the parents until it meets the target. Running out of parents, or hitting nothing at
  // all, leaves null and the step fails before any tap is sent.
  const GameObject* reached = hit.gameObject.Get();
  while (reached != nullptr && reached != &object) reached = reached->parent();
  if (reached == nullptr) {
    // Names the object the ray met first, which shows what covers the target.
    return Fail(step, Quoted(object.Path()) + " is out of reach under " +
                          Quoted(hit.gameObject.Get() != nullptr ? hit.gameObject->Path() : "nothing"));
  }
  session_.driver().Tap(at);
  return true;
}

void ScriptPlayer::AcknowledgeNewWords(const std::vector<std::string>& before) {
  for (const std::string& word : Slots()) {
    // Compares by key with the list taken before the tap, so words already held are not reported
    // again. Empty slots are skipped.
    if (!word.empty() && std::find(before.begin(), before.end(), word) == before.end()) Acknowledge("word " + word);
  }
}

bool ScriptPlayer::Play(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (!Play(step)) return false;
  }
  return true;
}

bool ScriptPlayer::Play(const Step& step) {
  const std::string& c = step.command;
  const auto arg = [&step](std::size_t i) { return i < step.args.size() ? step.args[i] : std::string(); };
  // The count is checked before any dispatch, which lets the command methods index args without a
  // test of their own. Commands not listed here take one argument; an unknown command with another
  // number of them is therefore reported for its count, not as unknown.
  const std::size_t wanted = (c == "place" || c == "swap" || c == "expect-card") ? 3
                             : (c == "open-thinking" || c == "expect-completed") ? 0
                                                                                 : 1;
  if (step.args.size() != wanted) return Fail(step, "takes " + std::to_string(wanted) + " argument(s)");

  if (c == "start") {
    if (!session_.Open(arg(0))) return Fail(step, "the case did not start");
    return true;
  }
  // Runs before the expectations as well as the actions, for every command but start. A tutorial
  // left on top would catch the ray in TapAt and fail a tap beneath it.
  session_.TapTutorialsAway();
  if (c == "expect-room") {
    // Waits first, since a change of room may still be under way from the step before.
    Settle();
    const game::ScenarioController* scenario = Scenario();
    GameObject* shown = scenario != nullptr ? scenario->CurrentBackground() : nullptr;
    if (shown == nullptr || shown->name() != arg(0)) {
      return Fail(step, "the room shown is " + Quoted(shown != nullptr ? shown->name() : "none"));
    }
    return true;
  }
  if (c == "expect-word") {
    if (!InSlots(arg(0))) return Fail(step, "the word is not in the inventory");
    // Reported even if an earlier tap has already reported the same word, so a listener has to
    // accept repeats. It also covers words the game gave without a tap.
    Acknowledge("word " + arg(0));
    return true;
  }
  if (c == "words") {
    // The counter counts a word when it lands in the notebook: the words tapped last may
    // still be on their way, one after the other.
    int wanted = -1;
    std::from_chars(arg(0).data(), arg(0).data() + arg(0).size(), wanted);
    for (int i = 0; i < MAX_FLIGHT_FRAMES && CounterValue() < wanted; ++i) Frames(1);
    const int shown = CounterValue();
    // The match is exact: a counter that has gone past the number also ends the wait above, and
    // then fails here.
    if (shown != wanted) return Fail(step, "the counter shows " + std::to_string(shown));
    return true;
  }
  if (c == "tap") return TapHotspot(step);
  if (c == "collect") return Collect(step);
  if (c == "close") return Close(step);
  if (c == "open-thinking") return OpenThinking(step);
  if (c == "place") return Place(step);
  if (c == "swap") return Swap(step);
  if (c == "expect-card") {
    const game::DTDropinLabel* blank = Blank(arg(0), arg(1));
    if (blank == nullptr) return Fail(step, "the card has no slot " + Quoted(arg(1)));
    if (blank->textKey != arg(2)) return Fail(step, "the slot holds " + Quoted(blank->textKey));
    return true;
  }
  if (c == "expect-solved") {
    Settle();
    const game::ThinkingElement* element = Element(arg(0));
    if (element == nullptr) return Fail(step, "no such card");
    // These are compared with the text on the label, so the check depends on the exact wording and
    // language the game displays.
    static const std::vector<std::string> solved = {"The scroll is filled in correctly.",
                                                    "The identities are filled in correctly.",
                                                    "Everything is filled in correctly."};
    std::string header = Header(arg(0));
    // The header can change some frames after the card has come to rest, so it is read anew after
    // each of up to 30 further frames.
    for (int i = 0; i < 30 && std::find(solved.begin(), solved.end(), header) == solved.end(); ++i) {
      Frames(1);
      header = Header(arg(0));
    }
    // Both signs are required: the sentence the player reads and the flag the card keeps.
    if (std::find(solved.begin(), solved.end(), header) == solved.end() || !element->isAllSolutionsCorrect) {
      return Fail(step, "the card's header says " + Quoted(header));
    }
    return true;
  }
  if (c == "expect-completed") return ExpectCompleted(step);
  return Fail(step, "unknown command");
}

bool ScriptPlayer::Press(const std::string& path) {
  const Step step{0, "press", {path}, "press " + path};
  // A tutorial over the screen is tapped away first, unless it is what is pressed.
  if (path.rfind("HowToPlay/", 0) != 0 && path.rfind("Tutorial", 0) != 0) session_.TapTutorialsAway();
  GameObject* object = GameObject::Find(path);
  if (object == nullptr) return Fail(step, "nothing is shown there");
  if (!TapObject(step, *object)) return false;
  Settle();
  return true;
}

bool ScriptPlayer::TapHotspot(const Step& step) {
  // Scripts leave out the prefix: "tap Door" looks for an object named "Hotspot:Door".
  const std::string name = "Hotspot:" + step.args[0];
  // The open dialog covers the room: its hotspots are the ones within reach.
  GameObject* root = nullptr;
  if (game::ExplorationDialog* dialog = OpenDialog()) {
    root = dialog->gameObject();
  } else if (const game::ScenarioController* scenario = Scenario()) {
    root = scenario->CurrentBackground();
  }
  GameObject* hotspot = FindBelow(root, name);
  if (hotspot == nullptr) {
    return Fail(step, "no hotspot " + Quoted(name) + " under " + Quoted(root != nullptr ? root->Path() : "nothing"));
  }
  // Must be taken before the tap, or the words it adds could not be told from those already there.
  const std::vector<std::string> before = Slots();
  if (!TapObject(step, *hotspot)) return false;
  AcknowledgeNewWords(before);
  Settle();
  // A context text pops up over everything; the player reads it and taps it away.
  if (GameObject* popup = GameObject::Find("Exploration/ContextPopup")) {
    if (!TapObject(step, *popup)) return false;
    Settle();
    // Looked up a second time to prove that the tap dismissed it; a popup left up would cover the
    // targets of later steps.
    if (GameObject::Find("Exploration/ContextPopup") != nullptr) return Fail(step, "the context text stays up");
  }
  return true;
}

bool ScriptPlayer::Collect(const Step& step) {
  const std::string& key = step.args[0];
  game::ExplorationDialog* dialog = OpenDialog();
  if (dialog == nullptr) return Fail(step, "no dialog is open");
  game::DTTextHint* word = nullptr;
  for (game::DTTextHint* hint : dialog->gameObject()->GetComponentsInChildren<game::DTTextHint>()) {
    // The script may name a word by its collect key or by one of the hints it carries.
    const bool named = hint->GetColletHintTextKey() == key ||
                       std::find(hint->hints.begin(), hint->hints.end(), key) != hint->hints.end();
    // The loop goes on after a match, so of several uncollected words that fit, the last one found
    // is tapped.
    if (named && !hint->isCollected) word = hint;
  }
  if (word == nullptr) return Fail(step, "no word to collect under " + Quoted(dialog->gameObject()->Path()));
  const std::vector<std::string> before = Slots();
  // The touch area, where one is set, takes the tap in place of the word's own object, and its
  // centre is the point aimed at.
  const GameObject* area = word->touchArea.Get() != nullptr ? word->touchArea->gameObject() : word->gameObject();
  if (!TapObject(step, *area)) return false;
  const std::string collected = game::GameDataLoader::GetCollectedHintKey(key);
  // Checked before Settle: the slots must hold the word as soon as the tap returns, while the
  // counter may still lag behind until the word has landed.
  if (!InSlots(collected)) return Fail(step, Quoted(collected) + " did not reach the inventory");
  AcknowledgeNewWords(before);
  Settle();
  return true;
}

bool ScriptPlayer::Close(const Step& step) {
  game::ExplorationDialog* dialog = OpenDialog();
  // The script has to name the dialog it closes, so a run that has drifted into another dialog
  // stops here instead of closing the wrong one.
  if (dialog == nullptr || dialog->gameObject()->name() != step.args[0]) {
    return Fail(step, "the dialog open is " + Quoted(dialog != nullptr ? dialog->gameObject()->name() : "none"));
  }
  GameObject* backdrop = dialog->gameObject()->FindChild("CloseDialogImage");
  const host::RectTransform* body = dialog->DialogTransform.Get();
  if (backdrop == nullptr || body == nullptr) return Fail(step, "the dialog has no backdrop");
  // Beside the body, halfway to the screen's left edge.
  const ScreenRect around = ScreenRectOf(*backdrop);
  const ScreenRect inner = ScreenRectOf(*body->gameObject());
  // The tap needs a strip beside the body of at least 8 units. With the backdrop starting at x 0
  // and the body at x 400, the tap goes to x 200 at the body's mid-height. At the minimum of 8 it
  // would go to 4, still clear of the body.
  if (inner.min.x - around.min.x < 8) return Fail(step, "the body covers the whole backdrop");
  if (!TapAt(step, host::Vec2{(around.min.x + inner.min.x) / 2, (inner.min.y + inner.max.y) / 2}, *backdrop)) {
    return false;
  }
  Settle();
  if (dialog->gameObject()->activeSelf()) return Fail(step, "the dialog is still open");
  return true;
}

// The arrow is tapped whether or not the desk is already up; the step passes if the desk counts as
// visible afterwards.
bool ScriptPlayer::OpenThinking(const Step& step) {
  GameObject* arrow = GameObject::Find("TopMenu/ThinkingToggle/Arrow");
  if (arrow == nullptr) return Fail(step, "no toggle");
  if (!TapObject(step, *arrow)) return false;
  Settle();
  const game::ScenarioController* scenario = Scenario();
  if (scenario == nullptr || !scenario->IsThinkingPanelVisable()) return Fail(step, "the desk did not come up");
  return true;
}

// Returns without a tap when the card is in focus already, so consecutive steps on one card need
// no extra presses. The selector's button carries the same name as the card.
bool ScriptPlayer::Focus(const Step& step, const std::string& element) {
  game::ThinkingController* thinking = Thinking();
  if (thinking == nullptr) return Fail(step, "no desk");
  if (const game::ThinkingElement* focused = thinking->GetFocussedScenarioElement();
      focused != nullptr && focused->thinkingElementName == element) {
    return true;
  }
  GameObject* button = GameObject::Find("ThinkingPanel/Slide/Thinking/Selector/Buttons/" + element + "/Medallion");
  if (button == nullptr) return Fail(step, "no selector button for " + Quoted(element));
  if (!TapObject(step, *button)) return false;
  // Allows 120 frames instead of the usual 90; DeskAtRest holds the wait while a card's focus
  // tween is active.
  Settle(2, 120);
  const game::ThinkingElement* focused = thinking->GetFocussedScenarioElement();
  if (focused == nullptr || focused->thinkingElementName != element) {
    return Fail(step, "the card in focus is " + Quoted(focused != nullptr ? focused->thinkingElementName : "none"));
  }
  return true;
}

bool ScriptPlayer::ChooseWord(const Step& step, const std::string& key) {
  // Nothing: no cell shows the word; else whether the tap reached it.
  const auto pick = [this, &step, &key]() -> std::optional<bool> {
    for (auto* cell : Cells()) {
      // A tap that cannot reach the cell gives false, not nullopt, so the search ends there and a
      // single fault is reported instead of one per page.
      if (cell->textKey == key) return TapObject(step, *cell->gameObject());
    }
    return std::nullopt;
  };
  if (const std::optional<bool> picked = pick()) return *picked;
  // On another page of the notebook: turn to it by its tab.
  GameObject* tabs = GameObject::Find("Inventory/Panel/Tabs");
  // Tries tabs 1 to 6 in order, skipping numbers that have no active tab. Cells shows just the
  // page in view, hence the Settle and the fresh look after each turn.
  for (int page = 1; tabs != nullptr && page <= 6; ++page) {
    GameObject* tab = FindBelow(tabs, "Tab" + std::to_string(page));
    if (tab == nullptr) continue;
    if (!TapObject(step, *tab)) return false;
    Settle();
    if (const std::optional<bool> picked = pick()) return *picked;
  }
  return Fail(step, "the notebook offers no " + Quoted(key));
}

// The order matters: the card must be in focus before its blank is pressed, and the blank chosen
// before the word is tapped.
bool ScriptPlayer::Place(const Step& step) {
  const std::string& element = step.args[0];
  const std::string& pid = step.args[1];
  const std::string& key = step.args[2];
  if (!Focus(step, element)) return false;
  game::DTDropinLabel* blank = Blank(element, pid);
  if (blank == nullptr) return Fail(step, "the card has no blank " + Quoted(pid));
  // The blank after the one just filled is chosen already; pressing it again would let it go.
  if (!blank->IsSelected()) {
    if (!TapObject(step, *blank->gameObject())) return false;
    Settle();
  }
  if (!ChooseWord(step, key)) return false;
  Settle();
  // Looked up afresh, so that the check rests on the card as it stands after the word has gone in.
  blank = Blank(element, pid);
  if (blank == nullptr || blank->textKey != key) {
    return Fail(step, "the blank holds " + Quoted(blank != nullptr ? blank->textKey : "nothing"));
  }
  Acknowledge("place " + element + " " + pid + " " + key);
  return true;
}

bool ScriptPlayer::Swap(const Step& step) {
  const std::string& element = step.args[0];
  if (!Focus(step, element)) return false;
  game::DTDropinLabel* first = Blank(element, step.args[1]);
  game::DTDropinLabel* second = Blank(element, step.args[2]);
  if (first == nullptr || second == nullptr) return Fail(step, "the card has no such slots");
  // Copies taken before the first tap, since the labels' own keys change with the swap. Slots
  // holding "anna" and "ben" must afterwards hold "ben" and "anna".
  const std::string firstKey = first->textKey, secondKey = second->textKey;
  // A card pressed is picked up; the next card pressed changes places with it.
  if (!TapObject(step, *first->gameObject())) return false;
  Settle();
  if (!TapObject(step, *second->gameObject())) return false;
  Settle();
  first = Blank(element, step.args[1]);
  second = Blank(element, step.args[2]);
  if (first == nullptr || second == nullptr || first->textKey != secondKey || second->textKey != firstKey) {
    return Fail(step, "the cards did not change places");
  }
  // Reports what the slots hold now, so the first line carries the key that was in the second
  // slot.
  Acknowledge("place " + element + " " + step.args[1] + " " + first->textKey);
  Acknowledge("place " + element + " " + step.args[2] + " " + second->textKey);
  return true;
}

// Looks up to 60 times, one frame apart, and then lets the game come to rest so that the next step
// or check meets a still screen.
bool ScriptPlayer::ExpectCompleted(const Step& step) {
  for (int i = 0; i < 60; ++i) {
    if (CompletionLayout() != nullptr) {
      Settle();
      return true;
    }
    Frames(1);
  }
  return Fail(step, "the case-closed panel does not show");
}

// The panel's presence is not enough: one of its four layouts must be active along with all its
// parents. The first such layout in this order is returned.
GameObject* ScriptPlayer::CompletionLayout() {
  GameObject* panel = GameObject::Find(game::CompletionPanelPrefab::NAME);
  if (panel == nullptr) return nullptr;
  for (const char* layout : {game::CompletionPanelPrefab::STANDARD, game::CompletionPanelPrefab::SCENARIO11,
                             game::CompletionPanelPrefab::EPILOGUE, game::CompletionPanelPrefab::SCENARIO18}) {
    GameObject* shown = panel->FindChild(layout);
    if (shown != nullptr && shown->activeInHierarchy()) return shown;
  }
  return nullptr;
}

}  // namespace e2e
