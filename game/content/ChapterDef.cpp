/*
 * Fills a chapter from the current row; an unreadable id throws before the name key is read.
 */
#include "game/content/ChapterDef.h"

#include "game/content/TextDef.h"

namespace game {

bool ChapterDef::Load(CSVReader& csv, const std::string&, int) {
  chapterId = RequireInt(csv, "chapterid");
  nameKey = csv.Get("namekey", "");
  return true;
}

std::string ChapterDef::GetLocalizedName() const { return TextDef::GetText(stringTableChapterDef, nameKey); }

}  // namespace game
