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

  // ---- reuse between builds of a panel ----
  // A panel hands its components back when it rebuilds and takes them again for the next
  // build (DTPanel's pool), so a rebuild of the same or a similar text makes and frees no
  // objects. Recycle() puts a component into the state of a fresh copy of its template, as
  // far as anything outside can tell: its line, panel and per-build state are gone, and what
  // a fresh copy would announce or start (label registration, the start routine) is done
  // again by Reuse(). `madeFrom` names the template the object was copied from; an object
  // is only ever reused for that same template.
  void Recycle();
  void Reuse();
  bool IsPooled() const { return pooled_; }
  // False while the component is in the middle of something a rebuild must not cut short
  // (a label handling its own drop): the panel then frees it as before instead.
  virtual bool CanRecycle() const { return true; }
  const std::string& madeFrom() const { return madeFrom_; }
  void SetMadeFrom(std::string templateName) { madeFrom_ = std::move(templateName); }

 protected:
  DTComponent() = default;
  // Forgets the line and panel (a pooled label going back to its pool).
  void Detach();
  // Per-type parts of Recycle()/Reuse(). OnRecycle runs while the component still knows its
  // line and panel; OnReuse once it is back in a line (not yet configured for it).
  virtual void OnRecycle() {}
  virtual void OnReuse() {}

 private:
  bool isLastElementInLine_ = false;
  bool pooled_ = false;
  std::string madeFrom_;
  host::Ref<DTTextLine> parentTextLine_;
  host::Ref<DTPanel> parentDtPanel_;
};

}  // namespace game
