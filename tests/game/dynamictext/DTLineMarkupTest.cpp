// Lines turning markup into components, and components writing themselves back.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/dynamictext/DTImage.h"
#include "tests/game/dynamictext/DTTestWorld.h"

namespace {

using game::DTComponent;
using game::DTDropinLabel;
using game::DTTextHint;
using Level = host::Log::Level;
using Types = DTComponent::DTComponentTypes;

// Feeds marked-up text to a panel through SetText, then reads what came of it: the components on
// its lines, the panel's lists of hint words and labels, the log, and the text GetRawText writes
// back. The decoding tests come first, the encoding tests after them, and the last two send the
// encoding through OnSizeChangeRebuildPanel to show that nothing is lost. The tests that loop over
// cases destroy their panel and step the world before the next case.
class DTLineMarkup : public dttest::DTWorld {};

TEST_F(DTLineMarkup, EachTagFormBecomesItsComponent) {
  game::DTPanel* panel = Panel(5000);
  panel->SetText("See [image=eye] the [dttext=fixed run] [hint=collectedkey,text=the hint] and [labelid=123]", false);
  const auto lines = Lines(panel);
  ASSERT_EQ(lines.size(), 1u);
  std::vector<Types> types;
  for (DTComponent* c : Components(lines[0])) types.push_back(c->GetComponentType());
  // A space after a tag is a word of its own holding the marker.
  ASSERT_EQ(types, (std::vector<Types>{Types::Text, Types::Image, Types::Text, Types::Text, Types::Text, Types::Text,
                                       Types::Hint, Types::Text, Types::Text, Types::DropInLabel}));
  // The static casts below are unchecked, so the ASSERT on the type list has to come first. The
  // indexes count the marker words too: "See " is 0, the image 1, its marker 2, "the " 3, the
  // fixed run 4, its marker 5, the hint word 6 and the label 9.
  const auto comps = Components(lines[0]);
  EXPECT_EQ(static_cast<game::DTImage*>(comps[1])->imageReferenceId, "eye");
  // A fixed run keeps its spaces as one component.
  EXPECT_EQ(game::DTShared::MarkersToSpaces(static_cast<game::DTText*>(comps[4])->GetText()), "fixed run");
  auto* hint = static_cast<DTTextHint*>(comps[6]);
  EXPECT_EQ(hint->GetText(), "the hint");  // markers removed from what a hint word shows
  // The tag's value serves twice, as the collect key and as the first entry of `hints`; text=
  // changes only what is shown.
  EXPECT_EQ(hint->GetColletHintTextKey(), "collectedkey");
  EXPECT_EQ(hint->hints, std::vector<std::string>{"collectedkey"});
  EXPECT_EQ(static_cast<DTDropinLabel*>(comps[9])->GetPuzzleId(), "123");
  ASSERT_EQ(panel->hintReferences.size(), 1u);
  ASSERT_EQ(panel->dropInLabelRefences.size(), 1u);
}

TEST_F(DTLineMarkup, LabelAttributes) {
  struct Case {
    const char* tag;
    bool selected;
    const char* textKey;
  };
  // The key is kept with or without showsolution, and showsolution alone leaves it empty.
  const Case cases[] = {
      {"[labelid=1,selected=true]", true, ""},
      {"[labelid=1,selected=True]", false, ""},  // only the exact "true" selects
      {"[labelid=1,textkey=K_NAME,showsolution=true]", false, "K_NAME"},
      {"[labelid=1,textkey=K_NAME]", false, "K_NAME"},
      {"[labelid=1,showsolution=true]", false, ""},
  };
  for (const Case& c : cases) {
    game::DTPanel* panel = Panel(2000);
    panel->SetText(c.tag, false);
    ASSERT_EQ(panel->dropInLabelRefences.size(), 1u) << c.tag;
    DTDropinLabel* label = panel->dropInLabelRefences[0].Get();
    EXPECT_EQ(label->IsSelected(), c.selected) << c.tag;
    // Compared with c.selected rather than with true, so the unselected cases also prove that the
    // panel does not report this label as its selected one.
    EXPECT_EQ(panel->GetSelectedDropInLabel() == label, c.selected) << c.tag;
    EXPECT_EQ(label->textKey, c.textKey) << c.tag;
    host::Destroy(panel->gameObject());
    Step();
  }
}

// Attributes are taken in written order: the value A, then B and C, although text= stands between
// the two extra keys. text= itself adds no key.
TEST_F(DTLineMarkup, HintWordCollectsItsValueThenTheExtraKeysInOrder) {
  game::DTPanel* panel = Panel(2000);
  panel->SetText("[hint=A,extrahint=B,text=shown,extrahint=C]", false);
  ASSERT_EQ(panel->hintReferences.size(), 1u);
  EXPECT_EQ(panel->hintReferences[0]->hints, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(panel->hintReferences[0]->GetText(), "shown");
}

TEST_F(DTLineMarkup, BadMarkupLogsAndBuildsNothingOnThatLine) {
  struct Case {
    const char* text;
    const char* error;
    std::size_t components;
  };
  // The counts of '[', ']' and '=' must agree. "[hint]" gives 1, 1 and 0, and "[hint=x b" gives 1,
  // 0 and 1, so both lines are refused. The quoted text has marker bytes before its spaces because
  // the markers go in before the counts are checked.
  const Case cases[] = {
      {"a [hint] b", "Format is incorrect. Text: a\xC6\xB1 [hint]\xC6\xB1 b Error: Incorrect tag count. startchars: 1 endchars: 1 valuechars 0", 0},
      {"a [hint=x b", "Format is incorrect. Text: a\xC6\xB1 [hint=x\xC6\xB1 b Error: Incorrect tag count. startchars: 1 endchars: 0 valuechars 1", 0},
      // An unknown tag is skipped; the words around it stay.
      {"a [nosuch=1] b", "dt tag nosuch is not supported", 3},
  };
  for (const Case& c : cases) {
    log.Clear();
    game::DTPanel* panel = Panel(2000);
    panel->SetText(c.text, false);
    EXPECT_TRUE(log.Contains(Level::Error, c.error)) << c.text;
    const auto lines = Lines(panel);
    // A refused line is still made; it just stays without components.
    ASSERT_EQ(lines.size(), 1u) << c.text;
    EXPECT_EQ(Components(lines[0]).size(), c.components) << c.text;
    host::Destroy(panel->gameObject());
    Step();
  }
}

// The text has 56 tokens, w0 to w49 are kept, and the other six are dropped without a second line
// being started. The panel is far wider than the text, so wrapping plays no part in the cut.
TEST_F(DTLineMarkup, AParagraphKeepsItsFirstFiftyTokens) {
  std::string text;
  for (int i = 0; i < 55; ++i) text += fmt::format("w{} ", i);
  text += "end";
  game::DTPanel* panel = Panel(100000);
  panel->SetText(text, false);
  const auto lines = Lines(panel);
  ASSERT_EQ(lines.size(), 1u);
  const auto comps = Components(lines[0]);
  ASSERT_EQ(comps.size(), 50u);
  EXPECT_EQ(comps.back()->GetRawText(), "w49 ");
}

TEST_F(DTLineMarkup, TwoSpacesMakeAMarkerWord) {
  game::DTPanel* panel = Panel(2000);
  panel->SetText("two  spaces", false);
  const auto comps = Components(Lines(panel)[0]);
  ASSERT_EQ(comps.size(), 3u);
  // GetText of a plain word returns the marker itself, not a space; a caller that wants readable
  // text has to pass it through MarkersToSpaces.
  EXPECT_EQ(static_cast<game::DTText*>(comps[1])->GetText(), game::DTShared::charSpaceReplacement);
  EXPECT_GT(comps[1]->GetPixelWidth(), 0.0f);  // the marker is measured as a space
}

TEST_F(DTLineMarkup, EncoderOutput) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // Encoding is not always the inverse of decoding. A hint word is written with its shown text in
  // place of its key, a fixed run loses its tag but keeps both spaces, and a label's attributes
  // come out in a set order, with showsolution=true added when it has a key.
  const Case cases[] = {
      {"plain words here", "plain words here"},
      {"[image=eye] seen", "[image=eye] seen"},
      {"[hint=collectedkey,text=the hint]", "[hint=the hint]"},
      {"[labelid=123,textkey=K_NAME,selected=true]", "[labelid=123,selected=true,textkey=K_NAME,showsolution=true]"},
      {"[labelid=7]", "[labelid=7]"},
      {"first paragraph\nsecond one", "first paragraph\nsecond one"},
      {"a [dttext=fixed  run] b", "a fixed  run b"},
  };
  for (const Case& c : cases) {
    game::DTPanel* panel = Panel(2000);
    panel->SetText(c.text, false);
    EXPECT_EQ(panel->GetRawText(), c.encoded) << c.text;
    host::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(DTLineMarkup, AnEmptyParagraphSurvivesARebuild) {
  // An author's blank line shows as an empty line; a puzzle text is rebuilt from its encoding
  // whenever a word is placed, so the encoding must keep the blank line or it vanishes then.
  const char* texts[] = {
      "a\n\nb", "\nstarts blank", "a\n\n\nb", "ends blank\n\n", "The [labelid=1] left.\n\n[labelid=2] stayed.",
  };
  for (const char* text : texts) {
    game::DTPanel* panel = Panel(2000);
    panel->SetText(text, false);
    // The shown lines are kept as well as the encoding, since a blank line could survive in one
    // and be missing from the other.
    const auto lines = LineTexts(panel);
    EXPECT_EQ(panel->GetRawText(), text) << text;
    panel->OnSizeChangeRebuildPanel(false, nullptr);
    EXPECT_EQ(LineTexts(panel), lines) << text;
    EXPECT_EQ(panel->GetRawText(), text) << text;
    host::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(DTLineMarkup, DecodingTheEncodingRebuildsPlacementsAndSelection) {
  game::DTPanel* panel = Panel(700);
  panel->SetText("The [labelid=1] met [labelid=2,textkey=K_NAME] near the [image=eye] old mill, "
                 "then [labelid=3,textkey=K_NOUN,selected=true] was gone.\nSecond paragraph [labelid=4].",
                 false);
  Step();
  // Two paragraphs give two lines even without wrapping, and Lines leaves out break lines unless
  // asked for them, so a third line proves a wrap.
  ASSERT_GT(Lines(panel).size(), 2u) << "the text must wrap for this test to mean anything";
  // The rebuild is compared with this encoding and not with the source, because encoding adds
  // showsolution=true to the labels that have a key.
  const std::string encoded = panel->GetRawText();
  EXPECT_TRUE(log.Contains(Level::Information, "GET RAW TEXT RESULT:" + encoded));

  // One string per label in text order, with a star for the selected one: label 3 gives
  // "3=K_NOUN*" and an empty label 1 gives "1=".
  auto state = [](game::DTPanel* p) {
    std::vector<std::string> out;
    for (const auto& ref : p->dropInLabelRefences) {
      out.push_back(ref->GetPuzzleId() + "=" + ref->textKey + (ref->IsSelected() ? "*" : ""));
    }
    return out;
  };
  const auto before = state(panel);
  EXPECT_EQ(before, (std::vector<std::string>{"1=", "2=K_NAME", "3=K_NOUN*", "4="}));
  const auto linesBefore = LineTexts(panel);

  panel->OnSizeChangeRebuildPanel(false, nullptr);
  Step();
  EXPECT_EQ(state(panel), before);
  EXPECT_EQ(LineTexts(panel), linesBefore);
  EXPECT_EQ(panel->GetRawText(), encoded);
}

}  // namespace
