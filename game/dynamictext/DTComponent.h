#pragma once
// The base of everything a line of dynamic text is made of: words and text runs (DTText),
// inline pictures (DTImage), hint words (DTTextHint) and drop-in labels (DTDropinLabel).
// It knows its line and panel, whether it ends its paragraph, and the markup tag table.
#include <string>
#include <string_view>

#include "host/core/Object.h"
#include "host/scene/Component.h"

namespace game {

class DTTextLine;
class DTPanel;

class DTComponent : public host::Component {
 public:
  enum class DTComponentTypes { None = 0, Image = 1, Text = 2, DropInLabel = 3, Hint = 4 };

  static constexpr std::string_view dtTextTag = "dttext";
  static constexpr std::string_view dtImageTag = "image";
  static constexpr std::string_view dtLabelIdTag = "labelid";
  static constexpr std::string_view dtHintTag = "hint";
  static constexpr std::string_view dtExtraHintTag = "extrahint";
  static constexpr std::string_view dtRawTextHintTag = "text";
  static constexpr std::string_view dtComponentTag = "dtcomponent";
  static constexpr std::string_view dtDropInLabelTag = "dtlabel";  // reserved; never read

  virtual DTComponentTypes GetComponentType() const = 0;
  virtual float GetPixelWidth() const = 0;
  virtual std::string GetRawText() const = 0;

  void Configure(DTTextLine* line, DTPanel* panel);
  bool isLastElementInLine() const { return isLastElementInLine_; }
  void SetIsLastElementInLine() { isLastElementInLine_ = true; }
  DTTextLine* parentTextLine() const;
  DTPanel* parentDtPanel() const;

  // "dttext" -> Text, "image" -> Image, "labelid" -> DropInLabel, "hint" -> Hint; else None.
  static DTComponentTypes getTypeByTag(std::string_view tag);
  // The tag of a type; "dtcomponent" for any type without one.
  static std::string getTagName(DTComponentTypes dtType);
  // "[" + tag name + "=" + value + "]".
  static std::string GetStringWithTag(DTComponentTypes dtType, std::string_view value);
  std::string GetStringWithTag(std::string_view value) const { return GetStringWithTag(GetComponentType(), value); }
  static const char* TypeName(DTComponentTypes dtType);

 protected:
  DTComponent() = default;
  // Forgets the line and panel (a pooled label going back to its pool).
  void Detach();

 private:
  bool isLastElementInLine_ = false;
  host::Ref<DTTextLine> parentTextLine_;
  host::Ref<DTPanel> parentDtPanel_;
};

}  // namespace game
