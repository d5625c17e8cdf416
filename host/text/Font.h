#pragma once
// Fonts: a family (the file of its regular face), a size and a style.
//
// The three families the game uses come from Debian packages. Asking a family for bold or
// italic picks the matching face file when the family ships one (Linux Libertine has all four;
// Linux Biolinum has no bold italic; IPAexGothic has only the regular face); whatever style
// the file lacks is synthesised by the renderer. `ResolveFace` is the one place that decides
// this, so measuring and drawing always open the same file with the same synthetic style.
#include <string>

namespace host {

struct FontFace {
  std::string file;          // the font file to open
  bool synthBold = false;    // the style the file lacks, to be synthesised
  bool synthItalic = false;
  bool operator==(const FontFace&) const = default;
};

struct Font {
  enum class Family { Serif, Sans, Japanese };

  static constexpr const char* SERIF_PATH = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf";
  static constexpr const char* SANS_PATH = "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_R.otf";
  static constexpr const char* JAPANESE_PATH = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

  std::string path = SERIF_PATH;  // the family's regular face
  int size = 32;                  // pixels (canvas units) per em
  bool bold = false;
  bool italic = false;

  Font() = default;
  Font(std::string path_, int size_, bool bold_ = false, bool italic_ = false)
      : path(std::move(path_)), size(size_), bold(bold_), italic(italic_) {}
  Font(Family family, int size_, bool bold_ = false, bool italic_ = false)
      : path(PathOf(family)), size(size_), bold(bold_), italic(italic_) {}

  static const char* PathOf(Family family);
  FontFace Face() const { return ResolveFace(path, bold, italic); }
  static FontFace ResolveFace(const std::string& regularPath, bool bold, bool italic);

  bool operator==(const Font&) const = default;
};

}  // namespace host
