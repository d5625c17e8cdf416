/*
 * Runs the chapter screen: Start settles the package and page, configures the elements and props,
 * draws the page and then subscribes to events. The elements of all chapters exist at once, and
 * UpdatePage turns a page by switching objects on and off. The page index and the queued
 * intermission live in a static RunState, so they survive the component and a new screen picks
 * them up. Paging, status events and Start all end in UpdatePage. A case press goes through the
 * unlock check and perhaps an intro before its scene loads.
 */
#include "game/navigation/ScenarioSelection.h"

#include "game/core/BackHandlers.h"
#include <fmt/format.h>

#include <algorithm>

#include "game/content/ScenarioDatabase.h"
#include "game/content/TextDef.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/UIDialog.h"
#include "game/core/UIDialogManager.h"
#include "game/navigation/IntermissionAnimationPlayer.h"
#include "game/navigation/IntermissionProp.h"
#include "game/navigation/ScenarioSelectionElement.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/TextCodec.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/Prefab.h"
#include "host/scene/World.h"
#include "host/ui/Layout.h"

namespace game {

namespace {

struct RunState {
  int pageIndex = ScenarioSelection::PAGE_NOT_SET;
  std::optional<MovieSequence> queued;
};

RunState& Run() {
  static RunState state;
  // Registered once, on the first call of Run; a process reset then puts the page back to
  // PAGE_NOT_SET and empties the queue.
  static const host::ProcessStateReset reset([] { state = RunState{}; });
  return state;
}

// Text that is not a number counts as 0.
int NumberOf(const std::string& text) { return textcodec::ParseInt32(text).value_or(0); }

// At once, without the fade: through the manager when there is one.
void LoadAtOnce(const std::string& sceneName) {
  if (SceneLoadingManager* manager = SceneLoadingManager::Instance()) {
    manager->LoadScene(sceneName);
  } else {
    host::World::Current().scenes().LoadScene(sceneName);
  }
}

}  // namespace

int& ScenarioSelection::currentChapterPageIndex() { return Run().pageIndex; }

// Holds one movie: queueing a second before the first has played replaces it.
void ScenarioSelection::QueueOutroMovie(const MovieSequence& movie) { Run().queued = movie; }

const std::optional<MovieSequence>& ScenarioSelection::queuedIntermission() { return Run().queued; }

void ScenarioSelection::ClearQueuedIntermission() { Run().queued.reset(); }

// ---- start and end ----

void ScenarioSelection::Start() {
  // A screen without elements stays inert: nothing is subscribed, and OnDestroy then returns early
  // because subscribed_ is still false.
  if (scenarioSelectionElements.empty()) return;
  // Comes first, because the page drawn below depends on currentPackage, chapterDatas and the page
  // index it sets.
  ChoosePackageAndPage();
  for (const host::Ref<ScenarioSelectionElement>& element : scenarioSelectionElements) {
    if (ScenarioSelectionElement* e = element.Get()) {
      e->Configure(
          ScenarioSelectionElement::PressCallback(this, &ScenarioSelection::OnScenarioElementPress),
          this);
    }
  }
  for (const host::Ref<IntermissionProp>& prop : intermissionProps) {
    if (IntermissionProp* p = prop.Get()) p->Configure(this);
  }
  ShowLocalizedLabels();
  // After the labels have their texts, so that the layout is computed from the final wording.
  host::LayoutRebuilder::ForceRebuildLayoutImmediate(transform());
  UpdatePage(currentChapterPageIndex());
  // Must precede the music check at the end of Start, which asks whether an intermission is
  // showing.
  if (queuedIntermission()) PlayQueuedIntermission();

  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &ScenarioSelection::OnScenarioStatusChanged);
  bus.SubscribeTo(this, &ScenarioSelection::OnNextPageEvent);
  bus.SubscribeTo(this, &ScenarioSelection::OnPreviousPageEvent);
  BackHandlers::Add(BackHandlers::Handler(this, &ScenarioSelection::OnBackPress), BackHandlers::SCREEN);
  if (TextDef* text = TextDef::Instance()) {
    text->RegisterTranslationReloadedEvent(
        host::Delegate<void()>(this, &ScenarioSelection::OnTranslationReloaded));
  }
  subscribed_ = true;

  // An intermission that started above plays its own music; closing it starts the menu's.
  if (!(isIntermissionShowing && isIntermissionShowing())) PlayMenuMusic();
}

void ScenarioSelection::OnDestroy() {
  if (!subscribed_) return;
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &ScenarioSelection::OnScenarioStatusChanged);
  bus.UnsubscribeFrom(this, &ScenarioSelection::OnNextPageEvent);
  bus.UnsubscribeFrom(this, &ScenarioSelection::OnPreviousPageEvent);
  // The handler is built again from the same object and method as in Start, so that Remove can
  // find the one added there.
  BackHandlers::Remove(BackHandlers::Handler(this, &ScenarioSelection::OnBackPress));
  if (TextDef* text = TextDef::Instance()) {
    text->UnregisterTranslationReloadedEvent(
        host::Delegate<void()>(this, &ScenarioSelection::OnTranslationReloaded));
  }
  subscribed_ = false;
}

PackageName ScenarioSelection::ChosenPackage() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const PackageName chosen = profile != nullptr
                                 ? profile->GetCurrentPlayerData().currentSelectedPackage
                                 : PackageName::None;
  // The package a platform activity opened would come next in line; this platform launches none.
  return chosen != PackageName::None ? chosen : PackageName::MainGame;
}

// Takes the largest value that still fits, again and again. The subtractive pairs are entries of
// their own, so the table must stay in descending order: 49 takes XL, leaving 9, then IX, giving
// XLIX.
std::string ScenarioSelection::RomanNumeral(int number) {
  static constexpr std::pair<int, const char*> DIGITS[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  if (number <= 0) return std::to_string(number);
  std::string text;
  for (const auto& [value, digits] : DIGITS) {
    for (; number >= value; number -= value) text += digits;
  }
  return text;
}

void ScenarioSelection::ChoosePackageAndPage() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  currentPackage = ChosenPackage();

  if (const std::vector<ChapterSetupData*>* chapters =
          ScenarioDatabase::GetChapterForPackages(currentPackage)) {
    // Copies the list of pointers, not the chapter records they point to.
    chapterDatas = *chapters;
  } else {
    chapterDatas.reset();
  }

  // A reference to the run's own value, so the assignments below outlast this screen.
  int& page = currentChapterPageIndex();
  if (page == PAGE_NOT_SET) {
    int lastUnlockedChapter = 1;
    if (profile != nullptr) {
      // Only the package name is filled in; the record serves to tell the profile which package is
      // meant.
      ScenarioSetupData ofPackage;
      ofPackage.packageName = currentPackage;
      lastUnlockedChapter = profile->GetLastUnlockedChapterNumber(ofPackage);
    }
    // Chapters count from 1 and pages from 0: last unlocked chapter 3 opens page 2. Without a
    // profile it is chapter 1, page 0.
    page = lastUnlockedChapter - 1;
  }
  const int total = GetTotalChapters();
  // A page kept from earlier may lie beyond this package's list: page 7 of 5 becomes 4. An empty
  // list gives -1 here, which the next line raises to 0.
  if (page >= total) page = total - 1;
  page = std::max(page, 0);
}

// ---- pages ----

int ScenarioSelection::GetTotalChapters() const {
  return chapterDatas ? static_cast<int>(chapterDatas->size()) : DEFAULT_TOTAL_CHAPTERS;
}

// The number comes from the chapter record, since a package's chapters need not start at 1. A page
// outside the list or with a null record falls back to its position.
int ScenarioSelection::ChapterNumberOfPage(int pageIndex) const {
  if (chapterDatas && pageIndex >= 0 && pageIndex < static_cast<int>(chapterDatas->size())) {
    if (const ChapterSetupData* chapter = (*chapterDatas)[static_cast<std::size_t>(pageIndex)]) {
      return NumberOf(chapter->chapterNumber);
    }
  }
  return pageIndex + 1;
}

// One open case in the next chapter is enough. Without a profile, the first record that is not
// null counts as open; without a chapter list the answer is false.
bool ScenarioSelection::IsNextChapterUnlocked(int currentPageIndex) const {
  if (!chapterDatas || chapterDatas->size() <= 1 || currentPageIndex < 0) return false;
  const std::size_t next = static_cast<std::size_t>(currentPageIndex) + 1;
  if (next >= chapterDatas->size() || (*chapterDatas)[next] == nullptr) return false;
  PlayerProfileController* profile = PlayerProfileController::Instance();
  for (const std::shared_ptr<ScenarioSetupData>& scenario : (*chapterDatas)[next]->scenarioData) {
    if (!scenario) continue;
    if (profile == nullptr ||
        profile->IsScenarioUnlocked(*scenario, NumberOf(scenario->scenarioNumber)))
      return true;
  }
  return false;
}

// Stores the index as given, without clamping, so callers must pass a page in range. It can be
// called again for the same page to refresh what is unlocked.
void ScenarioSelection::UpdatePage(int pageIndex) {
  currentChapterPageIndex() = pageIndex;
  const int total = GetTotalChapters();

  // The button has three states: hidden on the last page, shown but disabled while the next
  // chapter is locked, and enabled once it is open. Without a chapter list five pages are assumed,
  // so page 0 shows it disabled.
  const bool nextShown = pageIndex + 1 < total;
  const bool nextOpen = nextShown && IsNextChapterUnlocked(pageIndex);
  if (host::Button* next = buttonNextChapter.Get()) {
    next->gameObject()->SetActive(nextShown);
    if (nextShown) next->SetInteractable(nextOpen);
  }
  if (host::GameObject* label = nextChapterLabel.Get()) label->SetActive(nextOpen);
  const bool previousShown = pageIndex > 0;
  if (host::Button* previous = buttonPreviousChapter.Get())
    previous->gameObject()->SetActive(previousShown);
  if (host::GameObject* label = previousChapterLabel.Get()) label->SetActive(previousShown);

  // Elements and props are matched by chapter number, while the backgrounds below are matched by
  // page index.
  const int chapter = ChapterNumberOfPage(pageIndex);
  for (const host::Ref<ScenarioSelectionElement>& element : scenarioSelectionElements) {
    if (ScenarioSelectionElement* e = element.Get())
      e->gameObject()->SetActive(e->GetChapterNumber() == chapter);
  }
  for (const host::Ref<IntermissionProp>& prop : intermissionProps) {
    if (IntermissionProp* p = prop.Get())
      p->gameObject()->SetActive(p->GetChapterNumber() == chapter && p->IsAvailable());
  }
  for (std::size_t k = 0; k < chapterBackgrounds.size(); ++k) {
    if (host::GameObject* background = chapterBackgrounds[k].Get()) {
      background->SetActive(static_cast<int>(k) == pageIndex);
    }
  }

  ShowChapterName(chapter);
}

void ScenarioSelection::ShowChapterName(int chapterNumber) {
  const std::string table(GameGlobals::stringTableGeneral);
  if (host::Label* caption = chapterCaption.Get()) {
    const std::string word = TextDef::GetText(table, chapterCaptionKey);
    // Without a translated word the numeral stands alone, with no leading space.
    caption->SetText(word.empty() ? RomanNumeral(chapterNumber)
                                  : word + " " + RomanNumeral(chapterNumber));
  }
  host::Label* label = chapterName.Get();
  // Until the texts are ready the label keeps what it shows; OnTranslationReloaded calls this
  // method again.
  if (label == nullptr || !TextDef::IsReady()) return;
  // The number is padded to two digits, so chapter 4 looks up the prefix followed by 04.
  label->SetText(
      TextDef::GetText(table, textKeyChapterNamePrefix + fmt::format("{:02d}", chapterNumber)));
}

void ScenarioSelection::ShowLocalizedLabels() {
  for (const LocalizedLabel& entry : localizedLabels) {
    host::Label* label = entry.label.Get();
    if (label == nullptr) continue;
    const std::string text = TextDef::GetText(entry.table, entry.key);
    label->SetText(text.empty() ? entry.fallback : text);
  }
}

void ScenarioSelection::OnTranslationReloaded() {
  ShowLocalizedLabels();
  ShowChapterName(ChapterNumberOfPage(currentChapterPageIndex()));
}

void ScenarioSelection::OnNextChapter() {
  int& page = currentChapterPageIndex();
  // The increment goes through the reference into the run's state. If the next chapter is locked
  // the page stays, and UpdatePage just redraws it.
  if (IsNextChapterUnlocked(page) && page + 1 < GetTotalChapters()) ++page;
  UpdatePage(page);
}

void ScenarioSelection::OnPreviousChapter() {
  int& page = currentChapterPageIndex();
  if (page > 0) --page;
  UpdatePage(page);
}

// ---- leaving ----

void ScenarioSelection::OnMainMenuButtonPress() {
  // Makes the next screen work out its page afresh from the package then chosen, instead of
  // reusing an index that belonged to this one.
  if (currentPackage != PackageName::MainGame) currentChapterPageIndex() = PAGE_NOT_SET;
  SceneLoadingManager::LoadWithFadeOrAtOnce(std::string(GameGlobals::sceneNameMainMenu));
}

void ScenarioSelection::OnBackButton() {
  // One press does one thing, tried in order: an intermission swallows it, an active dialog is
  // hidden, and only then does the screen leave. The queue is tested too, since it stays filled
  // until the movie closes.
  if ((isIntermissionShowing && isIntermissionShowing()) || queuedIntermission()) return;
  if (UIDialogManager::Instance() != nullptr && UIDialogManager::HasDialogActive()) {
    if (UIDialog* dialog = UIDialogManager::GetActivedialog()) dialog->Hide();
    return;
  }
  OnMainMenuButtonPress();
}

void ScenarioSelection::OnScenarioElementPress(int chapterNumber, int scenarioNumber,
                                               const ScenarioSetupData* scenarioData) {
  const std::string sceneName = GameGlobals::GetPrefixForScenario(chapterNumber, scenarioNumber);
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // With no profile there is no progress to check, so the case loads without an unlock test, intro
  // or fade.
  if (profile == nullptr) {
    LoadAtOnce(sceneName);
    return;
  }
  // A missing record is treated like a locked case: the cue plays and nothing loads.
  if (scenarioData == nullptr || !profile->IsScenarioUnlocked(*scenarioData, scenarioNumber)) {
    PlayNegativeResult();
    return;
  }
  // The intro plays only if the case has one, the case has not been played and this movie has not
  // been seen; if one of these fails the scene loads directly.
  if (scenarioData->introMovie && !profile->HasPlayedScenario(*scenarioData) &&
      !IntermissionAnimationPlayer::HasPlayed(scenarioData->introMovie->movie)) {
    // The scene name is captured by value because the callback may run long after this method has
    // returned.
    PlayIntermission(*scenarioData->introMovie, firstSelectedScenarioElement.Get(),
                     [sceneName] { SceneLoadingManager::LoadWithFadeOrAtOnce(sceneName); });
    return;
  }
  SceneLoadingManager::LoadWithFadeOrAtOnce(sceneName);
}

void ScenarioSelection::PlayNegativeResult() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("negativeResult");
}

// ---- intermissions, the completion panel, chapter-complete screens ----

void ScenarioSelection::PlayIntermission(const MovieSequence& movie, host::Selectable* parent,
                                         std::function<void()> then) {
  if (!intermissionAnimationPlayer) {
    // Nothing interrupted the menu music, so it goes on.
    host::Log::Information(
        "ScenarioSelection: no intermission player, skipping the intermission '" + movie.movie +
        "'");
    // Cleared here as well, or the back button would go on ignoring presses for a movie that will
    // not play.
    ClearQueuedIntermission();
    if (then) then();
    return;
  }
  // The screen may be gone when the movie closes, so the callback goes through a Ref. Clearing the
  // queue and running the continuation need no screen; only the music does.
  host::Ref<ScenarioSelection> self = this;
  intermissionAnimationPlayer(movie, parent, [self, then = std::move(then)] {
    ClearQueuedIntermission();
    if (ScenarioSelection* selection = self.Get()) selection->PlayMenuMusic();
    if (then) then();
  });
}

void ScenarioSelection::PlayQueuedIntermission() {
  if (const std::optional<MovieSequence>& queued = queuedIntermission()) {
    // Copied, because queuedIntermission refers to the run's own value, which is reset when the
    // movie closes.
    const MovieSequence movie = *queued;
    PlayIntermission(movie, firstSelectedScenarioElement.Get());
  }
}

void ScenarioSelection::ShowScenarioCompletionDialog(const ScenarioSetupData& scenario,
                                                     host::Selectable* parent) {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // Without a profile the panel is opened with 0 earned tips.
  const int earnedTips =
      profile != nullptr ? static_cast<int>(profile->LoadEarnedTips(scenario).size()) : 0;
  if (!scenarioCompletionDialog) {
    host::Log::Warning("ScenarioSelection: no completion panel to show " +
                       GameGlobals::GetPrefixForScenario(NumberOf(scenario.chapterNumber),
                                                         NumberOf(scenario.scenarioNumber)));
    return;
  }
  scenarioCompletionDialog(scenario, parent, earnedTips);
}

void ScenarioSelection::OnChapterCompleteButtonPress() {
  if (currentPackage != PackageName::DLC1 && currentPackage != PackageName::DLC2) {
    host::Log::Error("Chapter Complete button pressed from invalid package: " +
                     ToString(currentPackage));
    return;
  }
  const bool first = currentPackage == PackageName::DLC1;
  // A reference to the member, so the screen created below is kept and later presses show it again
  // instead of creating another.
  host::Ref<host::GameObject>& panel = first ? chapterCompletePanelDLC1 : chapterCompletePanelDLC2;
  const std::string& resource = first ? chapterCompleteScreenDLC1 : chapterCompleteScreenDLC2;
  if (!panel) {
    const host::Prefab* screen = host::Prefab::Find(resource);
    // The panel member stays empty here, so the next press searches for the screen again.
    if (screen == nullptr) {
      host::Log::Error("ScenarioSelection: the chapter complete screen '" + resource +
                       "' could not be found");
      return;
    }
    panel = host::Instantiate(*screen, chapterCompletePanelRoot.Get());
  }
  if (host::GameObject* shown = panel.Get()) shown->SetActive(true);
}

void ScenarioSelection::PlayMenuMusic() {
  SoundManager* sound = SoundManager::Instance();
  // A missing sound manager and a refused change of music end in the same warning; neither stops
  // the screen.
  if (sound == nullptr || !sound->ChangeBackgroundMusic(menuMusicName, 0, false)) {
    host::Log::Warning(MUSIC_FAILED_MESSAGE);
  }
}

// ---- events ----

void ScenarioSelection::OnScenarioStatusChanged(const ScenarioStatusChangedEvent&) {
  // Redraws the page in place, so a newly opened chapter enables the next button without the
  // player having to turn the page.
  UpdatePage(currentChapterPageIndex());
}

void ScenarioSelection::OnNextPageEvent(const NextPageEvent&) { OnNextChapter(); }

void ScenarioSelection::OnPreviousPageEvent(const PreviousPageEvent&) { OnPreviousChapter(); }

// The screen owns every back press that reaches it: while an intermission is due the press is
// swallowed, as the button's is.
bool ScenarioSelection::OnBackPress() {
  OnBackButton();
  return true;
}

}  // namespace game
