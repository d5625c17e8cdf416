#pragma once
// The backends' three touch points with the UI: the drawable size, raw pointer input and the
// frame's draw list, all through the world's UISystem.
//
// FIXME: While host/ui has no UISystem yet these keep the screen size and hand out an empty
// draw list (just the clear colour), so the backends run and draw; the real calls compile in
// as soon as host/ui/UISystem.h exists.
#include "host/scene/World.h"
#include "host/ui/DrawList.h"
#include "host/ui/PointerInput.h"

namespace host::backends {

void SetScreenSize(World& world, int widthPx, int heightPx);
void QueuePointer(World& world, const PointerInput& input);
// Layout is rebuilt first; commands are back to front in screen pixels, y down.
const DrawList& BuildDrawList(World& world);
// True when the UI module is built in (false: the empty stand-in above).
bool HasUiSystem();

}  // namespace host::backends
