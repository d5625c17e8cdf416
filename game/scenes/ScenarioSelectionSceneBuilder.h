#pragma once
// Builds the "ScenarioSelection" scene: the case files of a package, one chapter per page, on
// the chapter's illustration. Laid out on the 1920 x 1080 reference canvas:
//
//   "ScenarioSelection"                     the canvas and its ScenarioSelection
//     "Backgrounds/ChapterNN"               one illustration per page, only the page's shown
//     "Page/Heading"                        the paper ribbon with "Chapter N" and the chapter's
//                                           name ("Page/Heading/Name")
//     "Page/CaseNN"                         a case card per scenario (NN its two-digit number),
//                                           the cards of the page's chapter shown in a row
//     "Page/CaseNN/Eye"                     opens a solved case's record; only on solved cards
//     "Page/Prop:<intermission>"            an intermission prop beside its case's card
//     "Page/PreviousChapter", "Page/NextChapter"   the page arrows, with
//     "Page/PreviousChapterLabel", "Page/NextChapterLabel"   their captions
//     "Page/Back"                           back to the main menu
//     "Page/LockedMessage"                  "solve the previous case first", shown for a while
//                                           after a locked card is pressed
//     "ChapterComplete"                     where a package's chapter-complete screen is made
//   "CompletionPanel"                       a solved case's record (CompletionPanelPrefab),
//                                           opened by its card's eye, closed by its "Close"
//
// A card's looks (ScenarioSelectionElement): paper with a clip while not solved, the number in
// ink; a red wax seal and the number in red once solved; grey, veiled and padlocked while
// locked. The pictures are under content/art/selection/; a chapter without its own
// illustration ("art/selection/chapter_NN.svg") is shown on the plain desk.
//
// The services (GameServices) are expected to run already; without the scenario database the
// screen has no cards.
#include "host/scene/SceneManager.h"

namespace game {

class ScenarioSelection;

class ScenarioSelectionSceneBuilder {
 public:
  static constexpr const char* SCENE_NAME = "ScenarioSelection";
  static constexpr int SORTING_ORDER = 0;
  static constexpr int CHAPTER_COMPLETE_SORTING_ORDER = 40;

  // Builds the screen as roots of the active scene; returns its selection.
  static ScenarioSelection* Build();
  // Registers the scene (once).
  static void Register(host::SceneManager& scenes);
};

}  // namespace game
