#pragma once
// The keys the window itself answers, whatever the game does with keys:
//   Ctrl+Q, Alt+F4    quit (the window manager's close does the same)
//   F11, Alt+Enter    full screen on or off
// Escape is left to the game (its back action). A shortcut acts on the press, not on the
// key's auto-repeat. Ctrl+Alt (AltGr on many layouts, which types characters) is no Ctrl
// shortcut. Q is matched by the key's meaning on the layout, so Ctrl+Q is where Q is printed.
#include <SDL.h>

namespace host::sdl2 {

enum class WindowShortcut { None, Quit, ToggleFullscreen };

WindowShortcut ShortcutOf(const SDL_KeyboardEvent& key);

}  // namespace host::sdl2
