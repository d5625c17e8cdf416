#pragma once
// The context popup: a short localized text in a bubble that grows out of a hotspot towards
// the middle of the screen (Context actions, and the "NewDiscovery" note of a found item).
//
// It lives on the popup object (ContextPopupPrefab): a full-screen backdrop that closes the
// bubble when pressed and so keeps presses away from everything under it, the anchor placed
// on the hotspot, and the bubble. The text comes from the scenario's own string table
// ("LocTable_" + identifier), the "NewDiscovery" note from "General"; a key without an entry
// shows itself. Long texts are broken into lines of maxLineLength characters (17 for
// languages written with large glyphs, 25 for the others).
#include <string>
#include <string_view>
#include <vector>

#include "game/core/events/ScenarioEvents.h"
#include "host/core/Math.h"
#include "host/scene/Component.h"

namespace host {
class Label;
class RectTransform;
}  // namespace host

namespace game {

class ContextController : public host::Component {
 public:
  static constexpr std::string_view localTablePrefix = "LocTable_";
  static constexpr std::string_view itemDiscoveryTextKey = "NewDiscovery";

  host::Ref<host::Label> contextText;
  host::Ref<host::Label> sizeFitter;  // an invisible copy of the text; the bubble takes its size
  host::Ref<host::RectTransform> contextObjRect;
  host::Ref<host::RectTransform> contextObjParentRect;
  host::Vec2 bubblePadding{24, 16};  // around the text, each side
  float animDuration = 0.2f;
  std::vector<std::string> largeGlyphFontsIdentifiers{"ja", "zh-TW", "zh-CN"};
  int largeGlyphMaxiLength = 17;
  int latinGlyphMaxiLength = 25;
  int maxLineLength = 25;
  bool isLargeGlyphLanguage = false;
  std::string formattedText;

  // Shows `contextMsg` at the hotspot at `worldPosition`; the discovery note at the zero
  // position is a restored discovery and stays silent.
  void PrepareContext(const std::string& contextMsg, host::Vec2 worldPosition);
  void ShowContext(const std::string& contextMsg);
  void PositionContext(host::Vec2 worldPosition);
  // Breaks `text` into lines of at most `lineLength` characters (code points): at the last
  // space within the line for most languages, anywhere (or at a newline) for large glyphs.
  std::string InsertNewlines(const std::string& text, int lineLength) const;
  std::string GetLocalizationTableName() const;
  // Bound to the backdrop: closes the bubble.
  void OnBackgroundPressed();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCancelContextDialog(const CancelContextDialogEvent& event);
  void ChooseLineLength();
  void FitBubble();

  bool lineLengthChosen_ = false;
};

}  // namespace game
