// The card game inside a card-kind postcard: the picture each card slot shows as cards are
// collected in the exploration, placed from the notebook, dragged off and swapped, the solved
// state that follows from the words, restoring from the save, and two card games sharing one
// scenario (a card found belongs to one game only).
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "game/thinking/CardMiniGame.h"
#include "tests/game/thinking/ThinkingTestWorld.h"

namespace thinkingtest {
namespace {

std::string Art(const std::string& name) { return "art/cards/" + name + ".svg"; }

class CardGame : public ThinkingWorld {
 protected:
  // Three slots for storm, bell and tide; the letter is a card of the same game that has no
  // slot left once the three are in.
  PostcardSpec CardSpec() {
    PostcardSpec spec = CardsSpec();
    game::CardGameSetupData cards;
    cards.cardTextKeys = {"K_STORM", "K_BELL", "K_TIDE", "K_LETTER"};
    cards.cardPictures = {Art("storm"), Art("bell"), Art("tide"), Art("letter")};
    spec.cardGame = cards;
    return spec;
  }
  // A second card game of the same scenario: the rope and the net.
  PostcardSpec GearSpec() {
    Unique("g_1", HintTypes::Noun, "K_ROPE");
    Unique("g_2", HintTypes::Noun, "K_NET");
    text["T_GEAR"] = "What hung in the boathouse?";
    PostcardSpec spec;
    spec.name = "Gear";
    spec.kind = Kind::CardGame;
    spec.title = Loc("T_GEAR");
    spec.blanks = {{"g_1", {}, ""}, {"g_2", {}, ""}};
    game::CardGameSetupData cards;
    cards.cardTextKeys = {"K_ROPE", "K_NET"};
    cards.cardPictures = {Art("letter"), Art("tide")};  // any pictures tell the two apart here
    spec.cardGame = cards;
    return spec;
  }

  static game::CardMiniGame* Game(const ThinkingElement* element) {
    return element->gameObject()->GetComponentInChildren<game::CardMiniGame>(true);
  }
  // The picture each slot shows, by file name ("storm", "empty").
  static std::vector<std::string> Faces(const ThinkingElement* element) {
    std::vector<std::string> out;
    for (const auto& slot : Game(element)->cardSlots) {
      const host::Image* image = slot.image.Get();
      const std::string path = image != nullptr && image->sprite() ? image->sprite()->path() : "";
      out.push_back(std::filesystem::path(path).stem().string());
    }
    return out;
  }
  void Collect(const std::string& key) {
    game::EventHandler::Instance().Publish(game::CardCollectionEvent(key));
    Frames(2);
  }
  static host::Vec2 OffTheCard() { return {24, 24}; }
  // A new screen on no progress at all.
  void OpenAfresh(const std::vector<PostcardSpec>& specs, std::vector<std::string> inventory) {
    CloseScreen();
    store.reset();
    host::PreferenceStore::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove(folder / "prefs.sqlite", ec);
    OpenScreen(specs, std::move(inventory));
  }
};

// One step of the player: a card found, a word placed from the notebook, a card dragged off
// its slot, or a card dragged onto another slot.
struct Step {
  enum Kind { Collect, Place, Remove, Move } kind;
  std::string key;  // Collect, Place
  int slot = 0;     // Place, Remove, Move (the card dragged)
  int onto = 0;     // Move
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> faces;
  std::vector<std::string> words;
  bool solved;
};

const std::vector<Case> CASES = {
    {"collected cards fill the first empty slots",
     {{Step::Collect, "K_TIDE"}, {Step::Collect, "K_STORM"}},
     {"tide", "storm", "empty"}, {"K_TIDE", "K_STORM", ""}, false},
    {"a card collected twice fills one slot",
     {{Step::Collect, "K_BELL"}, {Step::Collect, "K_BELL"}},
     {"bell", "empty", "empty"}, {"K_BELL", "", ""}, false},
    {"a word that is no card of the game is not taken",
     {{Step::Collect, "K_ROPE"}, {Step::Collect, ""}},
     {"empty", "empty", "empty"}, {"", "", ""}, false},
    {"with every slot full a further card changes nothing",
     {{Step::Collect, "K_STORM"}, {Step::Collect, "K_BELL"}, {Step::Collect, "K_TIDE"}, {Step::Collect, "K_LETTER"}},
     {"storm", "bell", "tide"}, {"K_STORM", "K_BELL", "K_TIDE"}, true},
    {"a word from the notebook shows its card",
     {{Step::Place, "K_TIDE", 2}},
     {"empty", "empty", "tide"}, {"", "", "K_TIDE"}, false},
    {"a card dragged off its slot leaves the empty picture",
     {{Step::Collect, "K_STORM"}, {Step::Collect, "K_BELL"}, {Step::Remove, "", 0}},
     {"empty", "bell", "empty"}, {"", "K_BELL", ""}, false},
    {"a card moved onto an empty slot leaves the empty picture behind",
     {{Step::Collect, "K_TIDE"}, {Step::Collect, "K_BELL"}, {Step::Move, "", 0, 2}},
     {"empty", "bell", "tide"}, {"", "K_BELL", "K_TIDE"}, false},
    {"two cards swapped trade their pictures and solve the game",
     {{Step::Collect, "K_BELL"}, {Step::Collect, "K_STORM"}, {Step::Collect, "K_TIDE"}, {Step::Move, "", 0, 1}},
     {"storm", "bell", "tide"}, {"K_STORM", "K_BELL", "K_TIDE"}, true},
};

TEST_F(CardGame, PlacementsRemovalsAndSwapsGiveThePicturesAndTheSolvedState) {
  const PostcardSpec spec = CardSpec();
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    OpenAfresh({spec}, {"K_TIDE"});
    ThinkingElement* cards = Element("Cards");
    ASSERT_NE(Game(cards), nullptr);
    Focus(cards);
    EXPECT_EQ(Faces(cards), (std::vector<std::string>{"empty", "empty", "empty"}));
    for (const Step& step : c.steps) {
      const std::vector<DTDropinLabel*> slots = Blanks(cards);
      switch (step.kind) {
        case Step::Collect: Collect(step.key); break;
        case Step::Place: DragOnto(InventoryWord(step.key), slots[static_cast<std::size_t>(step.slot)]); break;
        case Step::Remove: DragTo(slots[static_cast<std::size_t>(step.slot)], OffTheCard()); break;
        case Step::Move:
          DragOnto(slots[static_cast<std::size_t>(step.slot)], slots[static_cast<std::size_t>(step.onto)]);
          break;
      }
    }
    EXPECT_EQ(Faces(cards), c.faces);
    EXPECT_EQ(Words(cards), c.words);
    EXPECT_EQ(cards->isAllSolutionsCorrect, c.solved);
  }
}

TEST_F(CardGame, ACollectedCardGoesOnlyToTheGameItBelongsTo) {
  OpenScreen({CardSpec(), GearSpec()});
  ThinkingElement* cards = Element("Cards");
  ThinkingElement* gear = Element("Gear");
  Collect("K_NET");
  EXPECT_EQ(Words(cards), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(Faces(cards), (std::vector<std::string>{"empty", "empty", "empty"}));
  EXPECT_EQ(Words(gear), (std::vector<std::string>{"K_NET", ""}));
  EXPECT_EQ(Faces(gear), (std::vector<std::string>{"tide", "empty"}));
  Collect("K_STORM");
  EXPECT_EQ(Words(cards), (std::vector<std::string>{"K_STORM", "", ""}));
  EXPECT_EQ(Words(gear), (std::vector<std::string>{"K_NET", ""}));
  // Each game's own words are what the judge recorded and saved.
  EXPECT_EQ(Stored("solvedpuzzledata_Cards"), "c_1=K_STORM");
  EXPECT_EQ(Stored("solvedpuzzledata_Gear"), "g_1=K_NET");
}

TEST_F(CardGame, ARestoredGameShowsEachSavedCardAndKeepsTheEmptyOnes) {
  OpenScreen({CardSpec(), GearSpec()});
  Collect("K_BELL");
  Collect("K_TIDE");
  Collect("K_ROPE");
  Restart({CardSpec(), GearSpec()});
  EXPECT_EQ(Words(Element("Cards")), (std::vector<std::string>{"K_BELL", "K_TIDE", ""}));
  EXPECT_EQ(Faces(Element("Cards")), (std::vector<std::string>{"bell", "tide", "empty"}));
  EXPECT_EQ(Faces(Element("Gear")), (std::vector<std::string>{"letter", "empty"}));
}

TEST_F(CardGame, ThePicturesAreThoseOfTheSelectedLanguage) {
  PostcardSpec spec = CardSpec();
  spec.cardGame->localizedCardPictures = {{"xx", {Art("bell"), Art("bell"), Art("bell"), Art("bell")}},
                                          {"en", {Art("letter"), Art("tide"), Art("storm"), Art("bell")}}};
  OpenScreen({spec});
  ASSERT_NE(host::Localization::Current().SelectedLocale(), nullptr);
  ASSERT_EQ(host::Localization::Current().SelectedLocale()->code, "en");
  Collect("K_STORM");
  Collect("K_BELL");
  EXPECT_EQ(Faces(Element("Cards")), (std::vector<std::string>{"letter", "tide", "empty"}));
}

TEST_F(CardGame, MismatchedPicturesAndWordsShowOnlyTheEmptyPicture) {
  PostcardSpec spec = CardSpec();
  spec.cardGame->cardPictures.pop_back();
  OpenScreen({spec});
  EXPECT_TRUE(log->Contains(host::Log::Level::Error, game::CardMiniGame::CARD_COUNT_MISMATCH));
  Collect("K_STORM");
  EXPECT_EQ(Words(Element("Cards")), (std::vector<std::string>{"K_STORM", "", ""})) << "the word is still taken";
  EXPECT_EQ(Faces(Element("Cards")), (std::vector<std::string>{"empty", "empty", "empty"}));
}

}  // namespace
}  // namespace thinkingtest

namespace thinkingtest {
namespace {

// The card game drawn headless, focused and half solved: the gallery's picture goes to
// QV_GALLERY_DIR when it is set (docs/gallery holds the gallery), else to the temporary folder.
class CardGameScreenshot : public ThinkingWorld {};

TEST_F(CardGameScreenshot, HalfSolved) {
  PostcardSpec spec = CardsSpec();
  spec.kind = Kind::CardGame;
  game::CardGameSetupData cards;
  cards.cardTextKeys = {"K_STORM", "K_BELL", "K_TIDE"};
  cards.cardPictures = {Art("storm"), Art("bell"), Art("tide")};
  spec.cardGame = cards;
  OpenScreen({spec});
  ThinkingElement* element = Element("Cards");
  Focus(element);
  for (const char* key : {"K_TIDE", "K_BELL"}) {
    game::EventHandler::Instance().Publish(game::CardCollectionEvent(std::string(key)));
    Frames(2);
  }
  Frames(40);
  const char* dir = std::getenv("QV_GALLERY_DIR");
  const std::filesystem::path file =
      std::filesystem::path(dir != nullptr ? dir : std::filesystem::temp_directory_path().string()) / "card-puzzle.png";
  ASSERT_TRUE(driver->Screenshot(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace thinkingtest
