#pragma once
// The card game inside a thinking element of a card kind: its blanks are card slots, and each
// slot shows the picture of the card (hint word) it holds, or the empty picture. The words
// themselves are judged like any other blanks; this component only keeps the pictures in step
// with them and takes the cards found in the exploration.
//
// It listens to the global card events. Every handler looks the puzzle id up among its own
// slots and does nothing for an id that is not one of them, so several card games can share a
// scenario. A collected card (CardCollectionEvent) carries only its key: a game takes it only
// when the key is one of its own cardTextKeys, into its first empty slot, and never twice.
//
// The pictures are those of the selected language (localizedCardsSpritesData); when the
// player switches language the slots show the new language's pictures.
#include <map>
#include <string>
#include <vector>

#include "game/content/LocalizedSpriteArrayData.h"
#include "game/core/events/ThinkingEvents.h"
#include "host/scene/Component.h"
#include "host/ui/Sprite.h"

namespace host {
class Image;
}

namespace game {

class DTDropinLabel;
class ThinkingElement;

class CardMiniGame : public host::Component {
 public:
  // Set per scene; the behaviour is the same for both.
  enum class CardGameType { Placement = 0, Sort = 1 };

  struct GameCard {
    bool isFilled = false;                  // kept in step, read by nothing
    host::Ref<DTDropinLabel> dropInLabel;   // the slot's blank: its puzzle id and word
    host::Ref<host::Image> image;           // the slot's picture
  };

  static constexpr const char* CARD_COUNT_MISMATCH = "Card images and textkey amount not match. Are you missing an item.";

  // ---- scene values ----
  host::Ref<ThinkingElement> thinkingElement;
  CardGameType cardGameType = CardGameType::Placement;
  std::vector<GameCard> cardSlots;                 // in order
  LocalizedSpriteArrayData localizedCardsSpritesData;  // the card pictures, per language
  std::vector<std::string> cardTextKeys;           // the card words, in the order of the pictures
  host::SpritePtr emptyCardBackground;

  // ---- run-time state ----
  std::map<std::string, host::SpritePtr> cardDict;  // card word -> picture in the current language

  // The picture of a card word: its mapped picture, else the empty picture.
  host::SpritePtr GetCardImageByKey(const std::string& textKey) const;
  void PlaceCard(GameCard& slot, const host::SpritePtr& sprite);
  bool IsCardAlreadyCollected(const std::string& textKey) const;
  bool IsOwnCard(const std::string& textKey) const;
  // Builds cardDict from the pictures of the current language (empty, with an error logged,
  // when there are not as many pictures as card words).
  void InitialiseCardSpritesArray();
  // Every slot shows the picture of the word its blank holds.
  void RefreshAllSlots();
  // The first slot whose blank has `puzzleId`, or null.
  GameCard* SlotOf(const std::string& puzzleId);

  // A word of the hint selection panel was placed in a slot (called by the element directly).
  void HandleCardPlaced(DTDropinLabel& target, DTDropinLabel& dropped);

  // ---- event handlers ----
  void HandleCardPlacedEvent(const CardGameCardPlaced& event);
  void HandleCardSwitch(const CardGameCardSwitch& event);
  void HandleCardRemoved(const CardGameCardRemoved& event);
  void HandleCardGameDataLoaded(const CardGameDataLoaded& event);
  void HandleCardCollection(const CardCollectionEvent& event);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLanguageChanged();
  // Builds cardDict again when the selected language is not the one it was built for (the
  // language may be chosen after the game wakes).
  void FollowLanguage();
  std::string SelectedLocale() const;
  std::string builtForLocale_;
  GameCard* SlotOfLabel(const DTDropinLabel* label);
  bool subscribed_ = false;
};

}  // namespace game
