/*
 * Judges the words recorded for one thinking element against rules prepared from a scenario's
 * puzzles. The constructor turns each distinct puzzle into a Rule through MakeRule, which parses
 * the group id once and notes broken data in the rule. Judge first resolves and validates the ids,
 * then passes the words one at a time to JudgeWord. The group states and the expected last name
 * are locals of Judge shared by those calls, so a word's verdict can depend on the words judged
 * before it, and the order of the blanks matters.
 */
#include "game/solution/SolutionJudge.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/core/Log.h"

namespace game {
namespace {

constexpr std::string_view UNIQUE_GROUP = "unique";

// Keeps empty parts and returns at least one: "g=" gives "g" and "", and an empty text gives one
// empty part. The callers rely on this to tell a missing side of a pair from a well-formed one by
// counting parts.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::string SolutionJudge::GetGroupId(const std::string& groupid) { return groupid.substr(0, groupid.find('=')); }

// Lenient where MakeRule is strict: a part that does not split into two texts is skipped without a
// report. "g=a>b=c=d>e" gives a->b and d->e.
std::map<std::string, std::string> SolutionJudge::GetPairs(const std::string& groupid) {
  std::map<std::string, std::string> pairs;
  const std::vector<std::string> parts = Split(groupid, '=');
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::vector<std::string> texts = Split(parts[i], '>');
    if (texts.size() == 2) pairs[texts[0]] = texts[1];
  }
  return pairs;
}

// Tests only that both characters are present, not their order. "a>b=c" passes here, and MakeRule
// then rejects its part "c".
bool SolutionJudge::IsPairForm(const std::string& groupid) {
  return groupid != UNIQUE_GROUP && groupid.find('=') != std::string::npos && groupid.find('>') != std::string::npos;
}

const std::string* SolutionJudge::Rule::SecondOf(std::string_view first) const {
  for (const auto& [f, s] : pairs) {
    if (f == first) return &s;
  }
  return nullptr;
}

bool SolutionJudge::Rule::HasSecond(std::string_view second) const {
  return std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.second == second; });
}

bool SolutionJudge::Rule::Accepts(std::string_view key) const {
  const auto& answers = puzzle.possibleAnswers;
  return std::find(answers.begin(), answers.end(), key) != answers.end();
}

// Runs once per puzzle when the judge is built. A problem is stored in the rule instead of being
// reported, so it comes to light only when an element that uses the puzzle is judged.
SolutionJudge::Rule SolutionJudge::MakeRule(const PuzzleData& puzzle) {
  Rule rule;
  rule.puzzle = puzzle;
  rule.unique = puzzle.groupid == UNIQUE_GROUP;
  rule.isName = puzzle.hintType == HintTypeDef::HintTypes::Name;
  // The first problem found is kept; later ones are ignored while the rest of the rule is still
  // filled in.
  auto fail = [&rule](Judgement::Problem problem, std::string detail) {
    if (rule.problem != Judgement::Problem::None) return;
    rule.problem = problem;
    rule.problemDetail = std::move(detail);
  };
  const auto& answers = puzzle.possibleAnswers;
  if (answers.empty()) fail(Judgement::Problem::NoPossibleAnswers, "the puzzle has no possible answers");
  if (rule.unique) return rule;

  rule.groupName = GetGroupId(puzzle.groupid);
  const bool hasEquals = puzzle.groupid.find('=') != std::string::npos;
  const bool hasArrow = puzzle.groupid.find('>') != std::string::npos;
  const std::string malformed = fmt::format("malformed pair group \"{0}\": ", puzzle.groupid);
  if (!IsPairForm(puzzle.groupid)) {
    // One of the two characters without the other, as in "g=a" or "a>b", is neither a plain name
    // nor a pair form.
    if (hasEquals || hasArrow) {
      fail(Judgement::Problem::MalformedPairGroup,
           malformed + "a group id is a plain name or the pair form group=first>second=first>second");
    }
    return rule;
  }

  if (rule.groupName.empty()) fail(Judgement::Problem::MalformedPairGroup, malformed + "no group name before the first '='");
  const std::vector<std::string> parts = Split(puzzle.groupid, '=');
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::vector<std::string> texts = Split(parts[i], '>');
    if (texts.size() != 2 || texts[0].empty() || texts[1].empty()) {
      fail(Judgement::Problem::MalformedPairGroup,
           malformed + fmt::format("part \"{0}\" is not of the form first>second", parts[i]));
      continue;
    }
    auto same = std::find_if(rule.pairs.begin(), rule.pairs.end(), [&](const auto& p) { return p.first == texts[0]; });
    // A repeated first text takes the later second text, as in GetPairs: "g=a>b=a>c" leaves the
    // single pair a->c.
    if (same != rule.pairs.end()) same->second = texts[1];
    else rule.pairs.emplace_back(texts[0], texts[1]);
  }
  if (!rule.isName) {
    fail(Judgement::Problem::MalformedPairGroup,
         malformed + fmt::format("the pair form is for blanks that take exactly Name, this one takes {0}",
                                 HintTypeDef::ToString(puzzle.hintType)));
  }
  if (!answers.empty()) {
    // The first answer alone decides whether this is a first-name blank. If it is, every other
    // answer must start a pair too, because JudgeWord dereferences SecondOf for whichever accepted
    // word was placed.
    rule.firstAnswerStartsPair = rule.SecondOf(answers[0]) != nullptr;
    if (rule.firstAnswerStartsPair) {
      for (const std::string& answer : answers) {
        if (rule.SecondOf(answer) == nullptr) {
          fail(Judgement::Problem::MalformedPairGroup,
               malformed + fmt::format("the first-name answer \"{0}\" is the first text of no pair", answer));
        }
      }
    }
  }
  return rule;
}

SolutionJudge::SolutionJudge(const Solutions& solutions) {
  rules_.reserve(solutions.puzzles.size());
  for (const PuzzleData& puzzle : solutions.puzzles) {
    // The index stored below is the size of rules_ before the push, so a skipped duplicate must
    // add to neither container or the two would drift apart.
    if (byId_.contains(puzzle.pid)) {
      host::Log::Warning(fmt::format("SolutionController: puzzle id \"{0}\" is listed twice in \"{1}\"; the first one is used",
                                     puzzle.pid, solutions.name));
      continue;
    }
    byId_.emplace(puzzle.pid, static_cast<int>(rules_.size()));
    rules_.push_back(MakeRule(puzzle));
  }
}

const SolutionJudge::Rule* SolutionJudge::FindRule(const std::string& puzzleId) const {
  auto it = byId_.find(puzzleId);
  return it == byId_.end() ? nullptr : &rules_[static_cast<std::size_t>(it->second)];
}

// The pointer leads into rules_, so it must not be kept after the judge is replaced or destroyed.
const PuzzleData* SolutionJudge::FindPuzzle(const std::string& puzzleId) const {
  const Rule* rule = FindRule(puzzleId);
  return rule != nullptr ? &rule->puzzle : nullptr;
}

// Judges one word and updates the state for the next. With "g=Ann>Lee=Bob>Ray", Ann in a
// first-name blank opens the group and sets the expectation to Lee. Lee in the next Name blank is
// then right and clears it, while Ray there would be wrong and clear it as well. The rule must
// have no problem recorded; Judge makes sure of that before calling.
bool SolutionJudge::JudgeWord(const Rule& rule, const std::string& key, std::vector<GroupState>& groups,
                              std::string_view& expectedPairTextKey) {
  // A unique blank leaves the groups and the expectation alone, so it can stand between a first
  // and a last name without disturbing the pair. front() relies on Judge having refused puzzles
  // without answers.
  if (rule.unique) return key == rule.puzzle.possibleAnswers.front();
  if (!rule.Accepts(key)) {
    // A word outside the blank's answers ends the pending pair, so the next last name is not
    // measured against a first name placed before this one.
    expectedPairTextKey = {};
    return false;
  }
  auto group = std::find_if(groups.begin(), groups.end(), [&](const GroupState& g) { return g.name == rule.groupName; });
  if (group == groups.end()) {
    groups.push_back(GroupState{rule.groupName, {key}});
    if (rule.isName) {
      if (rule.firstAnswerStartsPair) expectedPairTextKey = *rule.SecondOf(key);  // validated: every answer starts a pair
      else if (rule.HasSecond(key)) expectedPairTextKey = {};
    }
    return true;
  }
  // A word already held by the group is wrong even though the blank accepts it: the same word in
  // two blanks of a plain group is right once, then wrong.
  if (std::find(group->keys.begin(), group->keys.end(), key) != group->keys.end()) {
    expectedPairTextKey = {};
    return false;
  }
  if (rule.isName) {
    // A pending expectation is used up by this one comparison, right or wrong, and it comes before
    // the first-name case below. A second first name placed straight after another is therefore
    // compared with the expected last name.
    if (!expectedPairTextKey.empty()) {
      const bool right = key == expectedPairTextKey;
      expectedPairTextKey = {};
      return right;
    }
    if (rule.firstAnswerStartsPair) {
      expectedPairTextKey = *rule.SecondOf(key);
      return true;
    }
    return rule.HasSecond(key);  // the expectation is empty and stays so
  }
  group->keys.push_back(key);
  return true;
}

// Works in two passes, and returns from the first one with no verdicts when data is broken. Zero
// blanks and no words counts as judged, with nothing right.
Judgement SolutionJudge::Judge(const std::vector<std::string>* orderList, int blankCount,
                               const FilledPuzzles& filled) const {
  Judgement judgement;
  auto fail = [&judgement](Judgement::Problem problem, const std::string& puzzleId, std::string detail) {
    judgement.problem = problem;
    judgement.problemPuzzleId = puzzleId;
    judgement.problemDetail = std::move(detail);
    return judgement;
  };
  if (blankCount <= 0) {
    if (!filled.empty()) {
      return fail(Judgement::Problem::NoBlanks, filled.puzzleIds.front(), "the element has no blanks to judge but holds words");
    }
    return judgement;
  }
  auto ruleOf = [this](const std::string& puzzleId) {
    auto it = byId_.find(puzzleId);
    return it == byId_.end() ? -1 : it->second;
  };
  const char* const NO_PUZZLE = "no puzzle has this id in the solution data";

  // Every word and blank is resolved to its rule (by index) before any is judged, so broken
  // data is found whatever the order of the blanks.
  std::vector<int> filledRule(filled.size(), -1);
  std::vector<int> orderRule;
  std::vector<int> recordedAt;  // rule -> index of its recorded word (text order only)
  // Only the first blankCount ids of the order are judged. With five ids and a count of 3, the
  // first three must have sound puzzles, while the last two only serve to show that a word placed
  // there belongs to the element.
  const std::size_t listed =
      orderList != nullptr ? std::min(orderList->size(), static_cast<std::size_t>(blankCount)) : 0;
  if (orderList != nullptr) {
    std::vector<char> inOrder(rules_.size(), 0);
    orderRule.resize(listed);
    for (std::size_t i = 0; i < orderList->size(); ++i) {
      const std::string& puzzleId = (*orderList)[i];
      const int rule = ruleOf(puzzleId);
      if (i < listed) {
        if (rule < 0) return fail(Judgement::Problem::UnknownPuzzleId, puzzleId, NO_PUZZLE);
        const Rule& r = rules_[static_cast<std::size_t>(rule)];
        if (r.problem != Judgement::Problem::None) return fail(r.problem, puzzleId, r.problemDetail);
        orderRule[i] = rule;
      }
      if (rule >= 0) inOrder[static_cast<std::size_t>(rule)] = 1;
    }
    recordedAt.assign(rules_.size(), -1);
    for (std::size_t k = 0; k < filled.size(); ++k) {
      const std::string& puzzleId = filled.puzzleIds[k];
      const int rule = ruleOf(puzzleId);
      if (rule < 0) return fail(Judgement::Problem::UnknownPuzzleId, puzzleId, NO_PUZZLE);
      if (!inOrder[static_cast<std::size_t>(rule)]) {
        return fail(Judgement::Problem::UnknownPuzzleId, puzzleId,
                    "a word was placed for a puzzle id that is not a blank of the element's text");
      }
      filledRule[k] = rule;
      // When an id is recorded more than once, its earliest word is the one judged.
      if (recordedAt[static_cast<std::size_t>(rule)] < 0) recordedAt[static_cast<std::size_t>(rule)] = static_cast<int>(k);
    }
  } else {
    // Without a text order every recorded word is validated, even those past blankCount that the
    // loop below never judges.
    for (std::size_t k = 0; k < filled.size(); ++k) {
      const std::string& puzzleId = filled.puzzleIds[k];
      const int rule = ruleOf(puzzleId);
      if (rule < 0) return fail(Judgement::Problem::UnknownPuzzleId, puzzleId, NO_PUZZLE);
      const Rule& r = rules_[static_cast<std::size_t>(rule)];
      if (r.problem != Judgement::Problem::None) return fail(r.problem, puzzleId, r.problemDetail);
      filledRule[k] = rule;
    }
  }

  std::vector<GroupState> groups;
  std::string_view expectedPairTextKey;  // points into a rule or into `filled`, both outlive the check
  judgement.verdicts.reserve(static_cast<std::size_t>(blankCount));
  for (int i = 0; i < blankCount; ++i) {
    int index = 0;
    int rule = 0;
    if (orderList != nullptr) {
      if (static_cast<std::size_t>(i) >= listed) break;
      rule = orderRule[static_cast<std::size_t>(i)];
      index = recordedAt[static_cast<std::size_t>(rule)];
      // An empty blank does not reach JudgeWord, so an expected last name stays pending for the
      // next word.
      if (index < 0) continue;
    } else {
      if (static_cast<std::size_t>(i) >= filled.size()) break;
      index = i;
      rule = filledRule[static_cast<std::size_t>(i)];
    }
    const bool right = JudgeWord(rules_[static_cast<std::size_t>(rule)], filled.textKeys[static_cast<std::size_t>(index)],
                                 groups, expectedPairTextKey);
    // The index is the word's place in `filled`, not the blank's place in the text. If b was
    // filled before a and the text order is a, b, the verdicts carry indices 1 and then 0.
    judgement.verdicts.push_back({index, right});
    if (right) ++judgement.correctAnswers;
  }
  return judgement;
}

}  // namespace game
