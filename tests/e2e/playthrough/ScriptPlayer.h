#pragma once
// Plays a solution script (tests/e2e/solutions/<scenario>.txt; its commands are listed in the
// header comment of chapter_01_scenario_02.txt) the way a player would: it finds what to press
// by its object name on the screen, presses it with the pointer (taps, and nothing else) and
// waits frames until the game has answered. It reads what the screen and the game show to
// check each expectation of the script, and never calls into the game to make something happen.
//
// A step the game has acknowledged is reported to `onAcknowledged` as soon as it shows:
//   "word <collected key>"                  the word is in an inventory slot
//   "place <element> <pid> <hint key>"      the blank holds the word (after a swap of cards,
//                                           one for each of the two slots)
// (a tap on a hotspot may acknowledge the words its actions add). A context text that pops up
// after a tap is read and tapped away, as a player does.
#include <functional>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "tests/e2e/playthrough/GameSession.h"

namespace host {
class GameObject;
}
namespace game {
class DTDropinLabel;
class ExplorationDialog;
class ThinkingElement;
}  // namespace game

namespace e2e {

class ScriptPlayer {
 public:
  struct Step {
    int line = 0;
    std::string command;
    std::vector<std::string> args;
    std::string text;  // the line as written, without its comment
  };
  // The steps of a script file; none (reported to `fault`) when the file cannot be read.
  static std::vector<Step> Read(const std::string& file, const std::function<void(const std::string&)>& fault);
  static std::string SolutionFile(const std::string& scenario);

  // What the player does with what it sees.
  std::function<void(const std::string&)> onAcknowledged = [](const std::string&) {};
  // Reports a step that does not do what the script says; by default a test failure.
  std::function<void(const std::string&)> onFault = [](const std::string& what) { ADD_FAILURE() << what; };

  // Most frames the words collected last take to land in the notebook.
  static constexpr int MAX_FLIGHT_FRAMES = 600;

  explicit ScriptPlayer(GameSession& session) : session_(session) {}

  // Plays the steps in order; stops at the first one that fails (reported to onFault) and
  // returns false then.
  bool Play(const std::vector<Step>& steps);
  bool Play(const Step& step);

  // Taps the active object at `path` (a name path from a root) and lets the game answer, as a
  // step of its own; false (reported to onFault) when it is not there or out of reach.
  bool Press(const std::string& path);

  // ---- what the player sees (also for the tests' own checks) ----
  static std::vector<std::string> Slots();  // the inventory slots as the game holds them
  static bool InSlots(const std::string& collectedKey);
  static game::ThinkingElement* Element(const std::string& name);
  static game::DTDropinLabel* Blank(const std::string& element, const std::string& pid);
  static game::ExplorationDialog* OpenDialog();  // the dialog open now, or none
  static std::string Header(const std::string& element);
  static int CounterValue();  // the number the inventory's counter shows first; -1 if none
  // The layout of the case-closed panel on the screen ("CompletionPanel/Standard", ...), or none.
  static host::GameObject* CompletionLayout();
  static host::GameObject* FindBelow(host::GameObject* root, const std::string& name);

 private:
  bool Fail(const Step& step, const std::string& why);
  void Frames(int n);
  // Steps frames until the rooms, dialogs and the desk are at rest (at most `limit` frames).
  void Settle(int minimum = 2, int limit = 90);
  // Taps the object's centre; fails the step when something else lies over it there.
  bool TapObject(const Step& step, const host::GameObject& object);
  bool TapAt(const Step& step, host::Vec2 at, const host::GameObject& object);
  void Acknowledge(const std::string& what) { onAcknowledged(what); }
  void AcknowledgeNewWords(const std::vector<std::string>& before);

  bool TapHotspot(const Step& step);
  bool Collect(const Step& step);
  bool Close(const Step& step);
  bool OpenThinking(const Step& step);
  bool Place(const Step& step);
  bool Swap(const Step& step);
  bool Focus(const Step& step, const std::string& element);
  bool ChooseWord(const Step& step, const std::string& key);
  bool ExpectCompleted(const Step& step);

  GameSession& session_;
};

}  // namespace e2e
