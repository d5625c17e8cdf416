#pragma once
// Telling a window nobody can see from one on a display. Without a usable display SDL falls
// back to a driver that draws into memory ("offscreen", or "dummy"), so the window run would
// go on unseen, burning the processor; the window backend refuses that unless the driver was
// asked for by name (SDL_VIDEODRIVER, as the tests do).
#include <string_view>

namespace host::sdl2 {

// True when `current` (SDL_GetCurrentVideoDriver) shows nothing on any screen and `asked`
// (the SDL_VIDEODRIVER hint: a driver name or a comma-separated list; empty when unset)
// does not name it. Names compare without regard to case, as SDL compares them.
bool IsUnseenFallbackDriver(std::string_view current, std::string_view asked);

// The one line said when the window run finds no display.
inline constexpr const char* NO_DISPLAY_MESSAGE =
    "No display to open the window on: add --headless to play without a window, or run the game under "
    "xvfb-run for a virtual screen";

}  // namespace host::sdl2
