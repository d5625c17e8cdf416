#pragma once
// One row of a dynamic text panel. A line checks its markup, cuts it into tokens
// (DTLineTokenizer), turns each token into a component copied from one of its four
// templates, and lays the components out left to right; when the panel's width is used up
// it hands the rest of its text to a continuation line that the panel appends right after it.
//
// Wrapping (W = the panel's width, `sum` = the width used on this line so far):
//   - a plain word that begins with a delimiter (",", ".", "、", "。", "，") never starts a
//     new line under word wrapping, so punctuation stays with the word before it;
//   - a plain word that overflows moves whole to the next line, unless it alone is wider
//     than W or the panel wraps by character: then it keeps as many characters (code points)
//     as fit at its average character width, a delimiter that would begin the rest is pulled
//     back, and the rest starts the next line;
//   - hint words, labels and pictures always move whole; one that is wider than W gets a line
//     of its own, and the text after it continues once on the next line.
#include <array>
#include <string>
#include <vector>

#include "game/dynamictext/DTComponent.h"
#include "game/dynamictext/DTShared.h"
#include "host/scene/Component.h"
#include "host/scene/Prefab.h"

namespace host {
class LayoutGroup;
class RectTransform;
}

namespace game {

class DTDragComponent;
class DTPanel;
struct DTToken;

class DTTextLine : public host::Component {
 public:
  using DTComponentTypes = DTComponent::DTComponentTypes;

  static constexpr float textLineHeightMultiplier = 1.25f;
  static constexpr std::array<char32_t, 5> eolDelimters = {U',', U'.', U'\u3001', U'\u3002', U'\uFF0C'};
  static constexpr std::array<char32_t, 2> splitDelimters = {U' ', U'\u3002'};

  bool isLineBreak = false;  // editor-set: an empty separator line between paragraphs
  // Editor-set templates the components are copied from (as children of the line).
  host::Prefab textTemplate, hintTemplate, imageTemplate, dropInLabelTemplate;
  bool isLastLine = false;  // the line belongs to the text's last paragraph

  DTTextLine() { receivesFrameCalls_ = false; }

  void SetTextLine(std::string text, DTPanel* panel, bool lastLine);
  void DecodeLine(const std::string& text);
  DTComponent* GetComponentFromStrKeyValue(const std::string& keyValue);
  DTComponent* CreateDtComponent(DTComponentTypes dtType, const std::string& valueStr,
                                 const std::vector<std::string>& paramArray);
  static std::string GetPropertyFromValues(const std::string& key, const std::vector<std::string>& values);
  static std::vector<std::string> GetValuesFromkeys(const std::vector<std::string>& keys,
                                                    const std::vector<std::string>& values);

  // The encodings of the components in child order, with "\n" after the last component of a
  // paragraph unless this is a last line; a line without components (an empty paragraph) is
  // "\n" unless it is a last line.
  std::string EncodeText() const;
  std::string GetRawText() const { return EncodeText(); }

  bool IsLineBreak() const { return isLineBreak; }
  float GetRectTransformHeight() const;
  DTPanel* dtPanel() const { return dtPanel_.Get(); }
  // Recomputes at once every layout group below `root`, then root's own.
  static void ForceRebuildLine(host::RectTransform* root);

  // The code points of `s` (markers included).
  static std::size_t CodePointCount(std::string_view s);
  static bool BeginsWithDelimiter(std::string_view s);

  // Reuse by the panel (see DTComponent::Recycle): the template the line was copied from,
  // and its height as the template made it.
  const std::string& madeFrom() const { return madeFrom_; }
  void SetMadeFrom(std::string templateName);
  void Recycle();

 private:
  friend class DTPanel;
  // SetTextLine and DecodeLine for a line whose tag counts are known: the panel's wrapped
  // lines, which would otherwise each count the whole rest of the text again.
  void SetTextLineCounted(std::string text, DTPanel* panel, bool lastLine, const DTShared::TagCounts* known);
  void DecodeLineCounted(const std::string& text, const DTShared::TagCounts& counts);
  // The component a token becomes (taken from the pool or copied from its template); none
  // for a tag that is skipped.
  DTComponent* ComponentFor(const DTToken& token);
  void SetHeight(float height);
  // Puts a component of this line right after the one placed before it.
  void Place(host::GameObject& component);
  // Components of an earlier build still waiting here for reuse leave the layout (they are
  // switched off until a later line takes them, or freed with the rest after the build).
  void ParkPooledChildren();
  static void CollectLayoutAndHandles(const host::GameObject& go, std::vector<host::LayoutGroup*>& groups,
                                      std::vector<DTDragComponent*>& handles);
  // Lays out the groups nested in the line (`groups`, as found below `root`), then the line.
  static void RebuildLine(host::RectTransform* root, const std::vector<host::LayoutGroup*>& groups);
  std::string madeFrom_;
  float templateHeight_ = 0;
  int lastPlaced_ = -1;  // sibling index of the last component placed by this build
  // While the line decodes, a component taken from the pool is placed only once it is known
  // to stay (a word that wraps goes straight on to the next line instead).
  bool placeWhenKept_ = false;
  // Removes a component that moves to the next line: out of the panel's lists, destroyed.
  void RemoveComponent(DTComponent* component);

  host::Ref<DTPanel> dtPanel_;
};

}  // namespace game
