#pragma once
// Reads an SVG picture as XML (tinyxml2, which keeps the line of every element) and reports
// what the game's SVG renderer (the nanosvg inside SDL_image) would draw differently from an
// editor, as warnings naming the file, the element and its line: filters, clipPath, mask,
// pattern, use/symbol, markers, text, image, a nested svg, gradientTransform, rgba()/hsl()
// and other colours it turns grey, and opacity on a group whose children overlap (it applies
// the opacity to each child, so the overlap comes out darker). The measured subset is in
// SVG-SUBSET.md of the design notes. A file that is not well-formed XML, or whose root
// element is not <svg>, is a broken picture: an error.
#include <string>
#include <string_view>

#include "tools/casecheck/CaseCheck.h"

namespace tools {

class SvgCheck {
 public:
  // `file` is the name the findings give (a content path). False when the picture is broken.
  static bool Check(std::string_view text, const std::string& file, CaseCheckReport& report);
};

}  // namespace tools
