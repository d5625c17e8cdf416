// The status line of a thinking element: the sentence of each state in each style, read from
// the "General" table in the current language, its colour on the sentence and the ribbon,
// the help button that comes with errors, undiscovered material and the broken cases.
#include "game/content/TextDef.h"
#include "tests/game/thinking/ThinkingTestWorld.h"

namespace thinkingtest {
namespace {

using HeaderBar = game::ThinkingElementHeader;
using M = ThinkingHeaderMessage;

// Shortcuts from an element to the parts of its status line. The tests set messages directly
// through SetHeader where only the display matters, and play with words and focus where the
// message has to come out of a check.
class HeaderLine : public ThinkingWorld {
 protected:
  // Gives every "General" entry a text that differs from its name, as a translation does.
  void Translate() {
    // The entries are changed in place through the reference; "KnownInfo", for example, now reads
    // "<KnownInfo>". A header that showed the bare key instead of looking it up would therefore be
    // caught.
    for (auto& [key, value] : general) value = "<" + key + ">";
  }
  static HeaderBar* HeaderOf(ThinkingElement* element) { return element->headerController.Get(); }
  // Looks at the first ribbon target only; at() throws when a header has no targets, instead of
  // reading past the end.
  static host::Color Ribbon(ThinkingElement* element) { return HeaderOf(element)->frameColourTargets.at(0)->color(); }
  static host::GameObject* HelpButton(ThinkingElement* element) { return Help(element)->helpButton.Get(); }
};

// One row of the sentence table. The entry is the key in the "General" table, not the text a
// player reads.
struct SentenceCase {
  Style style;
  M message;
  const char* entry;
};
// GoogleTest finds this overload through the parameter's namespace and prints the entry in failure
// messages instead of raw bytes.
void PrintTo(const SentenceCase& c, std::ostream* out) { *out << c.entry; }

class Sentences : public HeaderLine, public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(Sentences, EachStyleShowsItsSentenceInTheCurrentLanguage) {
  const SentenceCase& c = GetParam();
  PostcardSpec spec = ListSpec();
  // The style goes into the spec before the screen is opened, so the header picks its set of
  // sentences while it is being created.
  spec.headerStyle = c.style;
  Translate();
  OpenScreen({spec});
  HeaderOf(Element("Boat"))->SetHeader(c.message);
  // The angle brackets come from Translate, so a match proves that the text went through the
  // table.
  EXPECT_EQ(HeaderText(Element("Boat"))->text(), "<" + std::string(c.entry) + ">");
}

// The entries are lookup keys and have to match the table letter for letter. Some are shared: a
// scroll says the same for Undiscovered and EmptySlots, and the NearlySolved sentence is the same
// in all three styles.
INSTANTIATE_TEST_SUITE_P(
    EveryStyle, Sentences,
    ::testing::Values(SentenceCase{Style::Scroll, M::Undiscovered, "The scroll is not filled in."},
                      SentenceCase{Style::Scroll, M::EmptySlots, "The scroll is not filled in."},
                      SentenceCase{Style::Scroll, M::MostWrong, "The scroll in not filled in correctly."},
                      SentenceCase{Style::Scroll, M::NearlySolved, "Two or fewer slots are incorrect."},
                      SentenceCase{Style::Scroll, M::Solved, "The scroll is filled in correctly."},
                      SentenceCase{Style::Scroll, M::SpecialKnownInfo, "KnownInfo"},
                      SentenceCase{Style::Identities, M::Undiscovered, "There are identities to be discovered."},
                      SentenceCase{Style::Identities, M::EmptySlots, "The identities are not filled in."},
                      SentenceCase{Style::Identities, M::MostWrong, "The identities are not filled in correctly."},
                      SentenceCase{Style::Identities, M::NearlySolved, "Two or fewer slots are incorrect."},
                      SentenceCase{Style::Identities, M::Solved, "The identities are filled in correctly."},
                      SentenceCase{Style::Slots, M::Undiscovered, "There is material to be discovered."},
                      SentenceCase{Style::Slots, M::EmptySlots, "There are empty slots."},
                      SentenceCase{Style::Slots, M::MostWrong, "There are incorrectly filled in slots."},
                      SentenceCase{Style::Slots, M::NearlySolved, "Two or fewer slots are incorrect."},
                      SentenceCase{Style::Slots, M::Solved, "Everything is filled in correctly."},
                      SentenceCase{Style::Slots, M::SpecialKnownInfo, "KnownInfo"}));

struct ColourCase {
  M message;
  // A pointer to a member lets a row name which colour field it expects without knowing its value,
  // which the prefab may set differently from the class default.
  host::Color HeaderBar::*colour;
  bool helpShown;
};
void PrintTo(const ColourCase& c, std::ostream* out) { *out << game::ToString(c.message); }

class Colours : public HeaderLine, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(Colours, EachStateHasItsColourOnTheSentenceAndTheRibbonAndErrorsBringTheHelpButton) {
  const ColourCase& c = GetParam();
  OpenScreen({ListSpec()});
  ThinkingElement* boat = Element("Boat");
  HeaderBar* header = HeaderOf(boat);
  header->SetHeader(c.message);
  // Reads the named field from this very header, so the test keeps holding when the theme's
  // colours change.
  const host::Color expected = header->*c.colour;
  EXPECT_EQ(HeaderText(boat)->color(), expected);
  EXPECT_EQ(Ribbon(boat), expected);
  EXPECT_EQ(HelpButton(boat)->activeSelf(), c.helpShown);
}

// Six messages share four colours: the two unfilled states use the default, and known information
// looks like a solved card. The help button comes only with the two states that have errors.
INSTANTIATE_TEST_SUITE_P(EveryState, Colours,
                         ::testing::Values(ColourCase{M::Undiscovered, &HeaderBar::panelColourDefault, false},
                                           ColourCase{M::EmptySlots, &HeaderBar::panelColourDefault, false},
                                           ColourCase{M::MostWrong, &HeaderBar::panelColourError, true},
                                           ColourCase{M::NearlySolved, &HeaderBar::panelColourNearly, true},
                                           ColourCase{M::Solved, &HeaderBar::panelColourSolved, false},
                                           ColourCase{M::SpecialKnownInfo, &HeaderBar::panelColourSolved, false}));

TEST_F(HeaderLine, ANewHeaderStartsWithItsDefaultColoursAndTheSlotsSentences) {
  OpenScreen({});
  // This header is made from the bare component, without a prefab, so the values checked next are
  // the defaults of the class itself.
  auto* header = host::GameObject::Create("Header")->AddComponent<HeaderBar>();
  EXPECT_EQ(header->panelColourDefault, host::Color::White());
  // Channels given on a 0 to 255 scale become fractions of one, so 106 is about 0.416 and 190
  // about 0.745.
  EXPECT_EQ(header->panelColourSolved, (host::Color{106.0f / 255, 190.0f / 255, 48.0f / 255, 1}));
  EXPECT_EQ(header->panelColourError, (host::Color{172.0f / 255, 50.0f / 255, 50.0f / 255, 1}));
  EXPECT_EQ(header->panelColourNearly, (host::Color{250.0f / 255, 236.0f / 255, 41.0f / 255, 1}));
  EXPECT_EQ(header->headerStringSet.emptySlots, "There are empty slots.");
  // The postcards draw the sentence on leather, in the theme's colours for it: each state
  // still has a colour of its own.
  ThinkingElement* card = game::ThinkingPrefabs::CreatePostcard(canvas, ListSpec());
  HeaderBar* onCard = card->headerController.Get();
  const std::vector<host::Color> colours = {onCard->panelColourDefault, onCard->panelColourSolved, onCard->panelColourError,
                                            onCard->panelColourNearly};
  // Compares each pair once: four colours give 3 + 2 + 1 = 6 comparisons.
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (std::size_t j = i + 1; j < colours.size(); ++j) EXPECT_NE(colours[i], colours[j]);
  }
}

TEST_F(HeaderLine, AMessageOutsideTheEnumerationChangesNothing) {
  OpenScreen({ListSpec()});
  ThinkingElement* boat = Element("Boat");
  // A known valid state comes first, so that there is a message, a sentence, a colour and a
  // visible button for the bad value to leave alone.
  HeaderOf(boat)->SetHeader(M::NearlySolved);
  // The cast makes a value that no enumerator has; the header has to log it and return before it
  // touches any of its parts.
  HeaderOf(boat)->SetHeader(static_cast<M>(9));
  EXPECT_TRUE(log->Contains(host::Log::Level::Error, "Undefined HeaderMessage: 9"));
  EXPECT_EQ(Header(boat), M::NearlySolved);
  EXPECT_EQ(HeaderText(boat)->text(), "Two or fewer slots are incorrect.");
  EXPECT_EQ(HeaderText(boat)->color(), HeaderOf(boat)->panelColourNearly);
  EXPECT_TRUE(HelpButton(boat)->activeSelf());
}

TEST_F(HeaderLine, AnUnknownStyleFallsBackToTheSlotsSentences) {
  OpenScreen({});
  host::GameObject* go = host::GameObject::Create("Header");
  // The object is inactive while the style is set, since the header chooses its sentences on
  // startup; activating it then makes it meet the unknown style.
  go->SetActive(false);
  auto* header = go->AddComponent<HeaderBar>();
  header->headerMessageStyle = static_cast<Style>(7);
  go->SetActive(true);
  EXPECT_TRUE(log->Contains(host::Log::Level::Error, "Undefined HeaderMessageStyle: 7"));
  // The field itself is corrected too, so code that reads the style later sees a valid one.
  EXPECT_EQ(header->headerMessageStyle, Style::Slots);
  EXPECT_EQ(header->headerStringSet.mostWrong, "There are incorrectly filled in slots.");
}

TEST_F(HeaderLine, ATextThatArrivesForAnEarlierMessageIsNotShown) {
  // Texts that come later (and again after each language change) come in any order.
  std::vector<std::pair<std::string, std::function<void(const std::string&)>>> pending;
  // Replaces the text lookup with one that only stores the request. The test then decides when and
  // in which order the texts arrive.
  game::DTCollaborators::Get().getTextAsync = [&pending](const std::string&, const std::string& key, host::ObjectId,
                                                         std::function<void(const std::string&)> deliver) {
    pending.emplace_back(key, std::move(deliver));
  };
  OpenScreen({});
  host::GameObject* go = host::GameObject::Create("Header");
  auto* header = go->AddComponent<HeaderBar>();
  // The label is attached by hand because this header is not built from a prefab.
  header->headerText = go->AddComponent<host::Label>();
  header->SetHeader(M::EmptySlots);
  header->SetHeader(M::Solved);
  ASSERT_EQ(pending.size(), 2u);
  // The newer request is answered first and the older one last. A header that accepted any
  // delivery would end up with "Slots are empty." for a solved card.
  pending[1].second("Everything is right.");
  pending[0].second("Slots are empty.");
  EXPECT_EQ(header->headerText->text(), "Everything is right.");
  EXPECT_EQ(header->headerText->color(), header->panelColourSolved) << "the colour changes at once";
}

TEST_F(HeaderLine, AHeaderKeepsOneTextRequestHoweverOftenItChanges) {
  OpenScreen({ListSpec()});
  // A real text table is needed here, because the count of waiting registrations is what the test
  // measures.
  auto* texts = host::GameObject::Create("TextDef")->AddComponent<game::TextDef>();
  Frames(1);
  HeaderBar* header = HeaderOf(Element("Boat"));
  // Taken after the screen is open, so registrations made while building it don't count against
  // the header.
  const std::size_t before = texts->AsyncRegistrationCount();
  for (int i = 0; i < 40; ++i) {
    // Even steps set NearlySolved and odd ones MostWrong. The last step is 39, so the sentence
    // expected at the end is the one for MostWrong.
    header->SetHeader(i % 2 == 0 ? M::NearlySolved : M::MostWrong);
    Frames(1);
  }
  Frames(2);
  // Forty changes may add one registration at most. If each change left its own behind, the count
  // would grow by about forty, and a language change would deliver all of those texts.
  EXPECT_LE(texts->AsyncRegistrationCount(), before + 1);
  EXPECT_EQ(HeaderText(Element("Boat"))->text(), "There are incorrectly filled in slots.");
}

TEST_F(HeaderLine, TheHelpButtonJumpsOnceWhenErrorsAppearAndHidesWithoutThem) {
  OpenScreen({ListSpec()});
  ThinkingElement* boat = Element("Boat");
  host::GameObject* button = HelpButton(boat);
  ASSERT_FALSE(button->activeSelf()) << "hidden when created";
  // The resting place is read before any message starts a jump; all later positions are measured
  // against it.
  const host::Vec2 home = button->transform()->localPosition();
  HeaderOf(boat)->SetHeader(M::MostWrong);
  EXPECT_TRUE(button->activeSelf());
  Frames(30);  // half of the 1 s jump: at its top
  EXPECT_NEAR(button->transform()->localPosition().y - home.y, 25, 1.5f);
  // Together with the 30 frames before, this makes 70, past the 60 frames of the jump, so the
  // button must be home again.
  Frames(40);
  EXPECT_NEAR(host::Vec2::Distance(button->transform()->localPosition(), home), 0, 0.01f);
  // Still showing: no second jump.
  HeaderOf(boat)->SetHeader(M::NearlySolved);
  // A second jump would be at its top after 30 frames, so this is the moment when it would show
  // most clearly.
  Frames(30);
  EXPECT_NEAR(host::Vec2::Distance(button->transform()->localPosition(), home), 0, 0.01f);
  for (M without : {M::Solved, M::EmptySlots}) {
    // The button is brought back before each hiding message; otherwise the second round would
    // start with it already hidden and prove nothing.
    HeaderOf(boat)->SetHeader(M::NearlySolved);
    HeaderOf(boat)->SetHeader(without);
    EXPECT_FALSE(button->activeSelf()) << ToString(without);
  }
  // Hidden in the middle of a jump, it comes back from its own place.
  HeaderOf(boat)->SetHeader(M::MostWrong);
  // After 20 of 60 frames the button is well away from its place when it gets hidden.
  Frames(20);
  HeaderOf(boat)->SetHeader(M::Solved);
  HeaderOf(boat)->SetHeader(M::MostWrong);
  // The new jump has run out by now. Had it taken the interrupted position as its base, it would
  // have landed there and not at home.
  Frames(70);
  EXPECT_NEAR(host::Vec2::Distance(button->transform()->localPosition(), home), 0, 0.01f);
}

TEST_F(HeaderLine, ACardStartsWithItsEmptySentenceBeforeAnyCheck) {
  // Two specs with different sentence styles are opened, and neither is focused or filled, so the
  // text can only come from startup.
  OpenScreen({IdentitySpec(), ListSpec()});
  EXPECT_EQ(HeaderText(Element("Identity"))->text(), "The identities are not filled in.");
  EXPECT_EQ(HeaderText(Element("Boat"))->text(), "There are empty slots.");
}

TEST_F(HeaderLine, APrefilledElementShowsTheKnownInformationAtStart) {
  PostcardSpec spec = ListSpec();
  spec.allPuzzlesPreFilled = true;
  OpenScreen({spec});
  EXPECT_EQ(Header(Element("Boat")), M::SpecialKnownInfo);
  // The untranslated table is in use here, and it shows that the text of "KnownInfo" differs from
  // its key.
  EXPECT_EQ(HeaderText(Element("Boat"))->text(), "Everything here is known.");
}

TEST_F(HeaderLine, WhileMaterialIsUndiscoveredTheHeaderSaysSoWhateverTheBlanksHold) {
  // The lambda below holds this vector by reference, so changing an item later changes what the
  // element sees. It has to outlive the element's use of the hook.
  std::vector<bool> items = {true, false};
  onBuilt = [&items] {
    game::ThinkingElementSources::Current().discoverableItems = [&items](const host::GameObject& element) {
      // Other elements get an empty list, which means they have nothing to discover.
      return element.name() == "Identity" ? items : std::vector<bool>();
    };
  };
  OpenScreen({IdentitySpec()}, {"K_MARTA", "K_KEEPER"});
  ThinkingElement* identity = Element("Identity");
  EXPECT_TRUE(identity->HasUndiscoveredMaterial());
  Focus(identity);
  // One of two blanks is filled. Without the undiscovered item this would read as empty slots, but
  // the discovery message takes precedence.
  Choose(identity, "id_first", "K_MARTA");
  EXPECT_EQ(Header(identity), M::Undiscovered);
  EXPECT_EQ(HeaderText(identity)->text(), "There are identities to be discovered.");
  Tap(InventoryWord("K_KEEPER"));
  EXPECT_EQ(Header(identity), M::Undiscovered) << "both blanks hold a word";
  EXPECT_TRUE(sounds.empty()) << "and no judgement is played";

  items[1] = true;  // the last item is discovered
  // Changing the vector notifies nobody; this call makes the element look again and run its check.
  identity->UpdateTitleTextOnDiscovery();
  EXPECT_FALSE(identity->HasUndiscoveredMaterial());
  // K_MARTA is right and K_KEEPER is wrong for its blank, so one error remains, which is within
  // the limit of two.
  EXPECT_EQ(Header(identity), M::NearlySolved) << "the check it runs tells the rest";
}

}  // namespace
}  // namespace thinkingtest
