#pragma once
// The label every screen builds its texts with: the theme's text font at a size and colour,
// aligned, and transparent to the pointer (a text never takes a press from what lies under it).
#include "host/core/Math.h"
#include "host/scene/GameObject.h"
#include "host/ui/Label.h"

namespace game {

host::Label* AddThemedLabel(host::GameObject* go, int size, host::Color colour, host::TextAnchor alignment,
                            host::Label::FontStyle style = host::Label::FontStyle::Normal);

}  // namespace game
