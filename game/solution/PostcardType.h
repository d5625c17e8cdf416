#pragma once
// The kinds of thinking element (deduction panel). The numbers are stored in content and
// passed through the dynamic text engine as plain ints (DTThinkingElementInfo), so they never
// change.
#include <optional>
#include <string_view>

namespace game {

enum class PostcardType {
  StoryPostcard = 0,            // blanks in a text panel; the scenario's final solution text
  IdentityPostcard = 1,         // loose blanks, judged by position
  OtherPostcard = 2,            // blanks in a text panel
  LabelsWithFlexibleOrder = 3,  // loose blanks
  CardGame = 4,                 // loose blanks; a placed word also goes to the card game
  CardGame_JustOrder = 5,       // loose blanks whose ids are assigned at start; words are swapped
};

// The kind with that number; nothing for a number outside the enumeration.
constexpr std::optional<PostcardType> PostcardTypeFromInt(int value) {
  if (value < 0 || value > static_cast<int>(PostcardType::CardGame_JustOrder)) return std::nullopt;
  return static_cast<PostcardType>(value);
}

constexpr std::string_view ToString(PostcardType type) {
  switch (type) {
    case PostcardType::StoryPostcard: return "StoryPostcard";
    case PostcardType::IdentityPostcard: return "IdentityPostcard";
    case PostcardType::OtherPostcard: return "OtherPostcard";
    case PostcardType::LabelsWithFlexibleOrder: return "LabelsWithFlexibleOrder";
    case PostcardType::CardGame: return "CardGame";
    case PostcardType::CardGame_JustOrder: return "CardGame_JustOrder";
  }
  return "Unknown";
}

// The kinds whose blanks are judged in the order of their postcard text (by puzzle id); the
// others are judged in placement order (by position).
constexpr bool IsJudgedByTextOrder(PostcardType type) {
  return type == PostcardType::StoryPostcard || type == PostcardType::OtherPostcard ||
         type == PostcardType::LabelsWithFlexibleOrder;
}

}  // namespace game
