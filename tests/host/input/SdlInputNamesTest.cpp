// The SDL translation names only controls that the layouts know, so bindings can reach them.
#include <gtest/gtest.h>

#include "host/backends/sdl2/SdlInput.h"
#include "host/input/InputControls.h"

namespace {

TEST(SdlInputNames, EveryTranslatedKeyAndButtonIsAKnownControl) {
  int keys = 0;
  // Walks the whole scancode range; a code with no control gives null and is skipped.
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    if (const char* name = host::sdl2::KeyControlName(static_cast<SDL_Scancode>(code))) {
      EXPECT_TRUE(host::InputControls::IsKnownControl("Keyboard", name)) << name;
      ++keys;
    }
  }
  // Without this the loop would pass even if every name were null. At least 37 keys must be
  // translated.
  EXPECT_GT(keys, 26 + 10);
  // SDL numbers the 0 key after 9, so code that counts digits up from 0 would misname it.
  EXPECT_STREQ(host::sdl2::KeyControlName(SDL_SCANCODE_0), "0");
  EXPECT_STREQ(host::sdl2::KeyControlName(SDL_SCANCODE_ESCAPE), "escape");
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    if (const char* name = host::sdl2::ButtonControlName(static_cast<SDL_GameControllerButton>(button))) {
      EXPECT_TRUE(host::InputControls::IsKnownControl("Gamepad", name)) << name;
    }
  }
  EXPECT_STREQ(host::sdl2::ButtonControlName(SDL_CONTROLLER_BUTTON_B), "buttonEast");
}

}  // namespace
