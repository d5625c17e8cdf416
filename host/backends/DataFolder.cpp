#include "host/backends/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace host {

std::string DefaultDataDir() {
  // No organisation: SDL would make it a folder of its own above the game's.
  if (char* path = SDL_GetPrefPath("", "QuillVerdict")) {
    std::string dir = path;
    SDL_free(path);
    return dir;
  }
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "QuillVerdict").string();
}

}  // namespace host
