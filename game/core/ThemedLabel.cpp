/*
 * Adds a label component to the given object, which must not be null, and styles it once with the
 * theme current at the call.
 */
#include "game/core/ThemedLabel.h"

#include "game/core/Theme.h"

namespace game {

host::Label* AddThemedLabel(host::GameObject* go, int size, host::Color colour, host::TextAnchor alignment,
                            host::Label::FontStyle style) {
  auto* label = go->AddComponent<host::Label>();
  label->SetFont(Theme::Current().textFont);
  label->SetFontSize(size);
  label->SetColor(colour);
  label->SetAlignment(alignment);
  label->SetFontStyle(style);
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace game
