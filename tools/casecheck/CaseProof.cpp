/*
 * Works out, for one scenario, which places, words and cards a player can reach, whether each
 * thinking element can be solved with them, and how many tries guessing would take. ProveCase
 * builds one Prover and runs it once. For each language, Explore gathers a Reach, BlanksOf matches
 * it against the puzzles, and ProveElement puts candidate placements to Solved, which asks the
 * game's judge. Findings that can differ by language wait in PerLanguage until Run flushes them at
 * its end; the others go straight into the report and so come before them.
 */
#include "tools/casecheck/CaseProof.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "game/content/CSVReader.h"
#include "game/core/GameGlobals.h"
#include "game/solution/PostcardType.h"
#include "game/solution/SolutionArrangements.h"
#include "game/solution/SolutionController.h"
#include "game/solution/SolutionJudge.h"
#include "host/core/Log.h"
#include "host/platform/Localization.h"

namespace tools {
namespace {

using game::HintTypeDef;
using Kind = game::ThinkingElementSetupData::Kind;
using A = game::ActionData::ActionType;

// Placements of accepted answers put to the judge one by one, at most.
constexpr double JUDGED_PLACEMENTS = 20000;

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// Findings made per language, merged: one line per finding, naming the languages it holds in.
class PerLanguage {
 public:
  // Two findings are the same when their texts are equal, so anything that differs between
  // languages, such as a word count inside the text, keeps them on separate lines. A repeated text
  // keeps the severity it was first added with, and a language is listed once however often it is
  // added.
  void Add(Finding::Severity severity, const std::string& text, const std::string& locale) {
    auto it =
        std::find_if(found_.begin(), found_.end(), [&](const Entry& e) { return e.text == text; });
    if (it == found_.end()) {
      found_.push_back({severity, text, {locale}});
    } else if (std::find(it->locales.begin(), it->locales.end(), locale) == it->locales.end()) {
      it->locales.push_back(locale);
    }
  }
  // Writes the merged findings in the order they were first added, for example "<text> (en, de)".
  // Until this runs the report has none of them, and clearing the list keeps a second call from
  // writing them again.
  void Flush(CaseCheckReport& report) {
    for (const Entry& e : found_)
      report.findings.push_back({e.severity, fmt::format("{0} ({1})", e.text, Join(e.locales))});
    found_.clear();
  }

 private:
  struct Entry {
    Finding::Severity severity;
    std::string text;
    std::vector<std::string> locales;
  };
  std::vector<Entry> found_;
};

// What the player can reach in one language.
struct Reach {
  std::set<std::string> elements;  // exploration element ids
  std::set<std::string> words;     // collected keys
  std::set<std::string> cards;     // card words handed to a card game
};

// Holds the state of one run: the summary being filled, the findings waiting to be merged and the
// game's judge. The inputs and the report are kept by reference, so both must outlive it.
class Prover {
 public:
  Prover(const ProofInputs& in, CaseCheckReport& report)
      : in_(in), s_(*in.scenario), report_(report) {}

  // Runs the checks that need no language once, then explores and proves every element for each
  // language. Without any language only the card check runs and the word count is 0.
  CaseSummary Run() {
    summary_.identifier = s_.identifier;
    summary_.totalHints = s_.totalHints;
    summary_.elements = static_cast<int>(s_.thinkingElements.size());
    // -1 means that no language has been counted yet; a plain 0 would always win the minimum taken
    // below. It is turned back into 0 if there was no language.
    summary_.words = -1;
    CheckCardActions();
    bool first = true;
    for (const std::string& locale : in_.locales) {
      const Reach reach = Explore(locale);
      // One language is enough here: Explore follows hotspot actions to find places, and texts add
      // words but never places, so the reached elements are the same in each language.
      if (first) ReportUnreached(reach);
      first = false;
      const int words = static_cast<int>(reach.words.size());
      if (summary_.words < 0 || words < summary_.words) summary_.words = words;
      // A totalHints above the slots is the reference checks' finding already.
      if (words > game::GameGlobals::MAX_HINT_SLOTS &&
          s_.totalHints <= game::GameGlobals::MAX_HINT_SLOTS) {
        perLanguage_.Add(
            Finding::Severity::Error,
            fmt::format(
                "{0}: /totalHints: the player can collect {1} words, more than the {2} inventory "
                "slots",
                in_.file, words, game::GameGlobals::MAX_HINT_SLOTS),
            locale);
      }
      CheckArrangementsReachable(reach, locale);
      for (std::size_t i = 0; i < s_.thinkingElements.size(); ++i) ProveElement(i, reach, locale);
    }
    if (summary_.words < 0) summary_.words = 0;
    perLanguage_.Flush(report_);
    return summary_;
  }

 private:
  struct Blank {
    std::string pid;
    const game::PuzzleData* puzzle = nullptr;
    int puzzleIndex = -1;
    std::string given;                 // a word already in the blank; empty for an open blank
    std::vector<std::string> fitting;  // reached words of fitting kinds
    std::vector<std::string> right;    // of those, the ones it accepts
  };

  // Puts the file before a JSON pointer, the form Finding::text describes for JSON files.
  std::string At(const std::string& pointer) const {
    return fmt::format("{0}: {1}", in_.file, pointer);
  }

  // Gives the position in solutions.puzzles, counted from 0 as JSON pointers count, or -1 for an
  // unknown pid. If a pid is listed twice, the first entry is used.
  int PuzzleIndex(const std::string& pid) const {
    for (std::size_t i = 0; i < s_.solutions.puzzles.size(); ++i) {
      if (s_.solutions.puzzles[i].pid == pid) return static_cast<int>(i);
    }
    return -1;
  }

  // ---- reachability ----

  void ReadText(const std::string& table, const std::string& key, const std::string& locale,
                Reach& reach) const {
    // A text without markup facts adds nothing. Hints go in under their collected key, so two
    // hints with the same collected key count as one word.
    if (const MarkupFacts* f = in_.facts(table, key, locale)) {
      for (const MarkupHint& h : f->hints) reach.words.insert(in_.tables->CollectedKey(h.key));
    }
  }

  // Walks the places breadth first from the first background, collecting words and cards on the
  // way. It does not model the order of play or any condition on a hotspot: whatever an entered
  // place offers counts as reached.
  Reach Explore(const std::string& locale) const {
    Reach reach;
    auto text = [&](const game::LocalizedString& ref) {
      if (!ref.IsEmpty()) ReadText(ref.table, ref.key, locale, reach);
    };
    text(s_.chapterIntro);
    text(s_.scenarioIntro);
    for (const auto& hint : s_.automaticallyAddedHints)
      reach.words.insert(in_.tables->CollectedKey(hint.key));
    // The postcards are on the thinking screen, open from the start.
    for (const auto& labels : s_.storyPostCardLabels) {
      ReadText(labels.LocalizationTableName, labels.LocalizationTextKey, locale, reach);
    }
    std::deque<std::string> open;
    // The first background in file order is the start, and the break keeps later ones from being
    // starts too. With no background the queue stays empty, and only the intros, the automatically
    // added hints and the postcards give words.
    for (const auto& e : s_.explorationElements) {
      if (e.type == game::ExplorationElementType::Background) {
        open.push_back(e.id);
        break;
      }
    }
    while (!open.empty()) {
      const std::string id = open.front();
      open.pop_front();
      const game::ExplorationElementSetupData* e = s_.FindExplorationElement(id);
      // An id that names no element is dropped without being marked as reached. insert() reports
      // false for a place already visited, which ends the walk when places lead back to each
      // other, as two backgrounds with arrows both ways do.
      if (e == nullptr || !reach.elements.insert(id).second) continue;
      for (const auto& ref : e->textKeys) text(ref);
      for (const auto& h : e->hotspots) {
        for (const auto& a : h.hotspotActions) {
          const std::string& value = a.actionValue;
          switch (a.actionType) {
            case A::Navigation:
            case A::Navigation_Up:
            case A::Navigation_Down:
            case A::Navigation_Left:
            case A::Navigation_Right:
              // The destination is what follows the first '>', so "hall>garden" leads to "garden".
              // A value without '>' leads nowhere.
              if (const std::size_t arrow = value.find('>'); arrow != std::string::npos) {
                open.push_back(value.substr(arrow + 1));
              }
              break;
            // Here the whole value is the id of the element, with no '>' to split at.
            case A::Navigation_Time:
            case A::OpenDialog:
              open.push_back(value);
              break;
            // A popup is only a text from the scenario's own table: its words count, but no place
            // is entered.
            case A::Context:
              ReadText(in_.locTable, value, locale, reach);
              break;
            case A::AddHint:
              reach.words.insert(in_.tables->CollectedKey(value));
              break;
            // Cards are kept apart from words, so they do not count towards the inventory slots
            // and are offered only to the blanks of card games.
            case A::CardCollection:
              reach.cards.insert(value);
              break;
            default:
              break;
          }
        }
      }
    }
    return reach;
  }

  // Goes straight to the report rather than through PerLanguage, so the finding carries no
  // language names. Elements of type None are skipped.
  void ReportUnreached(const Reach& reach) {
    for (std::size_t i = 0; i < s_.explorationElements.size(); ++i) {
      const auto& e = s_.explorationElements[i];
      if (reach.elements.count(e.id) || e.type == game::ExplorationElementType::None) continue;
      const bool dialog = e.type == game::ExplorationElementType::Dialog;
      report_.Error(fmt::format(
          "{0}: the {1} {2} is never {3}: no hotspot of a place the player can reach from the "
          "first background leads to it",
          At(fmt::format("/explorationElements/{0}", i)), dialog ? "dialog" : "background", e.id,
          dialog ? "opened" : "entered"));
    }
  }

  // A collected card goes to the card game that has it; one that no game has goes nowhere.
  void CheckCardActions() {
    // The cards of all card games are pooled first, because the action names only a card and not
    // the game it belongs to.
    std::set<std::string> cards;
    for (const auto& t : s_.thinkingElements) {
      if (t.cardGame)
        cards.insert(t.cardGame->cardTextKeys.begin(), t.cardGame->cardTextKeys.end());
    }
    for (std::size_t i = 0; i < s_.explorationElements.size(); ++i) {
      const auto& hotspots = s_.explorationElements[i].hotspots;
      for (std::size_t j = 0; j < hotspots.size(); ++j) {
        for (std::size_t k = 0; k < hotspots[j].hotspotActions.size(); ++k) {
          const auto& a = hotspots[j].hotspotActions[k];
          // Every hotspot is looked at, also those of places the player cannot reach, since this
          // needs no Reach.
          if (a.actionType != A::CardCollection || cards.count(a.actionValue)) continue;
          report_.Error(fmt::format(
              "{0}: the card {1} is a card of no card game of this scenario, so collecting it does "
              "nothing",
              At(fmt::format("/explorationElements/{0}/hotspots/{1}/hotspotActions/{2}/actionValue",
                             i, j, k)),
              a.actionValue));
        }
      }
    }
  }

  // A needed word may come as a collected word or as a card. This runs per language because the
  // words depend on the texts. ProveElement leaves out an arrangement that asks for a word its
  // blank cannot get, so this finding is where the author learns which word is lacking.
  void CheckArrangementsReachable(const Reach& reach, const std::string& locale) {
    if (!s_.solutionPermutationsData) return;
    const auto& dictionaries = s_.solutionPermutationsData->dictionaries;
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
      for (std::size_t j = 0; j < dictionaries[i].pairs.size(); ++j) {
        const std::string& word = dictionaries[i].pairs[j].Value;
        if (reach.words.count(word) || reach.cards.count(word)) continue;
        perLanguage_.Add(
            Finding::Severity::Error,
            fmt::format(
                "{0}: the accepted arrangement needs {1}, which no place the player can reach "
                "gives",
                At(fmt::format("/solutionPermutationsData/dictionaries/{0}/pairs/{1}/Value", i, j)),
                word),
            locale);
      }
    }
  }

  // ---- one thinking element ----

  // Its blanks in the order the game judges them, with what fits and what is right.
  std::vector<Blank> BlanksOf(const game::ThinkingElementSetupData& e, const Reach& reach,
                              const std::string& locale,
                              const game::StoryPostCardLabels* labels) const {
    std::vector<Blank> blanks;
    // Elements judged by text order take their blanks from the postcard text of this language, so
    // a translation can change their order. The others take them from dropInLabels, in the same
    // order for each language, and have no given words.
    if (game::IsJudgedByTextOrder(static_cast<game::PostcardType>(e.thinkingElementType))) {
      if (labels == nullptr) return blanks;  // reported by the reference checks
      const std::string text =
          in_.text(labels->LocalizationTableName, labels->LocalizationTextKey, locale);
      const MarkupFacts* facts =
          in_.facts(labels->LocalizationTableName, labels->LocalizationTextKey, locale);
      for (const std::string& pid : game::SolutionController::ExtractLabelIds(text)) {
        Blank b;
        b.pid = pid;
        if (facts != nullptr) {
          for (const MarkupBlank& m : facts->blanks) {
            // A textKey in the markup means that the blank already holds that word. It then counts
            // as filled and adds nothing to the placements.
            if (m.pid == pid && !m.textKey.empty()) b.given = m.textKey;
          }
        }
        blanks.push_back(std::move(b));
      }
    } else {
      for (const auto& d : e.dropInLabels) {
        Blank b;
        b.pid = d.pid;
        blanks.push_back(std::move(b));
      }
    }
    const bool cardKind = e.thinkingElementType == Kind::CardGame ||
                          e.thinkingElementType == Kind::CardGame_JustOrder;
    const bool orderGame = e.thinkingElementType == Kind::CardGame_JustOrder;
    for (Blank& b : blanks) {
      b.puzzleIndex = PuzzleIndex(b.pid);
      // The puzzle stays null for a pid the solutions do not list. ProveElement must test for this
      // before it uses any blank, and gives up the whole element if it finds one.
      if (b.puzzleIndex < 0) continue;
      b.puzzle = &s_.solutions.puzzles[static_cast<std::size_t>(b.puzzleIndex)];
      // A set drops duplicates and sorts, so fitting and right come out sorted and without
      // repeats. The counting below depends on each word being there once.
      std::set<std::string> fitting;
      // An order game's slots hold its own cards only, which the player swaps.
      for (const std::string& w : orderGame ? std::set<std::string>() : reach.words) {
        const HintTypeDef::HintTypes kind = in_.tables->KindOf(w);
        if (kind != HintTypeDef::HintTypes::None && HintTypeDef::Fits(kind, b.puzzle->hintType))
          fitting.insert(w);
      }
      // Only cards the player has collected are offered, not all that the game lists. In an order
      // game this is the whole choice, so each of its slots has the same fitting list.
      if (cardKind && e.cardGame) {
        for (const std::string& card : e.cardGame->cardTextKeys) {
          if (reach.cards.count(card)) fitting.insert(card);
        }
      }
      b.fitting.assign(fitting.begin(), fitting.end());
      const auto& answers = b.puzzle->possibleAnswers;
      for (const std::string& w : b.fitting) {
        // A "unique" puzzle accepts only its first answer, and any other takes each answer it
        // lists. With answers a, b and fitting words a, b, c, a unique blank has right = {a} and a
        // grouped one {a, b}.
        const bool accepted = b.puzzle->groupid == "unique"
                                  ? (!answers.empty() && answers.front() == w)
                                  : std::find(answers.begin(), answers.end(), w) != answers.end();
        if (accepted) b.right.push_back(w);
      }
    }
    return blanks;
  }

  // Whether the words (one per blank, in blank order) read solved, by the game's rule.
  bool Solved(const std::vector<Blank>& blanks, const std::vector<std::string>& words,
              const std::vector<std::string>* order, const game::SolutionArrangements* arrangements,
              game::Judgement* problem = nullptr) const {
    // Ids and words are matched by position, so words must have an entry for each blank, given
    // ones included.
    game::FilledPuzzles filled;
    for (std::size_t i = 0; i < blanks.size(); ++i) {
      filled.puzzleIds.push_back(blanks[i].pid);
      filled.textKeys.push_back(words[i]);
    }
    const int amount = static_cast<int>(blanks.size());
    const game::Judgement judgement = judge_.Judge(order, amount, filled);
    // A placement that could not be judged is not the same as a wrong one: `problem` is written
    // only here, which lets the caller tell the two apart.
    if (!judgement.IsJudged()) {
      if (problem != nullptr) *problem = judgement;
      return false;
    }
    std::vector<signed char> verdicts;
    // Solved means that the count of correct blanks equals the number of blanks. The arrangements
    // are passed in here, so a filling that differs from the listed answers can still count as
    // solved.
    return game::SolutionController::CombineVerdicts(judgement, arrangements, amount, filled,
                                                     verdicts) == amount;
  }

  // Goes from cheap to costly: collect the blanks, leave elements other checks report, explain
  // needed words that are out of reach, count the solving placements, and only then work out
  // figures. An element that cannot be judged or solved gets no figures in the summary.
  void ProveElement(std::size_t index, const Reach& reach, const std::string& locale) {
    const game::ThinkingElementSetupData& e = s_.thinkingElements[index];
    const std::string base = At(fmt::format("/thinkingElements/{0}", index));
    const game::StoryPostCardLabels* labels = s_.FindStoryPostCardLabels(e.thinkingElementName);
    std::vector<Blank> blanks = BlanksOf(e, reach, locale, labels);
    if (blanks.empty()) return;
    // A translation whose blanks are not those of its English text is the translation lint's
    // finding; figures of it would only repeat it.
    if (labels != nullptr && locale != host::Localization::FALLBACK_LOCALE) {
      // The ids are sorted because a translation may move blanks within its sentence. Repeats stay
      // in, so the number of blanks has to agree as well.
      auto pids = [&](const std::string& l) {
        std::vector<std::string> ids = game::SolutionController::ExtractLabelIds(
            in_.text(labels->LocalizationTableName, labels->LocalizationTextKey, l));
        std::sort(ids.begin(), ids.end());
        return ids;
      };
      if (pids(locale) != pids(host::Localization::FALLBACK_LOCALE)) return;
    }
    // From here on the code reads b.puzzle without testing it, and placements cannot be counted
    // with a blank whose answers are unknown.
    if (std::any_of(blanks.begin(), blanks.end(),
                    [](const Blank& b) { return b.puzzle == nullptr; }))
      return;

    // A needed word that only unreached places give (the reference checks report one that no
    // place gives at all).
    bool explained = false;
    // `explained` records that some blank's lack of a right word is already accounted for, here or
    // by another check. It holds back the general "no placement solves" finding below, which would
    // report the same cause again.
    for (const Blank& b : blanks) {
      if (!b.given.empty() || b.puzzle->possibleAnswers.empty()) continue;
      const auto& answers = b.puzzle->possibleAnswers;
      const bool unique = b.puzzle->groupid == "unique";
      // A unique blank needs exactly its first answer, while for a grouped one any listed answer
      // will do. The finding therefore names one word for the former and says "one of" for the
      // latter.
      std::vector<std::string> needed =
          unique ? std::vector<std::string>{answers.front()} : answers;
      const bool anyGiven = std::any_of(needed.begin(), needed.end(), [&](const std::string& w) {
        return in_.givenAnywhere(w, locale);
      });
      if (!anyGiven) {
        explained = true;
        continue;
      }
      if (!b.right.empty()) continue;
      explained = true;
      std::vector<std::string> unreached;
      for (const std::string& w : needed) {
        if (!reach.words.count(w) && !reach.cards.count(w) && in_.givenAnywhere(w, locale))
          unreached.push_back(w);
      }
      if (unreached.empty())
        continue;  // reached, but of a kind the blank does not take: reported elsewhere
      perLanguage_.Add(
          Finding::Severity::Error,
          fmt::format("{0}: the blank {1} needs {2}, but no place the player can reach from the "
                      "first background "
                      "gives {3}",
                      At(fmt::format("/solutions/puzzles/{0}/possibleAnswers", b.puzzleIndex)),
                      b.pid, unique ? unreached.front() : "one of " + Join(unreached),
                      unreached.size() == 1 ? "it" : "them"),
          locale);
    }

    const bool textOrder =
        game::IsJudgedByTextOrder(static_cast<game::PostcardType>(e.thinkingElementType));
    // The order of the blanks is handed to the judge only for elements judged by text order; the
    // others pass null. The pointer refers to this local list, which has to live until the last
    // call of Solved.
    std::vector<std::string> order;
    for (const Blank& b : blanks) order.push_back(b.pid);
    const std::vector<std::string>* orderList = textOrder ? &order : nullptr;
    game::SolutionArrangements arrangements;
    // A scenario number that does not parse is looked up as 0. For an element that is not an
    // exception `accepted` stays null, so the scenario's arrangements play no part in judging it.
    const bool exception = game::SolutionController::IsItAExceptionThinkingElement(
        game::CSVReader::ParseInt(s_.scenarioNumber).value_or(0), e.thinkingElementName);
    if (exception && s_.solutionPermutationsData) {
      for (const auto& d : s_.solutionPermutationsData->dictionaries) arrangements.Append(d);
    }
    const game::SolutionArrangements* accepted = exception ? &arrangements : nullptr;

    // The solving placements among those of accepted answers, judged one by one while few.
    std::vector<const Blank*> openBlanks;
    // These are doubles because the products outgrow integers: 12 blanks with 60 fitting words
    // each make 60^12, about 2e21, more than 64 bits hold. judgedCount multiplies the accepted
    // words and decides how to count; placements multiplies all fitting words and is what a blind
    // player faces.
    double judgedCount = 1, placements = 1;
    for (const Blank& b : blanks) {
      if (!b.given.empty()) continue;
      openBlanks.push_back(&b);
      judgedCount *= static_cast<double>(b.right.size());
      placements *= static_cast<double>(b.fitting.size());
    }
    // The cards of an order game are each in one slot: its placements are the orders of its
    // cards over its open slots.
    const bool orderGame = e.thinkingElementType == Kind::CardGame_JustOrder;
    // The first open slot stands for all, since they share one list of cards. Four cards over four
    // slots give 4 * 3 * 2 * 1 = 24 orders, not 4^4 = 256. With more slots than cards a factor
    // becomes 0, as there is no way to fill them all.
    if (orderGame && !openBlanks.empty()) {
      const double cards = static_cast<double>(openBlanks.front()->fitting.size());
      placements = 1;
      for (std::size_t i = 0; i < openBlanks.size(); ++i)
        placements *= std::max(0.0, cards - static_cast<double>(i));
    }
    double solutions = 0;
    std::optional<game::Judgement> problem;
    // Placements found solved one by one, kept so that an arrangement repeating one of them is not
    // counted a second time.
    std::set<std::vector<std::string>> counted;
    // Five blanks with 7 accepted words each make 16807 placements, which are judged singly. A
    // sixth blank makes it 117649, and the count is then worked out per group.
    if (judgedCount <= JUDGED_PLACEMENTS) {
      std::vector<std::size_t> at(openBlanks.size(), 0);
      std::vector<std::string> words(blanks.size());
      // A count of 0 means that some open blank has no right word, and reading right[at[k]] would
      // go past its end. With no open blanks the count is 1 and the given words are judged once,
      // which still brings out a puzzle that cannot be judged.
      while (judgedCount > 0) {
        // i runs over all blanks and k only over the open ones, since `at` has no entry for a
        // given blank.
        for (std::size_t i = 0, k = 0; i < blanks.size(); ++i) {
          words[i] = blanks[i].given.empty() ? blanks[i].right[at[k++]] : blanks[i].given;
        }
        game::Judgement broken;
        if (Solved(blanks, words, orderList, accepted, &broken)) {
          ++solutions;
          counted.insert(words);
        } else if (!broken.IsJudged()) {
          problem = broken;
          break;
        }
        // Steps `at` like a counter with its fastest digit first. For two blanks with 2 and 3
        // right words it goes (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). After the last one each
        // digit has wrapped to 0 and k has reached the end, which stops the loop.
        std::size_t k = 0;
        while (k < at.size() && ++at[k] == openBlanks[k]->right.size()) at[k++] = 0;
        if (k == at.size()) break;
      }
    } else {
      solutions = CountByGroups(openBlanks);
    }
    // An accepted arrangement may take words the solution does not list.
    if (accepted != nullptr && !problem) {
      for (const auto& arrangement : arrangements.List()) {
        std::vector<std::string> words(blanks.size());
        bool complete = true;
        for (std::size_t i = 0; i < blanks.size(); ++i) {
          auto pair = std::find_if(arrangement.begin(), arrangement.end(),
                                   [&](const auto& p) { return p.Key == blanks[i].pid; });
          words[i] = !blanks[i].given.empty()    ? blanks[i].given
                     : pair != arrangement.end() ? pair->Value
                                                 : "";
          // Each open blank must get a word from its fitting list, so an arrangement that needs an
          // unreached word is no solution. Testing fitting rather than right is what lets in words
          // the puzzle does not list.
          const auto& fitting = blanks[i].fitting;
          if (blanks[i].given.empty() &&
              std::find(fitting.begin(), fitting.end(), words[i]) == fitting.end()) {
            complete = false;
          }
        }
        if (complete && !counted.count(words) && Solved(blanks, words, orderList, accepted)) {
          counted.insert(words);
          ++solutions;
        }
      }
    }
    if (problem) {
      if (problem->problem == game::Judgement::Problem::MalformedPairGroup) {
        perLanguage_.Add(
            Finding::Severity::Error,
            fmt::format("{0}: the game cannot judge {1}: puzzle {2}: {3}", base,
                        e.thinkingElementName, problem->problemPuzzleId, problem->problemDetail),
            locale);
      }
      // Any count made before the problem showed is dropped, so neither a figure nor a "cannot be
      // solved" finding rests on an unfinished count.
      return;
    }
    if (openBlanks.empty()) return;  // every blank is given
    if (solutions <= 0) {
      if (!explained) {
        perLanguage_.Add(
            Finding::Severity::Error,
            fmt::format("{0}: no placement of the words the player can reach solves {1}", base,
                        e.thinkingElementName),
            locale);
      }
      return;
    }

    ElementFigures figures;
    figures.element = e.thinkingElementName;
    figures.locale = locale;
    figures.openBlanks = static_cast<int>(openBlanks.size());
    figures.placements = placements;
    figures.solutions = solutions;
    // With one solution, two blanks of 6 fitting words give (36 + 1) / 2 = 18.5 tries, under the
    // default threshold of 20. With 7 words each it is (49 + 1) / 2 = 25, which passes.
    figures.blindTries = (placements + 1) / (solutions + 1);
    figures.checkedTries = CheckedTries(openBlanks);
    summary_.figures.push_back(figures);
    // The same threshold gives only a warning for an order game. Four cards with one right order
    // need (24 + 1) / 2 = 12.5 tries, so a small game falls below 20 by its nature.
    if (figures.blindTries < in_.threshold && orderGame) {
      // Its cards are handed to the player, not deduced from the words collected: ordering a
      // few of them is a small game of its own, which the author should know is quick to guess.
      perLanguage_.Add(
          Finding::Severity::Warning,
          fmt::format("{0}: {1} only orders {2} cards: one of their {3} orders solves it, so blind "
                      "trial needs {4:.1f} tries on average (fewer than {5:g})",
                      base, e.thinkingElementName, openBlanks.front()->fitting.size(), placements,
                      figures.blindTries, in_.threshold),
          locale);
    } else if (figures.blindTries < in_.threshold) {
      perLanguage_.Add(
          Finding::Severity::Error,
          fmt::format(
              "{0}: {1} is guessable: {2} of the {3} placements of reachable words solve it, so "
              "blind trial needs {4:.1f} tries on average (fewer than {5:g})",
              base, e.thinkingElementName, solutions, placements, figures.blindTries,
              in_.threshold),
          locale);
    }
    // The bar grows with the blanks because the tries of the blanks add up. Three blanks with one
    // right word each take 3 * 1.5 = 4.5 tries with 2 fitting words, below the bar of 5, but 3 * 2
    // = 6 with 3 fitting words.
    const double bar = figures.openBlanks + 2;
    if (figures.checkedTries < bar) {
      perLanguage_.Add(
          Finding::Severity::Warning,
          fmt::format(
              "{0}: the mistake check gives {1} away: with its verdict per blank it takes {2:.1f} "
              "tries on average, fewer than its {3} blanks + 2",
              base, e.thinkingElementName, figures.checkedTries, figures.openBlanks),
          locale);
    }
  }

  // The solving placements when there are too many to judge one by one: the product over the
  // blanks of unique answers (one each) and over each group of the ways to give its blanks
  // different accepted words.
  static double CountByGroups(const std::vector<const Blank*>& blanks) {
    // Groups do not share blanks, so their counts multiply. A unique blank with its answer and a
    // group of three blanks that all accept the same three words give 1 * 6 = 6. A single blank
    // without a right word makes the whole product 0.
    double count = 1;
    std::map<std::string, std::vector<const Blank*>> groups;
    for (const Blank* b : blanks) {
      if (b->puzzle->groupid == "unique") {
        count *= b->right.empty() ? 0 : 1;
      } else {
        groups[game::SolutionJudge::GetGroupId(b->puzzle->groupid)].push_back(b);
      }
    }
    for (const auto& [name, members] : groups) count *= DistinctWays(members);
    return count;
  }

  // The ways to give each blank one of its right words, no word twice (counted over the
  // subsets of words used; exact for groups of up to 20 words).
  static double DistinctWays(const std::vector<const Blank*>& members) {
    std::vector<std::string> words;
    for (const Blank* b : members) words.insert(words.end(), b->right.begin(), b->right.end());
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    // Beyond 20 words the table of subsets could grow past 2^20 entries, so the plain product is
    // returned instead. It also counts placements that use a word twice, which makes it an upper
    // bound.
    if (words.size() > 20) {
      double ways = 1;
      for (std::size_t i = 0; i < members.size(); ++i)
        ways *= static_cast<double>(members[i]->right.size());
      return ways;
    }
    // Maps each set of used words, one bit per word, to the number of ways to reach it. Two blanks
    // that both accept a and b go from {00: 1} to {01: 1, 10: 1} to {11: 2}, so 2 ways rather than
    // 4.
    std::map<unsigned, double> ways{{0u, 1.0}};
    for (const Blank* b : members) {
      std::map<unsigned, double> next;
      for (const auto& [used, n] : ways) {
        for (const std::string& w : b->right) {
          // The word's position in the sorted list is its bit. lower_bound always finds it,
          // because the list was built from these same right words.
          const unsigned bit =
              1u << (std::lower_bound(words.begin(), words.end(), w) - words.begin());
          if (!(used & bit)) next[used | bit] += n;
        }
      }
      ways = std::move(next);
    }
    // If the blanks need more different words than there are, no set survives the last step and
    // the sum is 0.
    double total = 0;
    for (const auto& [used, n] : ways) total += n;
    return total;
  }

  // Each blank searched on its own, the verdict after every word placed: a blank of n fitting
  // words of which r are right takes (n + 1) / (r + 1) tries on average (the place of the
  // first right word in a random order), and the blanks' tries add up.
  static double CheckedTries(const std::vector<const Blank*>& blanks) {
    double expected = 0;
    for (const Blank* b : blanks) {
      // A blank with 9 fitting words and 1 right one adds 10 / 2 = 5 tries. The + 1 below the line
      // also avoids a division by zero for a blank with no right word, as can occur when only an
      // arrangement solves the element.
      expected +=
          (static_cast<double>(b->fitting.size()) + 1) / (static_cast<double>(b->right.size()) + 1);
    }
    return expected;
  }

  const ProofInputs& in_;
  const game::ScenarioSetupData& s_;
  CaseCheckReport& report_;
  CaseSummary summary_;
  PerLanguage perLanguage_;
  // Built from in_, so it must stay declared after it: members are initialized in the order of
  // their declaration.
  game::SolutionJudge judge_{QuietJudge(*in_.scenario)};

  static game::SolutionJudge QuietJudge(const game::ScenarioSetupData& s) {
    // The capture lasts until the function returns, so it covers the whole construction of the
    // judge.
    host::Log::Capture quiet;  // a puzzle listed twice is the reference checks' finding
    return game::SolutionJudge(s.solutions);
  }
};

}  // namespace

// The exceptions are set up before the Prover runs, because ProveElement asks
// IsItAExceptionThinkingElement for each element it judges.
CaseSummary ProveCase(const ProofInputs& in, CaseCheckReport& report) {
  game::SolutionController::InitializeExceptions();
  return Prover(in, report).Run();
}

}  // namespace tools
