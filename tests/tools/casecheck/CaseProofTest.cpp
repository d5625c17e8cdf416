// The proofs of the case checker (reachability, solvability, fairness, translation lint and
// blank widths) over a small fair case (tests/fixtures/content/casecheck_fair), broken one way
// at a time: each break must give exactly its finding, with its file and line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/tools/casecheck/ContentCopy.h"
#include "tools/casecheck/CaseCheck.h"

namespace {

using casecheck_test::ContentCopy;

// Proves the checker's stricter rules by starting from a fixture case with no findings and
// breaking a copy of it. A test edits a ContentCopy, passes its root to Check, which switches the
// proofs on, and compares the printed findings from Lines or the figures in the report's cases.
// The fixture itself is read but not edited. ContentCopy::Replace fails the test unless its search
// text stands exactly once in the file, and the expected findings hold line numbers, so a change
// to the fixture's wording or layout has to be carried over here.
const std::string FAIR = std::string(QV_FIXTURES_DIR) + "/content/casecheck_fair";
const std::string SCENARIO = "scenarios/chapter_01_scenario_01.json";
const std::string LOC = "strings/LocTable_chapter_01_scenario_01.csv";

// The threshold is the average number of blind tries below which an element counts as guessable.
// The fair case needs 25, so it passes at the default of 20 and is reported at 30.
tools::CaseCheckReport Check(const std::filesystem::path& root, double threshold = 20) {
  tools::CheckOptions options;
  options.proofs = true;
  options.threshold = threshold;
  return tools::CheckContent(root, options);
}

// Formats each finding with its file, line and level, so that a comparison also covers where a
// finding points and how severe it is.
std::vector<std::string> Lines(const tools::CaseCheckReport& report) {
  std::vector<std::string> out;
  for (const tools::Finding& f : report.findings) out.push_back(tools::FormatFinding(f));
  return out;
}

// Appends an exploration element (on a line of its own, line 46) after the note.
void AddElement(ContentCopy& c, const std::string& element) {
  // The comma goes behind the closing brace of the note, which keeps the JSON valid. The new
  // element gets index 3, the number the expected findings name.
  c.Replace(SCENARIO, "\"operationSize\": [800, 600] }\n    }",
            "\"operationSize\": [800, 600] }\n    },\n    " + element);
}

// One row of the table below: an edit to a fresh copy of the fair case and the single finding it
// must cause.
struct Break {
  const char* name;
  std::function<void(ContentCopy&)> edit;
  // The one finding, as printed; a finding whose end holds measured widths is matched up to
  // where they start.
  std::string finding;
  // The same default as in Check. A row raises it to make an unedited case fail.
  double threshold = 20;
  bool prefix = false;
};

TEST(CaseProof, TheFairCaseHasNoFindingAndItsFigures) {
  const tools::CaseCheckReport report = Check(FAIR);
  EXPECT_EQ(Lines(report), std::vector<std::string>{});
  // The size is asserted before front() is used, here and in the tests below, because front() on
  // an empty vector is undefined.
  ASSERT_EQ(report.cases.size(), 1u);
  const tools::CaseSummary& c = report.cases.front();
  EXPECT_EQ(c.words, 14);
  EXPECT_EQ(c.elements, 1);
  EXPECT_EQ(c.complete, (std::vector<std::string>{"en", "de"}));
  ASSERT_EQ(c.figures.size(), 2u);  // one element, two languages
  // Seven names and seven nouns for two blanks: 49 placements, one of them right.
  EXPECT_EQ(c.figures[0].placements, 49);
  EXPECT_EQ(c.figures[0].solutions, 1);
  // With s solutions among n placements tried in random order without repeats, the first hit comes
  // after (n + 1) / (s + 1) tries on average: (49 + 1) / (1 + 1) = 25.
  EXPECT_DOUBLE_EQ(c.figures[0].blindTries, 25);
  // With the verdict per blank, each blank is found in (7 + 1) / 2 tries.
  EXPECT_DOUBLE_EQ(c.figures[0].checkedTries, 8);
}

TEST(CaseProof, EachBreakGivesExactlyItsFindingWithFileAndLine) {
  const std::vector<Break> breaks = {
      {"a needed word only an unreached text gives",
       [](ContentCopy& c) {
         // Takes the word out of both languages, as a word left in one of them would change the
         // languages named at the end of the finding.
         c.Replace(LOC, "a [hint=HINT_KNIFE], a", "a");
         c.Replace(LOC, "ein [hint=HINT_KNIFE], ein", "ein");
         // The word still stands in a text, but no hotspot shows TORN_PAGE. Appending the row at
         // the end keeps the line numbers of the rows before it.
         c.Append(LOC,
                  "TORN_PAGE,The [hint=HINT_KNIFE] is gone.,Das [hint=HINT_KNIFE] ist fort.\n");
       },
       SCENARIO + ":51: error: /solutions/puzzles/1/possibleAnswers: the blank pid_with needs "
                  "HINT_KNIFE, but no "
                  "place the player can reach from the first background gives it (en, de)"},
      {"a dialog no hotspot opens",
       [](ContentCopy& c) { AddElement(c, "{ \"id\": \"dlg_drawer\", \"type\": \"Dialog\" }"); },
       SCENARIO + ":46: error: /explorationElements/3: the dialog dlg_drawer is never opened: no "
                  "hotspot of a place the "
                  "player can reach from the first background leads to it"},
      {"a background no hotspot leads to",
       [](ContentCopy& c) { AddElement(c, "{ \"id\": \"bg_attic\", \"type\": \"Background\" }"); },
       SCENARIO + ":46: error: /explorationElements/3: the background bg_attic is never entered: "
                  "no hotspot of a place "
                  "the player can reach from the first background leads to it"},
      {"two blanks of one group with one answer between them",
       [](ContentCopy& c) {
         // Both blanks have to be in one group, because a word may be used once within a group.
         c.Replace(SCENARIO, "{ \"pid\": \"pid_with\", \"groupid\": \"unique\"",
                   "{ \"pid\": \"pid_with\", \"groupid\": \"weapon\"");
         c.Replace(SCENARIO, "\"possibleAnswers\": [\"HINT_KNIFE\"] }",
                   "\"possibleAnswers\": [\"HINT_KNIFE\"] },\n      { \"pid\": \"pid_also\", "
                   "\"groupid\": \"weapon\", "
                   "\"hintType\": \"Noun\", \"possibleAnswers\": [\"HINT_KNIFE\"] }");
         // The new blank has to stand in the English and the German text. A puzzle without its
         // blank, or a translation lacking one, would add findings of its own.
         c.Replace(LOC, "with the [labelid=pid_with].",
                   "with the [labelid=pid_with] and the [labelid=pid_also].");
         c.Replace(LOC, "mit dem [labelid=pid_with] durch.",
                   "mit dem [labelid=pid_with] und dem [labelid=pid_also] durch.");
       },
       SCENARIO +
           ":63: error: /thinkingElements/0: no placement of the words the player can reach solves "
           "Postcard_Story (en, de)"},
      {"an element blind trial solves too soon", [](ContentCopy&) {},
       SCENARIO +
           ":62: error: /thinkingElements/0: Postcard_Story is guessable: 1 of the 49 placements "
           "of reachable "
           "words solve it, so blind trial needs 25.0 tries on average (fewer than 30) (en, de)",
       30},
      {"a missing German text",
       [](ContentCopy& c) { c.Replace(LOC, ",Ein nasser Mantel hängt an der Tür.", ","); },
       LOC + ":5: error: CONTEXT_COAT (de): no text in this language (English is shown)"},
      {"a translation that drops a blank",
       [](ContentCopy& c) { c.Replace(LOC, " mit dem [labelid=pid_with] durch.", " durch."); },
       LOC + ":6: error: POSTCARD (de): the English text has the blank pid_with, this translation "
             "does not"},
      {"a blank too narrow for its German answer at double text size",
       [](ContentCopy& c) {
         // Only the German word grows, so the English answer still fits and the finding names de
         // alone.
         c.Replace("strings/Hints.csv", "HINT_KNIFE,knife,Messer",
                   "HINT_KNIFE,knife,Fischernetzreparaturwerkzeugkiste");
       },
       LOC + ":6: error: POSTCARD (de): the blank pid_with is too narrow for its answer HINT_KNIFE "
             "(\"Fischernetzreparaturwerkzeugkiste\") at 200 % text size: the word is ",
       20, true},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.name);
    // A new copy for each row, removed at the end of the pass, so the breaks do not add up.
    ContentCopy copy(FAIR);
    b.edit(copy);
    const std::vector<std::string> lines = Lines(Check(copy.root(), b.threshold));
    // Rules out side effects of an edit as well as a missing finding. A failed assertion leaves
    // the whole test, so the rows after it do not run.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    if (b.prefix) {
      // The text after the prefix holds measured widths, which are not fixed here. A line shorter
      // than the prefix simply compares unequal.
      EXPECT_EQ(lines.front().substr(0, b.finding.size()), b.finding);
    } else {
      EXPECT_EQ(lines.front(), b.finding);
    }
  }
}

// Words that fit several blanks of a group are counted by the game's own judge: three blanks
// that take three nouns in any order, each once, have 3! solving placements, and the arrangement
// list of a permutation record must name only words the player can reach.
TEST(CaseProof, GroupsAreCountedAndArrangementsMustBeReachable) {
  ContentCopy copy(FAIR);
  // Shared by the three puzzles, so that they have the same group and accept the same three nouns.
  const std::string group =
      "\"groupid\": \"tools\", \"hintType\": \"Noun\", \"possibleAnswers\": [\"HINT_KNIFE\", "
      "\"HINT_ROPE\", \"HINT_CANDLE\"] }";
  copy.Replace(SCENARIO,
               "{ \"pid\": \"pid_with\", \"groupid\": \"unique\", \"hintType\": \"Noun\", "
               "\"possibleAnswers\": [\"HINT_KNIFE\"] }",
               "{ \"pid\": \"pid_with\", " + group + ",\n      { \"pid\": \"pid_and\", " + group +
                   ",\n      { \"pid\": \"pid_too\", " + group);
  // The search text runs from the end of the English cell over the separating comma into the
  // German cell, so one replacement puts the new blanks into both languages.
  copy.Replace(LOC,
               "the rope with the [labelid=pid_with].,[labelid=pid_who] schnitt das Seil mit dem "
               "[labelid=pid_with] durch.",
               "the rope with the [labelid=pid_with] or the [labelid=pid_and] or the "
               "[labelid=pid_too].,[labelid=pid_who] "
               "schnitt das Seil mit [labelid=pid_with] oder [labelid=pid_and] oder "
               "[labelid=pid_too] durch.");
  // Inserted before an existing key and ended with a comma, so the object stays valid JSON.
  copy.Replace(SCENARIO, "  \"storyPostCardLabels\"",
               "  \"solutionPermutationsData\": { \"dictionaries\": [ { \"pairs\": [ { \"Key\": "
               "\"pid_who\", \"Value\": "
               "\"HINT_GHOST\" } ] } ] },\n  \"storyPostCardLabels\"");
  // Makes HINT_GHOST a known word that no text gives. What remains wrong with the arrangement is
  // that the player cannot reach the word.
  copy.Append("strings/Hints.csv", "HINT_GHOST,ghost,Geist\n");
  const tools::CaseCheckReport report = Check(copy.root());
  EXPECT_EQ(Lines(report),
            std::vector<std::string>{
                SCENARIO + ":56: error: /solutionPermutationsData/dictionaries/0/pairs/0/Value: "
                           "the accepted arrangement "
                           "needs HINT_GHOST, which no place the player can reach gives (en, de)"});
  ASSERT_EQ(report.cases.size(), 1u);
  ASSERT_FALSE(report.cases.front().figures.empty());
  const tools::ElementFigures& f = report.cases.front().figures.front();
  // One blank for a name and three for nouns, with seven words each, make 2401. Placements that
  // repeat a noun are part of this total, though they cannot solve the group.
  EXPECT_EQ(f.placements, 7 * 7 * 7 * 7);
  // The name has one right word and the nouns have 3! orders, so 1 * 6. The unreachable
  // arrangement adds no solution.
  EXPECT_EQ(f.solutions, 6);
}

// Past a few thousand placements of accepted answers the solving ones are counted, not judged
// one by one: six blanks taking any of the seven nouns, each once, have 7!/1! solutions.
TEST(CaseProof, ManyPlacementsAreCountedWithoutTryingThem) {
  ContentCopy copy(FAIR);
  const std::string group =
      "\"groupid\": \"things\", \"hintType\": \"Noun\", \"possibleAnswers\": [\"HINT_KNIFE\", "
      "\"HINT_ROPE\", \"HINT_CANDLE\", \"HINT_KEY\", \"HINT_CUP\", \"HINT_BOOK\", \"HINT_COAT\"] }";
  std::string puzzles, blanksEn, blanksDe;
  for (int i = 0; i < 6; ++i) {
    // Starts with the comma that separates it from the puzzle before, so the joined text can
    // follow the last existing entry directly.
    puzzles += ",\n      { \"pid\": \"pid_t" + std::to_string(i) + "\", " + group;
    blanksEn += " [labelid=pid_t" + std::to_string(i) + "]";
  }
  copy.Replace(SCENARIO, "\"possibleAnswers\": [\"HINT_KNIFE\"] }",
               "\"possibleAnswers\": [\"HINT_KNIFE\"] }" + puzzles);
  // The comma after the full stop ends the English cell, so this search text cannot match the
  // German sentence.
  copy.Replace(LOC, "[labelid=pid_with].,", "[labelid=pid_with]." + blanksEn + ",");
  copy.Replace(LOC, "[labelid=pid_with] durch.", "[labelid=pid_with] durch." + blanksEn);
  const tools::CaseCheckReport report = Check(copy.root());
  EXPECT_EQ(Lines(report), std::vector<std::string>{});
  ASSERT_EQ(report.cases.size(), 1u);
  ASSERT_FALSE(report.cases.front().figures.empty());
  const tools::ElementFigures& f = report.cases.front().figures.front();
  // The two blanks of the fair case and the six new ones make eight, with seven words each: 7^8 =
  // 5764801, which a double holds exactly.
  EXPECT_EQ(f.placements, 7.0 * 7 * 7 * 7 * 7 * 7 * 7 * 7);
  // 7 * 6 * 5 * 4 * 3 * 2 for the six new blanks, times one way each for pid_who and pid_with. The
  // knife in pid_with stays available to the other group. If it were barred there, six nouns would
  // be left for six blanks, and the count would be 720.
  EXPECT_EQ(f.solutions, 5040);
}

// More words to reach than the inventory has slots: the player could not keep them all.
TEST(CaseProof, MoreReachableWordsThanSlotsIsAnError) {
  ContentCopy copy(FAIR);
  std::string words;
  // The fair case gives 14 words, and 14 + 53 = 67 is one more than the 66 slots.
  for (int i = 0; i < 53; ++i) {
    const std::string key = "HINT_PEBBLE_" + std::to_string(i);
    copy.Append("strings/Hints.csv", key + ",pebble,Kiesel\n");
    // Gives each word a kind, since a word missing from this table brings a warning that would add
    // to the two findings expected.
    copy.Append("tables/hinttype_lookup.csv", key + ",Special,\n");
    words += " [hint=" + key + "]";
  }
  copy.Append(LOC, "CONTEXT_PEBBLES,Pebbles:" + words + ".,Kiesel:" + words + ".\n");
  // Points an existing hotspot action at the new text, which makes the words reachable without
  // adding a line to the scenario.
  copy.Replace(SCENARIO, "\"actionValue\": \"CONTEXT_COAT\"",
               "\"actionValue\": \"CONTEXT_PEBBLES\"");
  // Set to the number of slots and not to the 67 words given, so both rules report the same line:
  // the total is wrong and the inventory is too small.
  copy.Replace(SCENARIO, "\"totalHints\": 14", "\"totalHints\": 66");
  const std::vector<std::string> lines = Lines(Check(copy.root()));
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  // Compared as a prefix, because the list of the collected words follows.
  EXPECT_EQ(
      lines[0].rfind(
          SCENARIO + ":5: error: /totalHints: 66, but the scenario gives 67 words to collect", 0),
      0u)
      << lines[0];
  EXPECT_EQ(lines[1], SCENARIO +
                          ":5: error: /totalHints: the player can collect 67 words, more than the "
                          "66 inventory slots (en, de)");
}

// An order game's slots take only its own cards, so its placements are the orders of the cards
// collected: two cards have two. That is quick to guess, but the cards are given rather than
// deduced, so it is a warning.
TEST(CaseProof, AnOrderGameCountsTheOrdersOfItsCards) {
  ContentCopy copy(FAIR);
  copy.Replace(
      SCENARIO, "{ \"actionType\": \"AddHint\", \"actionValue\": \"HINT_COAT\" },",
      "{ \"actionType\": \"AddHint\", \"actionValue\": \"HINT_COAT\" },\n"
      "            { \"actionType\": \"CardCollection\", \"actionValue\": \"HINT_CUP\" },\n"
      "            { \"actionType\": \"CardCollection\", \"actionValue\": \"HINT_BOOK\" },");
  copy.Replace(SCENARIO, "\"possibleAnswers\": [\"HINT_KNIFE\"] }",
               "\"possibleAnswers\": [\"HINT_KNIFE\"] },\n"
               "      { \"pid\": \"pid_c1\", \"groupid\": \"unique\", \"hintType\": \"Noun\", "
               "\"possibleAnswers\": "
               "[\"HINT_CUP\"] },\n"
               "      { \"pid\": \"pid_c2\", \"groupid\": \"unique\", \"hintType\": \"Noun\", "
               "\"possibleAnswers\": "
               "[\"HINT_BOOK\"] }");
  // The element takes its blanks from the pids in dropInLabels, so these must match the two
  // puzzles added above.
  copy.Replace(
      SCENARIO, "\"thinkingElementType\": \"StoryPostcard\" }",
      "\"thinkingElementType\": \"StoryPostcard\" },\n"
      "    { \"thinkingElementName\": \"Cards\", \"thinkingElementType\": \"CardGame_JustOrder\", "
      "\"dropInLabels\": [{ \"pid\": \"pid_c1\" }, { \"pid\": \"pid_c2\" }], \"cardGame\": { "
      "\"cardTextKeys\": [\"HINT_CUP\", \"HINT_BOOK\"], \"cardPictures\": [\"art/note.svg\", "
      "\"art/note.svg\"] } }");
  const tools::CaseCheckReport report = Check(copy.root());
  // One of two orders is right, so blind trial takes (2 + 1) / (1 + 1) = 1.5 tries. With a verdict
  // per blank it is 1.5 for each of the two, 3.0 in all, below the limit of 2 + 2 = 4. The
  // postcard stays clear of that limit with 8 tries for its two blanks.
  EXPECT_EQ(
      Lines(report),
      (std::vector<std::string>{
          SCENARIO + ":67: warning: /thinkingElements/1: Cards only orders 2 cards: one of their 2 "
                     "orders solves "
                     "it, so blind trial needs 1.5 tries on average (fewer than 20) (en, de)",
          SCENARIO + ":67: warning: /thinkingElements/1: the mistake check gives Cards away: with "
                     "its verdict per "
                     "blank it takes 3.0 tries on average, fewer than its 2 blanks + 2 (en, de)"}));
}

TEST(CaseProof, TheShippedCasesAreSolvableFairAndTranslated) {
  const tools::CaseCheckReport report = Check(QV_CONTENT_DIR);
  std::vector<std::string> errors;
  // Warnings are left out, so a shipped case may have an order game that is quick to guess.
  for (const tools::Finding& f : report.findings) {
    if (f.severity == tools::Finding::Severity::Error) errors.push_back(tools::FormatFinding(f));
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
  // Keeps the loop below from passing because too few cases were found.
  EXPECT_GE(report.cases.size(), 3u);
  for (const tools::CaseSummary& c : report.cases) {
    SCOPED_TRACE(c.identifier);
    // Each language a case lists must also be complete in its texts.
    EXPECT_EQ(c.complete, c.languages);
    EXPECT_EQ(c.words, c.totalHints) << "every word of the case can be reached";
  }
}

TEST(CaseProof, OutputNamesFileLineAndLevel) {
  // Built by hand to show that the printed line is put together from file, line, severity and
  // message. The text given to the constructor has no line number, yet the output does.
  tools::Finding pointer(tools::Finding::Severity::Error, "a.json: /x: broken");
  pointer.file = "a.json";
  pointer.line = 3;
  pointer.message = "/x: broken";
  EXPECT_EQ(tools::FormatFinding(pointer), "a.json:3: error: /x: broken");
  // The line is left unset, so the output goes from the file name straight to the level.
  tools::Finding noLine(tools::Finding::Severity::Warning, "b.svg: odd");
  noLine.file = "b.svg";
  noLine.message = "odd";
  EXPECT_EQ(tools::FormatFinding(noLine), "b.svg: warning: odd");

  const std::string json = tools::FormatJson(Check(FAIR));
  // The same 25 tries as in the figures of the fair case, written with one decimal.
  EXPECT_NE(json.find("\"blindTries\": 25.0"), std::string::npos) << json;
  EXPECT_NE(json.find("\"errors\": 0"), std::string::npos);
}

}  // namespace
