/*
 * Records which word sits in which blank of a thinking element, judges the element once its blanks
 * are full and announces the result. New words arrive through the hook from InstallHooks in
 * HandleSolution, saved ones in UpdateLoadedFilledPuzzles; both store them with AddFilledPuzzles
 * and go on to Check, the former only when no counted blank is open. Check asks judge_ and lets
 * CombineVerdicts bring in the accepted arrangements for a scenario's excepted element.
 * Placements, blank counts and reported problems belong to the scenario set last, while exceptions
 * and arrangements are shared by the whole process.
 */
#include "game/solution/SolutionController.h"

#include <charconv>
#include <regex>

#include <fmt/format.h>

#include "game/content/TextDef.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/ThinkingEvents.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ScenarioProgressSource.h"
#include "game/solution/SolutionSources.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"

namespace game {
namespace {

// The process-wide tables: kept across scenario screens, put back by ResetProcessState.
struct SharedTables {
  std::map<int, std::string> exceptions;
  SolutionArrangements arrangements;
};

// The reset is registered on first use, together with the tables; until then there is nothing to
// put back.
SharedTables& Shared() {
  static SharedTables tables;
  static const host::ProcessStateReset reset([] { tables = SharedTables{}; });
  return tables;
}

void Information(const std::string& text) { host::Log::Information(text); }
// Lets callers skip putting a message together when the level is switched off.
bool InformationEnabled() { return host::Log::Enabled(host::Log::Level::Information); }

}  // namespace

// ---- process-wide tables ----

void SolutionController::InitializeExceptions() {
  // Replaces the whole map, so repeated calls leave the same content. The map holds one element
  // name per scenario number, so a scenario can have a single excepted element.
  Shared().exceptions = {
      {3, "ThinkingElement_StoryPostcard"},   {4, "ThinkingElement_StoryPostcard"},
      {6, "ThinkingElement_StoryPostcard"},   {11, "ThinkingElement_StoryPostcard2"},
      {12, "ThinkingElement_StoryPostcard3"}, {14, "ThinkingElement_Delegation"},
      {18, "ThinkingElement_Story3"},
  };
}

const std::map<int, std::string>& SolutionController::ThinkingPanelMistakeCheckerExceptions() {
  return Shared().exceptions;
}

const std::vector<pidTKSolutionPairs>& SolutionController::SolutionPermutaionDictionary() {
  return Shared().arrangements.List();
}

bool SolutionController::IsItAExceptionThinkingElement(int scenarioNumber, const std::string& elementName) {
  const auto& exceptions = Shared().exceptions;
  auto it = exceptions.find(scenarioNumber);
  return it != exceptions.end() && it->second == elementName;
}

// The lists are cut to the shorter one, since FindBest reads both at the same index: 3 ids with 2
// keys are judged as 2 words. A word whose puzzle id the closest arrangement does not list has no
// entry in the result, and the result is empty when no arrangement matches any word.
std::map<std::string, bool> SolutionController::CheckMostMatchingSolutionAndReturnResult(
    const std::vector<std::string>& savedPuzzleIds, const std::vector<std::string>& savedTextKeys) {
  FilledPuzzles filled;
  const std::size_t count = std::min(savedPuzzleIds.size(), savedTextKeys.size());
  filled.puzzleIds.assign(savedPuzzleIds.begin(), savedPuzzleIds.begin() + static_cast<std::ptrdiff_t>(count));
  filled.textKeys.assign(savedTextKeys.begin(), savedTextKeys.begin() + static_cast<std::ptrdiff_t>(count));
  std::map<std::string, bool> result;
  for (const auto& [index, right] : Shared().arrangements.FindBest(filled).verdicts) {
    result[filled.puzzleIds[static_cast<std::size_t>(index)]] = right;
  }
  return result;
}

// Returns the ids in the order of the text, repeats included; Check passes this order on to the
// judge. "[labelid=p1] met [labelid=p2,selected=true]" gives p1, p2. An id consists of letters,
// digits and underscores, so a tag with any other character in its id is not taken as a blank.
std::vector<std::string> SolutionController::ExtractLabelIds(const std::string& text) {
  // A blank may carry attributes after its id ("[labelid=pid,selected=true]"); it is a blank of
  // the element all the same, and leaving it out would let the element read solved without it.
  static const std::regex labelId(R"(\[labelid=(\w+)(?:,[^\]]*)?\])");
  std::vector<std::string> ids;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), labelId); it != std::sregex_iterator(); ++it) {
    ids.push_back((*it)[1].str());
  }
  return ids;
}

// verdictOf gets one slot per recorded word: -1 for no verdict, 0 for wrong, 1 for right. The
// result is the number of right answers. Example: with an amount of 4 and 2 words right by the
// regular solution, an arrangement that confirms all four words raises the result to 4, provided
// the judgement has a verdict for each of them.
int SolutionController::CombineVerdicts(const Judgement& judgement, const SolutionArrangements* arrangements, int amount,
                                        const FilledPuzzles& filled, std::vector<signed char>& verdictOf) {
  verdictOf.assign(filled.size(), -1);
  for (const Judgement::Verdict& verdict : judgement.verdicts) {
    verdictOf[static_cast<std::size_t>(verdict.filledIndex)] = verdict.right ? 1 : 0;
  }
  int correct = judgement.correctAnswers;
  // Words that the solution finds all right are solved whichever arrangements are listed.
  if (correct < amount && arrangements != nullptr) {
    const SolutionArrangements::Best best = arrangements->FindBest(filled);
    // When no arrangement matches a single word, the regular verdicts and count stand.
    if (best.index >= 0) {
      // The closest arrangement's verdicts; the regular ones stay for the blanks it does not list.
      for (const auto& [index, right] : best.verdicts) verdictOf[static_cast<std::size_t>(index)] = right ? 1 : 0;
      // The recount goes over the judgement's verdicts, so a word that just the arrangement lists
      // receives a marker but does not raise the count.
      correct = 0;
      for (const Judgement::Verdict& verdict : judgement.verdicts) {
        if (verdictOf[static_cast<std::size_t>(verdict.filledIndex)] == 1) ++correct;
      }
    }
  }
  return correct;
}

// ---- waking ----

void SolutionController::Awake() {
  // The first live controller stays the instance. A later one destroys its own game object and
  // installs no hooks, so the running one keeps its placements.
  SolutionController* live = instance_.Get();
  if (live != nullptr && live != this) {
    host::Destroy(gameObject());
  } else {
    instance_ = this;
    isInstance_ = true;
    InstallHooks();
    // Made by a scene builder, the controller was given its scenario before it woke.
    if (scenario_ != nullptr) ReadPostcardLabels();
  }
  InitializeExceptions();
}

// The pointer is kept and the scenario is written to by ReadPostcardLabels, so it has to stay
// alive while it is set here. Recorded words and counts are dropped, which means saved words have
// to be loaded after this call. With a null scenario the judge is emptied as well.
void SolutionController::SetScenarioData(ScenarioSetupData* scenario) {
  scenario_ = scenario;
  filledPuzzlesDictionary_.clear();
  puzzleAmounts_.clear();
  reportedProblems_.clear();
  if (scenario_ == nullptr) {
    judge_ = SolutionJudge();
    host::Log::Warning("SolutionController: No solutiondata was set");
    return;
  }
  // Before waking, this is left to Awake, which reads the labels once the controller has become
  // the instance; a surplus controller thus does not touch the scenario's labels.
  if (isInstance_) ReadPostcardLabels();
  if (scenario_->solutionPermutationsData) {
    // Goes into the process-wide list, which outlives this controller. An arrangement appended a
    // second time ties with its earlier copy, and FindBest keeps the earlier one.
    for (const DictionaryData& data : scenario_->solutionPermutationsData->dictionaries) Shared().arrangements.Append(data);
  }
  judge_ = SolutionJudge(scenario_->solutions);
  if (scenario_->solutions.puzzles.empty()) host::Log::Warning("SolutionController: No solutiondata was set");
}

// Needs a scenario; both callers test for one first. The lists are assigned anew, so running it
// again does not double the ids.
void SolutionController::ReadPostcardLabels() {
  for (StoryPostCardLabels& labels : scenario_->storyPostCardLabels) {
    labels.labelsInSolver = ExtractLabelIds(TextDef::GetText(labels.LocalizationTableName, labels.LocalizationTextKey));
    if (labels.labelsInSolver.empty()) {
      host::Log::Warning(fmt::format("SolutionController: {0}: the text {1}/{2} of thinking element \"{3}\" has no blanks",
                                     ScenarioName(), labels.LocalizationTableName, labels.LocalizationTextKey,
                                     labels.thinkingElementName));
    }
  }
}

void SolutionController::Start() {
  const bool hasSolutionData = scenario_ != nullptr && !scenario_->solutions.puzzles.empty();
  const bool hasLabels = scenario_ != nullptr && !scenario_->storyPostCardLabels.empty();
  Information("[" + GameGlobals::FormattedValidationText(hasSolutionData) + "] has Solution Data");
  Information("[" + GameGlobals::FormattedValidationText(hasLabels) + "] has PostcardLabels on StoryType postcards");
}

// Only the registered instance takes the hooks off. A surplus controller destroyed by Awake passes
// through here too and would otherwise cut off the live one.
void SolutionController::OnDestroy() {
  if (isInstance_ && instance_.Get() == this) {
    RemoveHooks();
    instance_.Reset();
  }
  isInstance_ = false;
}

// The hooks capture nothing and ask for Instance() at each call, so none of them holds a pointer
// to a controller that has since been destroyed. Without a controller they answer with no hint
// type, do nothing, or return two empty lists.
void SolutionController::InstallHooks() {
  DTCollaborators& text = DTCollaborators::Get();
  text.puzzleHintType = [](const std::string& puzzleId) -> std::optional<HintTypeDef::HintTypes> {
    const SolutionController* controller = Instance();
    const PuzzleData* puzzle = controller != nullptr ? controller->GetPuzzleData(puzzleId) : nullptr;
    if (puzzle == nullptr) return std::nullopt;
    return puzzle->hintType;
  };
  text.handleSolution = [](int elementType, const std::string& elementName, const std::string& puzzleId,
                           const std::string& textKey, bool canVibrate) {
    SolutionController* controller = Instance();
    if (controller == nullptr) return;
    const std::optional<PostcardType> kind = PostcardTypeFromInt(elementType);
    if (!kind) {
      host::Log::Error(fmt::format("SolutionController: thinking element \"{0}\" has the unknown kind {1}; the word "
                                   "for puzzle id \"{2}\" is not recorded",
                                   elementName, elementType, puzzleId));
      return;
    }
    controller->HandleSolution(*kind, elementName, puzzleId, textKey, canVibrate);
  };
  // Hands out copies of the two lists, so later placements do not change what the caller received.
  ScenarioProgressSource::Current().solvedPuzzles = [](const std::string& elementName) {
    std::pair<std::vector<std::string>, std::vector<std::string>> lists;
    if (const SolutionController* controller = Instance()) {
      auto it = controller->filledPuzzlesDictionary_.find(elementName);
      if (it != controller->filledPuzzlesDictionary_.end()) lists = {it->second.puzzleIds, it->second.textKeys};
    }
    return lists;
  };
}

void SolutionController::RemoveHooks() {
  DTCollaborators& text = DTCollaborators::Get();
  text.puzzleHintType = nullptr;
  text.handleSolution = nullptr;
  // Takes the member from a newly made source, which restores that type's own default instead of
  // simply clearing the hook.
  ScenarioProgressSource::Current().solvedPuzzles = ScenarioProgressSource().solvedPuzzles;
}

// ---- lookups ----

const StoryPostCardLabels* SolutionController::GetStoryPostCardLabels(const std::string& elementName) const {
  // The result points into the scenario and is valid as long as that scenario's label list is
  // unchanged. If two entries share a name, the first is used.
  if (scenario_ == nullptr) return nullptr;
  for (const StoryPostCardLabels& labels : scenario_->storyPostCardLabels) {
    if (labels.thinkingElementName == elementName) return &labels;
  }
  return nullptr;
}

std::string SolutionController::ScenarioName() const {
  if (scenario_ == nullptr) return "no scenario";
  if (!scenario_->identifier.empty()) return scenario_->identifier;
  return "scenario " + scenario_->scenarioNumber;
}

int SolutionController::CurrentScenarioNumber() const {
  // A number from the sources takes precedence over the scenario's own text.
  if (std::optional<int> current = SolutionSources::Current().currentScenarioNumber()) return *current;
  if (scenario_ == nullptr) return 0;
  int number = 0;
  const std::string& text = scenario_->scenarioNumber;
  // Reads the leading number and leaves 0 when there is none or it does not fit: "12b" gives 12,
  // "b12" gives 0. The exceptions table has no entry for 0, so such a scenario is judged without
  // arrangements.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

void SolutionController::SetPuzzleAmountOfThinkingElement(const std::string& elementName, int amount) {
  // Stored before the event goes out, so a listener that asks for the amount already gets the new
  // one.
  puzzleAmounts_[elementName] = amount;
  EventHandler::Instance().Publish(ThinkingElementPuzzleAmountSetEvent(ThinkingElementPuzzleAmountData{elementName, amount}));
  if (InformationEnabled()) Information("NO OF PUZZLES:" + elementName + "__" + std::to_string(amount));
}

int SolutionController::GetPuzzleAmountInThinkingElement(const std::string& elementName) const {
  auto it = puzzleAmounts_.find(elementName);
  return it == puzzleAmounts_.end() ? 0 : it->second;
}

int SolutionController::CheckFilledPuzzleCount(const std::string& elementName) const {
  auto it = filledPuzzlesDictionary_.find(elementName);
  return it == filledPuzzlesDictionary_.end() ? 0 : static_cast<int>(it->second.size());
}

// An amount of 0 also stands for an element not counted yet, so it does not pass as filled.
bool SolutionController::IsAllPuzzlesInThinkingElementFilled(const std::string& elementName) const {
  const int amount = GetPuzzleAmountInThinkingElement(elementName);
  return amount > 0 && CheckFilledPuzzleCount(elementName) >= amount;
}

int SolutionController::CheckAndSetNoOfPuzzles(PostcardType kind, const std::string& elementName) {
  int amount = 0;
  // A text-order kind counts the blanks in its label text. Without a label entry it falls back to
  // the loose blanks, so an amount is still published, but Check then reports the element instead
  // of judging it.
  const StoryPostCardLabels* labels = IsJudgedByTextOrder(kind) ? GetStoryPostCardLabels(elementName) : nullptr;
  if (labels != nullptr) amount = static_cast<int>(labels->labelsInSolver.size());
  else amount = SolutionSources::Current().looseBlankCount(elementName);
  SetPuzzleAmountOfThinkingElement(elementName, amount);
  return amount;
}

// ---- recording and checking ----

void SolutionController::AddFilledPuzzles(const std::string& elementName, const std::string& puzzleId,
                                          const std::string& textKey) {
  // An empty textKey takes the word out. Example: p1=a, p2=b, then p1=c leaves p1, p2 with c, b;
  // emptying p1 leaves p2 with b; placing d in p1 again appends it, giving p2, p1 with b, d. That
  // order matters for kinds judged by placement. Both lists change at the same position, as their
  // indexes have to agree.
  auto it = filledPuzzlesDictionary_.find(elementName);
  if (it == filledPuzzlesDictionary_.end()) {
    if (textKey.empty()) return;  // emptying a blank that never held a word records nothing
    it = filledPuzzlesDictionary_.emplace(elementName, FilledPuzzles{}).first;
  }
  FilledPuzzles& filled = it->second;
  const int at = filled.IndexOf(puzzleId);
  if (at < 0) {
    if (textKey.empty()) return;
    filled.puzzleIds.push_back(puzzleId);
    filled.textKeys.push_back(textKey);
    return;
  }
  // A replaced word keeps its blank's place in the placement order.
  if (textKey.empty()) {
    // Removing the last word leaves an element entry with empty lists, which is why Check tests
    // for an empty entry as well as a missing one.
    filled.puzzleIds.erase(filled.puzzleIds.begin() + at);
    filled.textKeys.erase(filled.textKeys.begin() + at);
  } else {
    filled.textKeys[static_cast<std::size_t>(at)] = textKey;
  }
}

void SolutionController::HandleSolution(PostcardType kind, const std::string& elementName, const std::string& puzzleId,
                                        const std::string& textKey, bool canVibrate) {
  // Copies: listeners run in between and may change whatever the arguments refer to.
  const std::string name = elementName;
  const std::string placedId = puzzleId;
  // textKey needs no copy like the other two, because it is last used here, before any listener
  // runs.
  AddFilledPuzzles(name, placedId, textKey);
  // With 2 of 3 blanks filled, the element is announced as open and not judged. An element not
  // counted yet has the amount 0, so it goes to Check, which counts its blanks and compares again.
  if (CheckFilledPuzzleCount(name) < GetPuzzleAmountInThinkingElement(name)) {
    // emptySlotsExist takes the place of the number of right answers, and the amount of 1 is not
    // the element's real one; listeners have to recognise the marker before they compare the two.
    OnSolutionCheckCompleted.Invoke(name, emptySlotsExist, 1, false);
  } else {
    Check(kind, name, canVibrate, MISTAKE_CHECK_FALSE, placedId);
  }
  // Runs after both branches, so a partly filled element is saved as well.
  SaveElement(name);
}

void SolutionController::UpdateLoadedFilledPuzzles(PostcardType kind, const std::string& elementName,
                                                   const std::vector<std::string>& puzzleIds,
                                                   const std::vector<std::string>& textKeys) {
  const std::string name = elementName;
  if (puzzleIds.size() != textKeys.size()) {
    host::Log::Warning(fmt::format("SolutionController: {0} saved puzzle ids but {1} words for \"{2}\"; the extra ones are dropped",
                                   puzzleIds.size(), textKeys.size(), name));
  }
  const std::size_t count = std::min(puzzleIds.size(), textKeys.size());
  // Saved words follow the same rules as placed ones: an entry without a word is dropped, and a
  // repeated puzzle id keeps its first place and takes the later word. Words already recorded for
  // the element stay.
  for (std::size_t i = 0; i < count; ++i) AddFilledPuzzles(name, puzzleIds[i], textKeys[i]);
  // Loading asks for neither vibration nor markers. The first id is passed on merely so that a
  // report can name a blank.
  Check(kind, name, CAN_VIBRATE_FALSE, MISTAKE_CHECK_FALSE, count > 0 ? puzzleIds.front() : std::string());
}

void SolutionController::CheckSolvedPuzzles(PostcardType kind, const std::string& elementName, bool canVibrate,
                                            bool isMistakeCheckEnabled) {
  // Passes a copy of the name, because listeners run inside Check and might change the string the
  // caller's reference points to.
  Check(kind, std::string(elementName), canVibrate, isMistakeCheckEnabled, std::string());
}

void SolutionController::Check(PostcardType kind, const std::string& name, bool canVibrate, bool isMistakeCheckEnabled,
                               const std::string& placedPuzzleId) {
  // Counts before anything else, so the amount is refreshed and published even for an element
  // without words, which returns just below.
  const int amount = CheckAndSetNoOfPuzzles(kind, name);
  if (InformationEnabled()) Information("qq_PUZZLE AMOUNT :" + std::to_string(amount) + name);

  // Looked up after the count, since publishing the amount runs listeners that may alter the
  // placements.
  auto recorded = filledPuzzlesDictionary_.find(name);
  if (recorded == filledPuzzlesDictionary_.end() || recorded->second.empty()) return;
  const FilledPuzzles* filled = &recorded->second;

  const std::vector<std::string>* orderList = nullptr;
  if (IsJudgedByTextOrder(kind)) {
    const StoryPostCardLabels* labels = GetStoryPostCardLabels(name);
    if (labels == nullptr) {
      Judgement missing;
      missing.problem = Judgement::Problem::MissingLabelEntry;
      missing.problemPuzzleId = placedPuzzleId.empty() ? filled->puzzleIds.front() : placedPuzzleId;
      missing.problemDetail = fmt::format("storyPostCardLabels has no entry for this {0} element", ToString(kind));
      ReportBrokenElement(name, missing);
      return;
    }
    orderList = &labels->labelsInSolver;
  }

  // A null orderList marks the kinds judged by placement order; for the others it is the sequence
  // of ids read from the label text.
  const Judgement judgement = judge_.Judge(orderList, amount, *filled);
  // Comes before the test for open blanks, so a broken element is reported even while it is partly
  // filled, for instance after loading 2 of 4 words.
  if (!judgement.IsJudged()) {
    ReportBrokenElement(name, judgement);
    return;
  }
  if (static_cast<int>(filled->size()) < amount) return;

  // One judgement for the count, the header it drives and the markers.
  std::vector<signed char> verdictOf;
  // Arrangements are brought in for the scenario's one excepted element; any other element gets a
  // null pointer and keeps the regular verdicts.
  const bool exception = IsItAExceptionThinkingElement(CurrentScenarioNumber(), name);
  const int correct = CombineVerdicts(judgement, exception ? &Shared().arrangements : nullptr, amount, *filled, verdictOf);
  std::map<std::string, bool> verdicts;
  if (isMistakeCheckEnabled) {
    // Words still at -1 are left out, so the event carries no marker for them. The map is complete
    // before the signal below fires, because its listeners may change the placements that filled
    // points to.
    for (std::size_t k = 0; k < verdictOf.size(); ++k) {
      if (verdictOf[k] >= 0) verdicts.emplace(filled->puzzleIds[k], verdictOf[k] == 1);
    }
  }

  // The signal goes first and the event follows with the same count and amount, so the header and
  // the markers cannot disagree.
  OnSolutionCheckCompleted.Invoke(name, correct, amount, canVibrate);
  if (isMistakeCheckEnabled) {
    EventHandler::Instance().Publish(MistakeCheckerEvent(MistakeCheckerEventData{name, correct, amount, std::move(verdicts)}));
  }
}

void SolutionController::ReportBrokenElement(const std::string& elementName, const Judgement& judgement) {
  // A problem of the whole element is reported once, whichever word revealed it.
  const bool ofWholeElement = judgement.problem == Judgement::Problem::MissingLabelEntry ||
                              judgement.problem == Judgement::Problem::NoBlanks;
  // The line breaks separate name, problem number and puzzle id within the key. Two blanks with
  // the same problem are reported separately, whereas a problem of the whole element leaves the id
  // out and so yields one key for all its words.
  const std::string key = elementName + '\n' + std::to_string(static_cast<int>(judgement.problem)) + '\n' +
                          (ofWholeElement ? std::string() : judgement.problemPuzzleId);
  // A key already in the set ends the call. SetScenarioData empties the set, so a newly set
  // scenario reports its problems afresh.
  if (!reportedProblems_.insert(key).second) return;
  const std::string puzzle =
      judgement.problemPuzzleId.empty() ? std::string() : fmt::format(", puzzle id \"{0}\"", judgement.problemPuzzleId);
  host::Log::Error(fmt::format("SolutionController: {0}, thinking element \"{1}\"{2}: {3}; the element is not judged",
                               ScenarioName(), elementName, puzzle, judgement.problemDetail));
}

// Without a profile or a scenario the words stay in memory and play goes on; the loss is logged as
// a warning, which names the missing profile first if both are absent.
void SolutionController::SaveElement(const std::string& elementName) {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr || scenario_ == nullptr) {
    if (host::Log::Enabled(host::Log::Level::Warning)) {
      host::Log::Warning(fmt::format("SolutionController: no {0}; the placements of \"{1}\" are not saved",
                                     profile == nullptr ? "player profile" : "scenario", elementName));
    }
    return;
  }
  profile->SaveSolvedPuzzlesInElement(*scenario_, elementName);
}

}  // namespace game
