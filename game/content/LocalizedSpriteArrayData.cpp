/*
 * Chooses a sprite list and returns a reference into this object, not a copy; a matching record
 * wins even when its list is empty.
 */
#include "game/content/LocalizedSpriteArrayData.h"

#include "host/platform/Localization.h"

namespace game {

const std::vector<host::SpritePtr>& LocalizedSpriteArrayData::GetSprites() const {
  const host::Locale* selected = host::Localization::Current().SelectedLocale();
  if (selected != nullptr) {
    for (const auto& record : localizedSprites) {
      if (record.localeIdentifer == selected->code) return record.sprites;
    }
  }
  return defaultSprites;
}

}  // namespace game
