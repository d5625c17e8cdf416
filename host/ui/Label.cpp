/*
 * Turns text into draw commands in three steps: parse into styled spans, lay out into lines and
 * runs, then place each run in the rect. The first two results are cached and shared by the size
 * queries and drawing. Setters that affect them go through Changed, while alignment and vertical
 * overflow are applied only in Populate and need no new layout.
 */
#include "host/ui/Label.h"

#include <cmath>

#include "host/scene/GameObject.h"

namespace host {

// Every setter that alters spans or line breaks must end here, or the old layout would still be
// drawn.
void Label::Changed() {
  spans_.reset();
  unwrapped_.valid = false;
  wrapped_.valid = false;
  SetLayoutDirty();
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Label::SetFont(std::string regularFacePath) {
  if (regularFacePath == fontPath_) return;
  fontPath_ = std::move(regularFacePath);
  // Sits after the equality check, so setting the same path again does not count as a change.
  ++fontChanges_;
  Changed();
}

void Label::SetFontSize(int size) {
  size = std::max(1, size);
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void Label::SetFontStyle(FontStyle s) {
  if (s == fontStyle_) return;
  fontStyle_ = s;
  Changed();
}

void Label::SetHorizontalOverflow(HorizontalOverflow o) {
  if (o == hOverflow_) return;
  hOverflow_ = o;
  Changed();
}

void Label::SetLineSpacing(float s) {
  if (s == lineSpacing_) return;
  lineSpacing_ = s;
  Changed();
}

void Label::SetRichText(bool v) {
  if (v == richText_) return;
  richText_ = v;
  Changed();
}

const std::vector<StyledSpan>& Label::Spans() const {
  if (!spans_) {
    TextStyle base;
    base.color = Color::White();  // untagged text takes the label's colour when drawn
    base.size = fontSize_;
    base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldItalic;
    base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldItalic;
    spans_ = ParseRichText(text_, base, richText_);
  }
  return *spans_;
}

// Wrapped and unwrapped layouts have separate slots, so asking for the preferred width does not
// push out the wrapped layout. The returned reference points into the slot and its content changes
// when that slot is filled again.
const TextLayoutResult& Label::LayoutAt(bool wrap, float width, bool emitRuns) const {
  CachedLayout& cache = wrap ? wrapped_ : unwrapped_;
  TextMeasurer* measurer = &TextMeasurer::Current();
  // Width matters only when wrapping. A layout with runs also serves size queries, but one made
  // without them must be redone for drawing.
  if (cache.valid && cache.measurer == measurer && (!wrap || cache.width == width) && (cache.runs || !emitRuns)) {
    return cache.result;
  }
  TextLayoutSettings settings;
  settings.fontPath = fontPath_;
  settings.wrap = wrap;
  settings.maxWidth = width;
  settings.lineSpacing = lineSpacing_;
  settings.emitRuns = emitRuns;
  cache.result = LayoutText(*measurer, Spans(), settings);
  cache.valid = true;
  cache.wrap = wrap;
  cache.width = width;
  cache.runs = emitRuns;
  cache.measurer = measurer;
  return cache.result;
}

float Label::preferredWidth() const { return LayoutAt(false, 0, false).width; }

float Label::preferredHeight() const {
  if (!wrapping()) return LayoutAt(false, 0, false).height;
  // Depends on the rect's current width, so the width has to be settled before this height means
  // anything.
  return LayoutAt(true, RectSize(transform()).x, false).height;
}

const TextLayoutResult& Label::CurrentLayout() const {
  if (!wrapping()) return LayoutAt(false, 0, true);
  return LayoutAt(true, RectSize(transform()).x, true);
}

void Label::Populate(const GraphicDrawContext& context, std::vector<DrawCommand>& out) {
  if (text_.empty()) return;
  const TextLayoutResult& layout = CurrentLayout();
  const Rect r = transform()->rect();
  // Anchors are numbered row by row, three to a row: 5 gives column 2, so hAlign 1 (right), and
  // row 1 (middle).
  const int a = static_cast<int>(alignment_);
  const float hAlign = static_cast<float>(a % 3) * 0.5f;
  const int vRow = a / 3;  // 0 upper, 1 middle, 2 lower
  float blockTop = r.yMax();
  if (vRow == 1) blockTop = r.y + r.height * 0.5f + layout.height * 0.5f;
  if (vRow == 2) blockTop = r.y + layout.height;
  const float pixelScale = std::fabs(transform()->lossyScale().y);
  // A colour tag sets its run's colour; the rest of the text is in the label's colour. The
  // tint (a selectable's transition) and every fade (the label's alpha, its groups') apply to all.
  const Color ink = color();
  Color shade = tint();
  shade.a *= ink.a * context.alpha;
  if (shade.a <= 0) return;
  for (const LaidOutLine& line : layout.lines) {
    // Truncate: a line that does not fit above the rect's bottom is not drawn, nor any after it.
    const float lineBottom = blockTop - line.top - line.height / (lineSpacing_ != 0 ? lineSpacing_ : 1);
    // Half a unit of overhang is tolerated, and the first line is drawn even when the rect is too
    // short for it.
    if (vOverflow_ == VerticalOverflow::Truncate && lineBottom < r.y - 0.5f && &line != &layout.lines.front()) break;
    const float lineX = r.x + (r.width - line.width) * hAlign;
    for (const LaidOutRun& run : line.runs) {
      if (run.text.empty()) continue;
      DrawCommand cmd;
      cmd.kind = DrawCommand::Kind::Text;
      const float top = blockTop - line.top - (run.baseline - run.ascent);
      const float bottom = blockTop - line.top - (run.baseline + run.descent);
      cmd.quad = ScreenQuad(Rect{lineX + run.x, bottom, run.width, top - bottom}, context.screenHeight);
      // The label's alpha is already in shade, so untagged text takes alpha 1 here; using ink.a
      // would fade it twice.
      const Color own = run.colorTagged ? run.color : Color(ink.r, ink.g, ink.b, 1);
      cmd.color = own * shade;
      cmd.clip = context.clip;
      cmd.text = run.text;
      cmd.fontPath = run.face.file;
      cmd.pixelSize = static_cast<float>(run.size) * pixelScale;
      cmd.bold = run.face.synthBold;
      cmd.italic = run.face.synthItalic;
      out.push_back(std::move(cmd));
    }
  }
}

}  // namespace host
