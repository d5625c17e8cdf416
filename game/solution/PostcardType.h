#pragma once
// The kinds of thinking element (deduction panel). The numbers are stored in content and
// passed through the dynamic text engine as plain ints (DTThinkingElementInfo), so they never
// change. The one enumeration is the dynamic text engine's, which sits below the solution and
// the thinking elements; this is its name for everyone above.
#include <optional>
#include <string_view>

#include "game/dynamictext/DTCollaborators.h"

namespace game {

using PostcardType = DTThinkingElementInfo::PostcardType;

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
