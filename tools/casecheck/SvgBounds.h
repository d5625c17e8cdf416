#pragma once
// Bounding boxes of SVG geometry, enough to tell whether two shapes may overlap: boxes,
// affine transforms ("translate(10 20) rotate(30)"), path data and point lists. A path's box
// holds every point and control point it names (a curve stays inside the hull of its control
// points) and, for an arc, the part of the plane its ellipse can reach, so a box is never too
// small; it may be larger than the shape.
#include <limits>
#include <string_view>

namespace tools {

struct SvgBox {
  double x0 = std::numeric_limits<double>::infinity();
  double y0 = std::numeric_limits<double>::infinity();
  double x1 = -std::numeric_limits<double>::infinity();
  double y1 = -std::numeric_limits<double>::infinity();

  bool Empty() const { return x0 > x1 || y0 > y1; }
  void Add(double x, double y);
  void Add(const SvgBox& o);
  SvgBox Grown(double by) const;
  // True when the two share an area (touching edges do not count).
  bool Overlaps(const SvgBox& o) const;
};

struct SvgAffine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f

  SvgAffine operator*(const SvgAffine& o) const;  // this after o
  SvgBox Apply(const SvgBox& box) const;          // the box of the transformed corners
};

class SvgBounds {
 public:
  // The transform list of a "transform" attribute; identity for what it cannot read.
  static SvgAffine ParseTransform(std::string_view text);
  // The box of a path's "d"; reading stops at the first thing that is not path data.
  static SvgBox PathBox(std::string_view d);
  // The box of a "points" list (polyline, polygon).
  static SvgBox PointsBox(std::string_view points);
  // The leading number of an attribute ("12.5px" -> 12.5); `fallback` when there is none.
  static double Number(const char* text, double fallback = 0);
};

}  // namespace tools
