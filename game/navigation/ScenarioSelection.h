#pragma once
// ScenarioSelection: the screen that pages through the chapters of a package and opens its
// cases. Its page and its queued intermission outlive the screen: they belong to the run.
//
// One chapter per page: a page shows the cases (ScenarioSelectionElement) and intermission
// props of its chapter, the chapter's background and its localized name
// ("chapterselection_name_" + the two-digit chapter number in the General table). Its texts
// are looked up when the page is shown and again after every change of language. The next
// page can be reached once a case of the next chapter is open. An open case is entered by
// loading the scene named by its identifier behind the fade, after its intro intermission the
// first time it is played (no word collected in it yet, and the intro not played before).
//
// When the screen starts it takes the package the player chose (the main game when none),
// picks the page to show the first time in the run (the chapter of the next case to solve in
// the main game, the first chapter of a further package), configures its elements, plays a
// queued intermission and makes the menu music play from its start (after the intermission,
// when one plays).
//
// Leaving a further package for the main menu forgets the page; the main game's page is kept
// for the run.
//
// Two parts of the screen are filled in by the screen's builder, since they live in modules
// above this one: the intermission player and the completion panel. Without an intermission
// player an intermission is skipped with one information line and what comes after it (the
// scenario's load, the menu music) happens at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/core/PackageName.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/platform/SoundManager.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"

namespace game {

class IntermissionProp;
class ScenarioSelectionElement;

class ScenarioSelection : public host::Component {
 public:
  static constexpr int PAGE_NOT_SET = -1;
  // The page count assumed when the package's chapter list is unknown.
  static constexpr int DEFAULT_TOTAL_CHAPTERS = 5;
  static constexpr const char* menuMusicName = SoundManager::MENU_MUSIC;
  static constexpr const char* MUSIC_FAILED_MESSAGE = "Failed to load new background music.";

  // Plays `movie` and calls `onClose` when the player closes it; `parent` is the control to
  // return to.
  using IntermissionPlayer = std::function<void(
      const MovieSequence& movie, host::Selectable* parent, std::function<void()> onClose)>;
  // Opens the completion panel for `scenario` in its selection context.
  using CompletionPanel = std::function<void(const ScenarioSetupData& scenario,
                                             host::Selectable* parent, int earnedTips)>;

  std::vector<host::Ref<ScenarioSelectionElement>> scenarioSelectionElements;  // of every chapter
  std::vector<host::Ref<IntermissionProp>> intermissionProps;
  IntermissionPlayer intermissionAnimationPlayer;  // none: intermissions are skipped
  std::function<bool()> isIntermissionShowing;     // none: never showing
  CompletionPanel scenarioCompletionDialog;        // none: the eye logs that there is no panel
  host::Ref<host::Button> buttonPreviousChapter;
  host::Ref<host::Button> buttonNextChapter;
  host::Ref<host::GameObject> previousChapterLabel;
  host::Ref<host::GameObject> nextChapterLabel;
  host::Ref<host::Label> chapterName;
  host::Ref<host::Label>
      chapterCaption;  // "Chapter IV": the word of this General entry and the page's numeral
  std::string chapterCaptionKey = "SELECTION_CHAPTER";
  // The screen's other texts: each label shows its entry (or `fallback` when the entry is
  // empty), written when the screen starts and again after every change of language.
  struct LocalizedLabel {
    host::Ref<host::Label> label;
    std::string table;
    std::string key;
    std::string fallback;
  };
  std::vector<LocalizedLabel> localizedLabels;
  std::vector<host::Ref<host::GameObject>> chapterBackgrounds;  // one per page, in page order
  std::string textKeyChapterNamePrefix = "chapterselection_name_";
  PackageName currentPackage = PackageName::None;
  // That package's chapters in page order, the database's records (it outlives every scene);
  // none when the database has no list for the package.
  std::optional<std::vector<ChapterSetupData*>> chapterDatas;
  std::string chapterCompleteScreenDLC1 = "ChapterCompleteScreens/ChapterComplete_DLC1";
  std::string chapterCompleteScreenDLC2 = "ChapterCompleteScreens/ChapterComplete_DLC2";
  host::Ref<host::GameObject> chapterCompletePanelRoot;
  host::Ref<host::GameObject> chapterCompletePanelDLC1;
  host::Ref<host::GameObject> chapterCompletePanelDLC2;
  host::Ref<host::Selectable> firstSelectedScenarioElement;

  // The package the screen shows: the one the player chose, else the main game.
  static PackageName ChosenPackage();
  // "IV" for 4; the decimal text for numbers below 1.
  static std::string RomanNumeral(int number);

  // The page shown: -1 until the selection first computes it, then kept for the run.
  static int& currentChapterPageIndex();
  // The intermission to play when the selection next starts (the outro of a case just solved).
  static void QueueOutroMovie(const MovieSequence& movie);
  static const std::optional<MovieSequence>& queuedIntermission();
  static void ClearQueuedIntermission();

  void UpdatePage(int pageIndex);
  void OnNextChapter();
  void OnPreviousChapter();
  void OnMainMenuButtonPress();
  void OnScenarioElementPress(int chapterNumber, int scenarioNumber,
                              const ScenarioSetupData* scenarioData);
  bool IsNextChapterUnlocked(int currentPageIndex) const;
  int GetTotalChapters() const;
  // The chapter number of a page (page + 1 without a chapter list).
  int ChapterNumberOfPage(int pageIndex) const;
  // Plays `movie`; once it is closed, clears the queue, restarts the menu music and runs `then`.
  void PlayIntermission(const MovieSequence& movie, host::Selectable* parent,
                        std::function<void()> then = {});
  void PlayQueuedIntermission();
  void ShowScenarioCompletionDialog(const ScenarioSetupData& scenario, host::Selectable* parent);
  void OnChapterCompleteButtonPress();
  // The back request: ignored while an intermission shows or is queued; else the top dialog
  // closes, or the screen goes back to the main menu.
  void OnBackButton();
  // The locked case's cue.
  static void PlayNegativeResult();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ChoosePackageAndPage();
  void OnScenarioStatusChanged(const ScenarioStatusChangedEvent& event);
  void OnNextPageEvent(const NextPageEvent& event);
  void OnPreviousPageEvent(const PreviousPageEvent& event);
  bool OnBackPress();
  void PlayMenuMusic();
  // The chapter's caption and name from the General table, again after every change of language.
  void ShowChapterName(int chapterNumber);
  void ShowLocalizedLabels();
  void OnTranslationReloaded();

  bool subscribed_ = false;
};

}  // namespace game
