#pragma once
// The templates of the dynamic text engine, as prefabs registered by name: a text line, the
// line between paragraphs, the four components a line is made of, and the two labels. The
// look is plain and legible: serif text in ink, hint words in blue with a dotted underline,
// blanks as underlined slots tinted by the kind of word they take.
//
// RegisterAll() registers them (idempotent); CreatePanel builds a ready panel from them.
#include <string>

#include "host/core/Math.h"
#include "host/scene/Prefab.h"

namespace host {
class GameObject;
}

namespace game {

class DTBackgroundType;
class DTPanel;

class DTPrefabs {
 public:
  static constexpr const char* TEXT_LINE = "DTTextLine";
  static constexpr const char* LINE_BREAK = "DTLineBreak";
  static constexpr const char* TEXT = "DTText";
  static constexpr const char* HINT = "DTTextHint";
  static constexpr const char* IMAGE = "DTImage";
  static constexpr const char* LABEL = "DTDropinLabel";
  static constexpr const char* HINT_SELECTION_LABEL = "DTDropInLabelHintSelection";

  static constexpr int FONT_SIZE = 32;
  static constexpr float LINE_HEIGHT = 40;        // FONT_SIZE x 1.25
  static constexpr float LINE_BREAK_HEIGHT = 16;  // the gap between paragraphs
  static constexpr float IMAGE_SIZE = 36;

  static void RegisterAll();

  static host::Prefab TextLine();
  static host::Prefab LineBreak();
  static host::Prefab Text();
  static host::Prefab Hint();
  static host::Prefab Image();
  static host::Prefab Label();
  static host::Prefab HintSelectionLabel();

  // A panel of `size` under `parent` with the templates above; a DTLocalizedPanel when asked.
  static DTPanel* CreatePanel(host::GameObject* parent, host::Vec2 size, bool localized = false,
                              const std::string& name = "DTPanel");
  // The per-kind slot pictures and placeholders the label template uses.
  static void AddKindBackgrounds(DTBackgroundType& backgrounds);
  // The picture of a kind's slot ("art/ui/slot_noun.svg"), by state.
  static std::string SlotPicture(const std::string& kind, const char* state);
};

}  // namespace game
