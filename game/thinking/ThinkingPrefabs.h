#pragma once
// The thinking elements as prefabs built by code from the theme (game/core/Theme.h): a postcard of each kind with its header
// (status sentence, help button and the mistake checks left), its blanks (from a text panel
// or loose on the card) and their right/wrong marks.
//
// A postcard is a paper card with a dark band across its top that carries the status
// sentence; a ribbon under the band takes the sentence's colour. What the card shows below
// depends on its kind:
//   StoryPostcard, OtherPostcard   the text with its blanks on the left; a stamp, a postmark
//                                  and address lines on the right (the other postcard: a
//                                  pinned note without stamp);
//   IdentityPostcard               a portrait, and one captioned blank per part of the name;
//   LabelsWithFlexibleOrder        a caption and its blanks as a list in two columns;
//   CardGame, CardGame_JustOrder   one card per blank, in a row (numbered for the order game).
//
// Names a player or a test finds: the card is its element name, its parts "<name>/Header",
// "<name>/Header/Text", "<name>/HelpButton", "<name>/Body/Text" (the text panel),
// "<name>/Body/Blank<i>" (loose blank i, from 0), "<name>/Body/Blank<i>/MistakeIcon"; a card
// game's card i is "<name>/Body/Card<i>" with its picture "<name>/Body/Card<i>/Face", and its
// CardMiniGame sits on "<name>/Body".
#include <optional>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementHeader.h"
#include "host/core/Math.h"
#include "host/scene/Prefab.h"

namespace host {
class GameObject;
}

namespace game {

// What a postcard is made of: the element's scene values, as a scenario's description gives them.
struct PostcardSpec {
  struct Blank {
    std::string puzzleId;               // empty for the order game, whose ids come at start
    LocalizedString caption;            // shown above the blank; none for no caption
    std::string preFilledTextKey;       // a given fact (a card of the order game); empty for none
  };

  std::string name;  // the element's name, and the card's object name
  ThinkingElement::PostcardType kind = ThinkingElement::PostcardType::StoryPostcard;
  ThinkingElementHeader::ThinkingHeaderMessageStyle headerStyle = ThinkingElementHeader::ThinkingHeaderMessageStyle::Slots;
  LocalizedString title;   // the question the card asks
  LocalizedString text;    // the text with its blanks (text-panel kinds)
  LocalizedString caption; // the line over a list or a row of cards
  std::vector<LocalizedString> address;  // the story postcard's addressee, a line each (up to three)
  std::vector<Blank> blanks;  // the loose blanks (the other kinds)
  std::optional<CardGameSetupData> cardGame;  // the card kinds' cards and pictures; none: bare cards
  std::string portrait = "art/thinking/portrait.svg";  // the identity card's picture
  bool requiredForSolution = false;
  bool discovered = true;
  bool allPuzzlesPreFilled = false;
  bool identityPanelException = false;
};

class ThinkingPrefabs {
 public:
  static constexpr float CARD_WIDTH = 1380;
  static constexpr float CARD_HEIGHT = 780;
  static constexpr float HEADER_HEIGHT = 84;
  static constexpr const char* BLANK = "ThinkingBlank";
  static constexpr const char* TEXT_LINE = "ThinkingTextLine";
  static constexpr const char* TEXT = "ThinkingText";
  static constexpr const char* HINT = "ThinkingTextHint";

  // The sizes of a postcard's words and blanks under the current theme: the size of the
  // words of its text and in its blanks, the size of the invisible text that gives a blank its
  // width (a blank in a text is as wide as its word at this size), the width of the text of a
  // kind that has one (0 for the others), and the width of a loose blank, in underscores at
  // the sizing size.
  static int WordTextSize();
  static int BlankSizingTextSize();
  static float TextPanelWidth(ThinkingElement::PostcardType kind);
  static int LooseBlankCharacters(ThinkingElement::PostcardType kind);

  // The card of `spec` (its prefab is named "Postcard:" + name).
  static host::Prefab Postcard(const PostcardSpec& spec);
  // Builds the card under `parent` and returns its element.
  static ThinkingElement* CreatePostcard(host::GameObject* parent, const PostcardSpec& spec);

  // A blank that can show a mistake mark: the dynamic text label with a MistakeCheckIcon.
  static host::Prefab Blank();
  // A text line of the postcard's size whose words are Text() and Hint() and whose blanks are Blank()s.
  static host::Prefab TextLine();
  static host::Prefab Text();
  static host::Prefab Hint();

  // The sprites of the marks and of the mistake checks left.
  static constexpr const char* MARK_RIGHT = "art/thinking/mark_right.svg";
  static constexpr const char* MARK_WRONG = "art/thinking/mark_wrong.svg";
  static constexpr const char* FRAME_RIGHT = "art/thinking/frame_right.svg";
  static constexpr const char* FRAME_WRONG = "art/thinking/frame_wrong.svg";
  static constexpr const char* CHECK_EMPTY = "art/thinking/check_empty.svg";
  static constexpr const char* CHECK_FILLED = "art/thinking/check_filled.svg";
  // The picture of an empty card slot when the scenario names none.
  static constexpr const char* EMPTY_CARD = "art/cards/empty.svg";
};

}  // namespace game
