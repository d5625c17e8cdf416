// The case checker on a card game whose cards are found only by CardCollection actions (they
// go straight into the game's slots, never into the notebook): such an answer is given to the
// player, while a card that no action hands out still can never be right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/casecheck/ContentCopy.h"
#include "tools/casecheck/CaseCheck.h"

namespace {

using casecheck_test::ContentCopy;

const std::string BASE = std::string(QV_FIXTURES_DIR) + "/content/casecheck";
const std::string SCENARIO = "scenarios/chapter_01_scenario_01.json";

// The fixture's case with a card game of two cards, the rope and the lamp; the cellar's knife
// hotspot hands out the cards named in `found`.
void AddCardGame(ContentCopy& c, const std::string& found) {
  c.Append("strings/Hints.csv", "HINT_CARD_ROPE,the rope,das Seil\nHINT_CARD_LAMP,the lamp,die Lampe\n");
  c.Append("tables/hinttype_lookup.csv", "HINT_CARD_ROPE,Noun,\nHINT_CARD_LAMP,Noun,\n");
  c.Write("art/rope.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"192\" height=\"150\" viewBox=\"0 0 192 150\">"
                          "<rect x=\"8\" y=\"6\" width=\"176\" height=\"138\" fill=\"#8a5a34\"/></svg>\n");
  c.Replace(SCENARIO, R"("hotspotActions": [{ "actionType": "AddHint", "actionValue": "HINT_KNIFE" }])",
            R"("hotspotActions": [{ "actionType": "AddHint", "actionValue": "HINT_KNIFE" })" + found + "]");
  c.Replace(SCENARIO, R"({ "pid": "pid_when", "groupid": "unique", "hintType": "Number", "possibleAnswers": ["HINT_NINE"] })",
            R"({ "pid": "pid_when", "groupid": "unique", "hintType": "Number", "possibleAnswers": ["HINT_NINE"] },
      { "pid": "pid_card_1", "groupid": "unique", "hintType": "Noun", "possibleAnswers": ["HINT_CARD_ROPE"] },
      { "pid": "pid_card_2", "groupid": "unique", "hintType": "Noun", "possibleAnswers": ["HINT_CARD_LAMP"] })");
  c.Replace(SCENARIO, R"({ "thinkingElementName": "Postcard_Story", "thinkingElementType": "StoryPostcard" })",
            R"({ "thinkingElementName": "Postcard_Story", "thinkingElementType": "StoryPostcard" },
    { "thinkingElementName": "Cards_Cellar", "thinkingElementType": "CardGame_JustOrder", "isDiscovered": true,
      "dropInLabels": [ { "pid": "pid_card_1" }, { "pid": "pid_card_2" } ],
      "cardGame": { "cardTextKeys": ["HINT_CARD_ROPE", "HINT_CARD_LAMP"], "cardPictures": ["art/rope.svg", "art/rope.svg"] } })");
}

std::vector<std::string> Errors(const tools::CaseCheckReport& report) {
  std::vector<std::string> out;
  for (const auto& f : report.findings) {
    if (f.severity == tools::Finding::Severity::Error) out.push_back(f.text);
  }
  return out;
}

TEST(CardCollectionCheck, CardsHandedOutByTheRoomsAreGivenToThePlayer) {
  ContentCopy copy(BASE);
  AddCardGame(copy, R"(, { "actionType": "CardCollection", "actionValue": "HINT_CARD_ROPE" },
                        { "actionType": "CardCollection", "actionValue": "HINT_CARD_LAMP" })");
  EXPECT_EQ(Errors(tools::CheckContent(copy.root())), std::vector<std::string>{});
}

TEST(CardCollectionCheck, ACardNoActionHandsOutCanNeverBeRight) {
  ContentCopy copy(BASE);
  AddCardGame(copy, R"(, { "actionType": "CardCollection", "actionValue": "HINT_CARD_ROPE" })");
  EXPECT_EQ(Errors(tools::CheckContent(copy.root())),
            (std::vector<std::string>{SCENARIO + ": /solutions/puzzles/5/possibleAnswers/0: the answer HINT_CARD_LAMP of "
                                                 "the blank pid_card_2 is never given to collect in the scenario (en, de), "
                                                 "so the blank can never be right"}));
}

}  // namespace
