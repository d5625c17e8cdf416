/*
 * Parses an SVG text, walks its elements from the root down and turns what the renderer would draw
 * differently into warnings. SvgCheck::Check settles first whether the picture is broken, which is
 * an error and ends the check; otherwise it hands the root to a Walker, whose Visit tests an
 * element and then recurses into its children. Properties are read through Property, so a style
 * declaration and an attribute are treated alike. For a translucent group the Walker also computes
 * the children's boxes with SvgBounds, carrying the stroke down as a Paint, and looks for a pair
 * that overlaps.
 */
#include "tools/casecheck/SvgCheck.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/casecheck/SvgBounds.h"

namespace tools {
namespace {

using tinyxml2::XMLElement;

// Elements the renderer ignores or misplaces, with what the artist should do instead. Their
// content is not looked into: it is not drawn as written either way.
struct Unsupported {
  // Compared with LocalName, case included, so "svg:use" is found as "use".
  const char* element;
  // Put into the warning as it stands, after the element's name.
  const char* what;
};
constexpr Unsupported UNSUPPORTED_ELEMENTS[] = {
    {"filter", "filters are ignored and the shape is drawn sharp (bake a shadow as semi-transparent shapes)"},
    {"clipPath", "clip paths are ignored and everything is drawn unclipped (cut the shape itself)"},
    {"mask", "masks are ignored (cut the shape, or fade it with a gradient's stop-opacity)"},
    {"pattern",
     "patterns are not drawn: the shape gets no fill and the tile shows at the top left (draw the shapes "
     "out, or use a PNG)"},
    {"use", "use is ignored and the copy is not drawn (duplicate the shapes)"},
    {"symbol", "symbol is ignored and its shapes are not drawn (duplicate the shapes)"},
    {"marker", "markers are not placed on the line and show at the top left (draw arrow heads as paths)"},
    {"text", "text is not drawn (convert it to paths)"},
    {"image", "images inside an SVG are not drawn (use a separate PNG picture)"},
};

// Attributes (or style properties) that refer to one of the above.
struct UnsupportedReference {
  // Looked up with Property, so both filter="url(#f)" and style="filter:url(#f)" are found.
  const char* property;
  const char* what;
};
constexpr UnsupportedReference UNSUPPORTED_REFERENCES[] = {
    {"filter", "filters are ignored and the shape is drawn sharp (bake a shadow as semi-transparent shapes)"},
    {"clip-path", "clip paths are ignored and the shape is drawn unclipped (cut the shape itself)"},
    {"mask", "masks are ignored (cut the shape, or fade it with a gradient's stop-opacity)"},
    {"marker", "markers are not placed on the line and show at the top left (draw arrow heads as paths)"},
    {"marker-start", "markers are not placed on the line and show at the top left (draw arrow heads as paths)"},
    {"marker-mid", "markers are not placed on the line and show at the top left (draw arrow heads as paths)"},
    {"marker-end", "markers are not placed on the line and show at the top left (draw arrow heads as paths)"},
};

constexpr const char* COLOUR_PROPERTIES[] = {"fill", "stroke", "stop-color", "flood-color", "lighting-color", "color"};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The element's name without a namespace prefix ("svg:rect" -> "rect").
std::string LocalName(const XMLElement& e) {
  std::string_view name = e.Name();
  const std::size_t colon = name.find(':');
  return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

// A presentation property: from the style attribute, which wins, else from the attribute.
std::optional<std::string> Property(const XMLElement& e, std::string_view name) {
  // Walks the declarations between semicolons. The name must match in exact case; blanks around
  // the name and the value are cut off.
  if (const char* style = e.Attribute("style")) {
    std::string_view rest = style;
    while (!rest.empty()) {
      const std::size_t semicolon = rest.find(';');
      const std::string_view declaration = rest.substr(0, semicolon);
      // Only the first colon divides name and value, so a value may hold colons itself.
      const std::size_t colon = declaration.find(':');
      if (colon != std::string_view::npos && Trim(declaration.substr(0, colon)) == name) {
        return std::string(Trim(declaration.substr(colon + 1)));
      }
      // The last declaration needs no semicolon; this ends the walk after it.
      if (semicolon == std::string_view::npos) break;
      rest.remove_prefix(semicolon + 1);
    }
  }
  const char* attribute = e.Attribute(std::string(name).c_str());
  if (attribute != nullptr) return std::string(Trim(attribute));
  return std::nullopt;
}

// An empty value counts as none, so filter="" brings no warning.
bool IsNone(const std::string& value) { return value.empty() || Lower(value) == "none"; }

// True for no digits at all; UnreadColour therefore tests the length as well.
bool IsHex(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// The colour names the renderer knows; it draws every other name grey, and so a name in
// upper case too.
constexpr std::string_view KNOWN_COLOUR_NAMES[] = {"black", "white", "red",     "green", "blue",
                                                   "yellow", "cyan", "magenta", "grey",  "gray"};

// What the renderer makes of a colour it does not draw as written; nullopt for one it does.
std::optional<std::string> UnreadColour(const std::string& value) {
  // A url() refers to a gradient or another element and is no colour to judge.
  if (value.empty() || value == "none" || value.rfind("url(", 0) == 0) return std::nullopt;
  if (value[0] == '#') {
    const std::string_view digits = std::string_view(value).substr(1);
    if (IsHex(digits) && (digits.size() == 3 || digits.size() == 6)) return std::nullopt;
    // The fourth or the seventh and eighth digits are the alpha: "#ff000080" is drawn as plain
    // red.
    if (IsHex(digits) && (digits.size() == 4 || digits.size() == 8)) return "loses its alpha and is drawn opaque";
    return "comes out grey";
  }
  // rgb() with commas, in numbers or percentages; without commas it is not read.
  if (value.rfind("rgb(", 0) == 0 && value.find(',') != std::string::npos) return std::nullopt;
  for (std::string_view name : KNOWN_COLOUR_NAMES) {
    if (value == name) return std::nullopt;
  }
  // Reached by "Red", "orange", "rgba(0,0,0,0.5)" and "rgb(1 2 3)" alike.
  return "comes out grey";
}

// What is inherited down the tree and changes a shape's box.
struct Paint {
  // The defaults are those of SVG: no stroke, and a width of 1 once there is one.
  bool stroked = false;
  double strokeWidth = 1;
};

class Walker {
 public:
  // Keeps references to both, so they must outlive the walker.
  Walker(const std::string& file, CaseCheckReport& report) : file_(file), report_(report) {}

  // Tests that end the visit come first, so that an element which is not drawn as written gives
  // one warning and none for its content.
  void Visit(const XMLElement& e, bool root) {
    const std::string name = LocalName(e);
    for (const Unsupported& u : UNSUPPORTED_ELEMENTS) {
      if (name == u.element) {
        Warn(e, u.what);
        return;
      }
    }
    if (name == "svg" && !root) {
      Warn(e, "a nested svg is ignored (draw everything in the one root svg)");
      return;
    }
    // A reference does not end the visit: the shape itself is still drawn, and so its colours and
    // children are checked too.
    for (const UnsupportedReference& r : UNSUPPORTED_REFERENCES) {
      if (auto value = Property(e, r.property); value && !IsNone(*value)) Warn(e, r.what);
    }
    if (e.Attribute("gradientTransform") != nullptr) {
      Warn(e, "gradientTransform is drawn visibly off (put the angle into x1 y1 x2 y2 instead)");
    }
    for (const char* property : COLOUR_PROPERTIES) {
      const std::optional<std::string> value = Property(e, property);
      if (!value) continue;
      if (std::optional<std::string> drawn = UnreadColour(*value)) {
        Warn(e, fmt::format("the colour {0} {1} (use a hex colour #rrggbb and, for transparency, "
                            "fill-opacity or stroke-opacity)",
                            *value, *drawn));
      }
    }
    // Compares only this group's direct children; a group nested in it gets its own turn when
    // Visit reaches it.
    if (name == "g") CheckGroupOpacity(e);
    for (const XMLElement* child = e.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      Visit(*child, false);
    }
  }

 private:
  // The whole text is the key for telling repeats: marker-start and marker-end on one path share
  // their wording and give one warning. Two elements of the same name on one line with the same
  // fault also share one.
  void Warn(const XMLElement& e, const std::string& what) {
    const std::string text = fmt::format("{0} line {1}: <{2}>: {3}", file_, e.GetLineNum(), LocalName(e), what);
    if (said_.insert(text).second) report_.Warning(text);
  }

  // The renderer draws each child of a translucent group with the group's opacity, so where
  // children overlap the overlap is darker than in an editor.
  void CheckGroupOpacity(const XMLElement& g) {
    const auto opacity = Property(g, "opacity");
    if (!opacity) return;
    // An opacity that does not start with a number reads as 1, and the group passes as opaque.
    const double value = SvgBounds::Number(opacity->c_str(), 1);
    if (value >= 1) return;
    // The group's own stroke settings come on top of those above it, since its children inherit
    // both.
    const Paint paint = PaintOf(g, Inherited(g));
    // The boxes are all in the group's own coordinates, so they can be compared directly; the
    // group's transform is not needed.
    std::vector<std::pair<const XMLElement*, SvgBox>> children;
    for (const XMLElement* child = g.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      SvgBox box = Box(*child, paint);
      // Leaves out children that draw nothing here, such as a gradient or one with display="none".
      if (!box.Empty()) children.emplace_back(child, box);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
      // Starts behind i, so a pair is compared once and a child never with itself.
      for (std::size_t j = i + 1; j < children.size(); ++j) {
        if (!children[i].second.Overlaps(children[j].second)) continue;
        Warn(g, fmt::format("opacity {0} on a group whose children overlap (lines {1} and {2}) is applied to each "
                            "child, so the overlap comes out darker (set the colour on each shape, or merge them)",
                            *opacity, children[i].first->GetLineNum(), children[j].first->GetLineNum()));
        // One overlapping pair is enough: the advice is the same for the others.
        return;
      }
    }
  }

  // The paint an element's parent hands down, from the root to it.
  static Paint Inherited(const XMLElement& e) {
    // Gathered from the parent upwards; the document node at the top is no element and is left
    // out.
    std::vector<const XMLElement*> chain;
    for (const tinyxml2::XMLNode* n = e.Parent(); n != nullptr; n = n->Parent()) {
      if (const XMLElement* p = n->ToElement()) chain.push_back(p);
    }
    Paint paint;
    // Applied from the root down, so the setting nearest to the element wins.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) paint = PaintOf(**it, paint);
    return paint;
  }

  // Takes the paint by value and changes only what the element sets itself; the rest stays
  // inherited. A stroke width that cannot be read becomes 1.
  static Paint PaintOf(const XMLElement& e, Paint paint) {
    if (auto stroke = Property(e, "stroke")) paint.stroked = !IsNone(*stroke) && Lower(*stroke) != "transparent";
    if (auto width = Property(e, "stroke-width")) paint.strokeWidth = SvgBounds::Number(width->c_str(), 1);
    return paint;
  }

  // The element's box in its parent's coordinates, its stroke included; empty for what draws
  // nothing that could overlap.
  static SvgBox Box(const XMLElement& e, const Paint& inherited) {
    if (auto display = Property(e, "display"); display && Lower(*display) == "none") return {};
    const Paint paint = PaintOf(e, inherited);
    const std::string name = LocalName(e);
    // A missing attribute reads as 0, which is SVG's default for positions such as x and cx.
    auto n = [&](const char* attribute) { return SvgBounds::Number(e.Attribute(attribute)); };
    SvgBox box;
    if (name == "rect") {
      box.Add(n("x"), n("y"));
      box.Add(n("x") + n("width"), n("y") + n("height"));
    } else if (name == "circle") {
      box.Add(n("cx") - n("r"), n("cy") - n("r"));
      box.Add(n("cx") + n("r"), n("cy") + n("r"));
    } else if (name == "ellipse") {
      box.Add(n("cx") - n("rx"), n("cy") - n("ry"));
      box.Add(n("cx") + n("rx"), n("cy") + n("ry"));
    } else if (name == "line") {
      box.Add(n("x1"), n("y1"));
      box.Add(n("x2"), n("y2"));
    } else if (name == "polyline" || name == "polygon") {
      box = SvgBounds::PointsBox(e.Attribute("points") ? e.Attribute("points") : "");
    } else if (name == "path") {
      box = SvgBounds::PathBox(e.Attribute("d") ? e.Attribute("d") : "");
    } else if (name == "g" || name == "a") {
      for (const XMLElement* child = e.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        // A child's box comes back with the child's transform applied, so it is already in this
        // element's coordinates. The stroke is in it as well, which is why a group returns before
        // the growth below.
        box.Add(Box(*child, paint));
      }
      return Transformed(e, box);
    } else {
      // Definitions, gradients, titles and unknown elements take up no room.
      return {};
    }
    // Half the width, as a stroke is centred on the outline. This must come before the transform,
    // which scales the stroke too: a width of 4 under scale(2) adds 2, then 4 on each side.
    if (paint.stroked) box = box.Grown(paint.strokeWidth / 2);
    return Transformed(e, box);
  }

  // The result is the box around the transformed box, so for a turned shape it can be larger than
  // the shape itself.
  static SvgBox Transformed(const XMLElement& e, const SvgBox& box) {
    const char* transform = e.Attribute("transform");
    return transform == nullptr ? box : SvgBounds::ParseTransform(transform).Apply(box);
  }

  const std::string& file_;
  CaseCheckReport& report_;
  std::set<std::string> said_;  // one warning per element and fault
};

}  // namespace

// Returns true for a picture with warnings as well; false only goes with an error in the report.
bool SvgCheck::Check(std::string_view text, const std::string& file, CaseCheckReport& report) {
  tinyxml2::XMLDocument doc;
  // The length is passed along, so the view need not end in a null character.
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    // tinyxml2 names the element it was in as "... XMLElement name=<name>".
    const std::string detail = doc.ErrorStr();
    const std::size_t named = detail.find("XMLElement name=");
    // 16 is the length of "XMLElement name="; what follows it is the element's name. Without that
    // phrase the message names no element.
    const std::string element = named == std::string::npos ? "" : ", in <" + detail.substr(named + 16) + ">";
    report.Error(fmt::format("{0} line {1}: broken SVG, not well-formed XML ({2}{3})", file, doc.ErrorLineNum(),
                             doc.ErrorName(), element));
    return false;
  }
  const XMLElement* root = doc.RootElement();
  if (root == nullptr || LocalName(*root) != "svg") {
    report.Error(fmt::format("{0} line {1}: broken SVG: the root element is <{2}>, not <svg>", file,
                             root != nullptr ? root->GetLineNum() : 1, root != nullptr ? LocalName(*root) : ""));
    return false;
  }
  Walker(file, report).Visit(*root, true);
  return true;
}

}  // namespace tools
