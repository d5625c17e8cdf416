/*
 * Looks up a hint-word kind in two separate lists: the sizing text comes from backgroundTypes, the
 * pictures from backgroundTypeData.
 */
#include "game/dynamictext/DTBackgroundType.h"

#include "host/core/Log.h"

namespace game {

std::string DTBackgroundType::GetLabelMinSizePerType(HintTypes hintType) const {
  for (const BackgroundTypeDefinition& d : backgroundTypes) {
    if (d.types == hintType) return d.minSizeString;
  }
  return {};
}

host::SpritePtr DTBackgroundType::GetSpriteByType(HintTypes hintType, bool collected, bool filled) const {
  // The fallback to front() below needs at least one entry.
  if (backgroundTypeData.empty()) return nullptr;
  const LabelBackgroundData* entry = nullptr;
  for (const LabelBackgroundData& d : backgroundTypeData) {
    if (d.types == hintType) {
      entry = &d;
      break;
    }
  }
  if (entry == nullptr) {
    host::Log::Warning("DTBackgroundType: Could not find type " + HintTypeDef::ToString(hintType) +
                       ". Using default texture.");
    entry = &backgroundTypeData.front();
  }
  // Filled outranks collected, and a missing picture falls through: with both flags set but no
  // filledSprite, the result is collectedSprite, or backgroundSprite if that is missing too.
  if (filled && entry->filledSprite) return entry->filledSprite;
  if (collected && entry->collectedSprite) return entry->collectedSprite;
  if (!entry->backgroundSprite) {
    host::Log::Error("DTBackgroundType: No backgrounds set for type " + HintTypeDef::ToString(hintType));
  }
  return entry->backgroundSprite;
}

}  // namespace game
