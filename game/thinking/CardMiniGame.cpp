/*
 * Turns card events into changes of the slot pictures. A handler first makes sure the map from
 * card word to picture fits the selected language, then finds the slot by the puzzle id of its
 * blank and sets the picture. Placing, switching, removing and loading touch just the picture and
 * the slot's flag, since the blanks change their words elsewhere. A collected card is the
 * exception: here the game itself writes the word into a blank and reports it as a solution.
 */
#include "game/thinking/CardMiniGame.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/thinking/ThinkingElement.h"
#include "host/core/Log.h"
#include "host/platform/Localization.h"
#include "host/ui/Image.h"

namespace game {

void CardMiniGame::Awake() {
  EventHandler& events = EventHandler::Instance();
  events.SubscribeTo(this, &CardMiniGame::HandleCardPlacedEvent);
  events.SubscribeTo(this, &CardMiniGame::HandleCardSwitch);
  events.SubscribeTo(this, &CardMiniGame::HandleCardRemoved);
  events.SubscribeTo(this, &CardMiniGame::HandleCardGameDataLoaded);
  events.SubscribeTo(this, &CardMiniGame::HandleCardCollection);
  DTCollaborators::LanguageChanged().Add(host::Delegate<void()>(this, &CardMiniGame::OnLanguageChanged));
  subscribed_ = true;
  InitialiseCardSpritesArray();
}

// The flag is set at the end of the subscriptions in Awake, so a component that never woke has
// nothing to undo. Each handler subscribed there needs its matching line here.
void CardMiniGame::OnDestroy() {
  if (!subscribed_) return;
  subscribed_ = false;
  EventHandler& events = EventHandler::Instance();
  events.UnsubscribeFrom(this, &CardMiniGame::HandleCardPlacedEvent);
  events.UnsubscribeFrom(this, &CardMiniGame::HandleCardSwitch);
  events.UnsubscribeFrom(this, &CardMiniGame::HandleCardRemoved);
  events.UnsubscribeFrom(this, &CardMiniGame::HandleCardGameDataLoaded);
  events.UnsubscribeFrom(this, &CardMiniGame::HandleCardCollection);
  DTCollaborators::LanguageChanged().Remove(host::Delegate<void()>(this, &CardMiniGame::OnLanguageChanged));
}

std::string CardMiniGame::SelectedLocale() const {
  const host::Locale* selected = host::Localization::Current().SelectedLocale();
  return selected != nullptr ? selected->code : std::string();
}

// Rebuilds the map alone. Pictures already on the slots change when RefreshAllSlots runs.
void CardMiniGame::FollowLanguage() {
  if (SelectedLocale() != builtForLocale_) InitialiseCardSpritesArray();
}

void CardMiniGame::InitialiseCardSpritesArray() {
  cardDict.clear();
  // Noted before the count check, so a mismatch is logged once for this language and not again at
  // each event. The map then stays empty and cards show the empty picture.
  builtForLocale_ = SelectedLocale();
  const std::vector<host::SpritePtr>& sprites = localizedCardsSpritesData.GetSprites();
  if (sprites.size() != cardTextKeys.size()) {
    host::Log::Error(CARD_COUNT_MISMATCH);
    return;
  }
  for (std::size_t i = 0; i < cardTextKeys.size(); ++i) cardDict[cardTextKeys[i]] = sprites[i];
}

host::SpritePtr CardMiniGame::GetCardImageByKey(const std::string& textKey) const {
  if (!textKey.empty()) {
    const auto found = cardDict.find(textKey);
    // A word mapped to a null picture falls through to the empty one, like an unknown word.
    if (found != cardDict.end() && found->second) return found->second;
  }
  return emptyCardBackground;
}

void CardMiniGame::PlaceCard(GameCard& slot, const host::SpritePtr& sprite) {
  if (host::Image* image = slot.image.Get()) image->SetSprite(sprite);
}

// Compares the words in the blanks, not isFilled. An empty key would match an empty blank, so the
// caller rules that out first.
bool CardMiniGame::IsCardAlreadyCollected(const std::string& textKey) const {
  return std::any_of(cardSlots.begin(), cardSlots.end(), [&](const GameCard& slot) {
    const DTDropinLabel* label = slot.dropInLabel.Get();
    return label != nullptr && label->textKey == textKey;
  });
}

bool CardMiniGame::IsOwnCard(const std::string& textKey) const {
  return std::find(cardTextKeys.begin(), cardTextKeys.end(), textKey) != cardTextKeys.end();
}

CardMiniGame::GameCard* CardMiniGame::SlotOf(const std::string& puzzleId) {
  for (GameCard& slot : cardSlots) {
    const DTDropinLabel* label = slot.dropInLabel.Get();
    if (label != nullptr && label->GetPuzzleId() == puzzleId) return &slot;
  }
  return nullptr;
}

// Null is accepted and gives null, so HandleCardSwitch can check the slots alone before it reads
// the labels.
CardMiniGame::GameCard* CardMiniGame::SlotOfLabel(const DTDropinLabel* label) {
  return label == nullptr ? nullptr : SlotOf(label->GetPuzzleId());
}

void CardMiniGame::RefreshAllSlots() {
  FollowLanguage();
  for (GameCard& slot : cardSlots) {
    const DTDropinLabel* label = slot.dropInLabel.Get();
    PlaceCard(slot, GetCardImageByKey(label != nullptr ? label->textKey : std::string()));
  }
}

void CardMiniGame::OnLanguageChanged() {
  InitialiseCardSpritesArray();
  RefreshAllSlots();
}

void CardMiniGame::HandleCardPlaced(DTDropinLabel& target, DTDropinLabel& dropped) {
  FollowLanguage();
  if (GameCard* slot = SlotOfLabel(&target)) PlaceCard(*slot, GetCardImageByKey(dropped.textKey));
}

void CardMiniGame::HandleCardPlacedEvent(const CardGameCardPlaced& event) {
  const CardGamePlacedData& data = event.Data();
  if (data.targetLabel == nullptr || data.droppedInLabel == nullptr) return;
  HandleCardPlaced(*data.targetLabel, *data.droppedInLabel);
}

// Delivered before the two blanks exchange their words.
void CardMiniGame::HandleCardSwitch(const CardGameCardSwitch& event) {
  FollowLanguage();
  const CardGamePlacedData& data = event.Data();
  GameCard* target = SlotOfLabel(data.targetLabel);
  GameCard* dropped = SlotOfLabel(data.droppedInLabel);
  // Both labels must be in this game's slots, otherwise neither picture changes.
  if (target == nullptr || dropped == nullptr) return;
  const bool targetEmpty = data.targetLabel->textKey.empty();
  // The words have not moved yet, so each slot takes the picture of the other's word. If the
  // target is empty and the dropped blank holds A, the target shows A and the dropped slot the
  // empty picture.
  PlaceCard(*target, GetCardImageByKey(data.droppedInLabel->textKey));
  PlaceCard(*dropped, GetCardImageByKey(data.targetLabel->textKey));
  // A card moved onto an empty slot leaves its own slot empty; two cards just trade places.
  if (targetEmpty) {
    dropped->isFilled = false;
    target->isFilled = true;
  }
}

void CardMiniGame::HandleCardRemoved(const CardGameCardRemoved& event) {
  FollowLanguage();
  if (GameCard* slot = SlotOf(event.Data().puzzleId)) {
    slot->isFilled = false;
    // Set directly, without reading the blank, so it does not matter whether its word has been
    // cleared yet.
    PlaceCard(*slot, emptyCardBackground);
  }
}

void CardMiniGame::HandleCardGameDataLoaded(const CardGameDataLoaded& event) {
  FollowLanguage();
  const CardGameLoadData& data = event.Data();
  if (data.puzzleId.empty()) return;
  if (GameCard* slot = SlotOf(data.puzzleId)) {
    // Uses the word in the event, not the one in the blank; an empty word marks the slot as empty.
    slot->isFilled = !data.textKey.empty();
    PlaceCard(*slot, GetCardImageByKey(data.textKey));
  }
}

void CardMiniGame::HandleCardCollection(const CardCollectionEvent& event) {
  FollowLanguage();
  const std::string& key = event.Data();
  // The event names no game: only the game the card belongs to takes it.
  if (key.empty() || !IsOwnCard(key) || IsCardAlreadyCollected(key)) return;
  // With slots holding A, nothing and nothing, card B goes into the second. If no blank is empty,
  // the card is not placed.
  for (GameCard& slot : cardSlots) {
    DTDropinLabel* label = slot.dropInLabel.Get();
    if (label == nullptr || !label->textKey.empty()) continue;
    label->SetTextKey(std::string(GameGlobals::stringTableHints), key, false, true);
    slot.isFilled = true;
    // Without a thinking element the slot is still filled, but no solution is reported.
    if (ThinkingElement* element = thinkingElement.Get()) {
      DTCollaborators::HandleSolution(element->Info(), label->GetPuzzleId(), key, false);
    }
    PlaceCard(slot, GetCardImageByKey(key));
    // Stops at the first empty slot; going on would put the same card into the remaining ones.
    return;
  }
}

}  // namespace game
