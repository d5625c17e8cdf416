#pragma once
// Text made safe to show on a terminal or in a log file. Whatever a line quotes from outside
// (a table cell, a file name, a saved value) may hold bytes a terminal acts on: escape
// sequences that recolour or rewrite the screen, a carriage return that hides the start of
// the line, a line feed that forges a line of its own.
//
// Kept as they are: printable ASCII and valid UTF-8 of printable characters (every script,
// CJK included). Escaped: LF, CR and TAB as \n, \r and \t; every other control character
// (C0, DEL, and C1 from U+0080 to U+009F) and every byte that is not part of valid UTF-8 as
// \xNN, one per byte.
#include <string>
#include <string_view>

namespace host {

// `text` itself when nothing needs escaping (no copy is made), else the escaped text in
// `storage`. The view is valid while both live.
std::string_view PrintableText(std::string_view text, std::string& storage);
// The same as a new string.
std::string PrintableText(std::string_view text);

}  // namespace host
