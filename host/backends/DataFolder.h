#pragma once
// The player's data folder when the command line names none: SDL's per-user folder for the app
// "QuillVerdict", with no organisation folder above it (~/.local/share/QuillVerdict/ on Linux,
// or the same under $XDG_DATA_HOME); when SDL cannot give one, that folder under
// $XDG_DATA_HOME, ~/.local/share or the temporary folder. The Platform creates it if it is
// missing. Earlier builds used one folder more (QuillVerdict/QuillVerdict/); the Platform moves
// such a folder up when it is told the folder is the default one (PlatformOptions).
//
// It lives here because only the backends talk to SDL; the app hands it to the Platform:
//
//   if (platformOptions.dataDir.empty()) {
//     platformOptions.dataDir = host::DefaultDataDir();
//     platformOptions.dataDirIsDefault = true;
//   }
#include <string>

namespace host {

std::string DefaultDataDir();

}  // namespace host
