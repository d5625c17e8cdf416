#pragma once
// Label: text in a rectangle. The text may carry the rich-text subset (see host/text/RichText.h)
// and is laid out by the real font widths: wrapped at the rect's width when wrapping is on,
// aligned nine ways, cut at the bottom when the vertical overflow truncates. Its preferred
// width is the width of its longest line unwrapped; its preferred height is the height of
// the text wrapped at the current width. Layouts are cached until the text, the font or the
// width changes, so a rebuild of unchanged labels measures nothing.
// Text is drawn in the label's colour, except where a colour tag gives its run the tag's
// colour instead; the tint (a selectable's transition) and every fade apply to both.
#include <cstdint>
#include <optional>
#include <string>

#include "host/text/Font.h"
#include "host/text/TextLayout.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/LayoutGroup.h"

namespace host {

class Label : public Graphic, public ILayoutElement {
 public:
  enum class FontStyle { Normal, Bold, Italic, BoldItalic };
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::string& fontPath() const { return fontPath_; }
  // How often the font was changed: whoever remembered a font can tell it still holds without
  // comparing paths.
  std::uint32_t fontChanges() const { return fontChanges_; }
  void SetFont(std::string regularFacePath);
  void SetFont(Font::Family family) { SetFont(Font::PathOf(family)); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow o);
  // Shorthand: wrapping on is HorizontalOverflow::Wrap.
  bool wrapping() const { return hOverflow_ == HorizontalOverflow::Wrap; }
  void SetWrapping(bool wrap) { SetHorizontalOverflow(wrap ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow); }
  VerticalOverflow verticalOverflow() const { return vOverflow_; }
  void SetVerticalOverflow(VerticalOverflow o) { vOverflow_ = o; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool richText() const { return richText_; }
  void SetRichText(bool v);

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  // The layout at the current rect width, as drawn.
  const TextLayoutResult& CurrentLayout() const;
  int lineCount() const { return static_cast<int>(CurrentLayout().lines.size()); }

  void Populate(const GraphicDrawContext& context, std::vector<DrawCommand>& out) override;

 private:
  void Changed();
  const std::vector<StyledSpan>& Spans() const;
  const TextLayoutResult& LayoutAt(bool wrap, float width, bool emitRuns) const;

  std::string text_;
  std::string fontPath_ = Font::SERIF_PATH;
  std::uint32_t fontChanges_ = 0;
  int fontSize_ = 32;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;
  float lineSpacing_ = 1;
  bool richText_ = true;

  // Caches, cleared by Changed(). `mutable`: filled by const size queries.
  mutable std::optional<std::vector<StyledSpan>> spans_;
  struct CachedLayout {
    bool valid = false;
    bool wrap = false;
    float width = 0;
    bool runs = false;
    TextMeasurer* measurer = nullptr;
    TextLayoutResult result;
  };
  mutable CachedLayout unwrapped_, wrapped_;
};

}  // namespace host
