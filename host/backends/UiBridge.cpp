#include "host/backends/UiBridge.h"

#if __has_include("host/ui/UISystem.h")
#include "host/ui/UISystem.h"
#define QV_HAS_UI_SYSTEM 1
#else
#define QV_HAS_UI_SYSTEM 0
#endif

namespace host::backends {

#if QV_HAS_UI_SYSTEM

void SetScreenSize(World& world, int widthPx, int heightPx) { world.System<UISystem>().SetScreenSize(widthPx, heightPx); }
void QueuePointer(World& world, const PointerInput& input) { world.System<UISystem>().QueuePointer(input); }
const DrawList& BuildDrawList(World& world) { return world.System<UISystem>().BuildDrawList(); }
bool HasUiSystem() { return true; }

#else

namespace {
// Stand-in state, one per process: the backends drive one world at a time.
DrawList& EmptyList() {
  static DrawList list;
  return list;
}
}  // namespace

// Writes into the very list BuildDrawList returns, so a reference taken earlier shows the new size
// too.
void SetScreenSize(World&, int widthPx, int heightPx) {
  EmptyList().width = widthPx;
  EmptyList().height = heightPx;
}
void QueuePointer(World&, const PointerInput&) {}
const DrawList& BuildDrawList(World&) { return EmptyList(); }
bool HasUiSystem() { return false; }

#endif

}  // namespace host::backends
