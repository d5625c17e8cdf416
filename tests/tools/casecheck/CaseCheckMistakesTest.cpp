// The case checker over a small valid case (tests/fixtures/content/casecheck) with one
// author's mistake at a time: each must be an error (or, for SVG the renderer draws wrong, a
// warning) naming the file and the line or JSON pointer, and nothing else may be reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/tools/casecheck/ContentCopy.h"
#include "tools/casecheck/CaseCheck.h"

namespace {

using casecheck_test::ContentCopy;
using Severity = tools::Finding::Severity;

// Holds the path of the valid case, and each mistake starts from its own ContentCopy of it. The
// expected texts below quote line numbers, array indexes and words of that fixture, so a row or
// element added to it can shift many expectations at once.
const std::string BASE = std::string(QV_FIXTURES_DIR) + "/content/casecheck";
// Relative to the content root. It serves both as the file to edit and as the first part of the
// expected messages, so its spelling, forward slash included, must match what the checker prints.
const std::string SCENARIO = "scenarios/chapter_01_scenario_01.json";
const std::string LOC = "strings/LocTable_chapter_01_scenario_01.csv";
const std::string KINDS = "tables/hinttype_lookup.csv";

// Picks the findings of one severity and keeps them in report order, duplicates included. With no
// match the result is an empty vector, which is what a mistake without expected warnings is
// compared with.
std::vector<std::string> Texts(const tools::CaseCheckReport& report, Severity severity) {
  std::vector<std::string> out;
  for (const auto& f : report.findings) {
    // The severity is dropped here and only the text is kept, so it is the separate calls for
    // errors and warnings that check it. A finding reported with the wrong one of the two
    // severities fails both comparisons: it is missing from one list and extra in the other.
    if (f.severity == severity) out.push_back(f.text);
  }
  return out;
}

// One row of a test's table: an edit to a valid copy and the complete findings it must cause. It
// stays an aggregate so that rows can be written as brace lists, and a row may stop after the
// errors.
struct Mistake {
  // Only the pointer is kept, so the text must outlive the row; the callers pass string literals,
  // which last for the whole program.
  const char* name;
  // Called once, on a fresh copy, before the checker runs. It is a std::function because the rows
  // mix lambdas without captures and lambdas that capture a path or the text of a picture.
  std::function<void(ContentCopy&)> edit;
  // The full list in report order, knock-on errors included. An empty list means that no error may
  // be reported, not that errors are ignored.
  std::vector<std::string> errors;
  // A row that leaves this out still demands that there are no warnings. For example, the row that
  // takes away the kind of HINT_NINE has to list two, one for each language whose intro uses the
  // word.
  std::vector<std::string> warnings = {};
};

// Runs the rows one after another, each on its own copy, and compares both severities exactly. The
// EXPECT macros do not stop the function, so one failing row does not hide the results of the rows
// after it.
void Expect(const std::vector<Mistake>& mistakes) {
  for (const Mistake& m : mistakes) {
    // Lasts until the end of this loop pass, so a failure of either comparison below is printed
    // with the name of the mistake. Without it the output would show the same source line for
    // every row.
    SCOPED_TRACE(m.name);
    // Must be constructed inside the loop. With one copy shared by all rows the edits would pile
    // up, and later rows would report the mistakes of earlier ones as well.
    ContentCopy copy(BASE);
    // Has to come before CheckContent, which is handed just the root folder and so sees the
    // mistake through the files there.
    m.edit(copy);
    // One run supplies both lists, so the errors and the warnings describe the same check of the
    // same files.
    const tools::CaseCheckReport report = tools::CheckContent(copy.root());
    // Compares whole vectors, so a missing, extra, reworded or reordered finding fails. A list
    // with two entries therefore also fixes which of them the checker reports first.
    EXPECT_EQ(Texts(report, Severity::Error), m.errors);
    EXPECT_EQ(Texts(report, Severity::Warning), m.warnings);
  }
}

// "<scenario file>: <pointer>: <what>"
std::string At(const std::string& pointer, const std::string& what) { return SCENARIO + ": " + pointer + ": " + what; }

// A JSON pointer counts array entries from zero, so this is the first exploration element, the one
// whose first hotspot navigates bg_stairs>bg_cellar. Rows append the rest of the path: STAIRS +
// "/hotspots/1/hotspotActions/0/actionValue" is the first action of its second hotspot.
const std::string STAIRS = "/explorationElements/0";
// The second element. In its hotspots, index 0 leads back to the stairs, index 1 is the knife and
// index 2 opens the diary dialog. The dialog is the element at index 2, and its pointer is written
// out where it is needed.
const std::string CELLAR = "/explorationElements/1";

// The first row makes no edit and expects nothing. When it fails, the fixture or the checker has
// changed in general, and the failures of the other rows are likely to follow from that, so look
// at it first. The row with a blank of two kinds is the other one that must stay without findings:
// it shows that a list of kinds is accepted if one of them fits.
TEST(CaseCheckMistakes, EachIsAnErrorNamingItsPlace) {
  // One edit can break several rules, and each consequence has its own entry. Taking HINT_NINE out
  // of the German intro lowers the German words from 4 to 3, which no longer matches totalHints,
  // and also leaves the blank pid_when without an obtainable answer in German. Languages with the
  // same result share one message, "(en, de)"; otherwise the message names just the language
  // concerned.
  Expect({
      {"the valid case", [](ContentCopy&) {}, {}},

      // ---- references from the scenario file ----
      {"an unknown hint key in AddHint",
       [](ContentCopy& c) {
         // The action type is part of the search text because HINT_KNIFE also stands in a
         // possibleAnswers list. The count goes up to 5 instead of staying at 4: HINT_KNIF is new,
         // while HINT_KNIFE is still collected through the diary's HINT_KNIVES, whose row in the
         // kinds table says it is collected as HINT_KNIFE.
         c.Replace(SCENARIO, "\"AddHint\", \"actionValue\": \"HINT_KNIFE\"",
                   "\"AddHint\", \"actionValue\": \"HINT_KNIF\"");
       },
       {At(CELLAR + "/hotspots/1/hotspotActions/0/actionValue", "strings/Hints.csv has no entry HINT_KNIF"),
        // The game would collect it all the same, so the inventory would be one word larger.
        At("/totalHints",
           "4, but the scenario gives 5 words to collect (en, de): HINT_ANNA, HINT_KNIF, HINT_KNIFE, "
           "HINT_NINE, HINT_STABBED")}},
      {"an unknown hint key in possibleAnswers",
       [](ContentCopy& c) { c.Replace(SCENARIO, "[\"HINT_NINE\"]", "[\"HINT_NIEN\"]"); },
       {At("/solutions/puzzles/3/possibleAnswers/0", "strings/Hints.csv has no entry HINT_NIEN")}},
      {"an unknown context text key",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"CONTEXT_DRIP\"", "\"CONTEXT_DROP\""); },
       {At(STAIRS + "/hotspots/1/hotspotActions/0/actionValue", LOC + " has no entry CONTEXT_DROP")}},
      {"an unknown tip text key",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"TIP_01_TEXT\"", "\"TIP_1_TEXT\""); },
       {At("/tips/tips/0/tipMainTextKey", LOC + " has no entry TIP_1_TEXT")}},
      {"an unknown postcard text key",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"POSTCARD_STORY\"", "\"POSTCARD\""); },
       {At("/storyPostCardLabels/0/LocalizationTextKey", LOC + " has no entry POSTCARD")}},
      {"an unknown string table",
       [](ContentCopy& c) {
         // Starting the search at textKeys limits the edit to this kind of reference. The expected
         // pointer ends at the entry, /textKeys/0, and not at its table field, and the missing
         // table is the one finding: no second error is expected for the key that was to be looked
         // up in it.
         c.Replace(SCENARIO, "\"textKeys\": [{ \"table\": \"LocTable_chapter_01_scenario_01\"",
                   "\"textKeys\": [{ \"table\": \"LocTable_chapter_01_scenario_1\"");
       },
       {At("/explorationElements/2/textKeys/0",
           "string table LocTable_chapter_01_scenario_1 does not exist (strings/LocTable_chapter_01_scenario_1.csv)")}},
      {"what the game's loader refuses, named relative to the content folder",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"table\": \"Hints\"", "\"table\": \"Hint\""); },
       {SCENARIO + ": /automaticallyAddedHints/0/table: automatically added hints must come from the \"Hints\" table, "
                   "not \"Hint\""}},

      // ---- puzzles and words ----
      {"a blank whose kind cannot take its answer",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"Verb\"", "\"Name\""); },
       {At("/solutions/puzzles/1/possibleAnswers/0",
           "answer HINT_STABBED is a Verb word, which the blank pid_did (Name) does not take")}},
      {"a blank that takes two kinds takes a word of either",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"Verb\"", "[\"Noun\", \"Verb\"]"); },
       {}},
      {"a puzzle with no blank in one language",
       [](ContentCopy& c) { c.Replace(LOC, "at [labelid=pid_when].", "at nine."); },
       {At("/solutions/puzzles/3/pid",
           "puzzle pid_when has no blank [labelid=pid_when] in the texts of the scenario (en)")}},
      {"an empty answer list",
       [](ContentCopy& c) { c.Replace(SCENARIO, "[\"HINT_NINE\"]", "[]"); },
       {At("/solutions/puzzles/3/possibleAnswers", "no answer, so the blank can never be right")}},
      {"an answer that is collected under another key",
       [](ContentCopy& c) { c.Replace(SCENARIO, "[\"HINT_KNIFE\"]", "[\"HINT_KNIVES\"]"); },
       {At("/solutions/puzzles/2/possibleAnswers/0",
           "answer HINT_KNIVES is collected as HINT_KNIFE, so no blank ever holds HINT_KNIVES (name HINT_KNIFE)")}},
      {"an answer word with no kind",
       [](ContentCopy& c) { c.Replace(KINDS, "HINT_NINE,Number,\n", ""); },
       {At("/solutions/puzzles/3/possibleAnswers/0",
           "answer HINT_NINE has no kind in tables/hinttype_lookup.csv, so the hint panel never offers it for a "
           "blank")},
       {LOC + " line 2: SCENARIO_INTRO (en): hint word HINT_NINE has no kind in tables/hinttype_lookup.csv",
        LOC + " line 2: SCENARIO_INTRO (de): hint word HINT_NINE has no kind in tables/hinttype_lookup.csv"}},
      {"a totalHints that disagrees with the collectable words",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"totalHints\": 4", "\"totalHints\": 5"); },
       {At("/totalHints",
           "5, but the scenario gives 4 words to collect (en, de): HINT_ANNA, HINT_KNIFE, HINT_NINE, "
           "HINT_STABBED")}},
      {"a word only one language gives",
       [](ContentCopy& c) { c.Replace(LOC, "Um [hint=HINT_NINE] ging", "Um neun ging"); },
       {At("/totalHints", "4, but the scenario gives 3 words to collect (de): HINT_ANNA, HINT_KNIFE, HINT_STABBED"),
        // and so a German player can never fill that blank.
        At("/solutions/puzzles/3/possibleAnswers/0",
           "the answer HINT_NINE of the blank pid_when is never given to collect in the scenario (de), so the blank "
           "can never be right")}},

      // ---- navigation and dialogs ----
      // The seen record keys a hotspot by its id: a second "hs_down" would un-see the first.
      {"a hotspot id used twice in the scenario",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"hotspotId\": \"hs_up\"", "\"hotspotId\": \"hs_down\""); },
       {At(CELLAR + "/hotspots/0/hotspotId",
           "hotspot hs_down is already " + STAIRS + "/hotspots/0/hotspotId (a hotspot id is used once in a scenario)")}},
      {"a navigation target that names no element",
       [](ContentCopy& c) { c.Replace(SCENARIO, "bg_stairs>bg_cellar", "bg_stairs>bg_celar"); },
       {At(STAIRS + "/hotspots/0/hotspotActions/0/actionValue", "bg_celar names no element of this scenario")}},
      {"a navigation into a dialog",
       [](ContentCopy& c) { c.Replace(SCENARIO, "bg_cellar>bg_stairs", "bg_cellar>dlg_diary"); },
       {At(CELLAR + "/hotspots/0/hotspotActions/0/actionValue", "dlg_diary is a dialog, not a background")}},
      {"a navigation without its '>'",
       [](ContentCopy& c) { c.Replace(SCENARIO, "bg_cellar>bg_stairs", "bg_stairs"); },
       {At(CELLAR + "/hotspots/0/hotspotActions/0/actionValue",
           "'bg_stairs' is not two background ids joined by '>' (the one left, then the one entered)")}},
      {"a time switch to no element",
       [](ContentCopy& c) {
         // Type and value change together because the two actions take different values.
         // Navigation_Up needs a pair such as bg_cellar>bg_stairs, and the row above shows a
         // single id being refused there. Navigation_Time takes a single id, so bg_attic is
         // expected to fail for naming no element and not for a missing '>'.
         c.Replace(SCENARIO, "\"Navigation_Up\", \"actionValue\": \"bg_cellar>bg_stairs\"",
                   "\"Navigation_Time\", \"actionValue\": \"bg_attic\"");
       },
       {At(CELLAR + "/hotspots/0/hotspotActions/0/actionValue", "bg_attic names no element of this scenario")}},
      {"an OpenDialog target that names no element",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"actionValue\": \"dlg_diary\"", "\"actionValue\": \"dlg_dairy\""); },
       {At(CELLAR + "/hotspots/2/hotspotActions/0/actionValue", "dlg_dairy names no element of this scenario")}},
      {"an OpenDialog target that is a background",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"actionValue\": \"dlg_diary\"", "\"actionValue\": \"bg_stairs\""); },
       {At(CELLAR + "/hotspots/2/hotspotActions/0/actionValue", "bg_stairs is a background, not a dialog")}},

      // ---- art and sound ----
      {"an absolute art path",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"art/stairs.svg\"", "\"/art/stairs.svg\""); },
       {At(STAIRS + "/backgroundParameters/backgroundAsset",
           "/art/stairs.svg is refused: absolute paths are not content paths")}},
      {"an art path with '..'",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"art/cellar.svg\"", "\"art/../art/cellar.svg\""); },
       {At(CELLAR + "/backgroundParameters/backgroundAsset",
           "art/../art/cellar.svg is refused: \"..\" leaves the content folder")}},
      {"a folder given as art",
       [](ContentCopy& c) {
         // The folder must really exist, or the finding would be that the path does not exist. Its
         // name ends in .png so that the rule about picture endings has nothing to report either.
         c.MakeFolder("art/folder.png");
         // Only the reference moves to the folder. The file art/knife.png stays in the copy, and
         // no finding is expected for it.
         c.Replace(SCENARIO, "\"art/knife.png\"", "\"art/folder.png\"");
       },
       {At(CELLAR + "/hotspots/1/asset/image", "art/folder.png is a folder, not a picture")}},
      {"a missing picture",
       [](ContentCopy& c) { c.Remove("art/diary.svg"); },
       {At("/explorationElements/2/backgroundParameters/backgroundAsset", "art/diary.svg does not exist")}},
      {"a text file given as art",
       [](ContentCopy& c) { c.Write("art/knife.png", "a knife, drawn later\n"); },
       {"art/knife.png: broken picture, the game cannot read it (Unsupported image format)"}},
      {"a text file given as an SVG",
       [](ContentCopy& c) { c.Write("art/diary.svg", "a diary, drawn later\n"); },
       {"art/diary.svg line 1: broken SVG, not well-formed XML (XML_ERROR_PARSING_TEXT)"}},
      {"a broken SVG",
       [](ContentCopy& c) {
         c.Write("art/diary.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"60\">\n"
                 "  <g>\n"
                 "    <rect width=\"80\" height=\"60\" fill=\"#efe6cf\"/>\n"
                 "</svg>\n");
       },
       {"art/diary.svg line 2: broken SVG, not well-formed XML (XML_ERROR_MISMATCHED_ELEMENT, in <g>)"}},
      {"an SVG whose root is not svg",
       [](ContentCopy& c) {
         c.Write("art/diary.svg", "<?xml version=\"1.0\"?>\n<html><svg width=\"80\" height=\"60\"/></html>\n");
       },
       {"art/diary.svg line 2: broken SVG: the root element is <html>, not <svg>"}},
      {"a .jpg picture",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"art/knife.png\"", "\"art/knife.jpg\""); },
       {At(CELLAR + "/hotspots/1/asset/image", "art/knife.jpg: a picture must end in .svg, .png, in lower case")}},
      {"an upper-case .SVG picture",
       [](ContentCopy& c) {
         // The file has to exist under the new name, so that the ending is the one thing wrong
         // with the reference. The text is read before the write starts, so this also works on a
         // file system that ignores letter case, where both names mean the same file.
         c.Write("art/diary.SVG", c.Text("art/diary.svg"));
         // The reference must follow the new file, because the rule about endings is reported at
         // the JSON field that names the picture.
         c.Replace(SCENARIO, "\"art/diary.svg\"", "\"art/diary.SVG\"");
       },
       {At("/explorationElements/2/backgroundParameters/backgroundAsset",
           "art/diary.SVG: a picture must end in .svg, .png, in lower case")}},
      {"an .mp3 sound",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"music\": \"audio/drip.wav\"", "\"music\": \"audio/drip.mp3\""); },
       {At(STAIRS + "/music", "audio/drip.mp3: a sound must end in .ogg, .wav, in lower case")}},
      {"a missing sound",
       [](ContentCopy& c) { c.Remove("audio/drip.wav"); },
       {At(STAIRS + "/music", "audio/drip.wav does not exist"),
        At(STAIRS + "/hotspots/1/hotspotActions/1/actionValue", "audio/drip.wav does not exist")}},

      // ---- definition tables ----
      {"an unknown kind",
       [](ContentCopy& c) { c.Replace(KINDS, "HINT_STABBED,Verb,", "HINT_STABBED,Verbb,"); },
       {KINDS + " line 5: HinType with string Verbb does not exist",
        At("/solutions/puzzles/1/possibleAnswers/0",
           "answer HINT_STABBED has no kind in tables/hinttype_lookup.csv, so the hint panel never offers it for a "
           "blank")}},
      {"a bad id",
       [](ContentCopy& c) { c.Append("tables/chapterdata.csv", "2x,CHAPTER_01_NAME\n"); },
       {"tables/chapterdata.csv line 3: column chapterid holds '2x', which is not a whole number; the game skips "
        "this row"}},
      {"a repeated key",
       [](ContentCopy& c) { c.Append(KINDS, "HINT_NINE,Number,\n"); },
       {KINDS + " line 7: textKey HINT_NINE repeats line 6; the game keeps only this later row"}},
      {"two scenario rows with one number",
       [](ContentCopy& c) { c.Append("tables/scenariodata.csv", "01,1,chapter_01_scenario_01,SOLUTION_PANEL_01\n"); },
       {"tables/scenariodata.csv line 3: chapter 1 has scenario 1 already on line 2; the game stops loading the "
        "tables"}},
      {"a header typo in hinttype_lookup",
       [](ContentCopy& c) { c.Replace(KINDS, "textKey,", "textkey,"); },
       {KINDS + " line 1: the header has no column textKey, which the game reads from every row (column names are "
                "case-sensitive)"}},
      {"a word collected under a key without a row",
       [](ContentCopy& c) { c.Replace(KINDS, "HINT_KNIVES,Noun,HINT_KNIFE", "HINT_KNIVES,Noun,HINT_KNIFES"); },
       {KINDS + " line 4: HINT_KNIVES is collected as HINT_KNIFES, which has no row of its own (so the collected "
                "word has no kind)",
        KINDS + " line 4: strings/Hints.csv has no entry HINT_KNIFES",
        At("/totalHints",
           "4, but the scenario gives 5 words to collect (en, de): HINT_ANNA, HINT_KNIFE, HINT_KNIFES, "
           "HINT_NINE, HINT_STABBED")}},
      {"a scenario without its scenariodata row",
       [](ContentCopy& c) {
         // The number and the scene name change together, so the row still agrees with itself and
         // its absence for scenario 1 is the only mistake. Changing the scene name alone is the
         // next row's case, which has a different message.
         c.Replace("tables/scenariodata.csv", "1,1,chapter_01_scenario_01", "2,1,chapter_01_scenario_02");
       },
       {SCENARIO + ": scenario 1 of chapter 1 has no row in tables/scenariodata.csv (every scenario needs one)"}},
      {"a scenariodata row naming another scene",
       [](ContentCopy& c) { c.Replace("tables/scenariodata.csv", ",chapter_01_scenario_01,", ",cellar,"); },
       {"tables/scenariodata.csv line 2: vornscene is 'cellar', but the scene of scenario 1 of chapter 1 is "
        "chapter_01_scenario_01"}},
      {"a chapter without its chapterdata row",
       [](ContentCopy& c) { c.Replace("tables/chapterdata.csv", "1,CHAPTER", "2,CHAPTER"); },
       {"chapters.json: chapter 01 has no row in tables/chapterdata.csv"}},
      {"a chapter name that is not in the general table",
       [](ContentCopy& c) { c.Replace("strings/general.csv", "CHAPTER_01_NAME,", "CHAPTER_1_NAME,"); },
       {"tables/chapterdata.csv line 2: strings/general.csv has no entry CHAPTER_01_NAME"}},
      {"two string tables whose names differ only in letter case",
       [](ContentCopy& c) { c.Write("strings/GENERAL.csv", c.Text("strings/general.csv")); },
       {"strings/general.csv: strings/GENERAL.csv holds the same table (names differ only in letter case, which "
        "the game does not tell apart)"}},
      {"a scenario file not listed in chapters.json",
       [](ContentCopy& c) { c.Write("scenarios/chapter_01_scenario_02.json", c.Text(SCENARIO)); },
       {"scenarios/chapter_01_scenario_02.json: not listed in chapters.json, so the game never loads it"}},

      // ---- string tables and markup ----
      {"a string table without English",
       [](ContentCopy& c) { c.Write("strings/Extra.csv", "key,de\nA,a\n"); },
       {"strings/Extra.csv line 1: no en column; the game falls back to it for every text a language lacks"}},
      {"a comma in a text without quotes",
       [](ContentCopy& c) { c.Replace(LOC, "Water drips from the ceiling.", "Water drips, from the ceiling."); },
       {LOC + " line 6: 4 fields, the header has 3"}},
      {"an attribute the tag does not take",
       [](ContentCopy& c) { c.Replace(LOC, "text=knives]", "txt=knives]"); },
       {LOC + " line 4: DIARY_PAGE (en): the tag [hint=HINT_KNIVES,txt=knives] has the attribute txt, which hint "
              "does not take (it takes text, hint, extrahint)"}},
      {"a yes/no attribute that is not true or false",
       [](ContentCopy& c) {
         // The search text runs on to the English word "him" so that it matches the postcard text
         // in English; the expected error accordingly names (en) and no other language. The value
         // True differs from the accepted true by its capital letter alone.
         c.Replace(LOC, "[labelid=pid_who] [labelid=pid_did] him",
                   "[labelid=pid_who,selected=True] [labelid=pid_did] him");
       },
       {LOC + " line 7: POSTCARD_STORY (en): selected=True in the tag [labelid=pid_who,selected=True] is neither "
              "true nor false (only the exact text true counts)"}},
      {"an extrahint without '='",
       [](ContentCopy& c) {
         // The name extrahint is one that a hint tag does take, as the message of the txt row
         // lists, so the missing '=' is the only thing to report. No /totalHints error is
         // expected, which means the words to collect are still the same four.
         c.Replace(LOC, "[hint=HINT_ANNA] [hint=HINT_STABBED] him",
                   "[hint=HINT_ANNA,extrahint] [hint=HINT_STABBED] him");
       },
       {LOC + " line 3: DIARY_PAGE (en): parameter 'extrahint' of the tag [hint=HINT_ANNA,extrahint] has no '='"}},
      {"tags the count check lets through",
       [](ContentCopy& c) { c.Replace(LOC, "the lights went out.", "the lights] went [dttext=out"); },
       {LOC + " line 2: SCENARIO_INTRO (en): ']' without its '[' in \"lights]\"",
        LOC + " line 2: SCENARIO_INTRO (en): tag [dttext=out is not closed with ']'"}},
      {"a tag split by a line break",
       [](ContentCopy& c) {
         c.Replace(LOC, "Then she hid the [hint=HINT_KNIVES,", "Then she hid the [hint=HINT_KNIVES,\n");
       },
       {LOC + " line 4: DIARY_PAGE (en): Incorrect tag count. startchars: 1 endchars: 0 valuechars 1",
        LOC + " line 5: DIARY_PAGE (en): Incorrect tag count. startchars: 0 endchars: 1 valuechars 1"}},
      {"a hint word that is not in the Hints table",
       [](ContentCopy& c) { c.Replace(LOC, "Um [hint=HINT_NINE]", "Um [hint=HINT_NEUN]"); },
       {LOC + " line 2: SCENARIO_INTRO (de): hint word HINT_NEUN is not in strings/Hints.csv",
        At("/solutions/puzzles/3/possibleAnswers/0",
           "the answer HINT_NINE of the blank pid_when is never given to collect in the scenario (de), so the blank "
           "can never be right")},
       {LOC + " line 2: SCENARIO_INTRO (de): hint word HINT_NEUN has no kind in tables/hinttype_lookup.csv"}},
  });
}

// A row two or more fields short takes the columns it does not reach from the row before (a
// row ending with a comma reads one field short and is fine); on the first row those columns
// have no value, which is the row's fault, not the header's.
TEST(CaseCheckMistakes, ATableRowTwoFieldsShortIsAnError) {
  // Local to this test and captured by reference in the edits below. That works because Expect
  // calls the edits before it returns, while this string still exists.
  const std::string SCENARIOS = "tables/scenariodata.csv";
  // The rows sit on both sides of the limit. "2,1" has 2 of 4 fields, two short, and is an error;
  // "HINT_EXTRA,Noun" has 2 of 3 fields, one short, and must pass without a finding. The first two
  // differ in whether a row stands before the short one whose values could be carried over, and
  // the message changes with it.
  Expect({
      {"a later row",
       [&](ContentCopy& c) { c.Append(SCENARIOS, "2,1\n"); },
       {SCENARIOS + " line 3: 2 fields, the header has 4; the columns the row does not reach keep the values of the "
                    "row before it (write every column)"}},
      {"the first row",
       [&](ContentCopy& c) {
         c.Replace(SCENARIOS, "1,1,chapter_01_scenario_01,SOLUTION_PANEL_01", "2,1\n1,1,chapter_01_scenario_01,"
                                                                            "SOLUTION_PANEL_01");
       },
       {SCENARIOS + " line 2: 2 fields, the header has 4; the columns the row does not reach have no value (write "
                    "every column)"}},
      {"a row one field short", [](ContentCopy& c) { c.Append(KINDS, "HINT_EXTRA,Noun\n"); }, {}},
  });
}

// The SVG features the game's renderer ignores or draws wrong, each in the dialog's picture.
std::string Svg(const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"60\" viewBox=\"0 0 80 60\">\n" + body +
         "</svg>\n";
}

// Makes a Mistake that replaces the whole diary picture with the given body and expects warnings
// only. The empty error list is part of the test: a feature that is drawn wrong must not be
// reported as a broken picture.
Mistake Picture(const char* name, const std::string& body, std::vector<std::string> warnings) {
  // The body is captured by value, so the edit has its own text when Expect runs it, after this
  // function has returned.
  return {name, [body](ContentCopy& c) { c.Write("art/diary.svg", Svg(body)); }, {}, std::move(warnings)};
}

TEST(CaseCheckMistakes, EachSvgFeatureTheRendererMissesIsAWarning) {
  const std::string at = "art/diary.svg line ";
  // The group rows depend on exact extents. The rectangle ends at x 30 and the circle starts at 35
  // - 10 = 25, so they overlap. A line at y 10 with a stroke of 6 reaches down to 13, and the
  // path's stroke begins at 14 - 3 = 11. The moved rectangle lands at x 50 - 45 = 5 and y 2, on
  // top of the one from 0 to 10. In the last row the stroke of 2 adds 1 on each side, so the
  // square ends at x 11 while the arc starts at 59, and nothing meets.
  Expect({
      Picture("a filter",
              "  <filter id=\"soft\"><feGaussianBlur stdDeviation=\"2\"/></filter>\n"
              "  <rect width=\"80\" height=\"60\" filter=\"url(#soft)\"/>\n",
              {at + "2: <filter>: filters are ignored and the shape is drawn sharp (bake a shadow as semi-transparent "
                    "shapes)",
               at + "3: <rect>: filters are ignored and the shape is drawn sharp (bake a shadow as semi-transparent "
                    "shapes)"}),
      Picture("a clip path",
              "  <defs><clipPath id=\"c\"><circle r=\"10\"/></clipPath></defs>\n"
              "  <rect width=\"80\" height=\"60\" style=\"clip-path: url(#c)\"/>\n",
              {at + "2: <clipPath>: clip paths are ignored and everything is drawn unclipped (cut the shape itself)",
               at + "3: <rect>: clip paths are ignored and the shape is drawn unclipped (cut the shape itself)"}),
      Picture("a mask", "  <mask id=\"m\"><rect width=\"8\" height=\"8\" fill=\"white\"/></mask>\n",
              {at + "2: <mask>: masks are ignored (cut the shape, or fade it with a gradient's stop-opacity)"}),
      Picture("a pattern", "  <pattern id=\"p\" width=\"4\" height=\"4\"><rect width=\"2\" height=\"2\"/></pattern>\n",
              {at + "2: <pattern>: patterns are not drawn: the shape gets no fill and the tile shows at the top left "
                    "(draw the shapes out, or use a PNG)"}),
      Picture("use and symbol",
              "  <symbol id=\"s\"><rect width=\"2\" height=\"2\"/></symbol>\n  <use href=\"#s\" x=\"10\"/>\n",
              {at + "2: <symbol>: symbol is ignored and its shapes are not drawn (duplicate the shapes)",
               at + "3: <use>: use is ignored and the copy is not drawn (duplicate the shapes)"}),
      Picture("a marker",
              "  <marker id=\"arrow\"><path d=\"M0 0 L4 2 L0 4 Z\"/></marker>\n"
              "  <line x1=\"0\" y1=\"0\" x2=\"40\" y2=\"0\" stroke=\"black\" marker-end=\"url(#arrow)\"/>\n",
              {at + "2: <marker>: markers are not placed on the line and show at the top left (draw arrow heads as "
                    "paths)",
               at + "3: <line>: markers are not placed on the line and show at the top left (draw arrow heads as "
                    "paths)"}),
      Picture("text", "  <text x=\"4\" y=\"20\">Diary<tspan>!</tspan></text>\n",
              {at + "2: <text>: text is not drawn (convert it to paths)"}),
      Picture("an image", "  <image href=\"knife.png\" width=\"4\" height=\"4\"/>\n",
              {at + "2: <image>: images inside an SVG are not drawn (use a separate PNG picture)"}),
      Picture("a nested svg", "  <svg width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>\n",
              {at + "2: <svg>: a nested svg is ignored (draw everything in the one root svg)"}),
      Picture("gradientTransform",
              "  <linearGradient id=\"g\" gradientTransform=\"rotate(45)\">\n"
              "    <stop offset=\"0%\" stop-color=\"#000000\"/><stop offset=\"100%\" stop-color=\"#ffffff\"/>\n"
              "  </linearGradient>\n",
              {at + "2: <linearGradient>: gradientTransform is drawn visibly off (put the angle into x1 y1 x2 y2 "
                    "instead)"}),
      Picture("rgba() and hsl() colours",
              "  <rect width=\"8\" height=\"8\" fill=\"rgba(10, 20, 30, 0.5)\"/>\n"
              "  <rect width=\"8\" height=\"8\" style=\"stroke:hsl(120, 50%, 50%)\"/>\n",
              {at + "2: <rect>: the colour rgba(10, 20, 30, 0.5) comes out grey (use a hex colour #rrggbb and, for "
                    "transparency, fill-opacity or stroke-opacity)",
               at + "3: <rect>: the colour hsl(120, 50%, 50%) comes out grey (use a hex colour #rrggbb and, for "
                    "transparency, fill-opacity or stroke-opacity)"}),
      Picture("opacity on a group whose children overlap",
              "  <g opacity=\"0.5\">\n"
              "    <rect x=\"0\" y=\"0\" width=\"30\" height=\"30\"/>\n"
              "    <circle cx=\"35\" cy=\"20\" r=\"10\"/>\n"
              "  </g>\n",
              {at + "2: <g>: opacity 0.5 on a group whose children overlap (lines 3 and 4) is applied to each child, "
                    "so the overlap comes out darker (set the colour on each shape, or merge them)"}),
      Picture("strokes that make children overlap",
              "  <g opacity=\"0.5\" stroke=\"black\" stroke-width=\"6\">\n"
              "    <line x1=\"0\" y1=\"10\" x2=\"80\" y2=\"10\"/>\n"
              "    <path d=\"M0 14 Q 40 16 80 14\"/>\n"
              "  </g>\n",
              {at + "2: <g>: opacity 0.5 on a group whose children overlap (lines 3 and 4) is applied to each child, "
                    "so the overlap comes out darker (set the colour on each shape, or merge them)"}),
      Picture(
          "a child moved onto another",
          "  <g style=\"opacity:0.4\">\n"
          "    <rect width=\"10\" height=\"10\"/>\n"
          "    <g transform=\"translate(50 0)\"><rect width=\"10\" height=\"10\" transform=\"translate(-45 2)\"/></g>\n"
          "  </g>\n",
          {at + "2: <g>: opacity 0.4 on a group whose children overlap (lines 3 and 4) is applied to each child, "
                "so the overlap comes out darker (set the colour on each shape, or merge them)"}),
      Picture("opacity on a group whose children keep apart",
              "  <g opacity=\"0.5\" stroke=\"black\" stroke-width=\"2\">\n"
              "    <path d=\"M0 10 C 20 5 60 15 80 10\"/>\n"
              "    <path d=\"m0 30 h80\"/>\n"
              "    <rect width=\"10\" height=\"10\" transform=\"translate(0 45)\"/>\n"
              "    <path d=\"M60 50 a 5 5 0 1 0 10 0\"/>\n"
              "  </g>\n",
              {}),
  });
}

// The renderer reads hex colours of three or six digits, rgb() with commas and ten names in
// lower case; every other colour comes out grey, and hex with an alpha comes out opaque.
TEST(CaseCheckMistakes, EachColourTheRendererDoesNotReadIsAWarning) {
  const std::string at = "art/diary.svg line 2: <rect>: the colour ";
  // Both outcomes, grey and opaque, end with this same advice, so it is kept apart from the part
  // that differs.
  const std::string advice = " (use a hex colour #rrggbb and, for transparency, fill-opacity or stroke-opacity)";
  // Puts the colour into the attribute as it is, without escaping, so a colour with a quote, '<'
  // or '&' would break the XML and give an error in place of the warning.
  auto fill = [](const std::string& colour) {
    return "  <rect width=\"8\" height=\"8\" fill=\"" + colour + "\"/>\n";
  };
  // The first picture holds the accepted forms, including hex in mixed case, rgb() with
  // percentages and url(#g), which passes as a paint although the picture defines no g. The rows
  // after it are mostly near misses: Red and NONE fail on letter case, rgb(10 20 30) on its
  // missing commas, and #12g has the right length but a digit that is not hex. Four and eight hex
  // digits are a separate case with their own wording: in #11223380 the last two digits, 80, are
  // the alpha that is lost.
  Expect({
      Picture("colours it reads",
              "  <rect width=\"8\" height=\"8\" fill=\"#aBc\" stroke=\"#A0b1C2\"/>\n"
              "  <rect width=\"8\" height=\"8\" fill=\"rgb(10, 20, 30)\" stroke=\"rgb(10%,20%,30%)\"/>\n"
              "  <rect width=\"8\" height=\"8\" fill=\"magenta\" stroke=\"gray\"/>\n"
              "  <rect width=\"8\" height=\"8\" fill=\"url(#g)\" stroke=\"none\"/>\n",
              {}),
      Picture("a name it does not know", fill("gold"), {at + "gold comes out grey" + advice}),
      Picture("a known name in upper case", fill("Red"), {at + "Red comes out grey" + advice}),
      Picture("transparent", fill("transparent"), {at + "transparent comes out grey" + advice}),
      Picture("none in upper case", fill("NONE"), {at + "NONE comes out grey" + advice}),
      Picture("currentColor", fill("currentColor"), {at + "currentColor comes out grey" + advice}),
      Picture("rgb() without commas", fill("rgb(10 20 30)"), {at + "rgb(10 20 30) comes out grey" + advice}),
      Picture("hex that is not hex", fill("#12g"), {at + "#12g comes out grey" + advice}),
      Picture("hex with alpha", fill("#11223380"), {at + "#11223380 loses its alpha and is drawn opaque" + advice}),
      Picture("short hex with alpha", fill("#1238"), {at + "#1238 loses its alpha and is drawn opaque" + advice}),
  });
}

}  // namespace
