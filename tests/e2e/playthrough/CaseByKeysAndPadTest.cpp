// The first case played from the title screen to its case-closed panel with no pointer at all:
// once with keys pushed into SDL's queue, once with an SDL virtual gamepad. Both reach the game
// through the headless backend's input pump, the path a real keyboard or pad takes. The case's
// solution script says what to do; each step is played by moving the highlight with direction
// presses until it rests on the thing the step names, then pressing submit. A word is placed by
// highlighting the blank, submitting, highlighting the notebook's word and submitting.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/content/GameDataLoader.h"
#include "game/content/ScenarioDatabase.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/input/ButtonNavigationItem.h"
#include "game/input/ControllerNavigation.h"
#include "game/input/InputInterpreter.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/navigation/IntermissionAnimationPlayer.h"
#include "game/navigation/ScreenFader.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ExplorationController.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TextIntroScreen.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingElement.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/IntermissionSteps.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

using game::ButtonNavigationItem;
using Direction = ButtonNavigationItem::Direction;

constexpr const char* CASE = "chapter_01_scenario_01";

enum class Device { Keyboard, Gamepad };

std::string DeviceName(Device device) { return device == Device::Keyboard ? "keyboard" : "gamepad"; }

bool Shown(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  return object != nullptr && object->activeInHierarchy();
}

// Used in failure messages, where a missing object must still give readable text.
std::string PathOf(const host::GameObject* object) { return object != nullptr ? object->Path() : "nothing"; }

// Null means either that no screen owns the navigation or that its owner has nothing highlighted.
// Reach treats both alike and presses a direction to bring a highlight.
ButtonNavigationItem* Selection() {
  const game::ControllerNavigation* owner = game::ControllerNavigation::Current();
  return owner != nullptr ? owner->Selection() : nullptr;
}

// The first of the four direction presses on the shortest way from `from` to `to` over the
// wiring as it stands, or none when the wiring does not lead there.
std::optional<Direction> FirstStep(ButtonNavigationItem* from, const host::GameObject* to) {
  // The order matters only between equally short ways: the direction listed first is tried first
  // and wins.
  static constexpr Direction DIRECTIONS[] = {Direction::down, Direction::up, Direction::right, Direction::left};
  std::unordered_map<ButtonNavigationItem*, Direction> first;
  std::deque<ButtonNavigationItem*> open{from};
  // The start is entered only to mark it as visited, and its value is never read. Because of this
  // entry the search cannot find the start itself, so a caller has to check first whether the
  // highlight already rests on the target, as Reach does.
  first[from] = Direction::next;
  while (!open.empty()) {
    ButtonNavigationItem* at = open.front();
    open.pop_front();
    for (Direction d : DIRECTIONS) {
      ButtonNavigationItem* next = at->GetNextItemForDirection(d, ButtonNavigationItem::SKIP_DEACTIVATED_TRUE);
      if (next == nullptr || first.count(next) != 0) continue;
      // Each item inherits the first press of the way that led to it. If right leads from the
      // start to A and down leads from A to B, both A and B are stored with right, and a search
      // for B returns right.
      first[next] = at == from ? d : first[at];
      // The search goes breadth first, so the first time the target turns up it is on a shortest
      // way.
      if (next->gameObject() == to) return first[next];
      open.push_back(next);
    }
  }
  return std::nullopt;
}

// A player with only the keyboard or only the pad.
class Hands {
 public:
  // The limit ends the search for a target that the highlight cannot reach, so the test fails with
  // a message instead of running on.
  static constexpr int MAX_PRESSES = 200;

  Hands(GameSession& game, Device device) : game_(game), device_(device) {}
  // Unplug may run twice, once from the test and once from here, because it resets the handle and
  // the index after using them.
  ~Hands() { Unplug(); }

  bool Plug() {
    if (!game_.driver().backend().OpenInput(game_.driver().world())) return false;
    if (device_ == Device::Gamepad) {
      SDL_VirtualJoystickDesc desc;
      SDL_zero(desc);
      // SDL checks this version field to know the layout of the description, so it has to be set
      // after the zeroing.
      desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      // The pad gets one button for each controller button, which lets Press use the
      // SDL_CONTROLLER_BUTTON values directly as button indices.
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      desc.name = "Test Pad";
      virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
      if (virtualIndex_ < 0) return false;
      // The attach call gives only an index. Setting a virtual button needs the opened joystick,
      // so it is kept until Unplug.
      joystick_ = SDL_JoystickOpen(virtualIndex_);
      if (joystick_ == nullptr) return false;
    }
    // Two pumped frames give the game time to take in the new device before the first press.
    Frames(2);
    return true;
  }
  void Unplug() {
    // The joystick is closed before its device is detached, and the gamepad's fields keep their
    // null and -1 values when the keyboard is played.
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (virtualIndex_ >= 0) SDL_JoystickDetachVirtual(virtualIndex_);
    virtualIndex_ = -1;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The input is pumped before the frame runs, so a press queued just before this call is seen
      // by the very next frame.
      game_.driver().backend().PumpInput();
      game_.driver().Frames(1);
    }
  }

  int presses() const { return presses_; }

  void Move(Direction d) {
    switch (d) {
      case Direction::up: Press(SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, 1); break;
      case Direction::left: Press(SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1); break;
      case Direction::right: Press(SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1); break;
      // Down also stands in for next and previous, which have no key or button of their own here.
      // Reach only passes the four directions.
      default: Press(SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1); break;
    }
  }
  // Enter on the keyboard alternates with Space, so both confirm keys are played.
  void Submit(int frames = 30) {
    // The first submit is Return, the second Space, and so on. The count goes up with the gamepad
    // too, but there the key is ignored and the A button is pressed each time.
    Press(submits_++ % 2 == 0 ? SDL_SCANCODE_RETURN : SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_A, frames);
  }
  void Back(int frames = 40) { Press(SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B, frames); }
  void NextPage(int frames = 30) { Press(SDL_SCANCODE_PAGEDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, frames); }
  void PreviousPage(int frames = 30) { Press(SDL_SCANCODE_PAGEUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, frames); }

  // Direction presses until `target` is highlighted; a failure names the step, the target and
  // what is highlighted after the last press.
  bool Reach(const host::GameObject* target, const std::string& step) {
    if (target == nullptr) return Fail(step, "the thing to highlight is not shown");
    // The way is worked out anew for each press, because a press can change the screen and its
    // wiring. A press that lands elsewhere than expected is therefore corrected by the next one.
    for (int press = 0; press < MAX_PRESSES; ++press) {
      ButtonNavigationItem* now = Selection();
      if (now != nullptr && now->gameObject() == target) return true;
      // Without a highlight the first press brings the screen's default one; a target the
      // wiring does not lead to yet is looked for down the whole column.
      const std::optional<Direction> way = now != nullptr ? FirstStep(now, target) : std::nullopt;
      Move(way.value_or(Direction::down));
    }
    ButtonNavigationItem* now = Selection();
    return Fail(step, "after " + std::to_string(MAX_PRESSES) + " presses the highlight is on " +
                          PathOf(now != nullptr ? now->gameObject() : nullptr) + ", not on " + PathOf(target));
  }
  bool Press(const host::GameObject* target, const std::string& step, int frames = 30) {
    // Nothing is submitted unless the highlight rests on the target, so a failed search cannot
    // press some other button by accident.
    if (!Reach(target, step)) return false;
    Submit(frames);
    return true;
  }
  bool Press(const std::string& path, const std::string& step, int frames = 30) {
    host::GameObject* target = host::GameObject::Find(path);
    if (target == nullptr) return Fail(step, "nothing is shown at " + path);
    return Press(target, step, frames);
  }

  bool Fail(const std::string& step, const std::string& why) {
    // The failure is recorded without ending the test. The false returned below lets each caller
    // pass it on in one expression, and the ASSERT_TRUE around Play then stops the script.
    ADD_FAILURE() << DeviceName(device_) << ", \"" << step << "\": " << why;
    return false;
  }

 private:
  void Press(SDL_Scancode key, SDL_GameControllerButton button, int frames) {
    // Each press counts once, whichever device it comes from: directions, submits, back and page
    // turns. The total ends up in the test's report.
    ++presses_;
    if (device_ == Device::Keyboard) {
      PushKey(key, true);
      // The press is held for one frame so that the game sees it down before it is let go. The
      // release is only picked up by the frames that follow, so `frames` must be at least 1. A
      // direction press takes 2 frames in all, a default submit 31.
      Frames(1);
      PushKey(key, false);
    } else {
      SDL_JoystickSetVirtualButton(joystick_, button, 1);
      Frames(1);
      SDL_JoystickSetVirtualButton(joystick_, button, 0);
    }
    Frames(frames);
  }
  static void PushKey(SDL_Scancode code, bool down) {
    SDL_Event event;
    // All other fields stay zero, the key symbol among them, so the game has to recognise the key
    // by its scancode alone. SDL_PushEvent copies the event, which is why a local one will do.
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    SDL_PushEvent(&event);
  }

  GameSession& game_;
  Device device_;
  int virtualIndex_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  int submits_ = 0;
  int presses_ = 0;
};

// Plays the solution script with the hands only.
class HandsPlayer {
 public:
  HandsPlayer(GameSession& game, Hands& hands) : game_(game), hands_(hands) {}

  bool Play(const ScriptPlayer::Step& step) {
    const std::string& c = step.command;
    const std::string& text = step.text;
    // An argument missing from the script reads as empty text instead of reaching past the end of
    // the list.
    const auto arg = [&step](std::size_t i) { return i < step.args.size() ? step.args[i] : std::string(); };
    if (c == "start") return Start(text);
    // A note may have come up since the last step and would lie over what this step needs, so it
    // is closed first. Start is handled before this, as it boots the game and deals with the notes
    // itself.
    if (!CloseNotes(text)) return false;
    if (c == "expect-room") {
      // The room may still be changing after the previous step, so it is given 60 frames before it
      // is compared.
      hands_.Frames(60);
      const game::ScenarioController* scenario = game::ScenarioController::Instance();
      const host::GameObject* room = scenario != nullptr ? scenario->CurrentBackground() : nullptr;
      if (room == nullptr || room->name() != arg(0)) return hands_.Fail(text, "the room shown is " + PathOf(room));
      return true;
    }
    if (c == "expect-word") {
      return ScriptPlayer::InSlots(arg(0)) || hands_.Fail(text, "the word is not in the notebook");
    }
    if (c == "words") {
      const int wanted = std::stoi(arg(0));
      // Collected words take some frames to reach the counter. The wait ends as soon as the
      // counter is no longer below the wanted number, but the check after it asks for equality:
      // with 5 wanted, a counter at 6 ends the wait and fails the step.
      for (int i = 0; i < ScriptPlayer::MAX_FLIGHT_FRAMES && ScriptPlayer::CounterValue() < wanted; ++i) hands_.Frames(1);
      return ScriptPlayer::CounterValue() == wanted ||
             hands_.Fail(text, "the counter shows " + std::to_string(ScriptPlayer::CounterValue()));
    }
    if (c == "tap") return Hotspot(text, arg(0));
    if (c == "collect") return Collect(text, arg(0));
    if (c == "close") return Close(text, arg(0));
    if (c == "open-thinking") return OpenThinking(text);
    if (c == "place") return Place(text, arg(0), arg(1), arg(2));
    if (c == "expect-solved") {
      const game::ThinkingElement* card = ScriptPlayer::Element(arg(0));
      // The verdict on the card may come some frames after the last word was placed, so it is
      // waited for, at most 60 frames.
      for (int i = 0; i < 60 && (card == nullptr || !card->isAllSolutionsCorrect); ++i) hands_.Frames(1);
      return (card != nullptr && card->isAllSolutionsCorrect) ||
             hands_.Fail(text, "the card's header says '" + ScriptPlayer::Header(arg(0)) + "'");
    }
    if (c == "expect-completed") {
      for (int i = 0; i < 120 && ScriptPlayer::CompletionLayout() == nullptr; ++i) hands_.Frames(1);
      return ScriptPlayer::CompletionLayout() != nullptr || hands_.Fail(text, "the case-closed panel does not show");
    }
    return hands_.Fail(text, "a command this player does not know");
  }

 private:
  // The title screen, the casebook, the chapter's intro, the case's typed introduction and the
  // how-to-play sheet, all by the highlight.
  bool Start(const std::string& step) {
    // The splash is left to run out by itself, since skipping it is not part of what the hands
    // play.
    if (!game_.Boot(GameSession::Splash::Wait)) return hands_.Fail(step, "the title screen never came");
    if (!hands_.Press("MainMenu/Packages/MainGame", step)) return false;
    if (!WaitForScene(game_, SELECTION)) return hands_.Fail(step, "the casebook never opened");
    // The casebook is reached through a fade. The highlight is moved only when the fade is over,
    // and two more frames let the screen settle.
    for (int i = 0; i < 120 && game::ScreenFader::isAnimating(); ++i) hands_.Frames(1);
    hands_.Frames(2);
    if (!hands_.Press(std::string(PAGE) + "Case01", step)) return false;
    if (!WaitForIntermission(game_)) return hands_.Fail(step, "the chapter's intro never came");
    if (!hands_.Press(std::string(INTERMISSION) + "/" + game::IntermissionAnimationPlayer::SKIP_BUTTON, step, 10)) {
      return false;
    }
    for (int i = 0; i < 300 && !game_.Started(); ++i) hands_.Frames(1);
    if (!game_.Started()) return hands_.Fail(step, "the case never started");
    // The typed introduction goes with a submit once its text is out.
    for (int i = 0; i < 400 && Shown(game::TextIntroScreen::NAME); ++i) {
      // A submit goes out on every 40th round, at i = 39, 79 and so on, which makes at most 10
      // tries in 400 rounds. One sent while the text is still being typed may not close the
      // introduction, so a single submit would not be enough.
      if (i % 40 == 39) hands_.Submit(1);
      hands_.Frames(1);
    }
    if (Shown(game::TextIntroScreen::NAME)) return hands_.Fail(step, "the introduction stays");
    // The sheet is waited for but not demanded: if it does not show within 60 frames, CloseNotes
    // finds nothing to close and the step still succeeds.
    for (int i = 0; i < 60 && !Shown(GameSession::HOW_TO_PLAY_CLOSE); ++i) hands_.Frames(1);
    return CloseNotes(step);
  }

  // The notes shown to a new player, each closed by its cross.
  bool CloseNotes(const std::string& step) {
    for (const char* close : {GameSession::HOW_TO_PLAY_CLOSE, GameSession::TUTORIAL_DESK_CLOSE,
                              GameSession::TUTORIAL_INCORRECT_CLOSE}) {
      // A note that is not up is passed over, so this can be called before any step at no cost in
      // presses.
      if (!Shown(close)) continue;
      if (!hands_.Press(close, step, 40)) return false;
      // The press counts only if the note has really gone; otherwise it would cover the things the
      // next steps have to reach.
      if (Shown(close)) return hands_.Fail(step, std::string("the note stays: ") + close);
    }
    return true;
  }

  bool Hotspot(const std::string& step, const std::string& name) {
    host::GameObject* root = nullptr;
    // An open dialog lies over the room, so the hotspot is looked for in the dialog alone. The
    // room is searched only when no dialog is open.
    if (game::ExplorationDialog* dialog = ScriptPlayer::OpenDialog()) {
      root = dialog->gameObject();
    } else if (const game::ScenarioController* scenario = game::ScenarioController::Instance()) {
      root = scenario->CurrentBackground();
    }
    host::GameObject* hotspot = ScriptPlayer::FindBelow(root, "Hotspot:" + name);
    if (hotspot == nullptr) return hands_.Fail(step, "no hotspot " + name + " under " + PathOf(root));
    if (!hands_.Press(hotspot, step, 60)) return false;
    // A context text pops up over everything; the player reads it and sends it away.
    if (Shown("Exploration/ContextPopup")) {
      hands_.Back();
      if (Shown("Exploration/ContextPopup")) return hands_.Fail(step, "the context text stays up");
    }
    return true;
  }

  bool Collect(const std::string& step, const std::string& key) {
    game::ExplorationDialog* dialog = ScriptPlayer::OpenDialog();
    if (dialog == nullptr) return hands_.Fail(step, "no dialog is open");
    game::DTTextHint* word = nullptr;
    for (game::DTTextHint* hint : dialog->gameObject()->GetComponentsInChildren<game::DTTextHint>()) {
      // The script may name a word by its own collect key or by any of the hints it gives. Words
      // already collected are left out, and if several remain the last one found is taken.
      const bool named = hint->GetColletHintTextKey() == key ||
                         std::find(hint->hints.begin(), hint->hints.end(), key) != hint->hints.end();
      if (named && !hint->isCollected) word = hint;
    }
    if (word == nullptr) return hands_.Fail(step, "no word to collect in " + PathOf(dialog->gameObject()));
    // The highlight rests on the word's touch area where it has one, and otherwise on the word
    // itself. Reach compares objects exactly, so the right one of the two must be given.
    const host::GameObject* area = word->touchArea.Get() != nullptr ? word->touchArea->gameObject() : word->gameObject();
    if (!hands_.Press(area, step, 20)) return false;
    // The notebook can hold the word under another key than the script's, so the key is translated
    // before the slots are searched.
    const std::string collected = game::GameDataLoader::GetCollectedHintKey(key);
    return ScriptPlayer::InSlots(collected) || hands_.Fail(step, collected + " did not reach the notebook");
  }

  bool Close(const std::string& step, const std::string& name) {
    game::ExplorationDialog* dialog = ScriptPlayer::OpenDialog();
    // The script names the dialog it means to close. If a different one is open, the step fails
    // here instead of closing the wrong one.
    if (dialog == nullptr || dialog->gameObject()->name() != name) {
      return hands_.Fail(step, "the dialog open is " + PathOf(dialog != nullptr ? dialog->gameObject() : nullptr));
    }
    if (!hands_.Press(dialog->gameObject()->Path() + "/DialogTransform/Close", step, 60)) return false;
    // The dialog is closed when its own object is switched off, so the object found before the
    // press is asked again.
    return !dialog->gameObject()->activeSelf() || hands_.Fail(step, "the dialog is still open");
  }

  bool OpenThinking(const std::string& step) {
    if (!hands_.Press("TopMenu/ThinkingToggle/Arrow", step, 90)) return false;
    const game::ScenarioController* scenario = game::ScenarioController::Instance();
    if (scenario == nullptr || !scenario->IsThinkingPanelVisable()) return hands_.Fail(step, "the desk did not come up");
    // The desk's note comes only to a new player and may take some frames. If it does not come,
    // the wait simply runs out.
    for (int i = 0; i < 60 && !Shown(GameSession::TUTORIAL_DESK_CLOSE); ++i) hands_.Frames(1);
    return CloseNotes(step);
  }

  bool Focus(const std::string& step, const std::string& element) {
    const game::ScenarioController* scenario = game::ScenarioController::Instance();
    game::ThinkingController* thinking = scenario != nullptr ? scenario->thinkingController.Get() : nullptr;
    if (thinking == nullptr) return hands_.Fail(step, "no desk");
    // The card in focus is read anew at each call, because it is asked for both before and after
    // the medallion is pressed.
    const auto focused = [thinking] {
      const game::ThinkingElement* card = thinking->GetFocussedScenarioElement();
      return card != nullptr ? card->thinkingElementName : std::string("none");
    };
    // A card already in focus is left alone, which saves the presses and the 120 frames of waiting
    // when several words go on the same card.
    if (focused() == element) return true;
    if (!hands_.Press("ThinkingPanel/Slide/Thinking/Selector/Buttons/" + element + "/Medallion", step, 120)) return false;
    return focused() == element || hands_.Fail(step, "the card in focus is " + focused());
  }

  // The notebook's cell that shows `key` on the page in view.
  static game::DTDropInLabelHintSelection* Cell(const std::string& key) {
    game::HintSelectionPanel* notebook = game::HintSelectionPanel::Instance();
    // Null is returned here and also when the word is on a page not in view. Place answers a null
    // by turning pages, having made sure before that the notebook is open.
    if (notebook == nullptr) return nullptr;
    for (const auto& ref : notebook->GetDropinLabelReferences()) {
      game::DTDropInLabelHintSelection* cell = ref.Get();
      if (cell != nullptr && cell->textKey == key && cell->gameObject()->activeInHierarchy()) return cell;
    }
    return nullptr;
  }

  bool Place(const std::string& step, const std::string& element, const std::string& pid, const std::string& key) {
    // The order is fixed: the card comes into focus, the blank is chosen, which opens the
    // notebook, and then the word is submitted. The blank can only be reached on the focused card,
    // and the word goes to the blank that is chosen.
    if (!Focus(step, element)) return false;
    game::DTDropinLabel* blank = ScriptPlayer::Blank(element, pid);
    if (blank == nullptr) return hands_.Fail(step, "the card has no blank " + pid);
    // The blank after the one just filled is chosen already; submitting again would let it go.
    if (!blank->IsSelected() && !hands_.Press(blank->gameObject(), step)) return false;
    game::HintSelectionPanel* notebook = game::HintSelectionPanel::Instance();
    // The notebook is fetched again on each frame, as it may not exist yet when the blank has just
    // been submitted.
    for (int i = 0; i < 60 && (notebook == nullptr || !notebook->isShowing()); ++i) {
      hands_.Frames(1);
      notebook = game::HintSelectionPanel::Instance();
    }
    if (notebook == nullptr || !notebook->isShowing()) return hands_.Fail(step, "the blank did not open the notebook");
    hands_.Frames(20);
    // On another page: the pages are turned forward, then back, one press each.
    const int pages = std::max(1, notebook->GetTotalPagesRequired());
    // The page in view is checked before each turn. With 3 pages, turns 0 to 2 go forward and
    // turns 3 to 5 go back, so the word is found whichever page the notebook opened on. The lookup
    // after the loop covers the last turn.
    for (int turn = 0; Cell(key) == nullptr && turn < 2 * pages; ++turn) {
      if (turn < pages) hands_.NextPage();
      else hands_.PreviousPage();
    }
    game::DTDropInLabelHintSelection* cell = Cell(key);
    if (cell == nullptr) return hands_.Fail(step, "the notebook offers no " + key);
    if (!hands_.Press(cell->gameObject(), step, 60)) return false;
    // The blank is looked up again so that the check reads the card as it stands after the word
    // was placed.
    blank = ScriptPlayer::Blank(element, pid);
    return (blank != nullptr && blank->textKey == key) ||
           hands_.Fail(step, "the blank holds '" + (blank != nullptr ? blank->textKey : std::string()) + "'");
  }

  GameSession& game_;
  Hands& hands_;
};

const game::ScenarioSetupData* Scenario(const std::string& identifier) {
  const game::ScenarioDatabase* database = game::ScenarioDatabase::Instance();
  if (database == nullptr) return nullptr;
  for (const auto& chapter : database->chapterData()) {
    // Empty entries in the database are skipped. The pointer returned is still owned by the
    // chapter's data, so it must not be deleted or kept longer than the database.
    if (!chapter) continue;
    for (const auto& scenario : chapter->scenarioData) {
      if (scenario && scenario->identifier == identifier) return scenario.get();
    }
  }
  return nullptr;
}

class CaseByKeysAndPad : public ::testing::TestWithParam<Device> {};

TEST_P(CaseByKeysAndPad, TheFirstCaseFromTheTitleScreenToItsClosedPanel) {
  TempFolder folder("qv-e2e-hands");
  {
    // The block ends this session before the second one opens the same folder, so whatever the
    // second run knows about the case comes from the stored data.
    GameSession game(folder.path());
    // Declared after the game and so destroyed before it: the hands use the game's backend through
    // a reference and must not outlive it.
    Hands hands(game, GetParam());
    ASSERT_TRUE(hands.Plug()) << SDL_GetError();
    HandsPlayer player(game, hands);
    const std::vector<ScriptPlayer::Step> steps = ScriptPlayer::Read(
        ScriptPlayer::SolutionFile(CASE), [](const std::string& why) { ADD_FAILURE() << why; });
    ASSERT_FALSE(steps.empty());
    // Only start boots the game and opens the case, and every other command needs a case that is
    // open.
    ASSERT_EQ(steps.front().command, "start");
    for (const ScriptPlayer::Step& step : steps) {
      // The first failed step ends the test, since the later ones build on its result. The line
      // number points to the place in the solution script.
      ASSERT_TRUE(player.Play(step)) << "line " << step.line;
    }
    EXPECT_TRUE(game::ScenarioController::Instance()->IsScenarioSavedAsCompleted());
    // The game took every press from the device played, and never saw a pointer.
    EXPECT_EQ(game::InputInterpreter::currentDeviceKind(), GetParam() == Device::Keyboard
                                                               ? game::InputInterpreter::DeviceKind::Keyboard
                                                               : game::InputInterpreter::DeviceKind::Gamepad);
    // The number of presses is written to the test report for information and is not checked
    // against a limit.
    RecordProperty("presses", hands.presses());
    hands.Unplug();
  }
  // The next run of the game finds the case solved.
  GameSession again(folder.path());
  ASSERT_TRUE(again.Open(CASE));
  again.driver().Frames(30);
  const game::ScenarioSetupData* scenario = Scenario(CASE);
  ASSERT_NE(scenario, nullptr);
  game::PlayerProfileController* profile = game::PlayerProfileController::Instance();
  ASSERT_NE(profile, nullptr);
  // The stored profile is asked directly, and the line after it asks the opened case, so both must
  // agree that the case is solved.
  EXPECT_TRUE(profile->LoadScenarioCompletionStatus(*scenario));
  EXPECT_TRUE(game::ScenarioController::Instance()->IsScenarioSavedAsCompleted());
}

INSTANTIATE_TEST_SUITE_P(Devices, CaseByKeysAndPad, ::testing::Values(Device::Keyboard, Device::Gamepad),
                         [](const ::testing::TestParamInfo<Device>& info) {
                           // The name takes the place of the index in the test's full name, so a
                           // failing run ends in /Keyboard or /Gamepad instead of /0 or /1.
                           return info.param == Device::Keyboard ? "Keyboard" : "Gamepad";
                         });

}  // namespace
}  // namespace e2e
