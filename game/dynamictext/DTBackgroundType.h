#pragma once
// Picks a label's background picture, and its placeholder sizing text, by hint-word kind.
#include <string>
#include <vector>

#include "game/content/HintTypeDef.h"
#include "host/scene/Component.h"
#include "host/ui/Sprite.h"

namespace game {

struct BackgroundTypeDefinition {
  HintTypeDef::HintTypes types = HintTypeDef::HintTypes::None;
  host::SpritePtr backgroundSprite, collectedSprite, filledSprite;
  std::string minSizeString = "____";
};

// A data asset of the background set of one kind.
struct LabelBackgroundData {
  HintTypeDef::HintTypes types = HintTypeDef::HintTypes::None;
  host::SpritePtr backgroundSprite, collectedSprite, filledSprite;
};

class DTBackgroundType : public host::Component {
 public:
  using HintTypes = HintTypeDef::HintTypes;

  std::vector<BackgroundTypeDefinition> backgroundTypes;  // editor-set
  std::vector<LabelBackgroundData> backgroundTypeData;    // editor-set

  DTBackgroundType() { receivesFrameCalls_ = false; }

  // The placeholder of the first definition whose kinds equal `hintType` exactly; else empty.
  std::string GetLabelMinSizePerType(HintTypes hintType) const;
  // The filled, collected or plain picture of the entry for `hintType` (the first entry, with
  // a warning, when none matches); none without background data.
  host::SpritePtr GetSpriteByType(HintTypes hintType, bool collected, bool filled) const;
};

}  // namespace game
