/*
 * Types a text by comparing the time since enabling with the typing duration, then uses the same
 * clock for the closing pause. Lengths are counted in UTF-8 characters, so accented letters take
 * as long as plain ones.
 */
#include "game/navigation/IntermissionSpeechBubble.h"

#include <algorithm>
#include <cmath>

#include "game/content/TextDef.h"
#include "game/core/GameGlobals.h"
#include "host/scene/World.h"

namespace game {

namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx; each other byte starts a
// character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t IntermissionSpeechBubble::CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string IntermissionSpeechBubble::FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  std::size_t seen = 0;
  // Stops only at the start of a character, so none is cut in half: two characters of "aéb" give
  // its first three bytes.
  while (end < text.size()) {
    if (!IsContinuationByte(text[end])) {
      if (seen == count) break;
      ++seen;
    }
    ++end;
  }
  return text.substr(0, end);
}

void IntermissionSpeechBubble::OnEnable() {
  translatedText = TextDef::GetText(std::string(GameGlobals::stringTableIntermissions), textKey);
  if (host::Label* label = speechText.Get()) label->SetText("");
  started_ = true;
  typing_ = true;
  done_ = false;
  elapsed_ = 0;
  shown_ = 0;
  typingDuration_ = textAnimationDuretionPerChar * static_cast<float>(CharacterCount(translatedText));
}

void IntermissionSpeechBubble::OnDisable() {
  typing_ = false;
  started_ = false;
}

void IntermissionSpeechBubble::Finish() {
  if (host::Label* label = speechText.Get()) label->SetText(translatedText);
  typing_ = false;
  done_ = true;
}

void IntermissionSpeechBubble::Update() {
  if (!started_ || done_) return;
  elapsed_ += host::Time::deltaTime();
  if (typing_) {
    const std::size_t total = CharacterCount(translatedText);
    // At 0.05 seconds per character, 0.12 seconds show 2 characters. The first branch also covers
    // a duration of 0, which avoids dividing by a zero time per character.
    const std::size_t count =
        elapsed_ >= typingDuration_
            ? total
            : std::min(total, static_cast<std::size_t>(std::floor(elapsed_ / textAnimationDuretionPerChar)));
    if (count != shown_) {
      shown_ = count;
      if (host::Label* label = speechText.Get()) label->SetText(FirstCharacters(translatedText, count));
    }
    if (elapsed_ < typingDuration_) return;
    typing_ = false;
    // Time beyond the typing counts towards the pause, so a long frame adds no delay.
    elapsed_ -= typingDuration_;
  }
  if (elapsed_ < delayBeforeNextAction) return;
  done_ = true;
  if (onSpeechBubbleDoneCb) onSpeechBubbleDoneCb(this);
}

}  // namespace game
