/*
 * Turns styled spans into positioned lines in two passes. Tokenize cuts the spans into words,
 * spaces and newlines. LineBuilder::Run then packs those tokens greedily, measuring each candidate
 * line, and hands every completed line to Finish, which derives its metrics and emits its runs.
 * Pieces refer to spans by index, so the span vector has to stay unchanged and alive until Run
 * returns. Lines must be finished from top to bottom because their positions accumulate in the
 * builder.
 */
#include "host/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "host/text/Utf8.h"

namespace host {

// Rounds to the nearest whole size: 32 * 0.6 = 19.2 gives 19. The floor of 1 keeps tiny sizes from
// rounding to zero.
int SubscriptSize(int size) { return std::max(1, static_cast<int>(std::lround(size * 0.6))); }
float SubscriptDrop(int size) { return static_cast<float>(size) * 0.2f; }

namespace {

// Hangul syllables lie outside these ranges, so Korean wraps at its spaces. The ideographic space
// U+3000 lies inside them and is therefore handled as a word character, not as a Space token.
bool IsBreakableCjk(char32_t cp) {
  return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Japanese line-breaking rules: a line never starts with closing punctuation, a small kana or
// the long-vowel mark, and never ends with an opening bracket.
bool NoBreakBefore(char32_t cp) {
  // The ellipsis and the ASCII marks are not in the IsBreakableCjk ranges; they are listed because
  // Tokenize also asks this for ordinary characters that follow a CJK one.
  switch (cp) {
    case U'、': case U'。': case U'，': case U'．': case U'・': case U'：': case U'；': case U'！': case U'？':
    case U'」': case U'』': case U'）': case U'〕': case U'】': case U'〉': case U'》': case U'…': case U'ー':
    case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ': case U'ょ':
    case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ':
    case U'々': case U'゛': case U'゜': case U'ヽ': case U'ヾ': case U'ゝ': case U'ゞ':
    case U',': case U'.': case U'!': case U'?': case U')': case U':': case U';':
      return true;
    default:
      return false;
  }
}

bool NoBreakAfter(char32_t cp) {
  switch (cp) {
    case U'「': case U'『': case U'（': case U'〔': case U'【': case U'〈': case U'《': case U'(':
      return true;
    default:
      return false;
  }
}

enum class TokenKind { Word, Space, Newline };

// A stretch of text from one span; `span` indexes the span vector and so selects the style.
struct Piece {
  int span;
  std::string text;
};

// A word may hold pieces of several spans, so a tag in mid-word creates no place to wrap. A Space
// without pieces is a zero-width break opportunity, and a Newline has no pieces.
struct Token {
  TokenKind kind;
  std::vector<Piece> pieces;
};

// Text from the same span is merged into one piece so that it is measured as one string; measuring
// fragments could lose kerning between them.
void AddPiece(std::vector<Piece>& pieces, int span, std::string_view text) {
  if (!pieces.empty() && pieces.back().span == span) {
    pieces.back().text.append(text);
  } else {
    pieces.push_back({span, std::string(text)});
  }
}

// For three characters 日本。 the first two each push a word and an empty Space. The full stop then
// removes the Space after 本 and joins that word, leaving 日, break, 本。, break.
std::vector<Token> Tokenize(const std::vector<StyledSpan>& spans) {
  std::vector<Token> tokens;
  bool keepWithNext = false;  // the last character was an opening bracket, kept with the next one
  auto open = [&](TokenKind kind) -> Token& {
    // Neighbouring words or spaces share a token, but each newline gets its own, otherwise blank
    // lines would collapse.
    if (tokens.empty() || tokens.back().kind != kind || kind == TokenKind::Newline) tokens.push_back({kind, {}});
    return tokens.back();
  };
  for (int s = 0; s < static_cast<int>(spans.size()); ++s) {
    const std::string& text = spans[static_cast<std::size_t>(s)].text;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t start = i;
      const char32_t cp = utf8::Next(text, i);
      const std::string_view bytes(text.data() + start, i - start);
      // The empty break opportunity after a CJK character is dropped before a character that
      // may not start a line, and none is made after an opening bracket.
      const bool afterCjkBreak = !tokens.empty() && tokens.back().kind == TokenKind::Space &&
                                 tokens.back().pieces.empty() && tokens.size() >= 2 &&
                                 tokens[tokens.size() - 2].kind == TokenKind::Word;
      if (cp == '\n') {
        open(TokenKind::Newline);
      } else if (cp == '\r') {
        // Skipping CR makes CRLF a single break; `keepWithNext` is left as it was.
        continue;
      } else if (cp == ' ' || cp == '\t') {
        // A tab becomes one space. After a CJK character this fills the empty break token, which
        // then counts as a real space.
        AddPiece(open(TokenKind::Space).pieces, s, " ");
      } else if (IsBreakableCjk(cp)) {
        if (afterCjkBreak && NoBreakBefore(cp)) {
          // `afterCjkBreak` guarantees a Word below the popped Space, so the character is appended
          // to that word.
          tokens.pop_back();
        } else if (!(keepWithNext && !tokens.empty() && tokens.back().kind == TokenKind::Word)) {
          tokens.push_back({TokenKind::Word, {}});
        }
        AddPiece(tokens.back().pieces, s, bytes);
        keepWithNext = NoBreakAfter(cp);
        if (!keepWithNext) tokens.push_back({TokenKind::Space, {}});  // an empty break opportunity after it
        continue;
      } else {
        if (afterCjkBreak && NoBreakBefore(cp)) tokens.pop_back();
        AddPiece(open(TokenKind::Word).pieces, s, bytes);
      }
      keepWithNext = false;
    }
  }
  return tokens;
}

class LineBuilder {
 public:
  LineBuilder(TextMeasurer& m, const std::vector<StyledSpan>& spans, const TextLayoutSettings& s)
      : measurer_(m), spans_(spans), settings_(s) {}

  // Measuring and drawing must both take the font from here, or subscripts would be wrapped at a
  // different size than they are drawn.
  Font FontOf(int span) const {
    const TextStyle& st = spans_[static_cast<std::size_t>(span)].style;
    return Font(settings_.fontPath, st.sub ? SubscriptSize(st.size) : st.size, st.bold, st.italic);
  }

  float Measure(const std::vector<Piece>& pieces) const {
    float w = 0;
    for (const Piece& p : pieces) w += measurer_.Width(FontOf(p.span), p.text);
    return w;
  }

  // Call once per builder: the result is moved out at the end and `nextTop_` is not reset.
  TextLayoutResult Run(const std::vector<Token>& tokens) {
    std::vector<Piece> line;
    // Spaces wait here until the next token shows whether they stay. A wrap drops them; a hard
    // break or the end of the text keeps them, so they count in the width.
    std::vector<Piece> pendingSpace;
    bool lineHasWord = false;
    bool afterWrap = false;
    auto append = [](std::vector<Piece>& to, const std::vector<Piece>& from) {
      for (const Piece& p : from) AddPiece(to, p.span, p.text);
    };
    for (const Token& t : tokens) {
      switch (t.kind) {
        case TokenKind::Newline:
          append(line, pendingSpace);
          pendingSpace.clear();
          Finish(line);
          line.clear();
          lineHasWord = false;
          afterWrap = false;
          break;
        case TokenKind::Space:
          if (!afterWrap || lineHasWord) append(pendingSpace, t.pieces);
          break;
        case TokenKind::Word: {
          std::vector<Piece> candidate = line;
          append(candidate, pendingSpace);
          append(candidate, t.pieces);
          // The whole candidate is measured instead of adding up word widths. The 0.01 absorbs
          // float rounding, so text given exactly its own width stays on one line.
          if (!settings_.wrap || Measure(candidate) <= settings_.maxWidth + 0.01f) {
            line = std::move(candidate);
          } else if (lineHasWord) {
            Finish(line);
            afterWrap = true;
            line.clear();
            // The word may also be too wide for an empty line, so it goes through the character
            // breaker either way; if it fits, it simply lands whole in `line`.
            BreakLongWord(line, t.pieces);
          } else {
            line.clear();
            // No word precedes this one, so the spaces are indentation and are kept before
            // breaking the word.
            append(line, pendingSpace);
            BreakLongWord(line, t.pieces);
          }
          pendingSpace.clear();
          lineHasWord = true;
          break;
        }
      }
    }
    append(line, pendingSpace);
    // Text ending in a newline gets a final empty line, so "a\n" has two. Input that yields no
    // tokens gets no line and a height of 0.
    if (!line.empty() || !result_.lines.empty()) Finish(line);
    // The last line advances by its unscaled skip.
    if (!result_.lines.empty()) {
      const LaidOutLine& last = result_.lines.back();
      // With spacing 1.5 and two lines of skip 40, the last top is 60 and its height 60 / 1.5 =
      // 40, for a total of 100. Zero spacing is excluded to avoid dividing by it.
      result_.height = last.top + (settings_.lineSpacing != 0 ? last.height / settings_.lineSpacing : last.height);
    }
    return std::move(result_);
  }

 private:
  // Puts the word's characters on lines, at least one per line, leaving the rest in `line`.
  void BreakLongWord(std::vector<Piece>& line, const std::vector<Piece>& word) {
    for (const Piece& p : word) {
      for (std::size_t i = 0; i < p.text.size();) {
        const std::size_t start = i;
        utf8::Next(p.text, i);
        std::vector<Piece> candidate = line;
        AddPiece(candidate, p.span, std::string_view(p.text).substr(start, i - start));
        // An empty line accepts any character, so the loop advances even when `maxWidth` is
        // narrower than one glyph. The line-start and line-end punctuation rules are not applied
        // here.
        if (!line.empty() && settings_.wrap && Measure(candidate) > settings_.maxWidth + 0.01f) {
          Finish(line);
          line.clear();
          AddPiece(line, p.span, std::string_view(p.text).substr(start, i - start));
        } else {
          line = std::move(candidate);
        }
      }
    }
  }

  void Finish(const std::vector<Piece>& pieces) {
    LaidOutLine out;
    float ascent = 0, descent = 0, skip = 0;
    float x = 0;
    for (const Piece& p : pieces) {
      const TextStyle& st = spans_[static_cast<std::size_t>(p.span)].style;
      const Font font = FontOf(p.span);
      const FontMetrics& m = measurer_.Metrics(font);
      const Font full(settings_.fontPath, st.size, st.bold, st.italic);
      // A subscript still reserves its full-size ascent and skip, so a line holding only
      // subscripts is as tall as a normal one. `m` survives this second Metrics call because
      // unordered_map insertion does not move elements.
      const FontMetrics& fm = st.sub ? measurer_.Metrics(full) : m;
      const float drop = st.sub ? SubscriptDrop(st.size) : 0.0f;
      ascent = std::max(ascent, std::max(fm.ascent, m.ascent - drop));
      // The drop pushes the subscript below the baseline, so it adds to the descent. Size 32 drops
      // by 6.4.
      descent = std::max(descent, m.descent + drop);
      skip = std::max(skip, fm.lineSkip);
      const float w = measurer_.Width(font, p.text);
      if (settings_.emitRuns) {
        std::vector<TextRun> runs;
        measurer_.Runs(font, p.text, runs);
        float rx = x;
        for (TextRun& r : runs) {
          LaidOutRun run;
          run.text = std::move(r.text);
          run.face = r.face;
          run.size = font.size;
          run.bold = st.bold;
          run.italic = st.italic;
          run.color = st.color;
          run.colorTagged = st.colorTagged;
          run.x = rx;
          run.width = r.width;
          run.baseline = drop;  // made absolute below, once the line's ascent is known
          run.ascent = m.ascent;
          run.descent = m.descent;
          rx += r.width;
          out.runs.push_back(std::move(run));
        }
      }
      x += w;
    }
    if (pieces.empty()) {
      // An empty line (a blank between two breaks) is as tall as the base font.
      const Font base(settings_.fontPath, spans_.empty() ? 32 : spans_.front().style.size);
      const FontMetrics& m = measurer_.Metrics(base);
      ascent = m.ascent;
      descent = m.descent;
      skip = m.lineSkip;
    }
    // Keeps neighbouring lines from overlapping at spacing 1 when a font's skip is smaller than
    // its extent or a subscript hangs low.
    skip = std::max(skip, ascent + descent);
    out.width = x;
    out.baseline = ascent;
    for (LaidOutRun& r : out.runs) r.baseline += ascent;
    out.height = skip * settings_.lineSpacing;
    out.top = nextTop_;
    nextTop_ += out.height;
    result_.width = std::max(result_.width, out.width);
    result_.lines.push_back(std::move(out));
  }

  TextMeasurer& measurer_;
  const std::vector<StyledSpan>& spans_;
  const TextLayoutSettings& settings_;
  TextLayoutResult result_;
  // Sum of the finished lines' scaled heights, which is the top of the next line.
  float nextTop_ = 0;
};

}  // namespace

// Without spans the result has no lines and zero size.
TextLayoutResult LayoutText(TextMeasurer& measurer, const std::vector<StyledSpan>& spans,
                            const TextLayoutSettings& settings) {
  if (spans.empty()) return {};
  LineBuilder builder(measurer, spans, settings);
  return builder.Run(Tokenize(spans));
}

}  // namespace host
