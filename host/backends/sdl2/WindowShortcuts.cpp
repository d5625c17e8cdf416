/*
 * Maps one key event to a window shortcut by testing its modifiers and key code, with no state
 * kept between calls.
 */
#include "host/backends/sdl2/WindowShortcuts.h"

namespace host::sdl2 {

WindowShortcut ShortcutOf(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat != 0) return WindowShortcut::None;
  const Uint16 mod = key.keysym.mod;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  // AltGr can arrive as KMOD_MODE; counted as Alt, it makes Ctrl+AltGr+Q fail the !alt test and
  // come out as None.
  const bool alt = (mod & (KMOD_ALT | KMOD_MODE)) != 0;
  const bool gui = (mod & KMOD_GUI) != 0;
  if (gui) return WindowShortcut::None;
  const SDL_Keycode sym = key.keysym.sym;
  if (ctrl && !alt && sym == SDLK_q) return WindowShortcut::Quit;
  if (alt && !ctrl && sym == SDLK_F4) return WindowShortcut::Quit;
  if (!ctrl && !alt && sym == SDLK_F11) return WindowShortcut::ToggleFullscreen;
  if (alt && !ctrl && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) return WindowShortcut::ToggleFullscreen;
  return WindowShortcut::None;
}

}  // namespace host::sdl2
