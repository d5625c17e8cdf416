/*
 * Looks up the selected locale's integer by comparing whole codes, so a record for "zh" does not
 * serve "zh-TW"; without a selected locale nothing matches.
 */
#include "game/content/LocalizedOverrideInts.h"

#include "host/platform/Localization.h"

namespace game {

bool LocalizedOverrideInts::GetValue(int& outValue) const {
  const host::Locale* selected = host::Localization::Current().SelectedLocale();
  if (selected != nullptr) {
    for (const auto& record : localizedOverrides) {
      if (record.locale == selected->code) {
        outValue = record.value;
        return true;
      }
    }
  }
  outValue = -1;
  return false;
}

}  // namespace game
