// The cards of a card-game thinking element in a scenario file: what the strict loader reads,
// and each mistake it refuses with its JSON pointer.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/content/ScenarioContentLoader.h"
#include "host/core/Log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The id must agree with the chapter and scenario numbers that Load writes into the JSON. kFile is
// built from kId and so has to stay below it, as globals in one source file are initialised in
// order.
const std::string kId = "chapter_07_scenario_02";
const std::string kFile = "content/scenarios/" + kId + ".json";

// A content folder holding one scenario file with one thinking element of `kind` whose
// "cardGame" is the given JSON.
class CardGameContent : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder. Clearing
  // the parent first removes what an earlier, interrupted run may have left under the same id.
  CardGameContent() : root(fs::temp_directory_path() / ("qv-card-content-" + std::to_string(::getpid())) / "content") {
    fs::remove_all(root.parent_path());
    fs::create_directories(root / "scenarios");
  }
  ~CardGameContent() override { fs::remove_all(root.parent_path()); }

  // Writes the scenario file and loads it. The kind and the card JSON are pasted in as they are,
  // so cardGame must be a complete JSON value. The result is null when the loader refuses the
  // file.
  std::shared_ptr<ScenarioSetupData> Load(const std::string& cardGame, const std::string& kind = "CardGame") {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(root / "scenarios" / (kId + ".json"))
        << R"({ "chapterNumber": "07", "scenarioNumber": "02", "packageName": "MainGame", "totalHints": 0,
                "thinkingElements": [ { "thinkingElementName": "Cards", "thinkingElementType": ")"
        << kind << R"(", "dropInLabels": [ { "pid": "c_1" }, { "pid": "c_2" } ], "cardGame": )" << cardGame << "} ] }";
    // A new loader for each call keeps the errors of an earlier load out of errors().
    loader = std::make_unique<ScenarioContentLoader>(root);
    return loader->LoadScenario(kId);
  }

  // Declared first, so the capture is in place before the other members are built and outlives
  // them.
  host::Log::Capture log;
  fs::path root;
  std::unique_ptr<ScenarioContentLoader> loader;
};

TEST_F(CardGameContent, EveryFieldAndTheDefaults) {
  auto s = Load(R"({ "cardGameType": "Sort", "cardTextKeys": [ "K_STORM", "K_BELL" ],
                     "cardPictures": [ "art/cards/storm.svg", "art/cards/bell.svg" ],
                     "localizedCardPictures": [ { "locale": "de", "pictures": [ "art/cards/storm_de.svg", "art/cards/bell_de.svg" ] } ],
                     "emptyCardPicture": "art/cards/empty.svg" })",
                "CardGame_JustOrder");
  // On failure the message shows the loader's first error, which says more than a null pointer
  // does.
  ASSERT_NE(s, nullptr) << (loader->errors().empty() ? "" : loader->errors().front());
  // This reference points into the data that s owns and ends with it when s is assigned again
  // below. The later checks therefore go through s anew.
  const std::optional<CardGameSetupData>& cards = s->thinkingElements.at(0).cardGame;
  ASSERT_TRUE(cards.has_value());
  EXPECT_EQ(cards->cardGameType, CardGameSetupData::Type::Sort);
  EXPECT_EQ(cards->cardTextKeys, (std::vector<std::string>{"K_STORM", "K_BELL"}));
  EXPECT_EQ(cards->cardPictures, (std::vector<std::string>{"art/cards/storm.svg", "art/cards/bell.svg"}));
  // The size is asserted first because the next lines index the list.
  ASSERT_EQ(cards->localizedCardPictures.size(), 1u);
  EXPECT_EQ(cards->localizedCardPictures[0].locale, "de");
  EXPECT_EQ(cards->localizedCardPictures[0].pictures[1], "art/cards/bell_de.svg");
  EXPECT_EQ(cards->emptyCardPicture, "art/cards/empty.svg");

  // The defaults: a placement game, no empty picture of its own; pictures per language only.
  s = Load(R"({ "cardTextKeys": [ "K_STORM" ],
                "localizedCardPictures": [ { "locale": "en", "pictures": [ "art/cards/storm.svg" ] } ] })");
  ASSERT_NE(s, nullptr) << (loader->errors().empty() ? "" : loader->errors().front());
  // The second file leaves out cardGameType and reads as a placement game. It also has no
  // cardPictures, which is accepted because a language list supplies the one picture its one word
  // needs.
  EXPECT_EQ(s->thinkingElements.at(0).cardGame->cardGameType, CardGameSetupData::Type::Placement);
  EXPECT_TRUE(s->thinkingElements.at(0).cardGame->cardPictures.empty());
  EXPECT_TRUE(s->thinkingElements.at(0).cardGame->emptyCardPicture.empty());
}

// One refused file: a label for the test's name, the element's kind, its card JSON and the end of
// the expected error.
struct Mistake {
  const char* what;
  const char* kind;
  const char* cardGame;
  const char* error;  // after "<file>: /thinkingElements/0/"
};

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CardGameMistakes : public CardGameContent, public ::testing::WithParamInterface<Mistake> {};

// Exactly one error is expected, both in the loader's list and in the log, so each JSON below has
// to lead to a single complaint.
TEST_P(CardGameMistakes, RefusesTheFileWithThePlaceOfTheMistake) {
  EXPECT_EQ(Load(GetParam().cardGame, GetParam().kind), nullptr);
  ASSERT_EQ(loader->errors().size(), 1u);
  // The whole text is compared, so rewording a loader message means changing the table too.
  EXPECT_EQ(loader->errors()[0], kFile + ": /thinkingElements/0/" + GetParam().error);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
}

// Places in the errors count from zero, as JSON pointers do: with the words "K" and "", the empty
// one is cardTextKeys/1. A repeated entry is reported at its second appearance, so the second "de"
// is localizedCardPictures/1. Picture counts are checked against the words, for each language
// separately.
INSTANTIATE_TEST_SUITE_P(
    Loader, CardGameMistakes,
    ::testing::Values(
        Mistake{"cards on another kind", "IdentityPostcard", R"({ "cardTextKeys": [ "K" ], "cardPictures": [ "a.svg" ] })",
                "cardGame: an element of kind IdentityPostcard has no cards (only CardGame and CardGame_JustOrder do)"},
        Mistake{"unknown field", "CardGame", R"({ "cardTextKeys": [ "K" ], "cardPictures": [ "a.svg" ], "back": "b.svg" })",
                "cardGame/back: unknown field"},
        Mistake{"unknown game type", "CardGame",
                R"({ "cardGameType": "Deal", "cardTextKeys": [ "K" ], "cardPictures": [ "a.svg" ] })",
                "cardGame/cardGameType: unknown value 'Deal'"},
        Mistake{"no card words", "CardGame", R"({ "cardTextKeys": [], "cardPictures": [] })",
                "cardGame/cardTextKeys: a card game needs at least one card word"},
        Mistake{"an empty card word", "CardGame", R"({ "cardTextKeys": [ "K", "" ], "cardPictures": [ "a.svg", "b.svg" ] })",
                "cardGame/cardTextKeys/1: a card word needs its hint text key (a non-empty string)"},
        Mistake{"a card word twice", "CardGame", R"({ "cardTextKeys": [ "K", "K" ], "cardPictures": [ "a.svg", "b.svg" ] })",
                "cardGame/cardTextKeys/1: card word 'K' is listed twice"},
        Mistake{"a picture short", "CardGame", R"({ "cardTextKeys": [ "K", "L" ], "cardPictures": [ "a.svg" ] })",
                "cardGame/cardPictures: 1 pictures for 2 card words: give one picture per card word"},
        Mistake{"a language a picture short", "CardGame",
                R"({ "cardTextKeys": [ "K", "L" ], "localizedCardPictures": [ { "locale": "de", "pictures": [ "a.svg" ] } ] })",
                "cardGame/localizedCardPictures/0/pictures: 1 pictures for 2 card words: give one picture per card word"},
        Mistake{"a language twice", "CardGame",
                R"({ "cardTextKeys": [ "K" ], "localizedCardPictures": [ { "locale": "de", "pictures": [ "a.svg" ] },
                                                                        { "locale": "de", "pictures": [ "b.svg" ] } ] })",
                "cardGame/localizedCardPictures/1/locale: language 'de' is listed twice"},
        Mistake{"no pictures", "CardGame", R"({ "cardTextKeys": [ "K" ] })",
                "cardGame/cardPictures: a card game needs its card pictures (cardPictures or localizedCardPictures)"}),
    [](const ::testing::TestParamInfo<Mistake>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name and needs each
      // name to be unique. "a card word twice" becomes a_card_word_twice, so two labels that
      // differ only in punctuation would clash.
      std::string name;
      // The cast matters because isalnum is undefined for a negative char.
      for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
}  // namespace game
