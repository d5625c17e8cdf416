// Where each kind of thinking element finds its blanks, how many count, which input mode it
// is in, and what the dynamic text engine learns about the element a blank sits in.
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/dynamictext/DTText.h"
#include "tests/game/thinking/ThinkingTestWorld.h"

namespace thinkingtest {
namespace {

struct SourceCase {
  const char* name;
  // A pointer to a member, because the table is made before any fixture exists; the test calls it
  // on itself.
  PostcardSpec (ThinkingWorld::*spec)();
  // True when the element has a text panel and its blanks belong to it; false when it has none and
  // they stand without a panel.
  bool fromTextPanel;
  int blanks;
  ThinkingElement::InputMode mode;
};
void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class BlankSources : public ThinkingWorld, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(BlankSources, EachKindTakesItsBlanksFromItsOwnSource) {
  const SourceCase& c = GetParam();
  // The brackets are needed, since a call binds tighter than the member pointer operator.
  const PostcardSpec spec = (this->*c.spec)();
  OpenScreen({spec});
  ThinkingElement* element = Element(spec.name);
  ASSERT_NE(element, nullptr);

  const std::vector<DTDropinLabel*> blanks = Blanks(element);
  // Checked first and fatally, since the loop below would pass on an empty list without testing
  // anything.
  ASSERT_EQ(static_cast<int>(blanks.size()), c.blanks);
  EXPECT_EQ(element->GetDTPanel() != nullptr, c.fromTextPanel);
  for (DTDropinLabel* blank : blanks) {
    EXPECT_EQ(blank->GetPanel() != nullptr, c.fromTextPanel) << blank->GetPuzzleId();
    // The drag-and-drop road reports into this element.
    const game::DTThinkingElementInfo info = blank->ThinkingElement();
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.elementName, spec.name);
    EXPECT_EQ(info.postcardType, static_cast<int>(spec.kind));
    // Every blank knows the kinds it accepts from the solution data.
    EXPECT_NE(blank->GetAllowedHintTypes(), HintTypes::None) << blank->GetPuzzleId();
  }
  // The solution controller counted the same blanks and told the element.
  EXPECT_EQ(element->NoOfPuzzles(), c.blanks);
  EXPECT_EQ(judge->GetPuzzleAmountInThinkingElement(spec.name), c.blanks);
  EXPECT_EQ(element->GetInputMode(), c.mode);
  EXPECT_TRUE(element->ValidationTest());
}

// The last argument makes each row's name part of its test name, so the names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlankSources,
    ::testing::Values(SourceCase{"Story", &ThinkingWorld::StorySpec, true, 5, ThinkingElement::InputMode::Normal},
                      SourceCase{"Identity", &ThinkingWorld::IdentitySpec, false, 2, ThinkingElement::InputMode::Normal},
                      SourceCase{"Other", &ThinkingWorld::OtherSpec, true, 2, ThinkingElement::InputMode::Normal},
                      SourceCase{"Flexible", &ThinkingWorld::ListSpec, false, 4, ThinkingElement::InputMode::Normal},
                      SourceCase{"CardGame", &ThinkingWorld::CardsSpec, false, 3, ThinkingElement::InputMode::Normal},
                      SourceCase{"OrderGame", &ThinkingWorld::OrderSpec, false, 4, ThinkingElement::InputMode::Swapping}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

class Sources : public ThinkingWorld {};

TEST_F(Sources, TheOrderGameTakesItsPuzzleIdsFromItsLabelEntryInOrder) {
  OpenScreen({OrderSpec()});
  DealOrder();
  std::vector<std::string> ids;
  for (DTDropinLabel* card : Blanks(Element("Order"))) ids.push_back(card->GetPuzzleId());
  // The ids go by position while the words go by the deal: the first card is o_1 and holds K_TIDE,
  // so neither can be told from the other.
  EXPECT_EQ(ids, (std::vector<std::string>{"o_1", "o_2", "o_3", "o_4"}));
  EXPECT_EQ(Words(Element("Order")), (std::vector<std::string>{"K_TIDE", "K_STORM", "K_LETTER", "K_BELL"}));
  EXPECT_EQ(Header(Element("Order")), ThinkingHeaderMessage::MostWrong) << "judged by the ids it was given";
}

TEST_F(Sources, AnOrderGameWhoseLabelEntryDoesNotMatchItsCardsKeepsItsIds) {
  PostcardSpec spec = OrderSpec();
  text["TEXT_Order"] = "[labelid=o_1][labelid=o_2]";  // two ids for four cards
  // An id that the entry does not contain: had the two tags been used for the first two cards,
  // this one would read o_1.
  spec.blanks[0].puzzleId = "kept";
  OpenScreen({spec});
  EXPECT_EQ(Blanks(Element("Order"))[0]->GetPuzzleId(), "kept");
}

TEST_F(Sources, AStoryPostcardIsDiscoveredAndRequiredWhateverItsFlagsSay) {
  PostcardSpec story = StorySpec();
  story.discovered = false;
  story.requiredForSolution = false;
  PostcardSpec list = ListSpec();
  // The list gets the same flag and obeys it, which shows that the story's answer comes from its
  // kind.
  list.discovered = false;
  OpenScreen({story, list});
  EXPECT_TRUE(Element("Story")->IsDiscovered());
  EXPECT_TRUE(Element("Story")->IsRequiredForSolution());
  EXPECT_FALSE(Element("Boat")->IsDiscovered());
  EXPECT_FALSE(Element("Boat")->IsRequiredForSolution());
  Element("Boat")->SetDiscovered(true);
  EXPECT_TRUE(Element("Boat")->IsDiscovered());
}

TEST_F(Sources, AnElementWithoutItsPartsFailsItsSelfCheckNamingTheFirstMissing) {
  OpenScreen({ListSpec()});
  ThinkingElement* element = Element("Boat");
  element->headerController.Reset();
  EXPECT_FALSE(element->ValidationTest());
  const std::string failed = "[" + game::GameGlobals::FormattedValidationText(false);
  EXPECT_TRUE(log->Contains(host::Log::Level::Error, failed + "] reference to headerController"));
  // A list has no text panel, so clearing its labels leaves it no source of blanks. The header
  // reference is still missing here, so this message needs the check of the blanks to come before
  // that of the header or to run in spite of it.
  element->dropInLabels.clear();
  EXPECT_FALSE(element->ValidationTest());
  EXPECT_TRUE(log->Contains(host::Log::Level::Error, failed + "] has dtPanel or dropInLabels"));
}

TEST_F(Sources, AnElementThatIsNotFocusedOnlyRecordsThePressedBlank) {
  OpenScreen({StorySpec()});
  ThinkingElement* story = Element("Story");
  DTDropinLabel* blank = Blank(story, "s_when");
  // Focus is not called before this tap. The blank is still selected and recorded in the shared
  // sources, but neither list of reactions gets an entry.
  Tap(blank);
  EXPECT_TRUE(panelOpenings.empty()) << "no hint selection panel for an element out of focus";
  EXPECT_TRUE(ownerPresses.empty());
  EXPECT_EQ(game::ThinkingElementSources::Current().currentlySelected(), blank);
  EXPECT_TRUE(blank->IsSelected());
}

}  // namespace
}  // namespace thinkingtest

namespace thinkingtest {
namespace {

TEST_F(Sources, ACardTakesItsLookFromTheTheme) {
  game::Theme larger;
  larger.textSize = 40;
  larger.leather = host::Color{0.1f, 0.2f, 0.3f, 1};
  larger.paper = host::Color{0.9f, 0.9f, 0.8f, 1};
  // Put in use before OpenScreen, so that the card is built under it.
  game::Theme::Use(larger);
  OpenScreen({StorySpec()});
  ThinkingElement* story = Element("Story");
  EXPECT_EQ(story->gameObject()->FindChild("Header")->GetComponent<host::Image>()->color(), larger.leather);
  EXPECT_EQ(story->gameObject()->FindChild("Paper")->GetComponent<host::Image>()->color(), larger.paper);
  // Every word of the text and of its blanks grows with the theme's text size.
  DTDropinLabel* blank = Blank(story, "s_who");
  // A text size of 40 gives a font of 46, and the plain words of the line must come out the same,
  // so a change in how the font is derived changes both numbers here.
  EXPECT_EQ(blank->solutionText->fontSize(), 46);
  // Blanks and plain words are children of one line, so the parent of a blank leads to the words
  // beside it.
  const host::GameObject* line = blank->transform()->parent()->gameObject();
  for (const auto& part : line->children()) {
    auto* word = part->GetComponent<game::DTText>();
    // Children without a DTText, or with one of another type, are passed over.
    if (word != nullptr && word->GetComponentType() == game::DTComponent::DTComponentTypes::Text) {
      EXPECT_EQ(word->text->fontSize(), 46);
    }
  }
  EXPECT_GT(line->transform()->rect().height, blank->transform()->rect().height) << "room for a mark above the words";
}

}  // namespace
}  // namespace thinkingtest
