/*
 * Turns the text of SVG attributes into numbers, affine transforms and bounding boxes. Numbers is
 * the one reader of text here: it walks a string_view with a cursor, and ParseTransform, PathBox,
 * PointsBox and SvgBounds::Number pull their values from it. A box starts empty, its low edges at
 * +infinity and its high edges at -infinity, and grows with each Add, so input that yields no
 * point yields an empty box. Unreadable input raises no error: what was gathered before it is
 * still returned.
 */
#include "tools/casecheck/SvgBounds.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace tools {
namespace {

constexpr double PI = 3.14159265358979323846;

// Reads the numbers of SVG attribute syntax: separated by blanks and commas, or by nothing
// where the next one starts with a sign or a second point ("1-2", "0.5.5").
class Numbers {
 public:
  // Keeps a view, not a copy, so the text must outlive the reader.
  explicit Numbers(std::string_view s) : s_(s) {}

  void SkipSeparators() {
    while (at_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[at_])) || s_[at_] == ',')) ++at_;
  }
  bool AtEnd() {
    SkipSeparators();
    return at_ >= s_.size();
  }
  char Peek() {
    SkipSeparators();
    return at_ < s_.size() ? s_[at_] : '\0';
  }
  // Needs the cursor on a character: PathBox calls it only after AtEnd and Peek have skipped the
  // separators and found a letter.
  char Take() { return s_[at_++]; }

  // Finds the extent of the number first and moves the cursor past it only on success, so after a
  // failed read the same text is still there for the caller.
  std::optional<double> Number() {
    SkipSeparators();
    const std::size_t start = at_;
    std::size_t i = at_;
    if (i < s_.size() && (s_[i] == '+' || s_[i] == '-')) ++i;
    bool digits = false;
    while (i < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i]))) ++i, digits = true;
    if (i < s_.size() && s_[i] == '.') {
      ++i;
      while (i < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i]))) ++i, digits = true;
    }
    if (!digits) return std::nullopt;
    // An 'e' belongs to the number only when digits follow it, signed or not: "1e3" is 1000, while
    // "2em" gives 2 and leaves "em".
    if (i < s_.size() && (s_[i] == 'e' || s_[i] == 'E')) {
      std::size_t j = i + 1;
      if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
      if (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) {
        while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) ++j;
        i = j;
      }
    }
    // from_chars takes no leading '+'.
    const std::size_t from = s_[start] == '+' ? start + 1 : start;
    double value = 0;
    const auto result = std::from_chars(s_.data() + from, s_.data() + i, value);
    // A value beyond the range of double, such as 1e999, counts as no number.
    if (result.ec != std::errc()) return std::nullopt;
    at_ = i;
    return value;
  }

  // An arc flag: a single '0' or '1', which needs no separator after it.
  std::optional<double> Flag() {
    // Number would read the "015" in "a5 5 0 015 5" as 15; read as flags it is 0, then 1, and the
    // 5 is left for the end point.
    SkipSeparators();
    if (at_ < s_.size() && (s_[at_] == '0' || s_[at_] == '1')) return s_[at_++] - '0';
    return std::nullopt;
  }

 private:
  std::string_view s_;
  std::size_t at_ = 0;
};

// The conservative box of an elliptical arc from (x0, y0) to (x, y): every point of an
// ellipse lies within its major diameter of any other point of it, here both end points.
SvgBox ArcBox(double x0, double y0, double rx, double ry, double degrees, double x, double y) {
  SvgBox box;
  box.Add(x0, y0);
  box.Add(x, y);
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) return box;  // drawn as a straight line
  // Radii too small to reach from one end to the other are scaled up (SVG's rule).
  const double phi = degrees * PI / 180.0;
  const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
  const double x1 = std::cos(phi) * dx + std::sin(phi) * dy;
  const double y1 = -std::sin(phi) * dx + std::cos(phi) * dy;
  // The square of the factor the radii fall short by. With ends 20 apart and both radii 5, lambda
  // is 100 / 25 = 4, and the radii double to 10.
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double reach = 2 * std::max(rx, ry);
  SvgBox around;
  // A point within reach of both ends can lie no further left than the right end less reach, hence
  // max for the low edges and min for the high ones. Ends at x 0 and 10 with reach 20 give -10 to
  // 20.
  around.x0 = std::max(x0, x) - reach;
  around.x1 = std::min(x0, x) + reach;
  around.y0 = std::max(y0, y) - reach;
  around.y1 = std::min(y0, y) + reach;
  box.Add(around);
  return box;
}

}  // namespace

void SvgBox::Add(double x, double y) {
  x0 = std::min(x0, x);
  y0 = std::min(y0, y);
  x1 = std::max(x1, x);
  y1 = std::max(y1, y);
}

void SvgBox::Add(const SvgBox& o) {
  // The corners of an empty box are infinite; adding them would stretch this box over the whole
  // plane.
  if (o.Empty()) return;
  Add(o.x0, o.y0);
  Add(o.x1, o.y1);
}

SvgBox SvgBox::Grown(double by) const {
  if (Empty()) return *this;
  return {x0 - by, y0 - by, x1 + by, y1 + by};
}

bool SvgBox::Overlaps(const SvgBox& o) const {
  // The strict comparisons keep 0..10 and 10..20 apart. A box without width, such as that of a
  // vertical line, still overlaps a box it runs through.
  return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
}

SvgAffine SvgAffine::operator*(const SvgAffine& o) const {
  // The order of the factors matters: translate(10 0) times scale(2) takes x = 3 to 16, the other
  // way round to 26.
  return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

SvgBox SvgAffine::Apply(const SvgBox& box) const {
  // Infinite corners times a zero coefficient would give NaN, so an empty box is passed through.
  if (box.Empty()) return box;
  SvgBox out;
  // All four corners are needed. Turned by 45 degrees, the corners (0,0) and (10,10) both land on
  // x = 0; only the other two give the width, about -7.07 to 7.07.
  for (const double x : {box.x0, box.x1}) {
    for (const double y : {box.y0, box.y1}) out.Add(a * x + c * y + e, b * x + d * y + f);
  }
  return out;
}

SvgAffine SvgBounds::ParseTransform(std::string_view text) {
  SvgAffine total;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('(', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find(')', open);
    // Without a complete pair of brackets the rest is dropped and the transforms read so far
    // stand.
    if (close == std::string_view::npos) break;
    std::string_view name = text.substr(at, open - at);
    while (!name.empty() && (std::isspace(static_cast<unsigned char>(name.front())) || name.front() == ',')) {
      name.remove_prefix(1);
    }
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    Numbers numbers(text.substr(open + 1, close - open - 1));
    std::vector<double> v;
    while (auto n = numbers.Number()) v.push_back(*n);
    auto arg = [&](std::size_t i, double def) { return i < v.size() ? v[i] : def; };
    // Stays the identity for an unknown name or a matrix without exactly six numbers, so such an
    // entry changes nothing and reading goes on behind it.
    SvgAffine m;
    if (name == "matrix" && v.size() == 6) {
      m = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (name == "translate") {
      m.e = arg(0, 0);
      m.f = arg(1, 0);
    } else if (name == "scale") {
      m.a = arg(0, 1);
      // One number scales both axes: "scale(2)" gives a = d = 2.
      m.d = arg(1, m.a);
    } else if (name == "rotate") {
      const double r = arg(0, 0) * PI / 180.0;
      const double cx = arg(1, 0), cy = arg(2, 0);
      const SvgAffine rotation{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
      // Moves the centre to the origin, turns, and moves it back; without a centre both moves are
      // by zero.
      m = SvgAffine{1, 0, 0, 1, cx, cy} * rotation * SvgAffine{1, 0, 0, 1, -cx, -cy};
    } else if (name == "skewX") {
      m.c = std::tan(arg(0, 0) * PI / 180.0);
    } else if (name == "skewY") {
      m.b = std::tan(arg(0, 0) * PI / 180.0);
    }
    // The new transform goes on the right, so the last one in the list is applied to a point
    // first, as SVG requires.
    total = total * m;
    at = close + 1;
  }
  return total;
}

SvgBox SvgBounds::PathBox(std::string_view d) {
  SvgBox box;
  Numbers in(d);
  double x = 0, y = 0;            // the current point
  double startX = 0, startY = 0;  // where the open subpath began
  double ctrlX = 0, ctrlY = 0;    // the last control point, for S and T
  char command = 0, previous = 0;
  while (!in.AtEnd()) {
    // Without a new letter the last command repeats: "L1 1 2 2" is two lines. Data that begins
    // with a number has no command to repeat and ends the reading.
    if (std::isalpha(static_cast<unsigned char>(in.Peek()))) {
      command = in.Take();
    } else if (command == 0) {
      break;
    }
    const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    // Fixed before the segment moves x and y, because every pair of a relative curve counts from
    // the segment's start.
    const double ox = relative ? x : 0, oy = relative ? y : 0;
    auto read = [&](int count, std::vector<double>& out) {
      out.clear();
      for (int i = 0; i < count; ++i) {
        const bool flag = c == 'A' && (i == 3 || i == 4);
        auto n = flag ? in.Flag() : in.Number();
        if (!n) return false;
        out.push_back(*n);
      }
      return true;
    };
    std::vector<double> v;
    if (c == 'Z') {
      x = startX;
      y = startY;
      previous = c;
      command = 0;  // numbers after Z need a new command
      continue;
    }
    // How many numbers one segment takes, indexed by letter from A to Z; 0 marks a letter that is
    // no path command and ends the reading.
    const int counts[26] = {7, 0, 6, 0, 0, 0, 0, 1, 0, 0, 0, 2, 2, 0, 0, 0, 4, 0, 4, 2, 0, 1, 0, 0, 0, 0};
    if (c < 'A' || c > 'Z' || counts[c - 'A'] == 0) break;
    // A segment cut short adds nothing; the box keeps the segments before it.
    if (!read(counts[c - 'A'], v)) break;
    const bool curveBefore = previous == 'C' || previous == 'S';
    const bool quadBefore = previous == 'Q' || previous == 'T';
    switch (c) {
      case 'M':
        x = ox + v[0];
        y = oy + v[1];
        startX = x;
        startY = y;
        box.Add(x, y);
        // "m10 10 5 0" thus moves to (10,10) and draws a line to (15,10).
        command = relative ? 'l' : 'L';  // further pairs are line-tos
        break;
      case 'L':
        x = ox + v[0];
        y = oy + v[1];
        box.Add(x, y);
        break;
      case 'H':
        x = ox + v[0];
        box.Add(x, y);
        break;
      case 'V':
        y = oy + v[0];
        box.Add(x, y);
        break;
      case 'C':
        box.Add(ox + v[0], oy + v[1]);
        ctrlX = ox + v[2];
        ctrlY = oy + v[3];
        box.Add(ctrlX, ctrlY);
        x = ox + v[4];
        y = oy + v[5];
        box.Add(x, y);
        break;
      case 'S': {
        // The first control point mirrors the last one about the current point: at (10,0) after a
        // control point (8,4) it is (12,-4). It must be worked out before ctrlX and ctrlY are
        // overwritten. After any command but C or S it is the current point.
        box.Add(curveBefore ? 2 * x - ctrlX : x, curveBefore ? 2 * y - ctrlY : y);
        ctrlX = ox + v[0];
        ctrlY = oy + v[1];
        box.Add(ctrlX, ctrlY);
        x = ox + v[2];
        y = oy + v[3];
        box.Add(x, y);
        break;
      }
      case 'Q':
        ctrlX = ox + v[0];
        ctrlY = oy + v[1];
        box.Add(ctrlX, ctrlY);
        x = ox + v[2];
        y = oy + v[3];
        box.Add(x, y);
        break;
      case 'T':
        // Unlike in S, the mirrored point is stored, since a following T mirrors it in turn.
        ctrlX = quadBefore ? 2 * x - ctrlX : x;
        ctrlY = quadBefore ? 2 * y - ctrlY : y;
        box.Add(ctrlX, ctrlY);
        x = ox + v[0];
        y = oy + v[1];
        box.Add(x, y);
        break;
      case 'A': {
        const double ex = ox + v[5], ey = oy + v[6];
        box.Add(ArcBox(x, y, v[0], v[1], v[2], ex, ey));
        x = ex;
        y = ey;
        break;
      }
      default:
        break;
    }
    previous = c;
  }
  return box;
}

SvgBox SvgBounds::PointsBox(std::string_view points) {
  SvgBox box;
  Numbers in(points);
  while (true) {
    auto px = in.Number();
    auto py = in.Number();
    // A last coordinate without a partner is dropped: "1 2 3" gives only the point (1,2).
    if (!px || !py) break;
    box.Add(*px, *py);
  }
  return box;
}

double SvgBounds::Number(const char* text, double fallback) {
  if (text == nullptr) return fallback;
  Numbers in(text);
  return in.Number().value_or(fallback);
}

}  // namespace tools
