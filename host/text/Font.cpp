/*
 * Turns a regular font path plus bold and italic flags into the file to open and the styles left
 * to synthesise. Paths are looked up in a small table of families with separate styled files; a
 * path not in the table keeps its own file and has its styles synthesised.
 */
#include "host/text/Font.h"

#include <array>
#include <string_view>

namespace host {

namespace {

// Families whose styled faces are separate files: the regular file and its siblings.
struct FaceSet {
  std::string_view regular, bold, italic, boldItalic;  // empty: synthesise from the nearest
};

// Rows are found by exact comparison with the regular path, so the first entry must match the path
// constants in Font.
constexpr std::array<FaceSet, 2> kFaceSets{{
    {"/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf",
     "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf",
     "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RI.otf",
     "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RBI.otf"},
    {"/usr/share/fonts/opentype/linux-libertine/LinBiolinum_R.otf",
     "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_RB.otf",
     "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_RI.otf", ""},
}};

}  // namespace

const char* Font::PathOf(Family family) {
  switch (family) {
    case Family::Serif: return SERIF_PATH;
    case Family::Sans: return SANS_PATH;
    case Family::Japanese: return JAPANESE_PATH;
  }
  return SERIF_PATH;
}

FontFace Font::ResolveFace(const std::string& regularPath, bool bold, bool italic) {
  for (const FaceSet& set : kFaceSets) {
    if (set.regular != regularPath) continue;
    if (bold && italic) {
      if (!set.boldItalic.empty()) return {std::string(set.boldItalic), false, false};
      // For example, bold italic Biolinum gives LinBiolinum_RB.otf with synthItalic set.
      return {std::string(set.bold), false, true};  // bold face, slanted by the renderer
    }
    if (bold) return {std::string(set.bold), false, false};
    if (italic) return {std::string(set.italic), false, false};
    return {regularPath, false, false};
  }
  return {regularPath, bold, italic};
}

}  // namespace host
