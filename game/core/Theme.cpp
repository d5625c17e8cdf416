/*
 * Keeps one process-wide theme, overwritten in place, so a reference from Current() sees later
 * changes.
 */
#include "game/core/Theme.h"

#include "host/core/ProcessState.h"

namespace game {
namespace {

Theme& Installed() {
  static Theme installed;
  // Registered once, on first access.
  static const host::ProcessStateReset reset([] { installed = Theme{}; });
  return installed;
}

}  // namespace

const Theme& Theme::Current() { return Installed(); }

void Theme::Use(const Theme& theme) { Installed() = theme; }

void Theme::Reset() { Installed() = Theme{}; }

}  // namespace game
